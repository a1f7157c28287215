/*
 * Checks the PDF export of the prepared certificate by exporting its preview pages through a
 * TfrxPDFExport into a temporary folder and reading the file back. The file is read with the
 * PdfProbe helpers for page sizes and word boxes, and with the pdfimages tool for embedded
 * pictures. The suite registers the engine once, and SetUp builds a new report, prepares the
 * certificate and points the export at certificate.pdf. Tests cover page size and orientation,
 * where each word lands, the blank's picture, cancellation and a path whose folders do not exist.
 */
#include "CertificatePages.h"
#include "PdfProbe.h"

#include "common/Exception.h"
#include "report/engine/EngineRegistration.h"
#include "report/engine/TfrxPDFExport.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The PDF export of the prepared certificate: the archive copy of the certificate as the preview
// shows it, the blank's picture included, with text that stays text.
namespace {

// Allowed difference, in millimetres, between the edge of a word's box in the PDF and the edge of
// its memo's box.
constexpr double kToleranceMm = 0.3;

// The images that pdfimages lists on every page.
int pdfImageCount(const QString& fileName)
{
    // If pdfimages cannot be started or does not finish, its output is empty and the count comes
    // out as -2, which fails the image check.
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fileName});
    pdfimages.waitForFinished();
    // Two heading lines, then one line per image.
    return int(QString::fromUtf8(pdfimages.readAllStandardOutput()).count(u'\n')) - 2;
}

class PdfExportTest : public ::testing::Test {
protected:
    // Registered once for the whole suite, before the first SetUp prepares a report.
    static void SetUpTestSuite() { frxRegisterEngine(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        report = std::make_unique<TfrxReport>();
        report->SetShowProgress(false);
        // Each test gets a freshly prepared certificate, so a test that changes the prepared page
        // or the progress handler leaves the others untouched.
        prepareCertificate(*report);
        // Tests read page 0 and expect a single-page file, so preparation must give exactly one
        // page.
        ASSERT_EQ(pages().GetCount(), 1);
        pdf.SetFileName(FileName());
    }

    TfrxCustomPreviewPages& pages() { return *report->GetPreviewPages(); }
    QString FileName() const { return dir.filePath(QStringLiteral("certificate.pdf")); }

    // Declared before the report and the export, so it is destroyed after both of them.
    QTemporaryDir dir;
    std::unique_ptr<TfrxReport> report;
    TfrxPDFExport pdf;
};

TEST_F(PdfExportTest, PageHasThePreparedPagesSize)
{
    ASSERT_TRUE(pages().Export(&pdf));
    const PdfFacts facts = pdfFacts(FileName());
    ASSERT_EQ(facts.pages, 1);
    EXPECT_NEAR(facts.pageSizes[0].width(), 148 * kPointsPerMm, 0.5);
    EXPECT_NEAR(facts.pageSizes[0].height(), 210 * kPointsPerMm, 0.5);
}

TEST_F(PdfExportTest, LandscapePageKeepsItsOrientation)
{
    // The orientation is changed on the prepared page after preparation, and the export must
    // follow it, so width and height swap to 210 × 148 mm.
    pages().GetPage(0)->SetOrientation(poLandscape);
    ASSERT_TRUE(pages().Export(&pdf));
    const PdfFacts facts = pdfFacts(FileName());
    ASSERT_EQ(facts.pages, 1);
    EXPECT_NEAR(facts.pageSizes[0].width(), 210 * kPointsPerMm, 0.5);
    EXPECT_NEAR(facts.pageSizes[0].height(), 148 * kPointsPerMm, 0.5);
}

TEST_F(PdfExportTest, EveryTextIsTextAtItsMemosPlace)
{
    const QList<ExpectedText> expected = expectedTexts(pages());
    // One entry per word, with its memo's box in millimetres; the count pins the template's 48
    // words.
    ASSERT_EQ(expected.size(), 48);
    ASSERT_TRUE(pages().Export(&pdf));
    for (const ExpectedText& text : expected) {
        const QRectF word = pdfWordBox(FileName(), text.Word);
        // An empty box means the word was not found as text in the PDF, as happens when it is
        // drawn as a picture.
        ASSERT_FALSE(word.isEmpty()) << text.Word.toStdString();
        // PDF coordinates are divided by kPointsPerMm so that they can be compared with the memo
        // box in millimetres.
        EXPECT_NEAR(word.left() / kPointsPerMm, text.Box.left(), kToleranceMm) << text.Word.toStdString();
        EXPECT_NEAR(word.top() / kPointsPerMm, text.Box.top(), kToleranceMm) << text.Word.toStdString();
    }
}

TEST_F(PdfExportTest, BlanksPictureIsExported)
{
    ASSERT_TRUE(pages().Export(&pdf));
    EXPECT_EQ(pdfImageCount(FileName()), 1);
}

TEST_F(PdfExportTest, CancelLeavesNoFileAndKeepsAnEarlierOne)
{
    // A progress event of type 1 during the export marks the report terminated, so Export stops
    // and returns false.
    report->SetOnProgress([](TfrxReport& sender, int type, int) {
        if (type == 1)
            sender.SetTerminated(true);
    });
    EXPECT_FALSE(pages().Export(&pdf));
    EXPECT_FALSE(QFile::exists(FileName()));

    // A file already at the target path must survive a cancelled export unchanged.
    QFile earlier(FileName());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier copy");
    earlier.close();
    EXPECT_FALSE(pages().Export(&pdf));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier copy"));
    EXPECT_EQ(dir.path(), QFileInfo(FileName()).absolutePath());
    // The earlier file is the only file in the folder, so the cancelled export left nothing beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("certificate.pdf")});
}

TEST_F(PdfExportTest, UnwritableFileIsAnErrorAndLeavesNothing)
{
    pdf.SetFileName(dir.filePath(QStringLiteral("missing/folder/certificate.pdf")));
    try {
        // Export must throw for a path whose folders do not exist; if it returns, the test fails.
        pages().Export(&pdf);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("missing"))) << error.message().toStdString();
    }
    // A write error does not set the terminated flag, so it is not taken for a cancel.
    EXPECT_FALSE(report->GetTerminated());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
