/*
 * Checks how TfrxXMLSerializer turns attribute text into property values: floats with either
 * separator, enumerations, sets, colours, dotted paths to sub-objects, string lists, one-letter
 * names, hex picture data and name references. Most tests pass an attribute string to XMLToObj on
 * the memo set up by the SerializerRead fixture and then read the properties back; bad values
 * gather in GetErrors, while unknown names are skipped. Tests of whole templates go through
 * loadBytes instead, so that references, encodings and picture messages behave as in a real load.
 */
#include "TemplateTestSupport.h"

#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxXMLSerializer.h"
#include "report/model/xml/AnsiCodePage.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Reads attribute text into a fresh memo on a page, as a template would.
class SerializerRead : public ::testing::Test {
protected:
    // The memo sits on a page of a report, so that dotted paths and names resolve as they would in
    // a template.
    SerializerRead()
    {
        FPage = new TfrxReportPage(&FReport);
        FMemo = new TfrxMemoView(FPage);
        FMemo->SetName("Memo1");
    }

    void apply(const QString& attributes) { FSerializer.XMLToObj(attributes, *FMemo); }

    TfrxReport FReport;
    TfrxReportPage* FPage;
    TfrxMemoView* FMemo;
    TfrxXMLSerializer FSerializer;
};

struct FloatCase {
    const char* text;
    double value;
};

// Each text must give its value under both Russian and English settings: spaces group digits or
// pad the value, and E or e starts an exponent, as in 1 000,5 giving 1000.5.
const FloatCase kFloatCases[] = {
    {"1,5", 1.5},       {"1.5", 1.5}, {"-28,23624", -28.23624}, {"1 000,5", 1000.5}, {"1,5E-7", 1.5e-7},
    {"1.5e20", 1.5e20}, {" 2 ", 2},   {"0,00001", 0.00001},
};

// Builds a PropData block: the name's length and the name, a 0x0A byte, the data length as four
// bytes with the lowest byte first, then the data, all in lowercase hex. For 5 bytes of data the
// length bytes are 05 00 00 00.
QByteArray hexOfDataBlock(const QByteArray& data)
{
    QByteArray name("Data");
    QByteArray block;
    block.append(char(name.size())).append(name).append(char(0x0A));
    const quint32 length = quint32(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        block.append(char((length >> shift) & 0xFF));
    return (block + data).toHex();
}

QByteArray hexOfPictureData(const TfrxPicture& picture)
{
    return hexOfDataBlock(picture.SaveData());
}

} // namespace

TEST_F(SerializerRead, FloatsReadWithACommaOrAPointUnderAnySettings)
{
    // Both settings are tried in turn, so the reader is shown not to depend on the system's
    // decimal separator.
    for (const auto locale : {QLocale::Russian, QLocale::English}) {
        ScopedLocale settings(locale, locale == QLocale::Russian ? QLocale::Russia : QLocale::UnitedStates);
        for (const FloatCase& c : kFloatCases) {
            apply(QStringLiteral(" Left=\"%1\"").arg(QString::fromUtf8(c.text)));
            EXPECT_DOUBLE_EQ(FMemo->GetLeft(), c.value) << c.text;
        }
    }
    EXPECT_TRUE(FSerializer.GetErrors().isEmpty()) << FSerializer.GetErrors().join('\n').toStdString();
}

TEST_F(SerializerRead, EnumerationsAndBooleansReadByIdentifierInAnyCaseOrByOrdinal)
{
    // HACENTER and TRUE show identifiers match in any case; VAlign 2 and, below, HAlign 2 show an
    // ordinal picks the enumerator at that position.
    apply(" HAlign=\"HACENTER\" ParentFont=\"false\" VAlign=\"2\" WordWrap=\"0\" Clipped=\"TRUE\"");
    EXPECT_EQ(FMemo->GetHAlign(), haCenter);
    EXPECT_FALSE(FMemo->GetParentFont());
    EXPECT_EQ(FMemo->GetVAlign(), vaCenter);
    EXPECT_FALSE(FMemo->GetWordWrap());
    EXPECT_TRUE(FMemo->GetClipped());
    apply(" HAlign=\"2\"");
    EXPECT_EQ(FMemo->GetHAlign(), haCenter);
}

