/*
 * Sends a report's prepared pages to a printer, or to a file through a printer, as one job. Print
 * checks that some output exists, saves the print options, selects the printer and may run the
 * dialog. RunJob measures the sheet, fires the opening events, reads the sheet offset and parses
 * the page list, and PrintPages walks copies and pages. CloseJob runs whether or not the job
 * threw. Paper, bin, orientation and duplex are sent only when they differ from the FPrev* values
 * the last page left, the document opens lazily at the first page, and the report's Terminated
 * flag is checked before each page.
 */
#include "report/preview/TfrxPrintJob.h"

#include "common/Rounding.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/PageList.h"
#include "report/preview/PrintGeometry.h"
#include "report/preview/TfrxPrintDialog.h"
#include "report/preview/TfrxProgress.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinterCanvas.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

// Millimetres to device pixels is dpi / 25.4 per mm; at 600 dpi, 1 mm is about 23.6 pixels.
constexpr double kMmPerInch = 25.4;

int roundInt(double value)
{
    return int(roundHalfEven(value));
}

// What restoring the options after a job keeps: the duplex mode chosen in the dialog, the output
// file and the pages-on-sheet setting outlive the job, every other choice applies to it alone.
void restoreOptions(TfrxPrintOptions& options, const TfrxPrintOptions& saved)
{
    // These three are read before Assign overwrites them with the saved copy; without that the
    // dialog's duplex choice would be lost with the rest.
    const TfrxDuplexMode duplex = options.GetDuplex();
    const int pagesOnSheet = options.GetPagesOnSheet();
    const QString outFileName = options.GetPrnOutFileName();
    options.Assign(saved);
    options.SetDuplex(duplex);
    options.SetPagesOnSheet(pagesOnSheet);
    options.SetPrnOutFileName(outFileName);
}

} // namespace

// Only references are kept, so the report and its pages must outlive the job.
TfrxPrintJob::TfrxPrintJob(TfrxReport& AReport, TfrxCustomPreviewPages& APages)
    : FReport(AReport), FPages(APages)
{
}

TfrxPrintJob::~TfrxPrintJob() = default;

// Terminated lives on the report, so a cancel set there by an event or by the progress window is
// seen here.
bool TfrxPrintJob::GetTerminated() const
{
    return FReport.GetTerminated();
}

void TfrxPrintJob::SetTerminated(bool value)
{
    FReport.SetTerminated(value);
}

QString TfrxPrintJob::OutFileName() const
{
    // The per-job name wins; when it is empty the options' name is used, and when both are empty
    // the job goes to the printer.
    return FPrnOutFileName.isEmpty() ? FReport.GetPrintOptions()->GetPrnOutFileName() : FPrnOutFileName;
}

TfrxCustomPrinter* TfrxPrintJob::CurrentPrinter() const
{
    // A fixed printer always takes precedence over the printer list's current one.
    return FFixedPrinter ? FFixedPrinter : frxPrinters()->GetPrinter();
}

bool TfrxPrintJob::Print()
{
    // A missing physical printer only matters with no fixed printer and no output file; a file can
    // still go out through the virtual printer.
    if (!FFixedPrinter && OutFileName().isEmpty() && !frxPrinters()->GetHasPhysicalPrinters()) {
        frxErrorBox(frxGet(QStringLiteral("clNoPrinters")));
        return false;
    }
    // Reset here because only pmScale sets the print scale again, page by page, so no scale from
    // an earlier job is left behind.
    FPages.SetPrintScale(1);
    TfrxPrintOptions& options = *FReport.GetPrintOptions();
    // The snapshot is taken before the dialog can change anything, and CloseJob restores it.
    TfrxPrintOptions saved;
    saved.Assign(options);
    TfrxDuplexMode duplex = options.GetDuplex();
    // The printer is selected before the dialog, so the dialog starts on the report's printer.
    if (!FFixedPrinter)
        FReport.SelectPrinter();
    if (!FFixedPrinter && options.GetShowDialog()) {
        if (!RunDialog(duplex)) {
            // A cancelled dialog ends the job before any event fires and without CloseJob.
            FPages.SetCopyNo(0);
            return false;
        }
        options.SetDuplex(duplex);
    }
    // Without a dialog this is the options' duplex; PageDuplex lets it override each page's own
    // mode unless it is dmNone.
    FDialogDuplex = duplex;

    // Read only after the dialog, which may have switched the list's current printer.
    TfrxCustomPrinter* printer = CurrentPrinter();
    try {
        RunJob(printer);
    } catch (...) {
        CloseJob(printer, saved);
        // The closing steps run first; the original exception then goes on unchanged.
        throw;
    }
    CloseJob(printer, saved);
    return true;
}

