/*
 * Builds the print dialog from fixed-position group boxes, then ties it to the global printer list
 * and to the report's print options. The constructor creates the controls, fills the printer list
 * and remembers the printer index, which reject() restores. Choosing a printer makes it current at
 * once, and PrinterChanged rebuilds the sheet list, carrying the chosen paper over by its number.
 * Each show reloads the controls from PrintOptions through LoadOptions. OK may first ask for a
 * print-to-file name, then writes the controls back through StoreOptions.
 */
#include "report/preview/TfrxPrintDialog.h"

#include "common/Exception.h"
#include "report/model/TfrxReport.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/DialogControls.h"
#include "report/preview/PrintDialogPictures.h"
#include "report/preview/PrinterOffset.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <cstdlib>

namespace {

using dialogControls::label;
using dialogControls::named;
using dialogControls::text;

// The dialog's client size; each group and button is placed by an absolute rectangle inside it.
constexpr QSize kClientSize(557, 333);
// Upper bound of the copies spin box; QSpinBox::setValue clamps larger saved counts to it.
constexpr int kMaxCopies = 1000;
// The paper number whose position PrintModeChanged preselects when a non-default mode still shows
// "Default" as its sheet.
constexpr int kA4 = 9;

// Combo rows that show a picture and a text at fixed places of their row.
class PictureRowDelegate : public QStyledItemDelegate {
public:
    // Both offsets are measured from the row's top-left corner; a rowHeight of 0 keeps the style's
    // own row height.
    PictureRowDelegate(QPoint picture, QPoint text, int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), FPicture(picture), FText(text), FRowHeight(rowHeight)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The background is filled by hand and the row is drawn without the style, so the picture
        // and text land exactly at the two offsets.
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QPixmap picture = index.data(Qt::DecorationRole).value<QIcon>().pixmap(option.decorationSize);
        painter->drawPixmap(option.rect.topLeft() + FPicture, picture);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text is clipped to the area from its offset to the row's bottom-right corner and is
        // aligned top-left, so it is never centred vertically.
        const QRect textRect(option.rect.topLeft() + FText, option.rect.bottomRight());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is overridden; the width still comes from the style.
        if (FRowHeight > 0)
            size.setHeight(FRowHeight);
        return size;
    }

private:
    QPoint FPicture;
    QPoint FText;
    int FRowHeight;
};

// "Description|*.ext|..." pairs as file-dialog name filters.
QString nameFilters(const QString& pairs)
{
    // Pairs are read two at a time, so a trailing odd part is ignored: "PRN files|*.prn" becomes
    // "PRN files (*.prn)".
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // A description that already contains its pattern is kept as it stands, so "PRN (*.prn)|*.prn"
    // does not show the pattern twice.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts.at(i).contains(parts.at(i + 1))
                           ? parts.at(i)
                           : QStringLiteral("%1 (%2)").arg(parts.at(i), parts.at(i + 1)));
    return filters.join(QStringLiteral(";;"));
}

QString withPrnExtension(const QString& fileName)
{
    // Only the last suffix of the file name is replaced: "out.txt" becomes "out.prn", "a.b.c"
    // becomes "a.b.prn" and "out" becomes "out.prn".
    const QString suffix = QFileInfo(fileName).suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + QStringLiteral(".prn");
}

// The duplex choice that a printer's own dialog made, as an index of the duplex list; 0 for none.
TfrxDuplexMode duplexChoiceOf(int printerDuplex)
{
    // Any other value maps to dmNone, which PropertiesClicked reads as "keep the dialog's current
    // choice".
    switch (printerDuplex) {
    case 1:
        return dmSimplex;
    case 2:
        return dmVertical;
    case 3:
        return dmHorizontal;
    default:
        return dmNone;
    }
}

} // namespace

