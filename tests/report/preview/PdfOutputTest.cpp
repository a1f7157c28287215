/*
 * Prints FakePages into a PDF file through frxPrintToPdfFile and checks the file with the PdfProbe
 * helpers. The checks cover sheet sizes, where the first word of a page lands, the order of sheets
 * for copies, collation, reverse and page ranges, per-page papers, and the state of the options
 * and printer afterwards. FakePages appends each of its draws to the fixture's log, which shows
 * which copy of which page was drawn. Print options are set on the report before the print call.
 * The last test drives a TfrxPrintJob directly and cancels it from its progress callback.
 */
#include "FakePages.h"
#include "PdfProbe.h"

#include "common/Rounding.h"
#include "report/model/TfrxReport.h"
#include "report/preview/TfrxPrintJob.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Printing into a PDF file on the virtual printer (600 dots per inch, 5 mm unprintable margins),
// as a tool does on a machine without printers.
namespace {

// 0.3 mm expressed in the units that pdfFacts and pdfWordBox report.
constexpr double kTolerance = 0.3 * kPointsPerMm;

class PdfOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        report.SetShowProgress(false);
    }

    QString FileName() const { return dir.filePath(QStringLiteral("report.pdf")); }

    QTemporaryDir dir;
    QStringList log;
    TfrxReport report;
};

TEST_F(PdfOutputTest, TextLandsAtItsReportPositionOnThePaper)
{
    // Two fake pages, each of which logs its draws into log.
    FakePages pages(report, 2, log);
    ASSERT_TRUE(frxPrintToPdfFile(report, pages, FileName()));

    const PdfFacts facts = pdfFacts(FileName());
    ASSERT_EQ(facts.pages, 2);
    EXPECT_NEAR(facts.pageSizes[0].width(), 148 * kPointsPerMm, 1);
    EXPECT_NEAR(facts.pageSizes[0].height(), 210 * kPointsPerMm, 1);

    // The memo's text starts its gaps inside the memo, which lies the page's margins from the paper's
    // edges: wherever the printer's own margins are, the text keeps that distance from the edges.
    const QRectF word = pdfWordBox(FileName(), QStringLiteral("Page1"));
    ASSERT_FALSE(word.isEmpty());
    // kMargin is added in millimetres, while the mark offsets and the 2- and 1-pixel steps are
    // pixels turned into millimetres through kPixelsPerMm; the sum then goes to PDF units.
    const double left = (FakePages::kMargin + (FakePages::kMarkLeft + 2) / kPixelsPerMm) * kPointsPerMm;
    const double top = (FakePages::kMargin + (FakePages::kMarkTop + 1) / kPixelsPerMm) * kPointsPerMm;
    EXPECT_NEAR(word.left(), left, kTolerance);
    EXPECT_NEAR(word.top(), top, kTolerance);
}

TEST_F(PdfOutputTest, ScaledPagesFillTheSheet)
{
    FakePages pages(report, 1, log);
    // In scale mode the 148 × 210 mm page is stretched onto the sheet chosen by SetPrintOnSheet,
    // which this test expects to be 210 × 297 mm.
    report.GetPrintOptions()->SetPrintMode(pmScale);
    report.GetPrintOptions()->SetPrintOnSheet(9);
    ASSERT_TRUE(frxPrintToPdfFile(report, pages, FileName()));

    const PdfFacts facts = pdfFacts(FileName());
    ASSERT_EQ(facts.pages, 1);
    EXPECT_NEAR(facts.pageSizes[0].width(), 210 * kPointsPerMm, 1);
    EXPECT_NEAR(facts.pageSizes[0].height(), 297 * kPointsPerMm, 1);
    const QRectF word = pdfWordBox(FileName(), QStringLiteral("Page1"));
    ASSERT_FALSE(word.isEmpty());
    // Each axis scales on its own, 210 / 148 ≈ 1.419 across and 297 / 210 ≈ 1.414 down, and both
    // the expected place and the tolerance are scaled by these factors.
    const double kx = 210.0 / 148, ky = 297.0 / 210;
    const double left = (FakePages::kMargin + (FakePages::kMarkLeft + 2) / kPixelsPerMm) * kx * kPointsPerMm;
    EXPECT_NEAR(word.left(), left, kTolerance * kx);
    const double top = (FakePages::kMargin + (FakePages::kMarkTop + 1) / kPixelsPerMm) * ky * kPointsPerMm;
    EXPECT_NEAR(word.top(), top, kTolerance * ky);
}

// A file holds the sheets in the order a printer puts them out: uncollated copies of a page one
// after another, collated copies as whole sets.
struct CopiesCase {
    // Becomes the test's name suffix and is what PrintTo prints.
    const char* name;
    int copies;
    bool collate;
    bool reverse;
    // A page range: empty prints every page, and "2-" prints from page 2 to the last.
    const char* pageNumbers;
    // The first word of each sheet, in the order the PDF holds the sheets.
    QStringList sheets;
};

// Lets GoogleTest name a failing case by its name instead of dumping its raw bytes.
void PrintTo(const CopiesCase& c, std::ostream* out)
{
    *out << c.name;
}

