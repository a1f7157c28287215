/*
 * Three groups of tests run here. Parameterised cases read offset text as tenths of a millimetre,
 * and formatting must round-trip through that reader. Settings tests point the user-scope
 * QSettings store at a temporary folder of their own. Print tests write the prepared one-page
 * certificate to PDF twice, once plain and once with a stored offset, and compare word boxes read
 * back by pdftotext. OffsetPrintTest extends OffsetSettings, so its SetUp calls the base first;
 * otherwise offsets would be written before the store is redirected.
 */
#include "CertificatePages.h"
#include "PdfProbe.h"

#include "common/Exception.h"
#include "report/engine/EngineRegistration.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/preview/PrinterOffset.h"
#include "report/preview/RegisterPreview.h"
#include "report/preview/TfrxPrintJob.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

// The printer's offset: typed values, the user's settings, and the print job that shifts every
// sheet by it, checked on the certificate printed into a PDF file on the virtual printer.
namespace {

// One parser case: the text, and the tenths it must yield, or nullopt where the text must be
// rejected.
struct ParseCase {
    const char* text;
    std::optional<int> tenths;
};

class OffsetTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OffsetTextTest, ReadsMillimetresToATenth)
{
    EXPECT_EQ(frxParseOffsetTenths(QString::fromUtf8(GetParam().text)), GetParam().tenths) << GetParam().text;
}

// Accepted forms include a sign with spaces around it, a comma or a dot as the decimal mark, a
// Unicode minus and at most one decimal digit. The range is -200..200 tenths, so "20,1" and "-21"
// fall just outside it. Digits are needed on both sides of a mark, and "1e1" or "--1" fail.
INSTANTIATE_TEST_SUITE_P(Texts, OffsetTextTest,
                         ::testing::Values(ParseCase{"0", 0}, ParseCase{"+2,5", 25}, ParseCase{"-1", -10},
                                           ParseCase{"1.5", 15}, ParseCase{" - 0 , 5 ", -5},
                                           ParseCase{"−20", -200}, ParseCase{"20.0", 200},
                                           ParseCase{"20,1", std::nullopt}, ParseCase{"-21", std::nullopt},
                                           ParseCase{"1,25", std::nullopt}, ParseCase{"abc", std::nullopt},
                                           ParseCase{"", std::nullopt}, ParseCase{"1e1", std::nullopt},
                                           ParseCase{"--1", std::nullopt}, ParseCase{"1,", std::nullopt},
                                           ParseCase{",5", std::nullopt}));

TEST(OffsetText, FormatsWhatItReads)
{
    // Each value formatted with a comma mark parses back to itself, for example -5 to "-0,5" and
    // back to -5.
    for (const int tenths : {0, 5, -5, 15, -200, 200, 120})
        EXPECT_EQ(frxParseOffsetTenths(frxFormatOffsetTenths(tenths, u',')), tenths) << tenths;
    EXPECT_EQ(frxFormatOffsetTenths(-5, u','), QStringLiteral("-0,5"));
    // With no mark given, a whole number carries no decimals: 30 tenths format as "3".
    EXPECT_EQ(frxFormatOffsetTenths(30), QStringLiteral("3"));
}

// Each test has a settings store of its own.
class OffsetSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // From here until TearDown, Write and Read use this test's temporary folder rather than
        // the user's real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    }
    // The tests that follow read the user's own settings again.
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    // Writes X and Y as raw strings, bypassing Write, so a test can plant stored text that Read
    // must reject.
    void StoreRaw(const QString& printer, const QString& x, const QString& y)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"));
        settings.setValue(QStringLiteral("PrinterOffsets/%1/X").arg(printer), x);
        settings.setValue(QStringLiteral("PrinterOffsets/%1/Y").arg(printer), y);
    }

    QTemporaryDir home;
};

TEST_F(OffsetSettings, EveryPrinterKeepsItsOwnOffset)
{
    // The names with a slash and a backslash must stay apart from each other and from "Office",
    // which has nothing stored.
    TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {15, -5});
    TfrxPrinterOffsets::Write(QStringLiteral("Office/2"), {-200, 200});
    TfrxPrinterOffsets::Write(QStringLiteral("Office\\2"), {3, 4});
    EXPECT_EQ(TfrxPrinterOffsets::Read(QStringLiteral("PDF")), (TfrxPrinterOffset{15, -5}));
    EXPECT_EQ(TfrxPrinterOffsets::Read(QStringLiteral("Office/2")), (TfrxPrinterOffset{-200, 200}));
    EXPECT_EQ(TfrxPrinterOffsets::Read(QStringLiteral("Office\\2")), (TfrxPrinterOffset{3, 4}));
    EXPECT_TRUE(TfrxPrinterOffsets::Read(QStringLiteral("Office")).IsZero());
    // An empty offset clears only this printer; "Office/2" keeps its value, as the check that
    // follows shows.
    TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {});
    EXPECT_TRUE(TfrxPrinterOffsets::Read(QStringLiteral("PDF")).IsZero());
    EXPECT_EQ(TfrxPrinterOffsets::Read(QStringLiteral("Office/2")), (TfrxPrinterOffset{-200, 200}));
}

TEST_F(OffsetSettings, AStoredValueThatIsNoOffsetIsReported)
{
    // "25" parses as 250 tenths, out of range, and "abc" does not parse. Each error must name the
    // printer in quotes and quote the bad text.
    for (const QString& bad : {QStringLiteral("25"), QStringLiteral("abc")}) {
        StoreRaw(QStringLiteral("PDF"), QStringLiteral("1"), bad);
        try {
            TfrxPrinterOffsets::Read(QStringLiteral("PDF"));
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const Exception& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("\"PDF\""))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(bad)) << error.message().toStdString();
        }
    }
}