TfrxPrintDialog::TfrxPrintDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(text("prdPrint"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(kClientSize);
    // The groups must exist before FillPrinters, because PrinterChanged writes the location label,
    // the offset label and the sheet list.
    CreatePrinterGroup();
    CreatePagesGroup();
    CreateCopiesGroup();
    CreateOtherGroup();
    CreatePrintModeGroup();
    CreateButtons();
    FillPrinters();
    // This is read after FillPrinters, which has already made the combo's selection current, so
    // Cancel returns to the same printer.
    FOldIndex = frxPrinters()->GetPrinterIndex();
    CollateChanged();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrxPrintDialog::~TfrxPrintDialog() = default;

void TfrxPrintDialog::CreatePrinterGroup()
{
    QGroupBox* group = named(new QGroupBox(text("prdPrinter"), this), "PrinterGroup", QRect(8, 4, 541, 80));
    label(group, "NameL", text("prdName"), QRect(12, 24, 60, 16));
    FPrintersCB = named(new QComboBox(group), "PrintersCB", QRect(76, 20, 340, 22));
    // Above 96 logical DPI the printer rows get a fixed height of 19; otherwise 0 keeps the
    // style's height.
    const bool highDpi =
        QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->logicalDotsPerInch() > 96;
    FPrintersCB->setItemDelegate(
        new PictureRowDelegate(QPoint(2, 1), QPoint(24, 2), highDpi ? 19 : 0, FPrintersCB));
    // Each selection switches the global printer immediately, not only on OK; reject() undoes this
    // through FOldIndex.
    connect(FPrintersCB, &QComboBox::currentIndexChanged, this, &TfrxPrintDialog::PrinterChanged);
    FPropButton = named(new QPushButton(text("prdProperties"), group), "PropButton", QRect(428, 18, 101, 25));
    connect(FPropButton, &QPushButton::clicked, this, &TfrxPrintDialog::PropertiesClicked);
    label(group, "WhereL", text("prdWhere"), QRect(12, 52, 60, 16));
    FWhereL1 = label(group, "WhereL1", QString(), QRect(76, 52, 150, 16));
    FOffsetL = label(group, "OffsetL", QString(), QRect(230, 52, 194, 16));
    FFileCB = named(new QCheckBox(text("prdPrintToFile"), group), "FileCB", QRect(428, 50, 105, 20));
}

void TfrxPrintDialog::CreatePagesGroup()
{
    QGroupBox* group = named(new QGroupBox(text("prdPages"), this), "PagesGroup", QRect(8, 90, 265, 108));
    FAllRB = named(new QRadioButton(text("prdAll"), group), "AllRB", QRect(12, 18, 240, 18));
    FAllRB->setChecked(true);
    FCurPageRB = named(new QRadioButton(text("prdCurPage"), group), "CurPageRB", QRect(12, 38, 240, 18));
    FPageNumbersRB =
        named(new QRadioButton(text("prdPageNumbers"), group), "PageNumbersRB", QRect(12, 58, 70, 18));
    FPageNumbersE = named(new QLineEdit(group), "PageNumbersE", QRect(84, 56, 169, 21));
    // Through eventFilter, giving this field the focus selects the page-numbers radio button; the
    // connection below works the other way round.
    FPageNumbersE->installEventFilter(this);
    connect(FPageNumbersRB, &QRadioButton::clicked, FPageNumbersE, qOverload<>(&QWidget::setFocus));
    QLabel* description = label(group, "DescrL", text("prdDescription"), QRect(12, 80, 241, 26));
    description->setWordWrap(true);
}

void TfrxPrintDialog::CreateCopiesGroup()
{
    QGroupBox* group = named(new QGroupBox(text("prdCopies"), this), "CopiesGroup", QRect(284, 90, 265, 108));
    label(group, "CopiesL", text("prdCopiesNumber"), QRect(12, 24, 130, 16));
    // The number field with its up-down arrows; it takes digits only.
    FCopiesE = named(new QSpinBox(group), "CopiesE", QRect(150, 20, 70, 21));
    // LoadOptions assigns the saved copy count here, so a count outside 1..kMaxCopies is clamped
    // to the range.
    FCopiesE->setRange(1, kMaxCopies);
    FCollateCB = named(new QCheckBox(text("prdCollate"), group), "CollateCB", QRect(12, 62, 120, 18));
    connect(FCollateCB, &QCheckBox::toggled, this, &TfrxPrintDialog::CollateChanged);
    FCopiesPB = named(new QLabel(group), "CopiesPB", QRect(150, 54, 100, 40));
    FCopiesPB->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TfrxPrintDialog::CreateOtherGroup()
{
    QGroupBox* group = named(new QGroupBox(text("prdOther"), this), "OtherGroup", QRect(8, 204, 265, 92));
    // The label sits 4 px below the combo's top so that the two line up. An item's position
    // becomes the value stored, so each list must follow its enum's order.
    const auto addList = [group](const char* labelName, const char* caption, const char* comboName, int top,
                                 const QStringList& items) {
        label(group, labelName, text(caption), QRect(12, top + 4, 80, 16));
        QComboBox* combo = named(new QComboBox(group), comboName, QRect(96, top, 157, 22));
        combo->addItems(items);
        return combo;
    };
    FPrintPagesCB = addList("PrintL", "prdPrint", "PrintPagesCB", 16,
                            {text("prdAllPages"), text("prdOddPages"), text("prdEvenPages")});
    FOrderCB = addList("OrderL", "prdOrder", "OrderCB", 41, {text("prdDirect"), text("prdReverse")});
    FDuplexCB = addList("DuplexL", "prdDuplex", "DuplexCB", 66,
                        {text("prDefault"), text("prdVertical"), text("prdHorizontal"), text("prdSimplex")});
}

void TfrxPrintDialog::CreatePrintModeGroup()
{
    QGroupBox* group =
        named(new QGroupBox(text("prdPrintMode"), this), "PrintModeGroup", QRect(284, 204, 265, 92));
    FPrintModeCB = named(new QComboBox(group), "PrintModeCB", QRect(12, 16, 241, 38));
    FPrintModeCB->setIconSize(QSize(64, 32));
    FPrintModeCB->setItemDelegate(new PictureRowDelegate(QPoint(2, 1), QPoint(74, 10), 34, FPrintModeCB));
    // The loop indexes modes by the enum value, so pmDefault..pmScale must run from 0 to 3 in this
    // order. PrintModeChanged and StoreOptions rely on item index equalling TfrxPrintMode.
    const char* modes[] = {"prDefault", "prdSplit", "prdJoin", "prdScale"};
    for (int mode = pmDefault; mode <= pmScale; ++mode)
        FPrintModeCB->addItem(QIcon(frxPrintModePicture(TfrxPrintMode(mode))), text(modes[mode]));
    connect(FPrintModeCB, &QComboBox::currentIndexChanged, this, &TfrxPrintDialog::PrintModeChanged);
    label(group, "PagSizeL", text("prdPrintOnSheet"), QRect(12, 64, 90, 16));
    FPagPageSizeCB = named(new QComboBox(group), "PagPageSizeCB", QRect(104, 60, 149, 22));
}

void TfrxPrintDialog::CreateButtons()
{
    QPushButton* ok = named(new QPushButton(text("1"), this), "OkB", QRect(394, 302, 75, 25));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrxPrintDialog::accept);
    QPushButton* cancel = named(new QPushButton(text("2"), this), "CancelB", QRect(474, 302, 75, 25));
    connect(cancel, &QPushButton::clicked, this, &TfrxPrintDialog::reject);
}

void TfrxPrintDialog::FillPrinters()
{
    const TfrxPrinters* printers = frxPrinters();
    const QIcon printer(frxPrinterPicture());
    // Without the blocker, each addItem and setCurrentIndex would fire PrinterChanged and switch
    // the global printer, so PrinterChanged is called once explicitly afterwards.
    const QSignalBlocker blocker(FPrintersCB);
    for (const QString& name : printers->GetPrinters())
        FPrintersCB->addItem(printer, name);
    FPrintersCB->setCurrentIndex(printers->GetPrinterIndex());
    PrinterChanged();
}

// This can be null, for example with no printers installed; every caller checks for that.
TfrxCustomPrinter* TfrxPrintDialog::Printer() const
{
    return frxPrinters()->GetPrinter();
}

void TfrxPrintDialog::PrinterChanged()
{
    // The old sheet's paper number is captured before the printer switches. "Default" at index 0,
    // and the empty combo on the first call, carry no paper.
    int paper = -1;
    if (FPagPageSizeCB->currentIndex() > 0 && Printer())
        paper = Printer()->PaperNameToNumber(FPagPageSizeCB->currentText());
    frxPrinters()->SetPrinterIndex(FPrintersCB->currentIndex());
    TfrxCustomPrinter* printer = Printer();
    FWhereL1->setText(printer ? printer->GetPort() : QString());
    ShowOffset(printer);
    FPagPageSizeCB->clear();
    FPagPageSizeCB->addItem(text("prDefault"));
    // Example: a paper number found at position 5 in the new printer's list selects combo item 5.
    // A missing paper (-1) or position 0 falls back to "Default".
    const int position = printer && paper >= 0 ? printer->PaperIndex(paper) : -1;
    if (printer) {
        const NumberedNames& papers = printer->GetPapers();
        // The first paper is "Custom", which "Default" replaces at the same position.
        for (int i = 1; i < papers.Count(); ++i)
            FPagPageSizeCB->addItem(papers.Name(i));
    }
    FPagPageSizeCB->setCurrentIndex(position > 0 ? position : 0);
}

void TfrxPrintDialog::ShowOffset(const TfrxCustomPrinter* printer)
{
    FOffsetL->clear();
    FOffsetL->setToolTip(QString());
    if (!printer)
        return;
    // TfrxPrinterOffsets::Read may throw; a zero offset leaves the label empty.
    try {
        const TfrxPrinterOffset offset = TfrxPrinterOffsets::Read(printer->GetName());
        if (offset.IsZero())
            return;
        const QChar separator = QLocale().decimalPoint().at(0);
        // Each axis that moves, with its direction: "Offset: 1,5 mm right, 0,5 mm up".
        QStringList moves;
        // The sign of the tenths picks the direction word, and only the magnitude is formatted
        // with the locale's decimal separator.
        const auto move = [&](int tenths, const char* forward, const char* back) {
            if (tenths != 0)
                moves << text(tenths > 0 ? forward : back)
                             .replace(QLatin1String("%s"),
                                      frxFormatOffsetTenths(std::abs(tenths), separator));
        };
        move(offset.TenthsX, "prdOffsetRight", "prdOffsetLeft");
        move(offset.TenthsY, "prdOffsetDown", "prdOffsetUp");
        const QString caption = text("prdOffset") + u' ' + moves.join(QStringLiteral(", "));
        FOffsetL->setText(caption);
    } catch (const Exception& error) {
        // The job refuses such a printer; the dialog says why before OK is pressed.
        FOffsetL->setText(text("prdOffsetInvalid"));
        FOffsetL->setToolTip(error.message());
    }
}

void TfrxPrintDialog::PrintModeChanged()
{
    // Default mode has no separate sheet, so the sheet is reset to "Default" and locked.
    if (FPrintModeCB->currentIndex() == pmDefault) {
        FPagPageSizeCB->setCurrentIndex(0);
        FPagPageSizeCB->setEnabled(false);
        return;
    }
    FPagPageSizeCB->setEnabled(true);
    // PaperIndex counts from the printer's "Custom" entry at 0, which matches the combo's
    // positions because "Default" holds index 0.
    if (FPagPageSizeCB->currentIndex() == 0)
        FPagPageSizeCB->setCurrentIndex(Printer() ? Printer()->PaperIndex(kA4) : -1);
}

void TfrxPrintDialog::CollateChanged()
{
    FCopiesPB->setPixmap(frxCopiesPicture(FCollateCB->isChecked()));
}

void TfrxPrintDialog::PropertiesClicked()
{
    TfrxCustomPrinter* printer = Printer();
    if (!printer)
        return;
    printer->PropertiesDlg();
    // The printer's own dialog may have changed duplex. Its value is used directly as a
    // duplex-list index, since the list follows TfrxDuplexMode's order.
    if (const TfrxDuplexMode choice = duplexChoiceOf(printer->GetDuplex()); choice != dmNone) {
        FADuplexMode = choice;
        FDuplexCB->setCurrentIndex(choice);
    }
}

void TfrxPrintDialog::showEvent(QShowEvent* event)
{
    // Options are reloaded on every show, so a dialog that is reused reflects the report's current
    // PrintOptions.
    LoadOptions();
    QDialog::showEvent(event);
}

bool TfrxPrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FPageNumbersE && event->type() == QEvent::FocusIn)
        FPageNumbersRB->setChecked(true);
    // The focus event is passed on and not consumed, so the field still receives focus normally.
    return QDialog::eventFilter(watched, event);
}

