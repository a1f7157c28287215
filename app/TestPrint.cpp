/*
 * Builds and prints the alignment test sheet. printTestSheet loads the template, fills it from the
 * window, and fillSampleValues puts samples into memos left empty. It then prepares the pages,
 * finds the printer and runs a print job with the offset under test. The job calls
 * drawTestSheetMarks on each drawn page. That function lays a millimetre transform over the page's
 * placement and draws box outlines, rulers and a watermark. blankBoxes turns the fill map's pixel
 * positions at 96 pixels per inch into millimetres from the paper's corner.
 */
#include "app/TestPrint.h"

#include "app/EntryControls.h"
#include "app/FillMap.h"
#include "app/TemplateFill.h"
#include "common/Exception.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/preview/PrintGeometry.h"
#include "report/preview/TfrxPrintJob.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

// 96 pixels per 25.4 mm is about 3.78 pixels per millimetre, the unit of the fill map's positions
// and sizes.
constexpr double kPixelsPerMm = 96 / 25.4;
// Every box shares this height, the fill map's memo height converted to millimetres.
constexpr double kBoxHeightMm = kFillMemoHeight / kPixelsPerMm;
const QString kWatermark = QStringLiteral("ПРОБНАЯ ПЕЧАТЬ");

QString sampleValue(const FillMapEntry& entry)
{
    using S = FillMapEntry::Source;
    // Indexed by entry.index − 1, so an Edit entry's index counts from 1: index 1 gives the first
    // line.
    static const char* const edits[] = {"ОБРАЗЕЦ: наименование организации",
                                        "Образец: структурное подразделение",
                                        "г. Образцово",
                                        "0000",
                                        "Образцов Образец Образцович",
                                        "Подготовка водителей ТС категории «B»",
                                        "Водитель транспортного средства",
                                        "B",
                                        "Образцов О.О.",
                                        "000"};
    switch (entry.source) {
    case S::Edit:
        return QString::fromUtf8(edits[entry.index - 1]);
    case S::Hours:
        return QStringLiteral("8");
    case S::Total:
        return QStringLiteral("80");
    case S::Choice:
        // Choice index 10 takes the first grade item; every other choice takes the first result
        // item.
        return entry.index == 10 ? gradeItems().constFirst() : resultItems().constFirst();
    case S::Transmission:
        return transmissionItems().constFirst();
    case S::Category:
        return QStringLiteral("B");
    // Any other source gets an empty sample.
    default:
        return QString();
    }
}

// Millimetres from the paper's top-left corner to device dots of the sheet being printed.
QTransform millimetresToDevice(const TfrxPagePlacement& placement)
{
    // Scales first and translates second, so the placement offsets are in device dots. With ScaleX
    // 1 and OffsetX 10, a point at 10 mm lands at 10 × 3.78 + 10 ≈ 47.8 dots.
    return QTransform::fromScale(placement.ScaleX * kPixelsPerMm, placement.ScaleY * kPixelsPerMm) *
           QTransform::fromTranslate(placement.OffsetX, placement.OffsetY);
}

// Text in points, true to size on paper, with its reference point at a place given in millimetres.
void drawLabel(QPainter& painter, const QTransform& mm, QPointF at, const QString& text, double points,
               Qt::Alignment align)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    painter.save();
    painter.setFont(font);
    const QPointF device = mm.map(at);
    // The point size is measured against the device's resolution, so the text is drawn
    // untransformed at the anchor already mapped to device dots.
    painter.resetTransform();
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    double x = device.x();
    if (align & Qt::AlignHCenter)
        x -= width / 2;
    else if (align & Qt::AlignRight)
        x -= width;
    double y = device.y();
    // Vertical centre puts the baseline (ascent − descent)/2 below the anchor and AlignTop puts it
    // a full ascent below. Otherwise the anchor is the baseline itself.
    if (align & Qt::AlignVCenter)
        y += (metrics.ascent() - metrics.descent()) / 2;
    else if (align & Qt::AlignTop)
        y += metrics.ascent();
    painter.drawText(QPointF(x, y), text);
    painter.restore();
}

