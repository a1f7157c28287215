/*
 * Checks the report tool's roundtrip subcommand, which reads an .fr3 template and writes it back.
 * The certificate template must come out byte for byte the same, load errors go to standard error
 * one per line with exit code 1, file errors carry their message, and an unknown subcommand prints
 * the usage with exit code 2. The last test builds templates whose one picture holds a generated
 * large PNG, stored as hex in Picture.PropData, and compares the decoded picture data before and
 * after the roundtrip.
 */
#include "ReportToolRun.h"
#include "tests/support/LargePng.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A missing or unreadable file yields an empty array, so a comparison against real content fails
// instead of the test stopping.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ReportTool, RoundtripOfTheCertificateTemplateIsByteIdentical)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("shablon.fr3");
    const ToolRun run = runReportTool({"roundtrip", CERTPRINT_TEMPLATE, output});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Success also requires that nothing at all was written to standard error, not only exit code
    // 0.
    EXPECT_TRUE(run.errors.isEmpty());
    EXPECT_TRUE(readFile(output) == readFile(CERTPRINT_TEMPLATE));
}

TEST(ReportTool, ABrokenTemplatePrintsItsErrorsOneALineAndFails)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("broken.fr3");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TfrxReport>"
               "<TfrxReportPage Name=\"Page1\" PaperWidth=\"wide\"><TfrxCrossView Name=\"Cross1\"/>"
               "<TfrxMemoView Name=\"Memo1\"/></TfrxReportPage></TfrxReport>");
    file.close();
    const ToolRun run = runReportTool({"roundtrip", input, folder.filePath("out.fr3")});
    EXPECT_EQ(run.exitCode, 1);
    // Both faults are reported, in the order they occur in the document, so loading goes on past
    // the first one; each message ends with its own newline.
    EXPECT_EQ(run.errors, "'wide' is not a valid floating point value\nCannot find class TfrxCrossView\n");
}

TEST(ReportTool, AFileThatCannotBeReadOrWrittenFailsWithItsMessage)
{
    QTemporaryDir folder;
    const ToolRun missing =
        runReportTool({"roundtrip", folder.filePath("missing.fr3"), folder.filePath("out.fr3")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.startsWith("Cannot open file")) << missing.errors.toStdString();

    const ToolRun unwritable =
        runReportTool({"roundtrip", CERTPRINT_TEMPLATE, folder.filePath("no/such/out.fr3")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.errors.startsWith("Cannot create file")) << unwritable.errors.toStdString();
}

TEST(ReportTool, AnUnknownSubcommandShowsTheUsage)
{
    const ToolRun run = runReportTool({"frobnicate"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains("reporttool roundtrip IN.fr3 OUT.fr3"));
}

namespace {

// A template whose one picture holds a PNG file, written as the template format stores it.
QByteArray templateWithPng(const QByteArray& png)
{
    // Lengths in the stored data are written as four little-endian bytes whatever the host's byte
    // order.
    const auto littleEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const QByteArray className("TPngImage");
    // The class name is prefixed by its length in one byte and followed by the PNG bytes
    // unchanged; "TPngImage" has 9 characters, so that prefix byte is 9.
    const QByteArray value = char(className.size()) + className + png;
    // The Data property is followed by the byte length of value as four little-endian bytes and
    // then by value itself; the whole block goes into the attribute as upper-case hex.
    const QByteArray data = "\x04"
                            "Data"
                            "\x0A" +
                            littleEndian(quint32(value.size())) + value;
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TfrxReport>"
           "<TfrxReportPage Name=\"Page1\"><TfrxPictureView Name=\"Picture1\" Width=\"500\" Height=\"700\" "
           "Picture.PropData=\"" +
           data.toHex().toUpper() + "\"/></TfrxReportPage></TfrxReport>";
}

// Returns the decoded bytes between the attribute's opening quote and the next quote, or an empty
// array when the attribute is absent, so the test compares only the picture payload and not the
// rest of the written XML.
QByteArray pictureDataOf(const QByteArray& fr3)
{
    const QByteArray key("Picture.PropData=\"");
    const qsizetype start = fr3.indexOf(key);
    if (start < 0)
        return {};
    const qsizetype end = fr3.indexOf('"', start + key.size());
    return QByteArray::fromHex(fr3.mid(start + key.size(), end - start - key.size()));
}

} // namespace

// Pictures beyond what is decoded whole at load: a large square, an A4 page scanned at 600 dots per
// inch and a picture of 16 bits a sample.
TEST(ReportTool, RoundtripKeepsTheDataOfLargePicturesByteForByte)
{
    // Each case gets its own temporary folder inside the loop, so one case's large files are
    // removed before the next case writes its own.
    const struct {
        int width, height, bitDepth;
    } cases[] = {{6000, 6000, 8}, {4961, 7016, 8}, {4200, 4200, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bitDepth);
        QTemporaryDir folder;
        const QString input = folder.filePath("big.fr3");
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray source = templateWithPng(largePng(c.width, c.height, c.bitDepth));
        file.write(source);
        file.close();
        const QString output = folder.filePath("out.fr3");
        const ToolRun run = runReportTool({"roundtrip", input, output});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QByteArray written = pictureDataOf(readFile(output));
        // Guards the comparison below, which would also hold if the output had no picture data and
        // the source somehow had none either.
        EXPECT_FALSE(written.isEmpty());
        EXPECT_TRUE(written == pictureDataOf(source));
    }
}