struct Word {
    QString text;
    QRectF box; // points
};

// Runs pdftotext -bbox writing to standard output and takes each word element's box and text. If
// the run produces no output, the list is empty.
QList<Word> pdfWords(const QString& fileName)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    pdftotext.waitForFinished();
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (const QRegularExpressionMatch& m :
         word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())))
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

// Draws preview page 0 onto a white image of fixed size. It is only compared with another call of
// itself, before and after an offset is stored.
QImage previewImage(TfrxReport& report)
{
    QImage page(QSize(560, 794), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    report.GetPreviewPages()->DrawPage(0, painter, 1, 1, 0, 0);
    return page;
}

struct ShiftCase {
    const char* name;
    TfrxPrinterOffset offset;
};

class OffsetPrintTest : public OffsetSettings, public ::testing::WithParamInterface<ShiftCase> {
protected:
    static void SetUpTestSuite()
    {
        frxRegisterEngine();
        frxRegisterPreview();
    }
    void SetUp() override
    {
        OffsetSettings::SetUp();
        report = std::make_unique<TfrxReport>();
        report->SetShowProgress(false);
        prepareCertificate(*report);
        ASSERT_EQ(report->GetPreviewPages()->GetCount(), 1);
    }
    QString FileName(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    QString PrinterName() const { return frxPrinters()->GetPrinter()->GetName(); }

    std::unique_ptr<TfrxReport> report;
};

TEST_P(OffsetPrintTest, EveryValueMovesByTheOffsetAndThePreviewStays)
{
    const TfrxPrinterOffset offset = GetParam().offset;
    const QImage previewBefore = previewImage(*report);
    // The store is fresh here, so the first PDF has no offset; the two files differ only by the
    // offset written between them.
    ASSERT_TRUE(frxPrintToPdfFile(*report, *report->GetPreviewPages(), FileName("plain.pdf")));
    TfrxPrinterOffsets::Write(PrinterName(), offset);
    ASSERT_TRUE(frxPrintToPdfFile(*report, *report->GetPreviewPages(), FileName("shifted.pdf")));

    const QList<Word> plain = pdfWords(FileName("plain.pdf"));
    const QList<Word> shifted = pdfWords(FileName("shifted.pdf"));
    // Each of the certificate's words must appear in the plain file before the shifted one is
    // searched.
    ASSERT_EQ(plain.size(), 48);
    for (const Word& before : plain) {
        // Words are paired by text, taking the first word in the shifted file with the same text.
        const auto after = std::find_if(shifted.cbegin(), shifted.cend(),
                                        [&](const Word& word) { return word.text == before.text; });
        if (after == shifted.cend()) {
            // Only a value pushed past the paper's edge may be lost.
            const QRectF moved =
                before.box.translated(offset.XMm() * kPointsPerMm, offset.YMm() * kPointsPerMm);
            // The certificate's A5 sheet, 148 by 210 mm, in points.
            const QRectF paper(0, 0, 148 * kPointsPerMm, 210 * kPointsPerMm);
            EXPECT_FALSE(paper.contains(moved)) << before.text.toStdString();
            continue;
        }
        // The shift in millimetres, taken between top-left corners and held to 0.1 mm.
        const QPointF moved = (after->box.topLeft() - before.box.topLeft()) / kPointsPerMm;
        EXPECT_NEAR(moved.x(), offset.XMm(), 0.1) << before.text.toStdString();
        EXPECT_NEAR(moved.y(), offset.YMm(), 0.1) << before.text.toStdString();
    }
    // The offset applies to printing only, so the preview drawn after it is stored must match the
    // one drawn before.
    EXPECT_EQ(previewImage(*report), previewBefore);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Offsets, OffsetPrintTest,
                         ::testing::Values(ShiftCase{"none", {0, 0}}, ShiftCase{"rightAndUp", {25, -10}},
                                           ShiftCase{"farthest", {-200, 200}}),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

using OffsetJobTest = OffsetPrintTest;

// A job given one axis keeps the other at its stored value.
TEST_F(OffsetJobTest, AnOverriddenAxisLeavesTheOtherStored)
{
    TfrxPrinterOffsets::Write(PrinterName(), {10, -10});
    report->GetPrintOptions()->SetShowDialog(false);
    TfrxPrintJob job(*report, *report->GetPreviewPages());
    job.SetPrnOutFileName(FileName("job.pdf"));
    // X is left open, so it takes the stored 10; Y's 30 replaces the stored -10, giving {10, 30}.
    job.SetOffsetOverride({std::nullopt, 30});
    ASSERT_TRUE(job.Print());
    EXPECT_EQ(job.GetOffset(), (TfrxPrinterOffset{10, 30}));
}

TEST_F(OffsetJobTest, ABrokenStoredOffsetPrintsNothing)
{
    // "100" reads as 1000 tenths, out of range, so reading the stored offset throws before any
    // file is written.
    StoreRaw(PrinterName(), QStringLiteral("1"), QStringLiteral("100"));
    EXPECT_THROW(frxPrintToPdfFile(*report, *report->GetPreviewPages(), FileName("broken.pdf")), Exception);
    EXPECT_FALSE(QFile::exists(FileName("broken.pdf")));
    // Both axes given for the job: the stored values are not needed.
    report->GetPrintOptions()->SetShowDialog(false);
    TfrxPrintJob job(*report, *report->GetPreviewPages());
    job.SetPrnOutFileName(FileName("given.pdf"));
    // Both axes are given, so the broken stored values are not read and the job prints.
    job.SetOffsetOverride({0, 0});
    EXPECT_TRUE(job.Print());
    EXPECT_TRUE(QFile::exists(FileName("given.pdf")));
}

} // namespace
