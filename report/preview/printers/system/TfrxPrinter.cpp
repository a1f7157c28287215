/*
 * Drives one print queue through Qt's print support and CUPS. Init reads the queue's papers and
 * paper sources into numbered tables and a settings block (FMode). SetViewParams and
 * SetPrintParams edit FMode; RecreateDC applies it to a QPrinter that is used only for measuring,
 * and UpdateDeviceCaps reads the paper size and margins back in millimetres. BeginDoc, BeginPage
 * and EndDoc draw the document into a PDF file, either a named file or a temporary spool file.
 * EndDoc hands a spool file to the queue as one request per run of pages that share the same job
 * options, then removes it. Raw documents go through a CupsRawJob instead.
 */
#include "report/preview/printers/system/TfrxPrinter.h"

#include "common/Exception.h"
#include "common/Rounding.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/printers/PdfPrintJob.h"
#include "report/preview/printers/TfrxPrinterCanvas.h"
#include "report/preview/printers/system/CupsQueue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {

// Caps on the number of entries in FPageSizes and FSources.
constexpr int kMaxPapers = 512;
constexpr int kMaxBins = 256;
// Paper numbers of sizes that have no standard paper-size code.
constexpr int kUncodedPaperBase = 1000;
constexpr int kPrinterPaperBase = 2000;
// Bin numbers of sources that have no standard paper-source code.
constexpr int kPrinterBinBase = 256;

// Uses the standard code when Qt knows one below the custom code, otherwise 1000 plus Qt's size
// id, and otherwise 2000 plus the position in the queue's list. For example, a custom size third
// in the list (position 2) gets 2002.
int paperNumberOf(const QPageSize& size, int position)
{
    const int code = size.windowsId();
    if (code > 0 && code < kfrxCustomPaper)
        return code;
    if (size.id() != QPageSize::Custom)
        return kUncodedPaperBase + size.id();
    return kPrinterPaperBase + position;
}

// Known IPP keywords get fixed numbers; any other keyword gets 256 plus its position among all
// sources. For example, an unknown keyword at position 3 gets 259.
int binNumberOf(const QByteArray& keyword, int position)
{
    static const QHash<QByteArray, int> codes = {
        {"auto", kfrxDefaultBin}, {"top", 1}, {"bottom", 2}, {"middle", 3}, {"manual", 4}, {"envelope", 5},
        {"large-capacity", 11},
    };
    return codes.value(keyword, kPrinterBinBase + position);
}

// Duplex codes are 1 for one-sided, 2 for long edge and 3 for short edge; duplexModeOf is the
// inverse and treats any other code as one-sided.
int duplexCodeOf(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexLongSide:
        return 2;
    case QPrinter::DuplexShortSide:
        return 3;
    default:
        return 1;
    }
}

QPrinter::DuplexMode duplexModeOf(int code)
{
    return code == 2   ? QPrinter::DuplexLongSide
           : code == 3 ? QPrinter::DuplexShortSide
                       : QPrinter::DuplexNone;
}

// Maps the same duplex codes to the IPP "sides" values; any other code means one-sided.
QByteArray sidesOf(int duplexCode)
{
    return duplexCode == 2 ? "two-sided-long-edge" : duplexCode == 3 ? "two-sided-short-edge" : "one-sided";
}

// Orientation code 2 means landscape and any other code means portrait, which matches
// layoutOrientationOf.
int orientationCodeOf(TPrinterOrientation orientation)
{
    return orientation == poLandscape ? 2 : 1;
}

QPageLayout::Orientation layoutOrientationOf(int code)
{
    return code == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Converts to whole millimetres, with ties rounded to even. For example, 2480 dots at 300 dpi is
// 8.267 in, or 209.97 mm, which rounds to 210.
double dotsToMm(int dots, int dpi)
{
    return double(roundHalfEven(dots / double(dpi) * 25.4));
}

// Qt's CUPS print engine keeps the options chosen in its dialog, as name and value pairs, under a
// key of its own that the public key list does not name.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(QPrintEngine::PPK_CustomBase - 0x100);

// The paper source that the printer's own dialog chose, if it chose one.
QByteArray dialogMediaSource(QPrinter& printer)
{
    // The list alternates names and values; an unpaired last name is ignored, and either option
    // name is accepted.
    const QStringList options = printer.printEngine()->property(kCupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options.at(i) == QLatin1String("media-source") || options.at(i) == QLatin1String("InputSlot"))
            return options.at(i + 1).toUtf8();
    return {};
}

void raiseJobError(const QString& reason)
{
    throw Exception(formatMessage(frxGet(QStringLiteral("prJobFailed")), reason));
}

} // namespace

