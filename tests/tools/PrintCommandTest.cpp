/*
 * Runs the report tool's pdf and print subcommands as a child process through runReportTool and
 * checks their exit codes, their error text and, for pdf, the page count of the written file as
 * read by the external pdfinfo program. One parameterised test covers copies, collation and page
 * lists on the certificate template; single tests cover a prepared report and argument errors.
 * Exit code 1 marks an error the tool reports with a message, 2 marks wrong arguments answered
 * with the usage.
 */
#include "ReportToolRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// reporttool pdf and print: the print job without its dialog. The tool runs without a print
// server here, so the job writes its file through the virtual printer.
namespace {

// Returns 0 when pdfinfo prints no Pages line, as for a file that was never written;
// MultilineOption lets ^ match at the start of any output line, not only the first.
int pdfPages(const QString& fileName)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {fileName});
    info.waitForFinished(60000);
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

struct PdfCase {
    const char* name;
    QStringList options;
    int pages;
};

class PdfCommandTest : public ::testing::TestWithParam<PdfCase> {};

TEST_P(PdfCommandTest, PrintsTheCertificateAsAskedInto)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("certificate.pdf");
    // The case's options are appended after the template and output path, so each case only lists
    // what differs from a plain run.
    const ToolRun run = runReportTool(QStringList{"pdf", CERTPRINT_TEMPLATE, output} + GetParam().options);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(pdfPages(output), GetParam().pages);
}

// Three collated copies of the one-page certificate give 3 pages, "1,1" prints page 1 twice, and
// page 2 of a one-page report is expected to yield 0; the lambda names each instance after its
// name field.
INSTANTIATE_TEST_SUITE_P(Options, PdfCommandTest,
                         ::testing::Values(PdfCase{"Plain", {}, 1},
                                           PdfCase{"CollatedCopies", {"--copies", "3", "--collate"}, 3},
                                           PdfCase{"UncollatedCopies", {"--copies", "2"}, 2},
                                           PdfCase{"PageListWithRepetition", {"--pages", "1,1"}, 2},
                                           PdfCase{"PageBeyondTheLast", {"--pages", "2"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfCommand, APreparedReportPrintsAsItIs)
{
    QTemporaryDir folder;
    const QString prepared = folder.filePath("certificate.fp3");
    // The prepared .fp3 must be written first; the pdf run then takes it as input instead of the
    // template.
    ASSERT_EQ(runReportTool({"prepare", CERTPRINT_TEMPLATE, prepared}).exitCode, 0);
    const QString output = folder.filePath("certificate.pdf");
    const ToolRun run = runReportTool({"pdf", prepared, output});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(pdfPages(output), 1);
}

TEST(PdfCommand, APageListThatIsNoListIsReported)
{
    QTemporaryDir folder;
    const ToolRun run =
        runReportTool({"pdf", CERTPRINT_TEMPLATE, folder.filePath("x.pdf"), "--pages", "1,,2"});
    EXPECT_EQ(run.exitCode, 1);
    // The empty item between the two commas is what the message quotes as ''.
    EXPECT_TRUE(run.errors.contains("'' is not a valid integer value")) << run.errors.toStdString();
}

TEST(PdfCommand, WrongArgumentsShowTheUsage)
{
    EXPECT_EQ(runReportTool({"pdf", CERTPRINT_TEMPLATE}).exitCode, 2);
    // A copy count of 0 counts as wrong arguments with exit code 2, not as a report error.
    EXPECT_EQ(runReportTool({"pdf", CERTPRINT_TEMPLATE, "x.pdf", "--copies", "0"}).exitCode, 2);
    EXPECT_EQ(runReportTool({"print", CERTPRINT_TEMPLATE, "--pages", "1"}).exitCode, 2);
}

TEST(PrintCommand, AnUnknownPrinterIsAnError)
{
    const ToolRun run = runReportTool({"print", CERTPRINT_TEMPLATE, "--printer", "NoSuchPrinter"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("Printer not found: NoSuchPrinter")) << run.errors.toStdString();
}

} // namespace