void drawBoxes(QPainter& painter, const TfrxReportPage& page)
{
    // The 0.2 pen width is in millimetres because the caller has already set the millimetre
    // transform.
    painter.setPen(QPen(Qt::black, 0.2));
    painter.setBrush(Qt::NoBrush);
    // Margins are added so the boxes, positioned relative to the page's margins, land at paper
    // positions.
    for (const QRectF& box : testsheet::blankBoxes(page.GetLeftMargin(), page.GetTopMargin()))
        painter.drawRect(box);
}

// A tick every millimetre, longer every 5 and numbered every 10; ticks hang below (or right of) the
// ruler's line.
void drawRulers(QPainter& painter, const QTransform& mm, const TfrxReportPage& page)
{
    const double width = page.GetPaperWidth();
    const double height = page.GetPaperHeight();
    const double y0 = testsheet::kHorizontalRulerY;
    const double x0 = testsheet::kVerticalRulerX;
    painter.setPen(QPen(Qt::black, 0.15));
    painter.drawLine(QPointF(0, y0), QPointF(width, y0));
    painter.drawLine(QPointF(x0, 0), QPointF(x0, height));
    // 30 gets a 4 mm tick, 35 gets 2.5 mm and 37 gets 1.5 mm.
    const auto tick = [](int n) { return n % 10 == 0 ? 4.0 : n % 5 == 0 ? 2.5 : 1.5; };
    // int() truncates, so a 148.5 mm side gets ticks from 0 to 148.
    for (int x = 0; x <= int(width); ++x)
        painter.drawLine(QPointF(x, y0), QPointF(x, y0 + tick(x)));
    for (int y = 0; y <= int(height); ++y)
        painter.drawLine(QPointF(x0, y), QPointF(x0 + tick(y), y));
    // No number where the other ruler's numbers run.
    for (int x = 10; x < int(width); x += 10)
        if (std::abs(x - x0) >= 8)
            drawLabel(painter, mm, QPointF(x, y0 + 4.5), QString::number(x), 5,
                      Qt::AlignHCenter | Qt::AlignTop);
    // Numbers within 8 mm of the vertical ruler, or 6 mm of the horizontal one, are left out. With
    // the rulers at 134 and 96, x 130 and 140 are skipped, and y 90 is kept while y 100 is
    // skipped.
    for (int y = 10; y < int(height); y += 10)
        if (std::abs(y - y0) >= 6)
            drawLabel(painter, mm, QPointF(x0 + 4.5, y), QString::number(y), 5,
                      Qt::AlignLeft | Qt::AlignVCenter);
    // Without a vertical flag the anchor is the baseline, so the caption sits 1 mm above the
    // horizontal ruler, starting 8 mm from the left edge.
    drawLabel(painter, mm, QPointF(8, y0 - 1), QStringLiteral("мм от левого и верхнего края листа"), 5,
              Qt::AlignLeft);
}

void drawWatermark(QPainter& painter, const QTransform& mm, const TfrxReportPage& page)
{
    const QPointF centre = mm.map(QPointF(page.GetPaperWidth() / 2, page.GetPaperHeight() / 2));
    // Subtracting the mapped origin removes the translation, leaving the paper's diagonal in
    // device dots.
    const QPointF corner =
        mm.map(QPointF(page.GetPaperWidth(), page.GetPaperHeight())) - mm.map(QPointF(0, 0));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(40);
    font.setBold(true);
    painter.save();
    painter.resetTransform();
    painter.translate(centre);
    // Rotating by minus the diagonal's angle runs the text from bottom-left to top-right. Equal
    // device width and height would give −45°.
    painter.rotate(-qRadiansToDegrees(std::atan2(corner.y(), corner.x())));
    painter.setFont(font);
    // See-through grey: the values under it stay readable.
    painter.setPen(QColor(0, 0, 0, 70));
    const QFontMetricsF metrics(font, painter.device());
    // Drawn at half its advance left of the rotated origin and vertically centred, so it sits on
    // the paper's centre.
    painter.drawText(
        QPointF(-metrics.horizontalAdvance(kWatermark) / 2, (metrics.ascent() - metrics.descent()) / 2),
        kWatermark);
    painter.restore();
}