void TfrxPrintJob::RunJob(TfrxCustomPrinter* printer)
{
    const TfrxPrintOptions& options = *FReport.GetPrintOptions();
    if (printer && !OutFileName().isEmpty())
        printer->SetFileName(OutFileName());
    // Only the split, join and scale modes use the sheet size, so pmDefault never measures it.
    if (printer && options.GetPrintMode() != pmDefault)
        MeasureSheet(*printer);
    // These events fire before the printer check, so they also run for a printer that is not
    // valid; Print then still returns true.
    if (FOnPrintReport)
        FOnPrintReport();
    if (FOnReportPrint)
        FOnReportPrint();
    if (FOnLockPreview)
        FOnLockPreview();
    if (!printer || !printer->GetInitialized()) {
        frxErrorBox(frxGet(QStringLiteral("prInvalid")));
        return;
    }
    // Before any page: a stored offset that is not valid stops the job with nothing printed, unless
    // both axes are given for this job.
    const bool overridden = FOffsetOverride.TenthsX && FOffsetOverride.TenthsY;
    // With both axes set, the stored offset is not read at all: an empty offset is the base the
    // override applies to.
    FOffset = FOffsetOverride.Applied(overridden ? TfrxPrinterOffset()
                                                 : TfrxPrinterOffsets::Read(printer->GetName()));
    // An empty list means every page; PrintPositions and PrintJoined then walk all positions up to
    // FPages.GetCount().
    FPageList = frxParsePageList(options.GetPageNumbers(), FPages.GetCount());
    FPages.ClearPageCache();
    PrintPages(*printer);
}

void TfrxPrintJob::CloseJob(TfrxCustomPrinter* printer, const TfrxPrintOptions& saved)
{
    if (FOnAfterPrintReport)
        FOnAfterPrintReport();
    // Resets the copy number that SetCopies and PrintJoined set during the job.
    FPages.SetCopyNo(0);
    restoreOptions(*FReport.GetPrintOptions(), saved);
    // A file name holds for one job; the next one goes to the printer again.
    if (printer)
        printer->SetFileName(QString());
}

