/*
 * Checks the CUPS-backed printers end to end against a running print server. SetUp registers the
 * system printer source, fills the list that frxPrinters() returns and takes its current printer,
 * which must be the default queue. Each test then drives that TfrxPrinter through SetViewParams,
 * SetPrintParams or BeginDoc/BeginPage/EndPage/EndDoc and checks either the geometry it reports or
 * what the server did. Server results are read from the CUPS job list (queuedJobs, jobOptions) and
 * from the PDF files cups-pdf writes, which are found by a per-process job title and examined with
 * the PdfProbe helpers. TearDown deletes those files and clears any output file name.
 */
#include "PdfProbe.h"
#include "ViewParamsCase.h"

#include "report/preview/printers/TfrxPrinterCanvas.h"
#include "report/preview/printers/TfrxPrinters.h"
#include "report/preview/printers/system/RegisterSystemPrinters.h"
#include "report/preview/printers/system/TfrxPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

// These run against the private print server of scripts/cups-test-server: its default printer "PDF"
// (cups-pdf) and "NoA4", which offers A5 and Letter only, with 12 pt unprintable strips.
namespace {

// Where cups-pdf puts the files of this user's jobs, as its system-wide settings say.
QString cupsPdfOutputFolder()
{
    // Fallback when the settings file cannot be read or has no Out line; its placeholders are
    // resolved below like those of a configured value.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        // MultilineOption lets ^ and $ match at every line of the file, so the Out directive is
        // found wherever it stands and the first one wins; a commented-out "#Out" line never
        // matches.
        const QRegularExpression line(QStringLiteral("^Out\\s+(\\S.*)$"),
                                      QRegularExpression::MultilineOption);
        const auto m = line.match(QString::fromLocal8Bit(conf.readAll()));
        if (m.hasMatch())
            out = m.captured(1).trimmed();
    }
    // Placeholders take the home folder and login name of the account running the tests.
    const passwd* user = getpwuid(getuid());
    out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
    out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    return out;
}

// active counts only jobs still pending, held, processing or stopped; titles lists every job of
// the queue, finished or not.
struct QueuedJobs {
    int active = 0;
    QStringList titles;
};

QueuedJobs queuedJobs()
{
    cups_job_t* jobs = nullptr;
    // CUPS_WHICHJOBS_ALL includes completed and cancelled jobs, so a title still shows up after
    // its job is done; myjobs 0 asks for the jobs of all users.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_ALL);
    QueuedJobs result;
    for (int i = 0; i < count; ++i) {
        result.titles.append(QString::fromUtf8(jobs[i].title));
        // IPP job states are ordered pending, held, processing and stopped before canceled,
        // aborted and completed, so anything below canceled still counts as active.
        if (jobs[i].state < IPP_JSTATE_CANCELED)
            ++result.active;
    }
    cupsFreeJobs(count, jobs);
    return result;
}