TfrxCustomPrinter& printerNamed(const QString& name)
{
    const int index = frxPrinters()->IndexOf(name);
    TfrxCustomPrinter* printer = frxPrinters()->GetItem(index);
    // Refused when the name is not listed, the item is null, or the system reports no physical
    // printers.
    if (index < 0 || !printer || !frxPrinters()->GetHasPhysicalPrinters())
        throw Exception(QStringLiteral("Принтер «%1» не найден.").arg(name));
    // A listed printer that does not initialise is reported as unavailable rather than as not
    // found.
    printer->Init();
    if (!printer->GetInitialized())
        throw Exception(QStringLiteral("Принтер «%1» недоступен.").arg(name));
    return *printer;
}

} // namespace

QList<QRectF> testsheet::blankBoxes(double leftMarginMm, double topMarginMm)
{
    QList<QRectF> boxes;
    // A fill map entry at 189 px on a page with a 10 mm left margin gives a box starting at 10 +
    // 50 = 60 mm.
    for (const FillMapEntry& entry : fillMap())
        boxes << QRectF(leftMarginMm + entry.left / kPixelsPerMm, topMarginMm + entry.top / kPixelsPerMm,
                        entry.width / kPixelsPerMm, kBoxHeightMm);
    return boxes;
}

void fillSampleValues(TfrxReport& report)
{
    for (const FillMapEntry& entry : fillMap()) {
        auto* memo = dynamic_cast<TfrxCustomMemoView*>(report.FindObject(QString::fromLatin1(entry.name)));
        // Only memos present in the template with text blank after trimming get a sample, so
        // window values stay. Entries with no memo are skipped.
        if (memo && memo->GetText().trimmed().isEmpty())
            memo->SetText(sampleValue(entry));
    }
}

void drawTestSheetMarks(QPainter& painter, const TfrxReportPage& page, const TfrxPagePlacement& placement)
{
    const QTransform mm = millimetresToDevice(placement);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Combined with the job's own transform, so painter.transform() passed below is the full
    // millimetre-to-device mapping that the labels and watermark map through after resetting.
    painter.setTransform(mm, true);
    drawBoxes(painter, page);
    drawRulers(painter, painter.transform(), page);
    drawWatermark(painter, painter.transform(), page);
    painter.restore();
}

void printTestSheet(const CertificateControls& controls, const TestPrintRequest& request)
{
    TfrxReport report;
    if (!report.LoadFromFile(request.templateFile))
        throw Exception(QStringLiteral("Не найден файл шаблона печати: ") +
                        QDir::toNativeSeparators(request.templateFile));
    fillTemplate(report, controls);
    fillSampleValues(report);
    report.GetEngineOptions()->SetNewSilentMode(simReThrow);
    report.SetShowProgress(false);
    // An ASCII name: some queues make the job's file name from it.
    report.GetReportOptions()->SetName(QStringLiteral("Test print"));
    TfrxCustomPreviewPages* pages = report.GetPreviewPages();
    // A missing pages object, a failed preparation and zero pages all mean there is nothing to
    // print.
    if (!pages || !report.PrepareReport(true) || pages->GetCount() == 0)
        throw Exception(QStringLiteral("Не удалось подготовить пробный лист."));
    // The printer is looked up only after the sheet is ready, so a template problem is reported
    // before a printer problem.
    TfrxCustomPrinter& printer = printerNamed(request.printerName);
    report.GetPrintOptions()->SetShowDialog(false);
    TfrxPrintJob job(report, *pages);
    job.SetPrinter(&printer);
    // An empty pdfFile leaves the output name empty; otherwise the job gets the file's absolute
    // path.
    job.SetPrnOutFileName(request.pdfFile.isEmpty() ? QString()
                                                    : QFileInfo(request.pdfFile).absoluteFilePath());
    // The offset under test is set on this job only and not stored.
    job.SetOffsetOverride({request.offset.TenthsX, request.offset.TenthsY});
    job.SetOnPageDrawn(drawTestSheetMarks);
    job.Print();
}
