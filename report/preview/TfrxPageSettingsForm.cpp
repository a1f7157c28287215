/*
 * Edits a page's paper, orientation and margins in a dialog with a fixed layout, and runs it from
 * the preview. Each time the dialog is shown it reads the display unit, lists the current
 * printer's papers and fills the fields from the page, with FUpdating set so the change handlers
 * stay idle. Choosing a paper or an orientation has the printer describe the paper and refills the
 * size fields; typing a size moves the paper list to its first entry. Values go out through
 * ShowValue and come back through FromUnits, paired through FShown, and accept reads all six
 * fields before ApplyTo writes any. frxPageSetupDlg then either replaces the prepared page or
 * copies the settings to every template page and prepares again.
 */
#include "report/preview/TfrxPageSettingsForm.h"

#include "common/Exception.h"
#include "common/NumberText.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxIniFile.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/DialogControls.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPaperTable.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cmath>

namespace {

using dialogControls::label;
using dialogControls::named;
using dialogControls::text;

// The fixed client size; every control below is placed at an absolute position inside it.
constexpr QSize kClientSize(286, 359);
// The value of the designer's "Units" setting that means inches; any other value shows
// centimetres.
constexpr int kInches = 1;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kMillimetresPerCentimetre = 10;

QChar decimalSeparator()
{
    // The first character of the locale's decimal point, used both to show numbers and to read
    // them back.
    return QLocale().decimalPoint().at(0);
}

// A sheet with a letter on it, upright or lying, for the orientation the buttons show.
QPixmap sheetPicture(bool landscape)
{
    const QSize sheet = landscape ? QSize(44, 32) : QSize(32, 44);
    // One extra pixel each way, because the outlined rectangle of size sheet covers one pixel past
    // it on the right and at the bottom.
    QPixmap picture(sheet + QSize(1, 1));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(0, 0), sheet));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), sheet), Qt::AlignCenter, QStringLiteral("A"));
    return picture;
}

} // namespace