class PdfCopiesTest : public PdfOutputTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(PdfCopiesTest, SheetsComeInPrinterOrder)
{
    const CopiesCase& c = GetParam();
    // Three pages, so that order differences show across copies.
    FakePages pages(report, 3, log);
    TfrxPrintOptions& options = *report.GetPrintOptions();
    options.SetCopies(c.copies);
    options.SetCollate(c.collate);
    options.SetReverse(c.reverse);
    options.SetPageNumbers(QString::fromLatin1(c.pageNumbers));
    ASSERT_TRUE(frxPrintToPdfFile(report, pages, FileName()));
    EXPECT_EQ(pdfPageTexts(FileName()), c.sheets);
}

// The name generator turns each case's name into the test suffix, so names must stay valid
// identifiers. In the reverse case "2-" leaves pages 2 and 3, reverse puts page 3 first, and
// without collation each page's three copies come together.
INSTANTIATE_TEST_SUITE_P(
    Copies, PdfCopiesTest,
    ::testing::Values(
        CopiesCase{"uncollated", 2, false, false, "", {"Page1", "Page1", "Page2", "Page2", "Page3", "Page3"}},
        CopiesCase{"collated", 2, true, false, "", {"Page1", "Page2", "Page3", "Page1", "Page2", "Page3"}},
        CopiesCase{"one", 1, false, false, "", {"Page1", "Page2", "Page3"}},
        CopiesCase{"uncollatedReverse",
                   3,
                   false,
                   true,
                   "2-",
                   {"Page3", "Page3", "Page3", "Page2", "Page2", "Page2"}}),
    [](const ::testing::TestParamInfo<CopiesCase>& info) { return std::string(info.param.name); });

TEST_F(PdfOutputTest, UncollatedCopiesNumberTheirSheets)
{
    FakePages pages(report, 2, log);
    report.GetPrintOptions()->SetCopies(2);
    report.GetPrintOptions()->SetCollate(false);
    ASSERT_TRUE(frxPrintToPdfFile(report, pages, FileName()));
    // Uncollated copy numbers count per page: page 1 is drawn as copy 1 and then copy 2 before
    // page 2 is drawn at all.
    EXPECT_EQ(log.filter(QStringLiteral("draw")),
              (QStringList{"draw 1 copy1", "draw 1 copy2", "draw 2 copy1", "draw 2 copy2"}));
}

// Every page lies on its own paper, in its own orientation.
TEST_F(PdfOutputTest, EachPageHasItsOwnPaper)
{
    FakePages pages(report, 5, log);
    // SetPaper takes a zero-based index, so index 0 keeps FakePages' own 148 × 210 mm, index 2 is
    // landscape at 297 × 210 mm, and index 4 gets 148 × 210 mm again.
    pages.SetPaper(1, {9, 210, 297});
    pages.SetPaper(2, {9, 297, 210, poLandscape});
    pages.SetPaper(3, {256, 100, 150});
    pages.SetPaper(4, {11, 148, 210});
    ASSERT_TRUE(frxPrintToPdfFile(report, pages, FileName()));
    const PdfFacts facts = pdfFacts(FileName());
    ASSERT_EQ(facts.pages, 5);
    const QList<QSizeF> millimetres = {{148, 210}, {210, 297}, {297, 210}, {100, 150}, {148, 210}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(facts.pageSizes[i].width(), millimetres[i].width() * kPointsPerMm, 1) << "page " << i + 1;
        EXPECT_NEAR(facts.pageSizes[i].height(), millimetres[i].height() * kPointsPerMm, 1)
            << "page " << i + 1;
    }
    // Giving each page its own paper does not disturb the order of the pages.
    EXPECT_EQ(pdfPageTexts(FileName()), (QStringList{"Page1", "Page2", "Page3", "Page4", "Page5"}));
}

TEST_F(PdfOutputTest, TheOptionsAndThePrinterAreAsBeforeAfterwards)
{
    FakePages pages(report, 1, log);
    // The current printer is taken before printing so that its state can be checked afterwards.
    TfrxCustomPrinter* printer = frxPrinters()->GetPrinter();
    ASSERT_TRUE(frxPrintToPdfFile(report, pages, FileName()));
    // The test expects ShowDialog to be on and the current printer to have no output file name
    // once the print to the file has finished.
    EXPECT_TRUE(report.GetPrintOptions()->GetShowDialog());
    EXPECT_TRUE(printer->GetFileName().isEmpty());
}

TEST_F(PdfOutputTest, ACancelledJobLeavesNoFile)
{
    FakePages pages(report, 3, log);
    TfrxPrintJob job(report, pages);
    // With the dialog off, Print runs straight through to the file.
    report.GetPrintOptions()->SetShowDialog(false);
    job.SetPrnOutFileName(FileName());
    // The callback gets the page number, and at page 2 the job is marked terminated.
    job.SetOnProgress([&job](int page) {
        if (page == 2)
            job.SetTerminated(true);
    });
    // Print still reports success for the cancelled job, yet no file is left behind.
    ASSERT_TRUE(job.Print());
    EXPECT_FALSE(QFile::exists(FileName()));
}

} // namespace