// Jobs finish on the server's time; a job that is never done fails the test after two minutes.
bool waitUntilJobsAreDone()
{
    // 1200 polls 100 ms apart make up the two minutes, and each poll asks the server afresh.
    for (int i = 0; i < 1200; ++i) {
        if (queuedJobs().active == 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// What the server keeps of a job's options.
struct JobOptions {
    QString title;
    QString pageRanges; // "first-last", empty when the job names none
    // The raw IPP keyword, empty when the server returned no media-source for the job.
    QByteArray mediaSource;
    QByteArray sides;
    // Defaulted equality compares all four fields, so a whole list of expected jobs can be checked
    // with one EXPECT_EQ.
    bool operator==(const JobOptions&) const = default;
};

// Google Test calls this to show a JobOptions in failure messages instead of dumping its bytes.
void PrintTo(const JobOptions& job, std::ostream* out)
{
    *out << job.title.toStdString() << " pages " << job.pageRanges.toStdString() << " source "
         << job.mediaSource.constData() << " sides " << job.sides.constData();
}

// The jobs of a queue with that title, in the order they were queued.
QList<JobOptions> jobOptions(const char* queue, const QString& title)
{
    // A raw Get-Jobs request is needed because cups_job_t from cupsGetJobs2 carries no
    // page-ranges, media-source or sides.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    char uri[HTTP_MAX_URI];
    // Builds an ipp URI for the named queue on localhost; the request itself goes over
    // CUPS_HTTP_DEFAULT.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    // Asks only for the four attributes that JobOptions keeps.
    static const char* const attributes[] = {"job-name", "page-ranges", "media-source", "sides"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  attributes);
    // cupsDoRequest takes ownership of the request and frees it; the response is released below
    // with ippDelete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QList<JobOptions> jobs;
    JobOptions job;
    // Closes one job's record: it is kept only when its title matches, then reset so that no
    // attribute of one job carries over into the next.
    const auto keep = [&] {
        if (job.title == title)
            jobs.append(job);
        job = {};
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        const char* name = ippGetName(attribute);
        // A nameless attribute is the separator between attribute groups, and each job forms its
        // own group. The first separator follows the operation attributes and flushes an empty
        // record, which never matches a title that was generated by Title().
        if (!name) {
            keep();
            continue;
        }
        const QByteArray key(name);
        if (key == "job-name")
            job.title = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
        else if (key == "media-source")
            job.mediaSource = ippGetString(attribute, 0, nullptr);
        else if (key == "sides")
            job.sides = ippGetString(attribute, 0, nullptr);
        else if (key == "page-ranges") {
            // Only the first range is read: pages 3 through 3 give "3-3".
            int last = 0;
            const int first = ippGetRange(attribute, 0, &last);
            job.pageRanges = QStringLiteral("%1-%2").arg(first).arg(last);
        }
    }
    // The last job has no separator after it, so it is flushed here.
    keep();
    ippDelete(response);
    return jobs;
}

class CupsPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering comes first so that FillPrinters enumerates the server's queues rather than
        // the virtual printer alone.
        frxRegisterSystemPrinters();
        frxPrinters()->FillPrinters();
        // The cast yields null when the current printer is the virtual one, which is what a
        // missing server leaves, so the message names CUPS_SERVER.
        printer = dynamic_cast<TfrxPrinter*>(frxPrinters()->GetPrinter());
        ASSERT_NE(printer, nullptr) << "no print server at " << qgetenv("CUPS_SERVER").constData();
        ASSERT_EQ(printer->GetName(), QStringLiteral("PDF"));
    }

    void TearDown() override
    {
        // OutputFiles is empty unless Title was called, so tests that print to a file or abort
        // delete nothing here.
        for (const QString& file : OutputFiles())
            QFile::remove(file);
        // printer is null when SetUp failed or a test set it to null; otherwise the file name is
        // cleared so the printer stops writing to a file.
        if (printer)
            printer->SetFileName(QString());
    }

    // A job title no other test run uses; cups-pdf names its files after it.
    QString Title(const char* name)
    {
        // The process id keeps concurrent runs apart: pid 4242 and "a5" give "frxtest_4242_a5".
        // FTitle is remembered for OutputFiles and for the job lookups.
        FTitle =
            QStringLiteral("frxtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(name));
        return FTitle;
    }

    QStringList OutputFiles() const
    {
        if (FTitle.isEmpty())
            return {};
        const QDir folder(cupsPdfOutputFolder());
        QStringList files;
        // The wildcard accepts anything after the title, such as the extension cups-pdf appends.
        for (const QString& name : folder.entryList({FTitle + QStringLiteral("*")}, QDir::Files))
            files.append(folder.filePath(name));
        return files;
    }

    // Makes the printer without A4 current.
    void UseNoA4()
    {
        TfrxPrinters* printers = frxPrinters();
        // After switching, the pointer is fetched again, because printer still points at the
        // previously selected queue.
        printers->SetPrinterIndex(printers->IndexOf(QStringLiteral("NoA4")));
        printer = dynamic_cast<TfrxPrinter*>(printers->GetPrinter());
        ASSERT_NE(printer, nullptr);
        ASSERT_TRUE(printer->GetInitialized());
    }

    void ExpectMargins(double left, double top, double right, double bottom)
    {
        // Exact comparison of doubles holds because the margins are reported in whole millimetres.
        EXPECT_EQ(printer->GetLeftMargin(), left);
        EXPECT_EQ(printer->GetTopMargin(), top);
        EXPECT_EQ(printer->GetRightMargin(), right);
        EXPECT_EQ(printer->GetBottomMargin(), bottom);
    }

    void PrintOnePage(TPrinterOrientation orientation)
    {
        // Paper 11 at 148 × 210 mm in the given orientation, bin 7 (the Default entry), duplex
        // mode 0 (the queue's own setting), one copy.
        printer->SetPrintParams(11, 148, 210, orientation, 7, 0, 1);
        printer->BeginDoc();
        printer->BeginPage();
        QPainter* painter = printer->GetCanvas()->GetPainter();
        ASSERT_NE(painter, nullptr);
        // GetDPI is in dots per inch, so the line ends and the text starts one inch right of and
        // below the canvas origin; the file-printing tests measure that inch as 72 pt.
        painter->drawLine(0, 0, printer->GetDPI().x(), printer->GetDPI().y());
        painter->setFont(QFont(QStringLiteral("Liberation Sans"), 14));
        painter->drawText(QPointF(printer->GetDPI().x(), printer->GetDPI().y()), QStringLiteral("Mark"));
        printer->EndPage();
        printer->EndDoc();
    }

    TfrxPrinter* printer = nullptr;
    QString FTitle;
};

TEST_F(CupsPrinterTest, TheListHoldsTheQueueAsDefaultPrinter)
{
    TfrxPrinters* printers = frxPrinters();
    EXPECT_TRUE(printers->GetHasPhysicalPrinters());
    EXPECT_EQ(printers->GetPrinters(), (QStringList{QStringLiteral("NoA4"), QStringLiteral("PDF")}));
    EXPECT_EQ(frxDefaultPrinterName(), QStringLiteral("PDF"));
    // -1 asks for the default printer, and it lands on PDF. Finding PDF with the lower-case "pdf"
    // shows that IndexOf ignores case.
    printers->SetPrinterIndex(-1);
    EXPECT_EQ(printers->GetPrinterIndex(), printers->IndexOf(QStringLiteral("pdf")));
    EXPECT_TRUE(printer->GetInitialized());
    EXPECT_TRUE(printer->GetPort().isEmpty());
}

// A program that links the model and the engine but not the preview registers no printers: it
// prints on the virtual printer even where a print server answers.
TEST_F(CupsPrinterTest, WithoutRegisteredQueuesTheListHoldsTheVirtualPrinterAlone)
{
    // An empty source removes the queues, and the list falls back to the virtual printer alone.
    frxSetSystemPrinterSource({});
    TfrxPrinters* printers = frxPrinters();
    EXPECT_EQ(printers->GetPrinters(), QStringList{QStringLiteral("Virtual")});
    EXPECT_FALSE(printers->GetHasPhysicalPrinters());
    EXPECT_TRUE(frxDefaultPrinterName().isEmpty());
    ASSERT_NE(printers->GetPrinter(), nullptr);
    // The virtual printer is no TfrxPrinter, so the cast yields null.
    EXPECT_EQ(dynamic_cast<TfrxPrinter*>(printers->GetPrinter()), nullptr);
    // Set to null so that TearDown skips SetFileName on a printer this test no longer tracks.
    printer = nullptr;

    // Registering again brings the queues back, and the default PDF becomes current once more.
    frxRegisterSystemPrinters();
    EXPECT_EQ(printers->GetPrinters(), (QStringList{QStringLiteral("NoA4"), QStringLiteral("PDF")}));
    EXPECT_EQ(printers->GetPrinter()->GetName(), QStringLiteral("PDF"));
}

// Registration happens wherever the preview is registered, possibly more than once: only the first
// fills the list, so that the chosen printer and its settings stay.
TEST_F(CupsPrinterTest, RegisteringTheQueuesAgainKeepsTheList)
{
    UseNoA4();
    // Comparing pointers rather than names shows that the very same object stays current.
    const TfrxCustomPrinter* noA4 = frxPrinters()->GetPrinter();
    frxRegisterSystemPrinters();
    EXPECT_EQ(frxPrinters()->GetPrinter(), noA4);
}

TEST_F(CupsPrinterTest, PapersAndBinsStartWithCustomAndDefault)
{
    // Entry 0 is always Custom with number 256; the queue's own papers follow it.
    const NumberedNames& papers = printer->GetPapers();
    ASSERT_GT(papers.Count(), 1);
    EXPECT_EQ(papers.Name(0), QStringLiteral("Custom"));
    EXPECT_EQ(papers.Number(0), 256);
    // PaperIndex maps a paper number to its position in the list and returns -1 when the number is
    // missing.
    const int a5 = printer->PaperIndex(11);
    ASSERT_GT(a5, 0);
    EXPECT_EQ(papers.Name(a5), QStringLiteral("A5"));
    EXPECT_EQ(printer->PaperNameToNumber(QStringLiteral("A5")), 11);
    // Unknown names map to 256, the Custom number.
    EXPECT_EQ(printer->PaperNameToNumber(QStringLiteral("No such paper")), 256);
    // PaperIndex returns the first position holding a number, so a number listed twice would give
    // an earlier index than i.
    for (int i = 1; i < papers.Count(); ++i)
        EXPECT_EQ(printer->PaperIndex(papers.Number(i)), i)
            << "paper number listed twice: " << papers.Number(i);

    ASSERT_GE(printer->GetBins().Count(), 1);
    EXPECT_EQ(printer->GetBins().Name(0), QStringLiteral("Default"));
    // Entry 0 is Default with number 7, and unknown bin names fall back to it.
    EXPECT_EQ(printer->GetBins().Number(0), 7);
    EXPECT_EQ(printer->BinNameToNumber(QStringLiteral("No such tray")), 7);
}

TEST_F(CupsPrinterTest, InitReadsTheQueueDefaults)
{
    // The PDF queue's default paper is number 9 at 210 × 297 mm. Bin and duplex stay -1 until
    // SetPrintParams chooses them.
    EXPECT_EQ(printer->GetDefPaper(), 9);
    EXPECT_EQ(printer->GetDefPaperWidth(), 210);
    EXPECT_EQ(printer->GetDefPaperHeight(), 297);
    EXPECT_EQ(printer->GetDefOrientation(), poPortrait);
    EXPECT_EQ(printer->GetDefBin(), 7);
    // Duplex code 1 is the one-sided code, as the runs test below shows when mode 3 becomes
    // "one-sided".
    EXPECT_EQ(printer->GetDefDuplex(), 1);
    EXPECT_EQ(printer->GetBin(), -1);
    EXPECT_EQ(printer->GetDuplex(), -1);
}

TEST_F(CupsPrinterTest, ResolutionIsTheQueueDefault)
{
    // The queue's driver prints at 300 dots per inch unless told otherwise.
    EXPECT_EQ(printer->GetDPI(), QPoint(300, 300));
    // Cross-checks against Qt's own view of the queue that 300 dpi is an offered resolution.
    EXPECT_TRUE(QPrinterInfo::printerInfo(QStringLiteral("PDF")).supportedResolutions().contains(300));
}

class CupsPrinterViewTest : public CupsPrinterTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CupsPrinterViewTest, MeasuresThePaperInWholeMillimetres)
{
    const ViewCase c = GetParam();
    // Widths and heights of 0 let a listed paper take the queue's size; ViewCase fields are paper,
    // width, height, orientation, expected paper, expected width and expected height.
    printer->SetViewParams(c.paper, c.width, c.height, c.orientation);
    EXPECT_EQ(printer->GetPaper(), c.expectedPaper);
    EXPECT_EQ(printer->GetOrientation(), c.orientation);
    EXPECT_EQ(printer->GetPaperWidth(), c.expectedWidth);
    EXPECT_EQ(printer->GetPaperHeight(), c.expectedHeight);
    // The queue's driver can print up to the paper's edges.
    EXPECT_EQ(printer->GetLeftMargin(), 0);
    EXPECT_EQ(printer->GetTopMargin(), 0);
    EXPECT_EQ(printer->GetRightMargin(), 0);
    EXPECT_EQ(printer->GetBottomMargin(), 0);
}

// Landscape swaps the reported width and height, so A5 becomes 210 × 148 mm.
INSTANTIATE_TEST_SUITE_P(Papers, CupsPrinterViewTest,
                         ::testing::Values(ViewCase{11, 0, 0, poPortrait, 11, 148, 210},
                                           ViewCase{11, 0, 0, poLandscape, 11, 210, 148},
                                           ViewCase{8, 0, 0, poPortrait, 8, 297, 420},
                                           // custom sizes keep their sizes, with the margins of A4
                                           ViewCase{256, 100, 150, poPortrait, 256, 100, 150},
                                           // a number the queue does not offer is a custom size
                                           ViewCase{48, 120, 80, poPortrait, 256, 120, 80},
                                           // -1 measures the queue's own paper
                                           ViewCase{-1, 0, 0, poPortrait, 256, 210, 297}));

TEST_F(CupsPrinterTest, SetPrintParamsFillsTheSettingsBlock)
{
    // Orientation code 1 is portrait and 2 is landscape. A listed paper leaves PaperLength and
    // PaperWidth at 0, because the paper number alone describes the sheet.
    printer->SetPrintParams(11, 148, 210, poPortrait, 7, 0, 1);
    TfrxDeviceMode mode = printer->GetDeviceMode();
    EXPECT_EQ(mode.PaperSize, 11);
    EXPECT_EQ(mode.Orientation, 1);
    EXPECT_EQ(mode.PaperLength, 0);
    EXPECT_EQ(mode.PaperWidth, 0);
    EXPECT_EQ(mode.DefaultSource, printer->GetDefBin());
    EXPECT_EQ(mode.Duplex, printer->GetDefDuplex());
    EXPECT_FALSE(mode.Collate);
    EXPECT_EQ(printer->GetPaper(), 11);
    EXPECT_EQ(printer->GetPaperWidth(), 148);
    EXPECT_EQ(printer->GetPaperHeight(), 210);

    // A custom size is stored upright in tenths of a millimetre: the 100 × 150 mm landscape page
    // gives PaperLength 1000 and PaperWidth 1500, the reverse of the portrait A4 case below (2970
    // and 2100).
    printer->SetPrintParams(256, 100, 150, poLandscape, 7, 0, 3);
    mode = printer->GetDeviceMode();
    EXPECT_EQ(mode.PaperSize, 256);
    EXPECT_EQ(mode.Orientation, 2);
    EXPECT_EQ(mode.PaperLength, 1000);
    EXPECT_EQ(mode.PaperWidth, 1500);
    EXPECT_EQ(mode.Copies, 3);
    EXPECT_EQ(printer->GetPaper(), 256);
}

TEST_F(CupsPrinterTest, DuplexModesBecomeDeviceCodes)
{
    const struct {
        int duplexMode;
        int code;
    } cases[] = {{0, printer->GetDefDuplex()}, {1, 2}, {2, 3}, {3, 1}};
    for (const auto& c : cases) {
        printer->SetPrintParams(9, 0, 0, poPortrait, 7, c.duplexMode, 1);
        EXPECT_EQ(printer->GetDeviceMode().Duplex, c.code) << c.duplexMode;
    }
}

TEST_F(CupsPrinterTest, APrinterWithoutA4ListsItsOwnPapersSourcesAndDefaults)
{
    UseNoA4();
    // Three entries: Custom and the two papers the queue offers, numbers 11 and 1; number 9 is
    // absent.
    EXPECT_EQ(printer->GetPapers().Count(), 3);
    EXPECT_GT(printer->PaperIndex(11), 0);
    EXPECT_GT(printer->PaperIndex(1), 0);
    EXPECT_EQ(printer->PaperIndex(9), -1);
    EXPECT_EQ(printer->GetDefPaper(), 11);
    EXPECT_EQ(printer->GetDefPaperWidth(), 148);
    EXPECT_EQ(printer->GetDefPaperHeight(), 210);
    // This queue's driver reports 600 dpi, and its default duplex code is 2, which the runs test
    // sees as "two-sided-long-edge".
    EXPECT_EQ(printer->GetDPI(), QPoint(600, 600));
    EXPECT_EQ(printer->GetDefDuplex(), 2);
    EXPECT_EQ(printer->GetDefBin(), 7);

    // Automatic selection is the "Default" entry; the top tray and manual feed follow.
    const NumberedNames& bins = printer->GetBins();
    // Bin 4 is manual feed, and the runs test sees it as media-source "manual".
    ASSERT_EQ(bins.Count(), 3);
    EXPECT_EQ(bins.Number(0), 7);
    const int manual = printer->BinIndex(4);
    ASSERT_GT(manual, 0);
    EXPECT_GT(printer->BinIndex(1), 0);
    EXPECT_EQ(printer->BinNameToNumber(bins.Name(manual)), 4);
}

TEST_F(CupsPrinterTest, UnprintableStripsBecomeWholeMillimetres)
{
    UseNoA4();
    // 12 points are 4.23 mm; the far strips take what the rounded printable size leaves.
    printer->SetViewParams(11, 0, 0, poPortrait);
    EXPECT_EQ(printer->GetPaperWidth(), 148);
    EXPECT_EQ(printer->GetPaperHeight(), 210);
    ExpectMargins(4, 4, 4, 5);

    // In landscape the wider far strip moves from the bottom to the right side.
    printer->SetViewParams(11, 0, 0, poLandscape);
    EXPECT_EQ(printer->GetPaperWidth(), 210);
    EXPECT_EQ(printer->GetPaperHeight(), 148);
    ExpectMargins(4, 4, 5, 4);
}

TEST_F(CupsPrinterTest, ACustomSizeWithoutA4IsMeasuredWithTheFirstListedPaper)
{
    UseNoA4();
    // The strips equal those of paper 11 in portrait above.
    printer->SetViewParams(256, 100, 150, poPortrait);
    EXPECT_EQ(printer->GetPaper(), 256);
    EXPECT_EQ(printer->GetPaperWidth(), 100);
    EXPECT_EQ(printer->GetPaperHeight(), 150);
    ExpectMargins(4, 4, 4, 5);
}

TEST_F(CupsPrinterTest, PrintParamsOfAPaperThePrinterLacksDescribeACustomSize)
{
    UseNoA4();
    // Paper 9 is missing on this queue, so it becomes custom size 256 with 297 mm stored as 2970
    // and 210 mm as 2100; duplex mode 0 takes this queue's default code 2.
    printer->SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
    const TfrxDeviceMode& mode = printer->GetDeviceMode();
    EXPECT_EQ(mode.PaperSize, 256);
    EXPECT_EQ(mode.PaperLength, 2970);
    EXPECT_EQ(mode.PaperWidth, 2100);
    EXPECT_EQ(mode.Duplex, 2);
    EXPECT_EQ(printer->GetPaper(), 256);
    EXPECT_EQ(printer->GetPaperWidth(), 210);
    EXPECT_EQ(printer->GetPaperHeight(), 297);

    // An explicit bin 4 passes through unchanged, and duplex mode 3 becomes code 1.
    printer->SetPrintParams(11, 148, 210, poPortrait, 4, 3, 1);
    EXPECT_EQ(printer->GetDeviceMode().DefaultSource, 4);
    EXPECT_EQ(printer->GetDeviceMode().Duplex, 1);
}

TEST_F(CupsPrinterTest, AJobOfOnePageComesOutOfTheQueue)
{
    printer->SetTitle(Title("a5"));
    PrintOnePage(poPortrait);
    // Jobs run on the server, so the PDF exists only once no job of the queue is active.
    ASSERT_TRUE(waitUntilJobsAreDone());
    EXPECT_TRUE(queuedJobs().titles.contains(FTitle));
    const QStringList files = OutputFiles();
    ASSERT_EQ(files.size(), 1);
    const PdfFacts facts = pdfFacts(files.first());
    ASSERT_EQ(facts.pages, 1);
    // 148 mm is 419.5 pt and 210 mm is 595.3 pt; 2 pt of slack allows for the size the server
    // settles on.
    EXPECT_NEAR(facts.pageSizes[0].width(), 148 * kPointsPerMm, 2);
    EXPECT_NEAR(facts.pageSizes[0].height(), 210 * kPointsPerMm, 2);
}

TEST_F(CupsPrinterTest, ALandscapePageIsTurnedOntoTheWholeSheet)
{
    printer->SetTitle(Title("a5landscape"));
    // A landscape page of 210 × 148 mm, while the PDF sheet below stays upright at 148 × 210.
    printer->SetPrintParams(11, 210, 148, poLandscape, 7, 0, 1);
    printer->BeginDoc();
    printer->BeginPage();
    const double dotsPerMm = printer->GetDPI().x() / 25.4;
    // Fills the whole landscape page in black, so a correctly turned page darkens the entire
    // sheet.
    printer->GetCanvas()->GetPainter()->fillRect(QRectF(0, 0, 210 * dotsPerMm, 148 * dotsPerMm), Qt::black);
    printer->EndPage();
    printer->EndDoc();
    ASSERT_TRUE(waitUntilJobsAreDone());
    const QStringList files = OutputFiles();
    ASSERT_EQ(files.size(), 1);
    const PdfFacts facts = pdfFacts(files.first());
    ASSERT_EQ(facts.pages, 1);
    EXPECT_NEAR(facts.pageSizes[0].width(), 148 * kPointsPerMm, 2);
    EXPECT_NEAR(facts.pageSizes[0].height(), 210 * kPointsPerMm, 2);
    // A page shrunk to fit the sheet unturned would leave the lower part of the sheet blank.
    const QImage sheet = pdfFirstPageImage(files.first(), 10);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_LT(qGray(sheet.pixel(sheet.width() / 2, sheet.height() - 3)), 128);
    EXPECT_LT(qGray(sheet.pixel(sheet.width() - 3, sheet.height() / 2)), 128);
}

TEST_F(CupsPrinterTest, AbortQueuesNothing)
{
    printer->SetTitle(Title("aborted"));
    printer->SetPrintParams(11, 148, 210, poPortrait, 7, 0, 1);
    printer->BeginDoc();
    printer->BeginPage();
    printer->GetCanvas()->GetPainter()->drawLine(0, 0, 300, 300);
    printer->EndPage();
    // Abort comes after a finished page but without EndDoc; it must release the painter and send
    // nothing, so no waiting is needed before checking.
    printer->Abort();
    EXPECT_EQ(printer->GetCanvas()->GetPainter(), nullptr);
    EXPECT_FALSE(queuedJobs().titles.contains(FTitle));
    EXPECT_TRUE(OutputFiles().isEmpty());
}

TEST_F(CupsPrinterTest, PrintingToAFileWritesThePdfThereAndQueuesNothing)
{
    QTemporaryDir dir;
    // The .prn extension is kept as given, yet the file still holds a PDF.
    const QString fileName = dir.filePath(QStringLiteral("certificate.prn"));
    printer->SetTitle(Title("tofile"));
    printer->SetFileName(fileName);
    PrintOnePage(poPortrait);
    const PdfFacts facts = pdfFacts(fileName);
    ASSERT_EQ(facts.pages, 1);
    EXPECT_NEAR(facts.pageSizes[0].width(), 148 * kPointsPerMm, 0.5);
    EXPECT_NEAR(facts.pageSizes[0].height(), 210 * kPointsPerMm, 0.5);
    // One inch from the printable corner, which is the paper's corner on this queue.
    EXPECT_NEAR(pdfWordBox(fileName, QStringLiteral("Mark")).left(), 72, 1.5);
    EXPECT_FALSE(queuedJobs().titles.contains(FTitle));
}

TEST_F(CupsPrinterTest, DrawingStartsAtThePrintableCorner)
{
    UseNoA4();
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("margins.pdf"));
    printer->SetFileName(fileName);
    PrintOnePage(poPortrait);
    // One inch from the printable corner, which lies 4 whole millimetres in from the paper's edge.
    EXPECT_NEAR(pdfWordBox(fileName, QStringLiteral("Mark")).left(), 72 + 4 * kPointsPerMm, 1.5);
}