TfrxPageSettingsForm::TfrxPageSettingsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frxPageSettingsForm"));
    setWindowTitle(text("psPageSettings"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(kClientSize);
    CreateSizeGroup();
    CreateOrientationGroup();
    CreateMarginsGroup();
    CreateOtherGroup();
    CreateButtons();
    // Centred on the primary screen's available area; without a screen, the dialog stays where Qt
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrxPageSettingsForm::~TfrxPageSettingsForm() = default;

void TfrxPageSettingsForm::CreateSizeGroup()
{
    QGroupBox* group = named(new QGroupBox(text("psSize"), this), "SizeGroup", QRect(8, 4, 270, 104));
    FSizeCB = named(new QComboBox(group), "SizeCB", QRect(12, 20, 246, 21));
    label(group, "WidthL", text("psWidth"), QRect(12, 52, 64, 16));
    FWidthE = named(new QLineEdit(group), "WidthE", QRect(80, 49, 70, 21));
    FUnitLabels << label(group, "UnitL1", QString(), QRect(156, 52, 30, 16));
    label(group, "HeightL", text("psHeight"), QRect(12, 78, 64, 16));
    FHeightE = named(new QLineEdit(group), "HeightE", QRect(80, 75, 70, 21));
    FUnitLabels << label(group, "UnitL2", QString(), QRect(156, 78, 30, 16));

    // activated fires only on the operator's choice and textEdited only on typing, so
    // setCurrentIndex and setText called from code do not reach these handlers.
    connect(FSizeCB, &QComboBox::activated, this, [this] { PaperChanged(); });
    connect(FWidthE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    connect(FHeightE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
}

void TfrxPageSettingsForm::CreateOrientationGroup()
{
    QGroupBox* group =
        named(new QGroupBox(text("psOrientation"), this), "OrientationGroup", QRect(8, 112, 270, 72));
    FPortraitRB = named(new QRadioButton(text("psPortrait"), group), "PortraitRB", QRect(12, 22, 150, 18));
    FLandscapeRB = named(new QRadioButton(text("psLandscape"), group), "LandscapeRB", QRect(12, 44, 150, 18));
    FPortraitImg = named(new QLabel(group), "PortraitImg", QRect(200, 16, 48, 48));
    FPortraitImg->setPixmap(sheetPicture(false));
    FPortraitImg->setAlignment(Qt::AlignCenter);
    FLandscapeImg = named(new QLabel(group), "LandscapeImg", QRect(200, 16, 48, 48));
    FLandscapeImg->setPixmap(sheetPicture(true));
    FLandscapeImg->setAlignment(Qt::AlignCenter);
    // Checked before the toggled connection below is made, so construction calls no
    // OrientationChanged.
    FPortraitRB->setChecked(true);
    UpdatePictures();
    // One signal per change of the choice, not per click.
    connect(FLandscapeRB, &QRadioButton::toggled, this, [this] { OrientationChanged(); });
}

void TfrxPageSettingsForm::CreateMarginsGroup()
{
    QGroupBox* group = named(new QGroupBox(text("psMargins"), this), "MarginsGroup", QRect(8, 188, 270, 76));
    label(group, "LeftL", text("psLeft"), QRect(12, 24, 44, 16));
    FMarginLeftE = named(new QLineEdit(group), "MarginLeftE", QRect(58, 21, 50, 21));
    FUnitLabels << label(group, "UnitL3", QString(), QRect(112, 24, 22, 16));
    label(group, "TopL", text("psTop"), QRect(12, 50, 44, 16));
    FMarginTopE = named(new QLineEdit(group), "MarginTopE", QRect(58, 47, 50, 21));
    FUnitLabels << label(group, "UnitL4", QString(), QRect(112, 50, 22, 16));
    label(group, "RightL", text("psRight"), QRect(140, 24, 44, 16));
    FMarginRightE = named(new QLineEdit(group), "MarginRightE", QRect(188, 21, 50, 21));
    FUnitLabels << label(group, "UnitL5", QString(), QRect(242, 24, 22, 16));
    label(group, "BottomL", text("psBottom"), QRect(140, 50, 44, 16));
    FMarginBottomE = named(new QLineEdit(group), "MarginBottomE", QRect(188, 47, 50, 21));
    FUnitLabels << label(group, "UnitL6", QString(), QRect(242, 50, 22, 16));
}

void TfrxPageSettingsForm::CreateOtherGroup()
{
    QGroupBox* group = named(new QGroupBox(text("psOther"), this), "OtherGroup", QRect(8, 268, 270, 56));
    FApplyToCurRB =
        named(new QRadioButton(text("psApplyToCur"), group), "ApplyToCurRB", QRect(12, 16, 250, 18));
    FApplyToAllRB =
        named(new QRadioButton(text("psApplyToAll"), group), "ApplyToAllRB", QRect(12, 34, 250, 18));
    // The scope starts as the current page, so NeedRebuild is false until the operator picks all
    // pages.
    FApplyToCurRB->setChecked(true);
}

void TfrxPageSettingsForm::CreateButtons()
{
    QPushButton* ok = named(new QPushButton(text("1"), this), "OKB", QRect(122, 330, 75, 25));
    ok->setDefault(true);
    QPushButton* cancel = named(new QPushButton(text("2"), this), "CancelB", QRect(203, 330, 75, 25));
    connect(ok, &QPushButton::clicked, this, &TfrxPageSettingsForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrxPageSettingsForm::reject);
}

bool TfrxPageSettingsForm::GetNeedRebuild() const
{
    return FApplyToAllRB->isChecked();
}

void TfrxPageSettingsForm::showEvent(QShowEvent* event)
{
    // Checking an orientation radio in ShowPage fires OrientationChanged, which, with the flag up,
    // only updates the pictures. ReadUnits has to run before ShowPage because ToUnits depends on
    // FUnits.
    FUpdating = true;
    ReadUnits();
    FillPapers();
    ShowPage();
    FUpdating = false;
    QDialog::showEvent(event);
}

void TfrxPageSettingsForm::ReadUnits()
{
    FUnits = 0;
    // Without a report the unit stays centimetres; a missing setting also reads as 0, which means
    // centimetres.
    if (FReport)
        FUnits = TfrxIniFile(FReport->GetIniFile())
                     .ReadInteger(QStringLiteral("Form5.TfrxDesignerForm"), QStringLiteral("Units"), 0);
    const QString unit = text(FUnits == kInches ? "uInch" : "uCm");
    for (QLabel* unitLabel : FUnitLabels)
        unitLabel->setText(unit);
}

TfrxCustomPrinter* TfrxPageSettingsForm::Printer() const
{
    return frxPrinters()->GetPrinter();
}

void TfrxPageSettingsForm::FillPapers()
{
    FSizeCB->clear();
    // Each entry carries its paper number as data, which ChosenPaper and the lookup below use.
    if (const TfrxCustomPrinter* printer = Printer()) {
        const NumberedNames& papers = printer->GetPapers();
        for (int n = 0; n < papers.Count(); ++n)
            FSizeCB->addItem(frxPaperCaption(papers.Name(n), papers.Number(n)), papers.Number(n));
    }
    // With no printer or an empty paper list, the only entry is Custom, numbered kfrxCustomPaper.
    if (FSizeCB->count() == 0)
        FSizeCB->addItem(text("prCustom"), kfrxCustomPaper);
    // Selects the page's paper number; when it is not listed, or there is no page, the first entry
    // is selected.
    const int index = FPage ? FSizeCB->findData(FPage->GetPaperSize()) : -1;
    FSizeCB->setCurrentIndex(index < 0 ? 0 : index);
}

// currentIndex is negative only when the list is empty, and that case counts as Custom.
int TfrxPageSettingsForm::ChosenPaper() const
{
    // By position, not by name: the papers of the virtual printer have no names.
    return FSizeCB->currentIndex() < 0 ? kfrxCustomPaper : FSizeCB->currentData().toInt();
}

void TfrxPageSettingsForm::ShowPage()
{
    // Without a page, the fields keep whatever they held.
    if (!FPage)
        return;
    ShowValue(FWidthE, FPage->GetPaperWidth());
    ShowValue(FHeightE, FPage->GetPaperHeight());
    ShowValue(FMarginLeftE, FPage->GetLeftMargin());
    ShowValue(FMarginTopE, FPage->GetTopMargin());
    ShowValue(FMarginRightE, FPage->GetRightMargin());
    ShowValue(FMarginBottomE, FPage->GetBottomMargin());
    (FPage->GetOrientation() == poLandscape ? FLandscapeRB : FPortraitRB)->setChecked(true);
    UpdatePictures();
}

void TfrxPageSettingsForm::UpdatePictures()
{
    FPortraitImg->setVisible(FPortraitRB->isChecked());
    FLandscapeImg->setVisible(FLandscapeRB->isChecked());
}

QString TfrxPageSettingsForm::ToUnits(double millimetres) const
{
    // For example, 210 mm in centimetres is 21 and shows "21"; 5 mm in inches is 0.19685 and shows
    // "0.20", or "0,20" with a comma separator, because QString::number always writes ".".
    const double value = millimetres / (FUnits == kInches ? kMillimetresPerInch : kMillimetresPerCentimetre);
    const QString shown =
        value == std::trunc(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 2);
    return QString(shown).replace(u'.', decimalSeparator());
}

void TfrxPageSettingsForm::ShowValue(QLineEdit* field, double millimetres)
{
    const QString shown = ToUnits(millimetres);
    field->setText(shown);
    // The text and the exact millimetres are kept so that FromUnits can return the millimetres
    // while the text is untouched.
    FShown.insert(field, {shown, millimetres});
}

double TfrxPageSettingsForm::FromUnits(const QLineEdit* field) const
{
    if (const auto shown = FShown.constFind(field); shown != FShown.cend() && shown->text == field->text())
        return shown->millimetres;
    const QChar separator = decimalSeparator();
    QString cleaned = field->text();
    // Both "." and "," are accepted and spaces are dropped, so "2.5" and "2,5" in centimetres both
    // give 25 mm.
    cleaned.replace(u'.', separator).replace(u',', separator).remove(u' ');
    return parseFloat(cleaned, separator) *
           (FUnits == kInches ? kMillimetresPerInch : kMillimetresPerCentimetre);
}

TfrxPageSettingsForm::PageValues TfrxPageSettingsForm::ReadValues() const
{
    return {FromUnits(FWidthE),     FromUnits(FHeightE),      FromUnits(FMarginLeftE),
            FromUnits(FMarginTopE), FromUnits(FMarginRightE), FromUnits(FMarginBottomE)};
}

void TfrxPageSettingsForm::ShowPrinterPaper(int paper, double width, double height)
{
    // Without a printer the fields stay as they are.
    TfrxCustomPrinter* printer = Printer();
    if (!printer)
        return;
    const TPrinterOrientation orientation = FLandscapeRB->isChecked() ? poLandscape : poPortrait;
    // The printer gets the orientation currently chosen, and the fields then show the width and
    // height it reports for that paper.
    printer->SetViewParams(paper, width, height, orientation);
    FUpdating = true;
    ShowValue(FWidthE, printer->GetPaperWidth());
    ShowValue(FHeightE, printer->GetPaperHeight());
    FUpdating = false;
}

void TfrxPageSettingsForm::PaperChanged()
{
    if (!FUpdating)
        DescribeChosenPaper();
}

void TfrxPageSettingsForm::OrientationChanged()
{
    UpdatePictures();
    if (!FUpdating)
        DescribeChosenPaper();
}

void TfrxPageSettingsForm::DescribeChosenPaper()
{
    const int paper = ChosenPaper();
    try {
        // Both fields are read before the printer is told anything, so text that is not a number
        // shows the error and leaves the printer and the fields unchanged.
        const double width = FromUnits(FWidthE);
        const double height = FromUnits(FHeightE);
        if (paper == kfrxCustomPaper)
            ShowPrinterPaper(paper, height, width);
        else
            ShowPrinterPaper(paper, width, height);
    } catch (const Exception& error) {
        frxErrorBox(error.message());
    }
}

void TfrxPageSettingsForm::SizeTyped()
{
    // Outside an update, typing a width or height selects the first entry of the paper list.
    if (!FUpdating)
        FSizeCB->setCurrentIndex(0);
}

void TfrxPageSettingsForm::ApplyTo(TfrxReportPage& page, const PageValues& values) const
{
    // The same order as the template-page copy: orientation, then sizes, then the paper number,
    // then the margins.
    page.SetOrientation(FLandscapeRB->isChecked() ? poLandscape : poPortrait);
    page.SetPaperWidth(values.width);
    page.SetPaperHeight(values.height);
    page.SetPaperSize(ChosenPaper());
    page.SetLeftMargin(values.left);
    page.SetRightMargin(values.right);
    page.SetTopMargin(values.top);
    page.SetBottomMargin(values.bottom);
    // When applying to all pages, the report is prepared again; only a single prepared page has
    // its children aligned here.
    if (!GetNeedRebuild())
        page.AlignChildren();
}

void TfrxPageSettingsForm::accept()
{
    if (FPage) {
        PageValues values{};
        // Reading may raise; on error the box is shown and QDialog::accept is skipped, so the
        // dialog stays open and the page is untouched.
        try {
            values = ReadValues();
        } catch (const Exception& error) {
            frxErrorBox(error.message());
            return;
        }
        ApplyTo(*FPage, values);
    }
    // Without a page, OK just closes the dialog.
    QDialog::accept();
}

namespace {

// The template pages take the settings in this order, so that a standard paper number has the
// last word over the sizes and the margins are those entered.
void copyToTemplatePages(TfrxReport& report, const TfrxReportPage& edited)
{
    for (int n = 0; n < report.GetPagesCount(); ++n) {
        // Pages that are not report pages are skipped.
        auto* page = dynamic_cast<TfrxReportPage*>(report.GetPages(n));
        if (!page)
            continue;
        page->SetOrientation(edited.GetOrientation());
        page->SetPaperWidth(edited.GetPaperWidth());
        page->SetPaperHeight(edited.GetPaperHeight());
        page->SetPaperSize(edited.GetPaperSize());
        page->SetLeftMargin(edited.GetLeftMargin());
        page->SetRightMargin(edited.GetRightMargin());
        page->SetTopMargin(edited.GetTopMargin());
        page->SetBottomMargin(edited.GetBottomMargin());
    }
}

} // namespace

void frxPageSetupDlg(TfrxPreview& Preview, QWidget* Parent)
{
    TfrxCustomPreviewPages* pages = Preview.GetPreviewPages();
    TfrxReport* report = Preview.GetReport();
    if (Preview.GetRunning() || !pages || !report)
        return;
    // The preview numbers pages from 1, while GetPage takes a zero-based index.
    const int index = Preview.GetPageNo() - 1;
    TfrxReportPage* page = pages->GetPage(index);
    if (!page)
        return;
    TfrxPageSettingsForm form(Parent);
    // The dialog writes straight into this prepared page object when OK is pressed.
    form.SetPage(page);
    form.SetReport(report);
    if (form.exec() != QDialog::Accepted)
        return;
    if (form.GetNeedRebuild()) {
        // The copy is taken from the edited prepared page, which already holds the new values,
        // before the report is prepared again; the return skips ModifyPage.
        copyToTemplatePages(*report, *page);
        frxPrepareInPreview(Preview, true);
        return;
    }
    // The preview stays locked while the page is replaced; it is unlocked both on success and when
    // ModifyPage raises, and the exception is passed on.
    Preview.Lock();
    try {
        pages->ModifyPage(index, page);
    } catch (...) {
        Preview.Unlock();
        throw;
    }
    Preview.Unlock();
}