TfrxPrinter::TfrxPrinter(const QString& AName, const QString& APort) : TfrxCustomPrinter(AName, APort) {}

TfrxPrinter::~TfrxPrinter() = default;

// Runs once. An unknown queue leaves the printer uninitialised, so a later Init tries again.
void TfrxPrinter::Init()
{
    if (FInitialized)
        return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(FName);
    if (info.isNull())
        return;
    // The tables must be filled before PaperNumberOf and BinNumberOf, which look numbers up in
    // them. FMode is reset so that settings from before do not carry over.
    FDefaultPageSize = info.defaultPageSize();
    ResetPapersAndBins();
    FillPapers(info.supportedPageSizes());
    FillBins();
    FMode = TfrxDeviceMode{};
    FMode.PaperSize = PaperNumberOf(FDefaultPageSize);
    FMode.Duplex = duplexCodeOf(info.defaultDuplexMode());
    FMode.DefaultSource = BinNumberOf(CupsQueue(FName).DefaultMediaSource());

    // Measuring needs a usable resolution; on failure the tables are cleared and FInitialized
    // stays false.
    RecreateDC();
    if (!UpdateDeviceCaps()) {
        Uninitialize();
        return;
    }
    // The measured values become the defaults. FBin and FDuplex of -1 mean that no choice from the
    // properties dialog overrides them yet.
    FDefPaper = FMode.PaperSize;
    FDefBin = FMode.DefaultSource;
    FDefDuplex = FMode.Duplex;
    FPaper = FDefPaper;
    FDefPaperWidth = FPaperWidth;
    FDefPaperHeight = FPaperHeight;
    FDefOrientation = FMode.Orientation != 1 ? poLandscape : poPortrait;
    FOrientation = FDefOrientation;
    FBin = -1;
    FDuplex = -1;
    FInitialized = true;
}

// FInitialized is not set here, so every job and parameter method stays inert until Init succeeds.
void TfrxPrinter::Uninitialize()
{
    FDC.reset();
    FPageSizes.clear();
    FSources.clear();
    ResetPapersAndBins();
}

// Appends to FPapers without clearing it, so callers reset the tables first, as Init does.
void TfrxPrinter::FillPapers(const QList<QPageSize>& sizes)
{
    FPageSizes.clear();
    for (int i = 0; i < sizes.size() && FPageSizes.size() < kMaxPapers; ++i) {
        const int number = paperNumberOf(sizes.at(i), i);
        // One paper per number, so that a number always names the same size.
        if (number == kfrxCustomPaper || FPageSizes.contains(number))
            continue;
        FPapers.Add(sizes.at(i).name(), number);
        FPageSizes.insert(number, sizes.at(i));
    }
}

void TfrxPrinter::FillBins()
{
    FSources.clear();
    FSources.insert(kfrxDefaultBin, "auto");
    const QList<CupsQueue::MediaSource> sources = CupsQueue(FName).MediaSources();
    // "auto" is entered in advance as the default bin, so an "auto" reported by the server maps to
    // that number, is skipped as a duplicate, and is not listed in FBins.
    for (int i = 0; i < sources.size() && FSources.size() <= kMaxBins; ++i) {
        const int number = binNumberOf(sources.at(i).Keyword, i);
        if (FSources.contains(number))
            continue;
        FBins.Add(sources.at(i).Name, number);
        FSources.insert(number, sources.at(i).Keyword);
    }
}

int TfrxPrinter::PaperNumberOf(const QPageSize& size) const
{
    // Matches by equivalent dimensions rather than by name; a size that is not listed gives the
    // custom paper number.
    for (int i = 1; i < FPapers.Count(); ++i)
        if (FPageSizes.value(FPapers.Number(i)).isEquivalentTo(size))
            return FPapers.Number(i);
    return kfrxCustomPaper;
}

int TfrxPrinter::BinNumberOf(const QByteArray& source) const
{
    // The first entry whose keyword matches is returned; a keyword not in the table gives the
    // default bin.
    for (auto it = FSources.cbegin(); it != FSources.cend(); ++it)
        if (it.value() == source)
            return it.key();
    return kfrxDefaultBin;
}