// A queue takes one bin and one duplex mode per job: the pages go to it in runs of equal settings.
TEST_F(CupsPrinterTest, RunsOfPagesWithTheirOwnBinOrDuplexAreQueuedInPageOrder)
{
    UseNoA4();
    printer->SetTitle(Title("runs"));
    // Parameters are set before each BeginPage so that every page carries its own bin and duplex
    // mode.
    const auto page = [this](int bin, int duplex) {
        printer->SetPrintParams(11, 148, 210, poPortrait, bin, duplex, 1);
        printer->BeginPage();
        printer->GetCanvas()->GetPainter()->drawLine(0, 0, 300, 300);
        printer->EndPage();
    };
    // The settings before BeginDoc match those of the first page, so pages 1 and 2 form one run.
    printer->SetPrintParams(11, 148, 210, poPortrait, 7, 0, 1);
    printer->BeginDoc();
    page(7, 0);
    page(7, 0);
    page(4, 0);
    page(4, 3);
    printer->EndDoc();
    // Pages 1–2 use bin 7, which sends no media-source, and the queue's long-edge default; page 3
    // switches to bin 4 ("manual"); page 4 keeps bin 4 but uses duplex mode 3 ("one-sided"). This
    // gives three jobs, each naming its own page range.
    const QList<JobOptions> expected = {{FTitle, "1-2", "", "two-sided-long-edge"},
                                        {FTitle, "3-3", "manual", "two-sided-long-edge"},
                                        {FTitle, "4-4", "manual", "one-sided"}};
    EXPECT_EQ(jobOptions("NoA4", FTitle), expected);
}

TEST_F(CupsPrinterTest, ARawDocumentReachesThePrinterAsItIs)
{
    printer->SetTitle(Title("raw"));
    // A raw document bypasses the canvas, and the written bytes go to the queue unchanged.
    printer->BeginRAWDoc();
    // cups-pdf names the file after the document's own title.
    printer->WriteRAWDoc("%!PS\n%%Title: " + FTitle.toLatin1() +
                         "\n/Helvetica findfont 20 scalefont setfont\n");
    // One showpage ends the only page, so the PDF has one page.
    printer->WriteRAWDoc("72 720 moveto (Raw) show showpage\n");
    printer->EndRAWDoc();
    ASSERT_TRUE(waitUntilJobsAreDone());
    EXPECT_TRUE(queuedJobs().titles.contains(FTitle));
    const QStringList files = OutputFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(pdfFacts(files.first()).pages, 1);
}

} // namespace