bool TfrxPrintJob::RunDialog(TfrxDuplexMode& duplex)
{
    // Without a widget application there is nobody to ask: the dialog counts as cancelled.
    if (!FOnExecuteDialog && !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // The dialog is given the report, the duplex mode and the current preview page; duplex is
    // written back only when the dialog is accepted.
    TfrxPrintDialog dialog;
    dialog.SetAReport(&FReport);
    dialog.SetADuplexMode(duplex);
    dialog.SetCurPreviewPage(FPages.GetCurPreviewPage());
    const bool accepted = FOnExecuteDialog ? FOnExecuteDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (accepted)
        duplex = dialog.GetADuplexMode();
    return accepted;
}

void TfrxPrintJob::MeasureSheet(TfrxCustomPrinter& printer)
{
    const int sheet = FReport.GetPrintOptions()->GetPrintOnSheet();
    // Custom paper keeps the printer's current width and height; any other size passes 0 × 0 so
    // that the size number alone decides. The sheet is always set portrait; split and join turn it
    // through grid.Turned.
    if (sheet == kfrxCustomPaper)
        printer.SetViewParams(kfrxCustomPaper, printer.GetPaperWidth(), printer.GetPaperHeight(), poPortrait);
    else
        printer.SetViewParams(sheet, 0, 0, poPortrait);
    // A printer that reports a zero dimension falls back to its default paper size for that axis.
    FSheetWidth = printer.GetPaperWidth() != 0 ? printer.GetPaperWidth() : printer.GetDefPaperWidth();
    FSheetHeight = printer.GetPaperHeight() != 0 ? printer.GetPaperHeight() : printer.GetDefPaperHeight();
}

void TfrxPrintJob::PrintPages(TfrxCustomPrinter& printer)
{
    // The helpers below reach the printer through FPrinter.
    FPrinter = &printer;
    // Cleared so that a cancel left from an earlier job does not stop this one.
    SetTerminated(false);
    ProgressStart();
    const QString& name = FReport.GetReportOptions()->GetName();
    // An unnamed report is titled with its file name.
    printer.SetTitle(name.isEmpty() ? FReport.GetFileName() : name);
    // A copy count of 0 or less prints once.
    FCopies = std::max(FReport.GetPrintOptions()->GetCopies(), 1);
    // A file has no copy count of its own: its uncollated copies are drawn, page by page.
    FCopiesDrawn = !FReport.GetPrintOptions()->GetCollate() && !printer.GetFileName().isEmpty();
    // These reset the per-job state: FStarted false forces the first page to send its parameters,
    // and an empty FUsedBins gives the first page of each bin its own bin.
    FStarted = false;
    FDocumentOpen = false;
    FPagesPrinted = 0;
    FUsedBins.clear();
    FPrevDuplex = dmNone;
    FOddSide = false;
    try {
        PrintCopies();
        // A job whose pages were all skipped never opened a document, so there is nothing to end.
        if (FDocumentOpen) {
            FDocumentOpen = false;
            printer.EndDoc();
        }
    } catch (...) {
        // The error that ends the job is the one to report, not one of discarding the document.
        try {
            // Abort only acts on an open document, so a document already aborted by Cancelled is
            // not aborted twice.
            Abort();
        } catch (...) {
        }
        ProgressStop();
        throw;
    }
    ProgressStop();
}

void TfrxPrintJob::PrintCopies()
{
    // Uncollated, the set is printed once; the printer counts the copies (PrinterCopies) or
    // PrintPageCopies draws them.
    if (!FReport.GetPrintOptions()->GetCollate()) {
        FCurrentCopy = 1;
        PrintPageSet();
        return;
    }
    for (int copy = 1; copy <= FCopies; ++copy) {
        FCurrentCopy = copy;
        if (!PrintPageSet())
            return;
        // An odd number of duplex sides leaves the back of the last sheet open. For example, 3
        // duplex pages toggle FOddSide to true, false, true, so an empty sheet is sent.
        if (FOddSide) {
            // The next copy starts on a sheet of its own.
            FOddSide = false;
            BeginSheet();
            FPrinter->EndPage();
        }
        // PrintPageSet returns false only on a cancel; this catches one set between copies.
        if (GetTerminated())
            return;
    }
}

bool TfrxPrintJob::PrintPageSet()
{
    return FReport.GetPrintOptions()->GetPrintMode() == pmJoin ? PrintJoined() : PrintPositions();
}

bool TfrxPrintJob::PrintPositions()
{
    const TfrxPrintOptions& options = *FReport.GetPrintOptions();
    const bool split = options.GetPrintMode() == pmSplit;
    // The number of positions is the page list's length or, with no list, the page count.
    const int count = FPageList.isEmpty() ? FPages.GetCount() : int(FPageList.size());
    for (int k = 0; k < count; ++k) {
        // Reverse walks the positions backwards: with 5 positions, k = 0 reads position 4.
        const int index = PageIndexAt(options.GetReverse() ? count - 1 - k : k);
        // A position naming no page yields -1 and is skipped silently.
        if (index < 0 || Excluded(index))
            continue;
        if (!PrintPageCopies(index, split))
            return false;
    }
    return true;
}

bool TfrxPrintJob::PrintPageCopies(int index, bool split)
{
    const auto print = [&] { return split ? PrintSplitPage(index) : PrintPage(index); };
    if (!FCopiesDrawn)
        return print();
    // FCurrentCopy is the loop variable here, so SetCopies sees each copy. With 2 copies the order
    // is page 1, page 1, page 2, page 2.
    for (FCurrentCopy = 1; FCurrentCopy <= FCopies; ++FCurrentCopy)
        if (!print())
            return false;
    return true;
}

int TfrxPrintJob::PageIndexAt(int position) const
{
    // Page list entries are 1-based page numbers. With 5 pages, the list [3, 9] gives index 2,
    // then -1.
    const int index = FPageList.isEmpty() ? position : FPageList.at(position) - 1;
    return index >= 0 && index < FPages.GetCount() ? index : -1;
}

bool TfrxPrintJob::Excluded(int index) const
{
    // Parity follows the page number (index + 1), not the position in the list: index 0 is page 1,
    // which counts as odd.
    const bool odd = (index + 1) % 2 == 1;
    switch (FReport.GetPrintOptions()->GetPrintPages()) {
    case ppOdd:
        return !odd;
    case ppEven:
        return odd;
    default:
        return false;
    }
}

bool TfrxPrintJob::PrintPage(int index)
{
    // A cancel aborts the open document and stops before this page is sent.
    if (Cancelled())
        return false;
    TfrxReportPage* page = FPages.GetPage(index);
    // A page that cannot be loaded is skipped but does not end the set.
    if (!page)
        return true;
    SetCopies(*page);
    // PageBin is asked once per page because it records the bin as used.
    const int bin = PageBin(*page);
    const TfrxDuplexMode duplex = PageDuplex(*page);
    TrackDuplexSide(duplex);
    double kx = 1;
    double ky = 1;
    // Scale mode first sends the parameters, which refresh FSheetWidth and FSheetHeight from the
    // printer, and only then divides. For example, a 210 × 297 mm page on a 297 × 420 mm sheet
    // gives kx 1.414 and ky 1.414.
    if (FReport.GetPrintOptions()->GetPrintMode() == pmScale) {
        SendScaleParams(*page, bin, duplex);
        if (page->GetPaperWidth() > 0 && page->GetPaperHeight() > 0) {
            kx = FSheetWidth / page->GetPaperWidth();
            ky = FSheetHeight / page->GetPaperHeight();
        }
        // The pages get the smaller of the two factors.
        FPages.SetPrintScale(std::min(kx, ky));
    } else {
        SendPageParams(*page, bin, duplex);
    }
    // The document opens only after the first page's parameters are sent.
    BeginDoc();
    BeginSheet();
    const TfrxPagePlacement placement =
        frxPlacePage(FPrinter->GetDPI(), FPrinter->GetLeftMargin(), FPrinter->GetTopMargin(), kx, ky);
    Draw(index, placement.ScaleX, placement.ScaleY, placement.OffsetX, placement.OffsetY);
    if (QPainter* painter = FPrinter->GetCanvas()->GetPainter(); painter && FOnPageDrawn)
        FOnPageDrawn(*painter, *page, placement);
    Progress(index + 1);
    // The sheet is closed before FinishPage processes events, so a cancel raised there takes
    // effect at the next page.
    FPrinter->EndPage();
    FinishPage(*page, bin, duplex);
    return true;
}

bool TfrxPrintJob::PrintSplitPage(int index)
{
    if (Cancelled())
        return false;
    TfrxReportPage* page = FPages.GetPage(index);
    if (!page)
        return true;
    SetCopies(*page);
    // Split mode picks the bin by index alone: the first report page gets its Bin and every other
    // page gets BinOtherPages, without FUsedBins.
    const int bin = index == 0 ? page->GetBin() : page->GetBinOtherPages();
    const TfrxDuplexMode duplex = PageDuplex(*page);
    const TfrxSheetGrid grid = frxSplitGridWithOverlap(
        page->GetPaperWidth(), page->GetPaperHeight(), FSheetWidth, FSheetHeight,
        FReport.GetPrintOptions()->GetSplicingLine(), FPrinter->GetLeftMargin(), FPrinter->GetTopMargin(),
        FPrinter->GetRightMargin(), FPrinter->GetBottomMargin());
    // What was sent last is the sheet's orientation, which is what the next page has to match.
    const TPrinterOrientation sheetOrientation = grid.Turned ? poLandscape : poPortrait;
    // The paper stays the measured sheet here; only orientation, bin or duplex changes, or the
    // first page, resend the parameters.
    if (!FStarted || sheetOrientation != FPrevOrientation || bin != FPrevBin || duplex != FPrevDuplex)
        FPrinter->SetPrintParams(FReport.GetPrintOptions()->GetPrintOnSheet(), FSheetWidth, FSheetHeight,
                                 sheetOrientation, bin, duplex, PrinterCopies());
    BeginDoc();
    DrawSplitSheets(index, *page, grid);
    Progress(index + 1);
    FinishPage(*page, bin, duplex);
    // Must follow FinishPage, which stores the page's orientation; the sheet's orientation
    // replaces it.
    FPrevOrientation = sheetOrientation;
    return true;
}

void TfrxPrintJob::DrawSplitSheets(int index, const TfrxReportPage& page, const TfrxSheetGrid& grid)
{
    const QPoint dpi = FPrinter->GetDPI();
    // Pixels per millimetre on each axis.
    const double dx = dpi.x() / kMmPerInch;
    const double dy = dpi.y() / kMmPerInch;
    const double left = FPrinter->GetLeftMargin();
    const double top = FPrinter->GetTopMargin();
    const double splicing = FReport.GetPrintOptions()->GetSplicingLine();
    // A turned grid swaps the sheet's width and height.
    const double sheetX = (grid.Turned ? FSheetHeight : FSheetWidth) * dx;
    const double sheetY = (grid.Turned ? FSheetWidth : FSheetHeight) * dy;
    // Each later sheet starts the splicing overlap and the unprintable strips before the end of the
    // previous one; its clipping hides what the previous sheet printed already.
    const double stepX = sheetX - (left + FPrinter->GetRightMargin() + splicing) * dx;
    const double stepY = sheetY - (top + FPrinter->GetBottomMargin() + splicing) * dy;
    // The clip's far edges are the page's size in device pixels less the printer's right or bottom
    // margin. The −1 is there because a QRect built from two points includes its bottom-right
    // point.
    const int clipRight = roundInt(page.GetPaperWidth() * kPixelsPerMm * dpi.x() / kReportDpi -
                                   FPrinter->GetRightMargin() * dx) -
                          1;
    const int clipBottom = roundInt(page.GetPaperHeight() * kPixelsPerMm * dpi.y() / kReportDpi -
                                    FPrinter->GetBottomMargin() * dy) -
                           1;
    for (int row = 0; row < grid.Rows; ++row) {
        // The first row and column are shifted only by the unprintable margin; later ones are
        // shifted by whole steps.
        const double offsetY = row == 0 ? -top * dy : -row * stepY;
        // On later rows the top margin plus the splicing band is clipped away, since the row above
        // printed it already.
        const int clipTop = row == 0 ? 0 : roundInt((top + splicing) * dy);
        for (int column = 0; column < grid.Columns; ++column) {
            const double offsetX = column == 0 ? -left * dx : -column * stepX;
            const int clipLeft = column == 0 ? 0 : roundInt((left + splicing) * dx);
            BeginSheet();
            if (QPainter* painter = FPrinter->GetCanvas()->GetPainter()) {
                // Save and restore keep each sheet's clip from narrowing the next; the restore
                // also runs when DrawPage throws.
                painter->save();
                painter->setClipRect(QRect(QPoint(clipLeft, clipTop), QPoint(clipRight, clipBottom)),
                                     Qt::IntersectClip);
                try {
                    FPages.DrawPage(index, *painter, dpi.x() / kReportDpi, dpi.y() / kReportDpi, offsetX,
                                    offsetY);
                } catch (...) {
                    painter->restore();
                    throw;
                }
                painter->restore();
            }
            // The sheet is closed even when the printer gives no painter.
            FPrinter->EndPage();
        }
    }
}

bool TfrxPrintJob::PrintJoined()
{
    const TfrxPrintOptions& options = *FReport.GetPrintOptions();
    const int count = FPageList.isEmpty() ? FPages.GetCount() : int(FPageList.size());
    int position = 0;
    // Positions are taken forward only, skipping those naming no page; Reverse and the odd/even
    // filter are not consulted in this mode.
    const auto nextIndex = [&] {
        while (position < count)
            if (const int index = PageIndexAt(position++); index >= 0)
                return index;
        return -1;
    };
    int current = nextIndex();
    const TfrxReportPage* first = current >= 0 ? FPages.GetPage(current) : nullptr;
    if (!first)
        return true;
    // The first page's size fixes the grid and the step for every page of the set.
    const double pageWidth = first->GetPaperWidth();
    const double pageHeight = first->GetPaperHeight();
    const TfrxSheetGrid grid = frxJoinGrid(pageWidth, pageHeight, FSheetWidth, FSheetHeight);
    // Parameters are sent once per job, with one copy, since copies are placed on the sheets
    // themselves.
    if (!FStarted) {
        FPrinter->SetPrintParams(options.GetPrintOnSheet(), FSheetWidth, FSheetHeight,
                                 grid.Turned ? poLandscape : poPortrait, first->GetBin(), PageDuplex(*first),
                                 1);
        BeginDoc();
        FStarted = true;
    }
    const QPoint dpi = FPrinter->GetDPI();
    // The step between places is the page's size in device pixels.
    const double stepX = dpi.x() / kMmPerInch * pageWidth;
    const double stepY = dpi.y() / kMmPerInch * pageHeight;
    // Without collation every page takes this many places in a row, across sheets too.
    const int placements = options.GetCollate() ? 1 : FCopies;
    int placed = 0;
    while (current >= 0) {
        BeginSheet();
        int lastIndex = current;
        double offsetY = -FPrinter->GetTopMargin() * dpi.y() / kMmPerInch;
        for (int row = 0; row < grid.Rows && current >= 0; ++row) {
            double offsetX = -FPrinter->GetLeftMargin() * dpi.x() / kMmPerInch;
            for (int column = 0; column < grid.Columns && current >= 0; ++column) {
                // Uncollated, each of the copies placed gets its own copy number: with 3 copies a
                // page is drawn with numbers 1, 2 and 3.
                FPages.SetCopyNo(options.GetCollate() ? FCurrentCopy : placed + 1);
                Draw(current, dpi.x() / kReportDpi, dpi.y() / kReportDpi, offsetX, offsetY);
                offsetX += stepX;
                lastIndex = current;
                // Only after the last placement of a page does the next page take its place.
                if (++placed == placements) {
                    placed = 0;
                    current = nextIndex();
                }
            }
            offsetY += stepY;
        }
        FPrinter->EndPage();
        Progress(lastIndex + 1);
        ProcessPendingMessages();
        // Cancel is checked once per joined sheet, after pending events ran.
        if (Cancelled())
            return false;
        // FPagesPrinted counts sheets in this mode; FinishPage is not used here.
        ++FPagesPrinted;
        FPages.ClearPageCache();
    }
    return true;
}

int TfrxPrintJob::PrinterCopies() const
{
    // The printer counts copies only for uncollated output that is not drawn by the job. For
    // example, 3 uncollated copies to a printer send 3; collated, each pass sends 1.
    return FReport.GetPrintOptions()->GetCollate() || FCopiesDrawn ? 1 : FCopies;
}

void TfrxPrintJob::SetCopies(TfrxReportPage& page)
{
    // The copy number is the current copy when copies are printed as sets or drawn page by page,
    // and 1 when the printer repeats the page itself.
    FPages.SetCopyNo(FReport.GetPrintOptions()->GetCollate() || FCopiesDrawn ? FCurrentCopy : 1);
    if (FOnPrintPage)
        FOnPrintPage(page, FPages.GetCopyNo());
}

int TfrxPrintJob::PageBin(const TfrxReportPage& page)
{
    // The first page using a bin gets it; later pages with the same Bin get BinOtherPages. The
    // list is cleared only at job start, so this also spans collated copies.
    if (FUsedBins.contains(page.GetBin()))
        return page.GetBinOtherPages();
    FUsedBins.append(page.GetBin());
    return page.GetBin();
}

TfrxDuplexMode TfrxPrintJob::PageDuplex(const TfrxReportPage& page) const
{
    // The dialog's duplex, when set, overrides each page's own mode.
    return FDialogDuplex != dmNone ? FDialogDuplex : page.GetDuplex();
}

void TfrxPrintJob::TrackDuplexSide(TfrxDuplexMode duplex)
{
    // The side parity starts over when the duplex mode changes and flips on each duplex page;
    // simplex pages leave it false.
    if (duplex != FPrevDuplex)
        FOddSide = false;
    if (duplex == dmVertical || duplex == dmHorizontal)
        FOddSide = !FOddSide;
}

void TfrxPrintJob::SendScaleParams(const TfrxReportPage& page, int bin, TfrxDuplexMode duplex)
{
    // Unchanged bin, orientation and duplex keep the printer as it is.
    if (FStarted && bin == FPrevBin && page.GetOrientation() == FPrevOrientation && duplex == FPrevDuplex)
        return;
    FPrinter->SetPrintParams(FReport.GetPrintOptions()->GetPrintOnSheet(), FSheetWidth, FSheetHeight,
                             page.GetOrientation(), bin, duplex, PrinterCopies());
    // Scale factors divide by these, so they are taken back from the printer after the parameters
    // are applied.
    FSheetWidth = FPrinter->GetPaperWidth();
    FSheetHeight = FPrinter->GetPaperHeight();
}

void TfrxPrintJob::SendPageParams(const TfrxReportPage& page, int bin, TfrxDuplexMode duplex)
{
    // Sizes are compared after rounding, so 210.2 and 209.9 mm both count as 210 and send nothing.
    if (FStarted && page.GetPaperSize() == FPrevPaper && roundHalfEven(page.GetPaperWidth()) == FPrevWidth &&
        roundHalfEven(page.GetPaperHeight()) == FPrevHeight && bin == FPrevBin &&
        page.GetOrientation() == FPrevOrientation && duplex == FPrevDuplex)
        return;
    FPrinter->SetPrintParams(page.GetPaperSize(), page.GetPaperWidth(), page.GetPaperHeight(),
                             page.GetOrientation(), bin, duplex, PrinterCopies());
}

void TfrxPrintJob::BeginDoc()
{
    // Every print path calls this, but the document opens only once per job.
    if (FDocumentOpen)
        return;
    FPrinter->BeginDoc();
    FDocumentOpen = true;
}

void TfrxPrintJob::BeginSheet()
{
    FPrinter->BeginPage();
    // The printer starts every sheet with its own mapping, so the shift never adds up.
    QPainter* painter = FPrinter->GetCanvas()->GetPainter();
    // With no painter or a zero offset only the sheet is begun.
    if (!painter || FOffset.IsZero())
        return;
    const QPoint dpi = FPrinter->GetDPI();
    // The offset is converted from millimetres: 1.5 mm at 600 dpi is about 35.4 px.
    painter->translate(FOffset.XMm() * dpi.x() / kMmPerInch, FOffset.YMm() * dpi.y() / kMmPerInch);
}

void TfrxPrintJob::Draw(int index, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // A printer that prints nothing (the virtual one without a file) has no painter.
    if (QPainter* painter = FPrinter->GetCanvas()->GetPainter())
        FPages.DrawPage(index, *painter, scaleX, scaleY, offsetX, offsetY);
}

void TfrxPrintJob::FinishPage(const TfrxReportPage& page, int bin, TfrxDuplexMode duplex)
{
    // Pending events, which may include the progress window's Cancel, run here; the next
    // Cancelled() acts on them.
    ProcessPendingMessages();
    FStarted = true;
    ++FPagesPrinted;
    // These are what SendPageParams and SendScaleParams compare the next page against.
    FPrevPaper = page.GetPaperSize();
    FPrevWidth = roundHalfEven(page.GetPaperWidth());
    FPrevHeight = roundHalfEven(page.GetPaperHeight());
    FPrevBin = bin;
    FPrevOrientation = page.GetOrientation();
    FPrevDuplex = duplex;
    FPages.ClearPageCache();
}

bool TfrxPrintJob::Cancelled()
{
    if (!GetTerminated())
        return false;
    // Abort closes only a document that is open; Cancelled reports true either way.
    Abort();
    return true;
}

void TfrxPrintJob::Abort()
{
    if (!FDocumentOpen)
        return;
    // Cleared before the printer's Abort, so a throwing Abort is not tried again by PrintPages'
    // handler.
    FDocumentOpen = false;
    FPrinter->Abort();
}

void TfrxPrintJob::ProgressStart()
{
    // The window needs both ShowProgress and a widget application.
    if (!FReport.GetShowProgress() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    FProgress = std::make_unique<TfrxProgress>(false);
    // FProgress is also the connection's context, so the connection ends when the window is
    // released.
    QObject::connect(FProgress.get(), &TfrxProgress::cancelled, FProgress.get(),
                     [this] { SetTerminated(true); });
    FProgress->show();
}

void TfrxPrintJob::Progress(int page)
{
    if (FProgress)
        FProgress->SetMessage(
            frxGet(QStringLiteral("prPrinting")).replace(QLatin1String("%d"), QString::number(page)));
    if (FOnProgress)
        FOnProgress(page);
}

void TfrxPrintJob::ProgressStop()
{
    // Releasing the pointer closes the window; Progress then updates nothing.
    FProgress.reset();
}

void TfrxPrintJob::ProcessPendingMessages()
{
    // Thread-safe engine mode never processes events here, so the progress window's Cancel cannot
    // act during the job.
    if (!FReport.GetEngineOptions()->GetEnableThreadSafe())
        QCoreApplication::processEvents();
}

bool frxPrintToPdfFile(TfrxReport& AReport, TfrxCustomPreviewPages& APages, const QString& FileName)
{
    TfrxPrintOptions& options = *AReport.GetPrintOptions();
    // ShowDialog is turned off for this job and restored on both the normal path and the exception
    // path.
    const bool showDialog = options.GetShowDialog();
    options.SetShowDialog(false);
    TfrxPrintJob job(AReport, APages);
    // The file name applies to this job only and does not touch PrintOptions.PrnOutFileName.
    job.SetPrnOutFileName(FileName);
    bool printed = false;
    try {
        printed = job.Print();
    } catch (...) {
        options.SetShowDialog(showDialog);
        throw;
    }
    options.SetShowDialog(showDialog);
    return printed;
}