QPageSize TfrxPrinter::PageSize() const
{
    // A listed number gives its size and an unlisted one gives the queue's default. A custom size
    // is built from tenths of a millimetre, so 2100 × 2970 becomes 210 × 297 mm.
    if (FMode.PaperSize != kfrxCustomPaper)
        return FPageSizes.value(FMode.PaperSize, FDefaultPageSize);
    if (FMode.PaperWidth <= 0 || FMode.PaperLength <= 0)
        return FDefaultPageSize;
    return QPageSize(QSizeF(FMode.PaperWidth / 10.0, FMode.PaperLength / 10.0), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

void TfrxPrinter::RecreateDC()
{
    // The QPrinter is built once; later calls only apply the size and orientation again. A running
    // PDF job receives them too, so the next page uses them.
    if (!FDC) {
        FDC = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FDC->setPrinterName(FName);
        // Qt measures at its own high resolution unless told the printer's.
        if (const int dpi = CupsQueue(FName).DefaultResolution(); dpi > 0)
            FDC->setResolution(dpi);
    }
    const QPageSize size = PageSize();
    const QPageLayout::Orientation orientation = layoutOrientationOf(FMode.Orientation);
    FDC->setPageSize(size);
    FDC->setPageOrientation(orientation);
    if (FJob)
        FJob->SetPaper(size, orientation);
}

bool TfrxPrinter::UpdateDeviceCaps()
{
    if (!FDC)
        RecreateDC();
    // A resolution of 0 or less makes the context unusable; the message box is shown only in a
    // widgets application.
    const int dpi = FDC->resolution();
    if (dpi <= 0) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(QApplication::activeWindow(), frxGet(QStringLiteral("mbError")),
                                  frxGet(QStringLiteral("prInvalid")));
        return false;
    }
    FDPI = QPoint(dpi, dpi);
    QPageLayout layout = FDC->pageLayout();
    // The margins are set to the printer's minimum, so the printable area is exactly what the
    // printer can reach.
    layout.setMargins(layout.minimumMargins());
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    FPaperHeight = dotsToMm(paper.height(), dpi);
    FPaperWidth = dotsToMm(paper.width(), dpi);
    FLeftMargin = dotsToMm(printable.left(), dpi);
    FTopMargin = dotsToMm(printable.top(), dpi);
    // The right and bottom margins are computed by difference so that the four values add up to
    // the rounded paper size. For example, paper 210, left 4 and printable width 200 give a right
    // margin of 6.
    FRightMargin = FPaperWidth - dotsToMm(printable.width(), dpi) - FLeftMargin;
    FBottomMargin = FPaperHeight - dotsToMm(printable.height(), dpi) - FTopMargin;
    return true;
}

int TfrxPrinter::FallbackPaper() const
{
    // Prefers paper number 9 when it is listed, then the first non-custom number, and otherwise
    // -1.
    if (PaperIndex(9) >= 0)
        return 9;
    for (int i = 0; i < FPapers.Count(); ++i)
        if (FPapers.Number(i) != kfrxCustomPaper)
            return FPapers.Number(i);
    return -1;
}

void TfrxPrinter::SetViewParams(int APaperSize, double APaperWidth, double APaperHeight,
                                TPrinterOrientation AOrientation)
{
    if (!FInitialized)
        return;
    // -1 asks for the printer's own paper, which is measured as it is, without a fallback.
    const bool unspecified = APaperSize == -1;
    int paper = APaperSize;
    // Paper numbers the queue does not list are treated as custom.
    if (paper != kfrxCustomPaper && PaperIndex(paper) < 0)
        paper = kfrxCustomPaper;
    if (paper != kfrxCustomPaper || unspecified) {
        FMode.PaperSize = paper;
        FMode.Orientation = orientationCodeOf(AOrientation);
        if (unspecified) {
            // Zeroing FMode's sizes makes a custom number measure as the queue's default paper in
            // PageSize.
            FMode.PaperLength = 0;
            FMode.PaperWidth = 0;
        }
        RecreateDC();
        // When measuring fails, FPaper and FOrientation keep their previous values.
        if (!UpdateDeviceCaps())
            return;
    } else {
        // A custom size is measured on the fallback paper for the margins, then reported at the
        // requested size. The recursive call takes the first branch, because it passes either a
        // listed number or -1, so it recurses only once.
        SetViewParams(FallbackPaper(), 0, 0, AOrientation);
        FPaperWidth = APaperWidth;
        FPaperHeight = APaperHeight;
    }
    FPaper = paper;
    FOrientation = AOrientation;
}

void TfrxPrinter::SetPrintParams(int APaperSize, double APaperWidth, double APaperHeight,
                                 TPrinterOrientation AOrientation, int ABin, int ADuplex, int ACopies)
{
    if (!FInitialized)
        return;
    int paper = APaperSize;
    if (paper != kfrxCustomPaper && PaperIndex(paper) < 0)
        paper = kfrxCustomPaper;
    FMode.PaperLength = 0;
    FMode.PaperWidth = 0;
    if (paper == kfrxCustomPaper) {
        const bool landscape = AOrientation == poLandscape;
        // FMode holds portrait dimensions in tenths of a millimetre, so landscape swaps them. For
        // example, a landscape 297 × 210 page gives length 2970 and width 2100.
        FMode.PaperLength = int(roundHalfEven((landscape ? APaperWidth : APaperHeight) * 10));
        FMode.PaperWidth = int(roundHalfEven((landscape ? APaperHeight : APaperWidth) * 10));
    }
    FMode.PaperSize = paper;
    FMode.Orientation = orientationCodeOf(AOrientation);
    FMode.Copies = ACopies;
    FMode.Collate = false;
    // The bin comes from the explicit request first, then the choice made in the dialog, then the
    // queue's default.
    FMode.DefaultSource = ABin != kfrxDefaultBin ? ABin : FBin != -1 ? FBin : FDefBin;
    // 0 asks for the default; any other value is shifted up by one, so 1 gives 2 (long edge), 2
    // gives 3 (short edge), and 3 gives 4, which becomes 1 (one-sided). A duplex chosen in the
    // dialog then overrides all of these.
    int duplex = ADuplex == 0 ? FDefDuplex : ADuplex + 1;
    if (duplex == 4)
        duplex = 1;
    if (FDuplex != -1)
        duplex = FDuplex;
    FMode.Duplex = duplex;
    RecreateDC();
    if (!UpdateDeviceCaps())
        return;
    FPaper = paper;
    FOrientation = AOrientation;
}

// Builds the CUPS options from FMode. Landscape is added only for code 2 and copies only when
// above 1; media-source is added only for a non-default bin that the queue listed. BeginPage
// compares the result to split the document into runs.
CupsQueue::Options TfrxPrinter::JobOptions() const
{
    CupsQueue::Options options;
    const auto add = [&options](const QByteArray& name, const QByteArray& value) {
        options.append({name, value});
    };
    add("media", PageSize().key().toUtf8());
    if (FMode.Orientation == 2)
        add("landscape", "true");
    if (FMode.Copies > 1)
        add("copies", QByteArray::number(FMode.Copies));
    add("sides", sidesOf(FMode.Duplex));
    if (FMode.DefaultSource != kfrxDefaultBin && FSources.contains(FMode.DefaultSource))
        add("media-source", FSources.value(FMode.DefaultSource));
    return options;
}

void TfrxPrinter::BeginDoc()
{
    if (!FInitialized)
        throw Exception(frxGet(QStringLiteral("prInvalid")));
    FPrinting = true;
    QString fileName = FFileName;
    if (fileName.isEmpty()) {
        // The spool file is kept after this object goes out of scope, so PdfPrintJob can reopen it
        // by name; EndDoc or Abort removes it.
        QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("frXXXXXX.pdf")));
        spool.setAutoRemove(false);
        if (!spool.open())
            raiseJobError(spool.errorString());
        fileName = spool.fileName();
    }
    // The PDF uses the resolution from the last UpdateDeviceCaps, and the following RecreateDC
    // passes the current paper to the job for its first page.
    FJob = std::make_unique<PdfPrintJob>(fileName, DocumentName(), FDPI.x());
    FJobRuns.clear();
    RecreateDC();
}