void TfrxPrintDialog::LoadOptions()
{
    if (!FAReport)
        return;
    const TfrxPrintOptions& options = *FAReport->GetPrintOptions();
    FCopiesE->setValue(options.GetCopies());
    FCollateCB->setChecked(options.GetCollate());
    // Empty page numbers leave the radio buttons as they were, which is "All" on a newly built
    // dialog.
    if (!options.GetPageNumbers().isEmpty()) {
        FPageNumbersRB->setChecked(true);
        FPageNumbersE->setText(options.GetPageNumbers());
    }
    FPrintPagesCB->setCurrentIndex(options.GetPrintPages());
    FOrderCB->setCurrentIndex(options.GetReverse() ? 1 : 0);
    FPrintModeCB->setCurrentIndex(options.GetPrintMode());
    // The duplex choice comes from FADuplexMode, not from the print options.
    FDuplexCB->setCurrentIndex(FADuplexMode);
    // This is called explicitly because setCurrentIndex signals only on a real change; a kA4
    // preselection it makes is overwritten just below.
    PrintModeChanged();
    if (options.GetPrintMode() != pmDefault && Printer()) {
        // "Default" stands where the printer's papers list "Custom", so positions agree.
        const int position = Printer()->PaperIndex(options.GetPrintOnSheet());
        // Example: a saved sheet found at position 4 selects item 4; one at position 0 (the
        // printer's "Custom") selects item 1; one not found (-1) selects "Default".
        FPagPageSizeCB->setCurrentIndex(position > 0 ? position : position == 0 ? 1 : 0);
    }
}

