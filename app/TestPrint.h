#pragma once

#include "app/CertificateControls.h"
#include "report/preview/PrinterOffset.h"

#include <QRectF>
#include <QString>

#include <span>

class QPainter;
class TfrxReport;
class TfrxReportPage;
struct TfrxPagePlacement;

// The alignment test sheet: the certificate as it would be printed now (the window's values, and
// sample values where a field is empty), together with the blank's boxes drawn as thin outlines,
// two crossed millimetre rulers and "ПРОБНАЯ ПЕЧАТЬ" across the sheet, printed on plain paper with
// the offset under test. Laid over a real blank against the light, it shows how far the printer
// misses the boxes, and the rulers tell by how many millimetres.

// Where the test sheet puts its marks, in millimetres from the paper's top-left corner.
namespace testsheet {
// The horizontal ruler runs along this line, its numbers counting from the paper's left edge; it
// passes between the protocol date and the table of subjects, where no value prints.
inline constexpr double kHorizontalRulerY = 96;
// The vertical ruler runs down this line, its numbers counting from the paper's top edge; it passes
// right of every box.
inline constexpr double kVerticalRulerX = 134;
// The blank's boxes (where the fill map's memos print), on a page with these margins.
QList<QRectF> blankBoxes(double leftMarginMm, double topMarginMm);
} // namespace testsheet

// Gives every memo of the fill map that the fill left empty a sample value.
void fillSampleValues(TfrxReport& report);

// Draws the outlines, the rulers and the watermark over a page drawn with that placement.
void drawTestSheetMarks(QPainter& painter, const TfrxReportPage& page, const TfrxPagePlacement& placement);

// What a test print needs: the template to print, the printer by name, the offset to try, and,
// for checking it, a PDF file to print into instead of the printer.
struct TestPrintRequest {
    QString templateFile;
    QString printerName;
    TfrxPrinterOffset offset;
    QString pdfFile;
};

// Loads the template, fills it from the controls (samples where they are empty), prepares it and
// prints the test sheet. Raises an Exception with the operator's message when the template is
// missing or does not fit, the printer is unknown or not valid, or the printing fails.
void printTestSheet(const CertificateControls& controls, const TestPrintRequest& request);