TEST_F(SerializerRead, SetsAndColoursReadAsNumbers)
{
    // Visibility 3 holds preview and export but not print, so the memo is not printable; Frame.Typ
    // 15 holds all four sides. Colours are plain signed integers.
    apply(" Visibility=\"3\" Frame.Typ=\"15\" Font.Style=\"3\" Fill.BackColor=\"-16777201\" "
          "Font.Color=\"255\"");
    EXPECT_EQ(FMemo->GetVisibility(), (TfrxVisibilityTypes{vsPreview, vsExport}));
    EXPECT_FALSE(FMemo->GetPrintable());
    EXPECT_EQ(FMemo->GetFrame()->GetTyp(), (TfrxFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    EXPECT_EQ(FMemo->GetFont()->GetStyle(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(FMemo->GetColor(), -16777201);
    EXPECT_EQ(FMemo->GetFont()->GetColor(), 255);
}

TEST_F(SerializerRead, BadValuesAreReportedOnceEachAndLeaveThePropertyAsItWas)
{
    FMemo->SetHAlign(haRight);
    FMemo->SetLeft(7);
    FMemo->SetTag(3);
    // Each bad value leaves its property as it was and adds one error, Left failing twice gives
    // one, and the list comes back sorted. Visibility 8 is outside the set and keeps all
    // visibilities; the hexadecimal character reference in Text is reported as a bad integer.
    apply(" HAlign=\"haNowhere\" Left=\"abc\" Tag=\"1,5\" Visibility=\"8\" Top=\"5\" Left=\"abc\" "
          "Text=\"&#x41;\" Width=\"9\"");
    EXPECT_EQ(FMemo->GetHAlign(), haRight);
    EXPECT_EQ(FMemo->GetLeft(), 7);
    EXPECT_EQ(FMemo->GetTag(), 3);
    EXPECT_EQ(FMemo->GetVisibility(), kAllVisibilities);
    EXPECT_EQ(FMemo->GetTop(), 5) << "reading goes on after an error";
    EXPECT_EQ(FMemo->GetWidth(), 9);
    EXPECT_EQ(
        FSerializer.GetErrors(),
        (QStringList{"'1,5' is not a valid integer value", "'8' is not a valid TfrxVisibilityTypes value",
                     "'abc' is not a valid floating point value",
                     "'haNowhere' is not a valid TfrxHAlign value", "'x41' is not a valid integer value"}));
}

TEST_F(SerializerRead, UnknownNamesAndPathsThroughValuesAreIgnoredSilently)
{
    // Unknown names, paths through a plain value and plain values given to sub-objects are skipped
    // without an error and change nothing.
    apply(
        " NoSuchProperty=\"1\" Left.Width=\"5\" Font.NoSuch=\"1\" Frame=\"x\" Memo=\"y\" Printable.x=\"1\"");
    EXPECT_TRUE(FSerializer.GetErrors().isEmpty());
    EXPECT_EQ(FMemo->GetLeft(), 0);
    EXPECT_TRUE(FMemo->GetMemo().isEmpty());
}

TEST_F(SerializerRead, DottedNamesReachSubObjectsIgnoringLetterCase)
{
    // Each dotted part names a sub-object, matched without regard to case, and Memo.Text reaches
    // the memo's lines.
    apply(" font.name=\"Times New Roman\" FRAME.LEFTLINE.WIDTH=\"3\" Hyperlink.Value=\"v\" "
          "Memo.Text=\"a&#13;&#10;b\"");
    EXPECT_EQ(FMemo->GetFont()->GetName(), "Times New Roman");
    EXPECT_EQ(FMemo->GetFrame()->GetLeftLine()->GetWidth(), 3);
    EXPECT_EQ(FMemo->GetHyperlink()->GetValue(), "v");
    EXPECT_EQ(FMemo->GetMemo(), (QStringList{"a", "b"}));
}

TEST_F(SerializerRead, ListsOfStringsSplitAtAnyLineBreak)
{
    TfrxXMLSerializer serializer;
    // CR alone, LF alone and CRLF all break lines, and a trailing break adds no empty line; an
    // empty Text gives an empty list.
    serializer.XMLToObj(" ScriptText.Text=\"begin&#13;&#10;x;&#13;y;&#10;end.&#13;&#10;\" "
                        "ReportOptions.Description.Text=\"\"",
                        FReport);
    EXPECT_EQ(FReport.GetScriptText(), (QStringList{"begin", "x;", "y;", "end."}));
    EXPECT_TRUE(FReport.GetReportOptions()->GetDescription().isEmpty());
}

TEST_F(SerializerRead, MemoTextIsUnescapedAndSplitIntoLines)
{
    // Named and numeric character references are decoded before the text is split at the CRLF.
    apply(" Text=\"12_категории &#34;В&#34;&#13;&#10;&lt;&amp;&#62;\"");
    EXPECT_EQ(FMemo->GetMemo(), (QStringList{"12_категории \"В\"", "<&>"}));
    apply(" Text=\"\"");
    EXPECT_TRUE(FMemo->GetMemo().isEmpty());
}

TEST_F(SerializerRead, OneLetterNamesAreShortFormsOfBoundsAndText)
{
    // l, t, w and h set the bounds, and both x and u set the memo text.
    apply(" l=\"1,5\" t=\"2\" w=\"3.25\" h=\"4\" x=\"a&#13;&#10;b\"");
    EXPECT_EQ(FMemo->GetLeft(), 1.5);
    EXPECT_EQ(FMemo->GetTop(), 2);
    EXPECT_EQ(FMemo->GetWidth(), 3.25);
    EXPECT_EQ(FMemo->GetHeight(), 4);
    EXPECT_EQ(FMemo->GetMemo(), (QStringList{"a", "b"}));
    apply(" u=\"c\"");
    EXPECT_EQ(FMemo->GetMemo(), QStringList{"c"});
}

TEST_F(SerializerRead, PictureDataReadsInEitherCaseAndDamagedDataIsIgnored)
{
    auto* picture = new TfrxPictureView(FPage);
    TfrxPicture source;
    source.SetImage(smallImage());
    const QString hex = QString::fromLatin1(hexOfPictureData(source));
    TfrxXMLSerializer serializer;
    serializer.XMLToObj(" Picture.PropData=\"" + hex + "\"", *picture);
    EXPECT_EQ(picture->GetPicture()->GetGraphicData(), source.GetGraphicData());
    EXPECT_EQ(picture->GetPicture()->GetWidth(), 3);

    // A missing last digit, a non-hex start, a cut block and a block too short to hold its parts
    // leave the picture empty without an error, while Left is still applied.
    for (const QString& damaged :
         {hex.left(hex.size() - 1), "ZZ" + hex.mid(2), hex.left(40), QString("0444")}) {
        TfrxPictureView other(FPage);
        serializer.XMLToObj(" Picture.PropData=\"" + damaged + "\" Left=\"4\"", other);
        EXPECT_TRUE(other.GetPicture()->IsEmpty());
        EXPECT_EQ(other.GetLeft(), 4);
    }
    EXPECT_TRUE(serializer.GetErrors().isEmpty());
}

TEST_F(SerializerRead, ReferencesAreResolvedByNameOnceTheTreeIsRead)
{
    // FlowTo names are resolved after the whole tree is read, so First reaches Second, written
    // after it and in another case; an unknown name leaves null without an error.
    loadBytes(FReport, pageTemplate("", "<TfrxMemoView Name=\"First\" FlowTo=\"second\"/>"
                                        "<TfrxMemoView Name=\"Second\" FlowTo=\"Missing\"/>"));
    auto* first = dynamic_cast<TfrxMemoView*>(FReport.FindObject("First"));
    auto* second = dynamic_cast<TfrxMemoView*>(FReport.FindObject("Second"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetFlowTo(), second);
    EXPECT_EQ(second->GetFlowTo(), nullptr);
    EXPECT_TRUE(FReport.GetErrors().isEmpty());
}

TEST_F(SerializerRead, OldDocumentsCarryUtf8InsideTheirMemoTexts)
{
    // M1's text carries the UTF-8 bytes of the word inside a document declared windows-1251 and
    // must still read as that word; M2's hint is plain windows-1251 text.
    const QByteArray utf8InAnsi = stringToAnsi(ansiToString(QString("мемо").toUtf8()));
    loadBytes(FReport, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<TfrxReport>"
                       "<TfrxReportPage Name=\"Page1\"><TfrxMemoView Name=\"M1\" Text=\"" +
                           utf8InAnsi + "\"/><TfrxMemoView Name=\"M2\" Hint=\"" +
                           stringToAnsi(QString("подсказка")) + "\"/></TfrxReportPage></TfrxReport>");
    auto* m1 = dynamic_cast<TfrxMemoView*>(FReport.FindObject("M1"));
    auto* m2 = dynamic_cast<TfrxMemoView*>(FReport.FindObject("M2"));
    ASSERT_TRUE(m1 && m2);
    EXPECT_EQ(m1->GetMemo(), QStringList{"мемо"});
    EXPECT_EQ(m2->GetHint(), "подсказка");
}

TEST_F(SerializerRead, AttributeTextWithoutClosingQuoteEndsTheScan)
{
    // Top's value has no closing quote, so the scan stops there: Left before it is applied and Top
    // keeps 0.
    apply(" Left=\"5\" Top=\"6");
    EXPECT_EQ(FMemo->GetLeft(), 5);
    EXPECT_EQ(FMemo->GetTop(), 0);
}

// A picture that cannot be drawn is named once in the load's messages; its data go back into the file as
// they came, on the view and on the page's background alike.
TEST_F(SerializerRead, APictureThatCannotBeDrawnIsReportedByNameAndWrittenBackUnchanged)
{
    // The block names a PNG class but holds data that cannot be decoded; uppercase hex checks that
    // the saved attribute keeps the data exactly as read.
    const QByteArray hex = hexOfDataBlock(QByteArray("\x09TPngImage", 10) + "\x89PNG but damaged").toUpper();
    ErrorBoxRecorder boxes;
    loadBytes(FReport, pageTemplate("BackPicture.PropData=\"" + hex + "\"",
                                    "<TfrxPictureView Name=\"Picture1\" Picture.PropData=\"" + hex + "\"/>"));
    EXPECT_EQ(FReport.GetErrors(),
              QStringList({"Page1.BackPicture: the picture cannot be drawn; its data are kept unchanged",
                           "Picture1: the picture cannot be drawn; its data are kept unchanged"}));
    // The two errors of one load are shown in a single box.
    EXPECT_EQ(boxes.GetTexts().size(), 1);
    const QByteArray saved = saveBytes(FReport);
    EXPECT_TRUE(saved.contains(" Picture.PropData=\"" + hex + "\""));
    EXPECT_TRUE(saved.contains("BackPicture.PropData=\"" + hex + "\""));
}