void TfrxPrinter::BeginPage()
{
    if (!FJob)
        return;
    CupsQueue::Options options = JobOptions();
    // A page whose options differ from the previous page's starts a new run. For example, two
    // portrait pages and then a landscape page give the runs 1–2 and 3–3.
    if (FJobRuns.isEmpty() || FJobRuns.last().Options != options) {
        const int page = FJobRuns.isEmpty() ? 1 : FJobRuns.last().LastPage + 1;
        FJobRuns.append({page, page, std::move(options)});
    } else {
        ++FJobRuns.last().LastPage;
    }
    // Drawing is offset by the measured left and top margins, so the report's origin is the corner
    // of the printable area.
    FCanvas->Bind(FJob->BeginPage(FLeftMargin, FTopMargin));
}

void TfrxPrinter::EndPage()
{
    FCanvas->Unbind();
}

void TfrxPrinter::EndDoc()
{
    FCanvas->Unbind();
    QString error;
    // The job is moved out so that FJob is null even if this method throws. A failed Finish
    // reports the file name as the error.
    if (const std::unique_ptr<PdfPrintJob> job = std::move(FJob)) {
        const bool hadPages = job->HasPages();
        if (!job->Finish())
            error = job->FileName();
        else if (hadPages && FFileName.isEmpty())
            error = QueueJob(job->FileName());
        if (FFileName.isEmpty())
            QFile::remove(job->FileName());
    }
    // Overrides from the dialog last for one document: the bin and duplex return to their defaults
    // before any error is raised.
    FPrinting = false;
    FBin = -1;
    FDuplex = -1;
    FMode.DefaultSource = FDefBin;
    FMode.Duplex = FDefDuplex;
    RecreateDC();
    if (!error.isEmpty())
        raiseJobError(error);
}

