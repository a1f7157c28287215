/*
 * Writes prepared pages into a PDF through a QSaveFile, so the target file is replaced only when
 * Finish commits it. Start opens the file and the writer. Each ExportPage sets that page's paper
 * and draws it: the first page begins the painter, and each later one starts a new PDF page.
 * Finish ends the painter and commits. Abort, which Start and the destructor also run, ends the
 * painter and discards the written bytes.
 */
#include "report/engine/TfrxPDFExport.h"

#include "common/Exception.h"
#include "report/engine/ExportCanvas.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/resources/TfrxResources.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr double kReportPixelsPerInch = 96;

// Qt wants the portrait size plus an orientation, so 297 × 210 mm paper gives a 210 × 297 page
// marked landscape. Margins are zero because DrawPage places objects inside the report's own
// margins.
QPageLayout pageLayoutOf(const TfrxReportPage& page)
{
    const double width = page.GetPaperWidth();
    const double height = page.GetPaperHeight();
    const bool landscape = width > height;
    const QSizeF portrait = landscape ? QSizeF(height, width) : QSizeF(width, height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

[[noreturn]] void cannotWrite(const QString& fileName, const QString& reason)
{
    throw Exception(
        QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

TfrxPDFExport::TfrxPDFExport() = default;

TfrxPDFExport::~TfrxPDFExport()
{
    Abort();
}

QString TfrxPDFExport::GetFilterText() const
{
    return frxGet(GetDescriptionKey()) + QStringLiteral(" (*.pdf)|*.pdf");
}

void TfrxPDFExport::Start()
{
    // Drops any export left unfinished before opening a new one.
    Abort();
    FFile = std::make_unique<QSaveFile>(GetFileName());
    if (!FFile->open(QIODevice::WriteOnly))
        cannotWrite(GetFileName(), FFile->errorString());
    FWriter = std::make_unique<QPdfWriter>(FFile.get());
    FWriter->setResolution(kResolution);
    FWriter->setCreator(QStringLiteral("certprint"));
    FWriter->setTitle(QFileInfo(GetFileName()).completeBaseName());
}

void TfrxPDFExport::ExportPage(TfrxCustomPreviewPages& Pages, int Index)
{
    const TfrxReportPage* page = Pages.GetPage(Index);
    if (!page || !FWriter)
        return;
    FWriter->setPageLayout(pageLayoutOf(*page));
    // Beginning the painter opens the first PDF page; each later page needs newPage, which takes
    // the layout set just above.
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FWriter.get()))
            cannotWrite(GetFileName(), FFile->errorString());
    } else if (!FWriter->newPage()) {
        cannotWrite(GetFileName(), FFile->errorString());
    }
    // Report units are drawn at 96 per inch, so at 600 dpi each unit becomes 6.25 device dots.
    const double scale = kResolution / kReportPixelsPerInch;
    const ExportCanvasScope exporting(FPainter.get());
    Pages.DrawPage(Index, *FPainter, scale, scale, 0, 0);
}

bool TfrxPDFExport::Finish()
{
    if (!FFile)
        return false;
    // The file is committed only if the painter ended without error; without a Start, false is
    // returned.
    const bool ended = FPainter ? FPainter->end() : true;
    FPainter.reset();
    FWriter.reset();
    const bool written = ended && FFile->commit();
    FFile.reset();
    return written;
}

void TfrxPDFExport::Abort()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
    FWriter.reset();
    if (FFile)
        FFile->cancelWriting();
    FFile.reset();
}

void frxRegisterPDFExport()
{
    // Registers only when no filter is known for .pdf yet.
    if (!frxExportFilterFor(QStringLiteral(".pdf")))
        frxRegisterExportFilter(std::make_unique<TfrxPDFExport>());
}
