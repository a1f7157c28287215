#include "report/preview/printers/PdfPrintJob.h"

#include "common/Exception.h"
#include "report/model/resources/TfrxResources.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace {

// A printer's PDF document: painters and the report's drawing code treat it as a printer's device,
// as they treat a printer printing to a PDF file, so that the page comes out as it would on paper.
class PrinterPdfWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    int devType() const override { return QInternal::Printer; }
};

} // namespace

PdfPrintJob::PdfPrintJob(const QString& fileName, const QString& title, int dpi)
    : FFileName(fileName), FDpi(dpi), FWriter(std::make_unique<PrinterPdfWriter>(fileName))
{
    FWriter->setTitle(title);
    FWriter->setCreator(title);
    FWriter->setResolution(dpi);
    // Whole sheets: the paper has no margins of its own.
    FWriter->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

PdfPrintJob::~PdfPrintJob()
{
    Discard();
}

void PdfPrintJob::SetPaper(const QPageSize& size, QPageLayout::Orientation orientation)
{
    FWriter->setPageLayout(QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter));
}

QPainter* PdfPrintJob::BeginPage(double leftMarginMm, double topMarginMm)
{
    if (!FPainter) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(FWriter.get()))
            throw Exception(formatMessage(frxGet(QStringLiteral("prJobFailed")), FFileName));
        FPainter = std::move(painter);
    } else {
        FWriter->newPage();
    }
    // Whole sheets are drawn, but the report's device origin is the printable area's corner.
    FPainter->resetTransform();
    FPainter->translate(leftMarginMm * FDpi / 25.4, topMarginMm * FDpi / 25.4);
    return FPainter.get();
}

bool PdfPrintJob::Finish()
{
    if (!FPainter)
        return true;
    const bool written = FPainter->end();
    FPainter.reset();
    return written;
}

void PdfPrintJob::Discard()
{
    // A file this job never opened may be somebody else's.
    const bool written = FPainter != nullptr;
    Finish();
    if (written)
        QFile::remove(FFileName);
}