QString TfrxPrinter::QueueJob(const QString& fileName) const
{
    const CupsQueue queue(FName);
    for (const JobRun& run : FJobRuns) {
        CupsQueue::Options options = run.Options;
        // A single run is sent whole; several runs each send the same file with their own page
        // range, such as "1-2" and then "3-3". The loop stops at the first error, and runs sent
        // before it stay queued.
        if (FJobRuns.size() > 1)
            options.append({"page-ranges", QByteArray(QByteArray::number(run.FirstPage) + '-' +
                                                      QByteArray::number(run.LastPage))});
        if (const QString error = queue.PrintFile(fileName, DocumentName(), options); !error.isEmpty())
            return error;
    }
    return {};
}

void TfrxPrinter::Abort()
{
    FCanvas->Unbind();
    if (FJob) {
        // Discard removes the file only when pages were drawn, and the spool file is removed in
        // any case. EndDoc then finds no job and only resets the state.
        FJob->Discard();
        if (FFileName.isEmpty())
            QFile::remove(FJob->FileName());
        FJob.reset();
    }
    EndDoc();
}

void TfrxPrinter::BeginRAWDoc()
{
    RecreateDC();
    FRawJob = std::make_unique<CupsRawJob>();
    // When Start fails, FRawJob is null, so WriteRAWDoc and EndRAWDoc do nothing afterwards.
    const QString error = FRawJob->Start(FName, FTitle);
    if (!error.isEmpty()) {
        FRawJob.reset();
        raiseJobError(error);
    }
}

void TfrxPrinter::WriteRAWDoc(const QByteArray& buf)
{
    if (!FRawJob)
        return;
    const QString error = FRawJob->Write(buf);
    if (!error.isEmpty()) {
        // CupsRawJob has already cancelled the job on failure; dropping it ends the raw document.
        FRawJob.reset();
        raiseJobError(error);
    }
}

void TfrxPrinter::EndRAWDoc()
{
    if (!FRawJob)
        return;
    const QString error = FRawJob->Finish();
    // The job is released before any error is raised, so a failed finish leaves no open raw job.
    FRawJob.reset();
    if (!error.isEmpty())
        raiseJobError(error);
}

bool TfrxPrinter::PropertiesDlg()
{
    if (!FDC || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const int duplex = FMode.Duplex;
    FDC->setDuplex(duplexModeOf(duplex));
    // The dialog edits FDC directly. If the user picks another printer there, the result counts as
    // cancelled and this printer's settings stay unchanged.
    QPrintDialog dialog(FDC.get(), QApplication::activeWindow());
    const bool accepted = dialog.exec() == QDialog::Accepted && FDC->printerName() == FName;
    if (accepted) {
        const QByteArray source = dialogMediaSource(*FDC);
        if (!source.isEmpty())
            FMode.DefaultSource = BinNumberOf(source);
        // The source becomes both the override for the next document and the default after it;
        // when the dialog chose no source, the current one is kept.
        FBin = FMode.DefaultSource;
        FDefBin = FMode.DefaultSource;
        const int chosen = duplexCodeOf(FDC->duplex());
        // Duplex becomes an override only when the dialog changed it from the value it was shown.
        if (chosen != duplex) {
            FDuplex = chosen;
            FMode.Duplex = chosen;
        }
    }
    // The dialog may have changed anything on the context; it is rebuilt from the settings block.
    FDC.reset();
    RecreateDC();
    return accepted;
}
