/*
 * Builds the certificate report from code. setupCertificateReport applies the program's preview,
 * print and report settings, adds a data page and one A5 report page, and puts the blank's picture
 * on that page followed by one memo per fill-map entry. certificateTemplateFileName and
 * templateNotFoundMessage both search for the same template name through DataFiles. The first
 * returns the first file found; the second lists every path searched.
 */
#include "app/CertificateTemplate.h"

#include "app/DataFiles.h"
#include "app/FillMap.h"
#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QDir>
#include <QFile>

namespace {

const QString kTemplateName = QStringLiteral("shablon.fr3");

constexpr int kPaperA5 = 11;
constexpr double kMarginMm = 5;
constexpr int kRussianCharset = 204;
constexpr TColor kBlack = 0;
constexpr TColor kWhite = 0xFFFFFF;

void applySettings(TfrxReport& report)
{
    // The preview offers exactly these buttons, outline, editing and quick export among them.
    report.GetPreviewOptions()->SetButtons({pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline,
                                            pbPageSetup, pbTools, pbEdit, pbNavigator, pbExportQuick});
    report.GetPreviewOptions()->SetZoom(1.0);
    report.GetPrintOptions()->SetPrinter(QStringLiteral("Default"));
    report.GetPrintOptions()->SetPrintOnSheet(0);
    report.SetIniFile(QStringLiteral("\\Software\\Orvanta"));
    report.SetScriptLanguage(QStringLiteral("PascalScript"));
    report.SetScriptText({QStringLiteral("begin"), QString(), QStringLiteral("end.")});
    report.GetReportOptions()->SetDescription(
        {QStringLiteral("Модуль для печати бланков о профессии водителя")});
    report.GetReportOptions()->SetVersionMajor(QStringLiteral("1"));
    report.GetReportOptions()->SetVersionMinor(QStringLiteral("0"));
    report.SetDotMatrixReport(false);
}

TfrxReportPage* addPage(TfrxReport& report)
{
    // Created with the report as its parent and not deleted here, like the picture and the memos
    // below.
    auto* page = new TfrxReportPage(&report);
    page->SetName(QStringLiteral("Page1"));
    page->SetPaperSize(kPaperA5);
    page->SetLeftMargin(kMarginMm);
    page->SetRightMargin(kMarginMm);
    page->SetTopMargin(kMarginMm);
    page->SetBottomMargin(kMarginMm);
    TfrxFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    // The height is stored negated, as each memo's height from its fill-map entry is too.
    font.SetHeight(-11);
    font.SetColor(kBlack);
    page->SetFont(font);
    return page;
}

void addBlankPicture(TfrxReportPage& page)
{
    auto* picture = new TfrxPictureView(&page);
    picture->SetName(QStringLiteral("Picture1"));
    picture->SetBounds(-28.24, -23.68, 593.39, 820.16);
    QFile png(QStringLiteral(":/assets/blank_300dpi.png"));
    // When the embedded PNG cannot be opened, the picture stays empty and the report is still
    // built.
    if (png.open(QIODevice::ReadOnly))
        picture->GetPicture()->LoadGraphic(TfrxPicture::kPngClass, png.readAll());
    // The blank is on the paper already: it is seen in the preview but never printed.
    picture->SetVisibility({vsPreview, vsExport});
    picture->SetTransparent(false);
    picture->SetTransparentColor(kWhite);
}

void addMemo(TfrxReportPage& page, const FillMapEntry& entry)
{
    auto* memo = new TfrxMemoView(&page);
    memo->SetName(QString::fromLatin1(entry.name));
    // Every memo has the height kFillMemoHeight; only its position, width and font come from the
    // entry.
    memo->SetBounds(entry.left, entry.top, entry.width, kFillMemoHeight);
    TfrxFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetHeight(-entry.fontHeight);
    font.SetCharset(kRussianCharset);
    font.SetColor(kBlack);
    TFontStyles style;
    if (entry.italic)
        style.include(fsItalic);
    if (entry.bold)
        style.include(fsBold);
    font.SetStyle(style);
    memo->SetFont(font);
    // Any alignment other than Left is centred.
    memo->SetHAlign(entry.align == FillMapEntry::Align::Left ? haLeft : haCenter);
}

} // namespace

void setupCertificateReport(TfrxReport& report)
{
    applySettings(report);
    auto* data = new TfrxDataPage(&report);
    data->SetName(QStringLiteral("Data"));
    TfrxReportPage* page = addPage(report);
    // The picture is added before the memos, so it is the page's first object.
    addBlankPicture(*page);
    for (const FillMapEntry& entry : fillMap())
        addMemo(*page, entry);
}

QString certificateTemplateFileName()
{
    return DataFiles().find(kTemplateName);
}

QString templateNotFoundMessage()
{
    QStringList places;
    // Lists the same paths that find checks, in the same order, shown with the platform's
    // separators.
    for (const QString& place : DataFiles().places(kTemplateName))
        places << QDir::toNativeSeparators(place);
    return QStringLiteral("Не найден файл шаблона печати %1. Искали:\n").arg(kTemplateName) +
           places.join(u'\n');
}