void TfrxPrintDialog::accept()
{
    TfrxCustomPrinter* printer = Printer();
    // A file name left from an earlier print-to-file is cleared first, so a normal print does not
    // go into it.
    if (printer)
        printer->SetFileName(QString());
    if (FFileCB->isChecked()) {
        const QString fileName = FOnAskFileName ? FOnAskFileName() : AskFileName();
        // A cancelled file question cancels the whole dialog, which restores the old printer and
        // stores no options.
        if (fileName.isEmpty()) {
            reject();
            return;
        }
        if (printer)
            printer->SetFileName(withPrnExtension(fileName));
    }
    StoreOptions();
    QDialog::accept();
}

void TfrxPrintDialog::reject()
{
    // Only the global index is restored; the combo is not reset.
    frxPrinters()->SetPrinterIndex(FOldIndex);
    QDialog::reject();
}

QString TfrxPrintDialog::AskFileName()
{
    QFileDialog dialog(this, text("prdPrintToFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(nameFilters(text("prdPrnFilter")));
    // This adds ".prn" when none is typed; accept() also replaces any other suffix with it.
    dialog.setDefaultSuffix(QStringLiteral("prn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TfrxPrintDialog::StoreOptions()
{
    if (!FAReport)
        return;
    TfrxPrintOptions& options = *FAReport->GetPrintOptions();
    options.SetCopies(FCopiesE->value());
    options.SetCollate(FCollateCB->isChecked());
    if (FAllRB->isChecked())
        options.SetPageNumbers(QString());
    else if (FCurPageRB->isChecked())
        options.SetPageNumbers(QString::number(FCurPreviewPage));
    else
        options.SetPageNumbers(FPageNumbersE->text());
    options.SetPrintPages(TfrxPrintPages(FPrintPagesCB->currentIndex()));
    // The duplex choice is kept in the dialog, not in the options; callers read it with
    // GetADuplexMode.
    FADuplexMode = TfrxDuplexMode(FDuplexCB->currentIndex());
    options.SetReverse(FOrderCB->currentIndex() == 1);
    options.SetPrintMode(TfrxPrintMode(FPrintModeCB->currentIndex()));
    // With no current printer, the sheet in the options is left unchanged.
    if (TfrxCustomPrinter* printer = Printer())
        options.SetPrintOnSheet(printer->PaperNameToNumber(FPagPageSizeCB->currentText()));
}
