/*
 * Checks the attribute text that TfrxXMLSerializer writes for memos, pages, pictures and the
 * report, and how whole component trees and single components are written and read back. Each
 * fixture builds a report with one page "Page1" holding a memo "Memo1" at 10, 20, 100 by 15, under
 * a locale with a decimal comma. The helpers turn an object into its attribute text, where each
 * attribute starts with a space, and pull the attribute names out of that text. The tests then
 * compare exact strings, substrings or name lists. Components that stay in the tree are written
 * with a leading Name, and a component written alone carries its class name instead.
 */
#include "TemplateTestSupport.h"

#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxXMLSerializer.h"
#include "report/model/xml/TfrxXMLItem.h"

#include <QBuffer>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Returns the attribute names in the order they are written. For ' Left="10" Top="20"' the result
// is ["Left", "Top"]. A name is whatever lies between a space and the next '="' and holds no space
// or '='.
QStringList attributeNames(const QString& attributes)
{
    QStringList names;
    static const QRegularExpression pair(QStringLiteral(" ([^ =]+)=\""));
    for (const QRegularExpressionMatch& match : pair.globalMatch(attributes))
        names.append(match.captured(1));
    return names;
}

// Uses a fresh serializer for each call, so no setting such as SerializeDefaultValues carries over
// from one call to the next.
QString attributesOf(const TfrxPersistent& object)
{
    return TfrxXMLSerializer().ObjToXML(object);
}

// Encodes the image as PNG into memory, so the picture test can predict the hexadecimal text that
// follows the PNG data.
QByteArray pngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class SerializerWrite : public ::testing::Test {
protected:
    // FLocale is declared before FReport and so is built first. Every number that is formatted,
    // here and in the tests, therefore uses the decimal comma.
    SerializerWrite() : FLocale(russianNumbers())
    {
        FPage = new TfrxReportPage(&FReport);
        FPage->SetName("Page1");
        FMemo = new TfrxMemoView(FPage);
        FMemo->SetName("Memo1");
        FMemo->SetBounds(10, 20, 100, 15);
    }

    ScopedLocale FLocale;
    TfrxReport FReport;
    TfrxReportPage* FPage;
    TfrxMemoView* FMemo;
};

// One row of the written-properties table: a description printed when the row fails, the change
// made to a fresh memo, and the exact run of attributes expected in the output.
struct WrittenCase {
    const char* change;
    std::function<void(TfrxMemoView&)> apply;
    const char* attributes; // as they appear, in this order, in the memo's attribute text
};

// The expected numbers for sets are the bit masks of the listed members, as the serializer writes
// them. Text is written with numeric character references for the quote, CR, LF, '<', '>' and '&'.
const WrittenCase kWrittenCases[] = {
    {"a fractional position, with the decimal comma", [](TfrxMemoView& m) { m.SetLeft(30.23623756); },
     " Left=\"30,23623756\""},
    {"a non-default enumeration, by its identifier", [](TfrxMemoView& m) { m.SetHAlign(haRight); },
     " HAlign=\"haRight\""},
    {"a Boolean off its default", [](TfrxMemoView& m) { m.SetWordWrap(false); }, " WordWrap=\"False\""},
    {"a set, as the number of its bits",
     [](TfrxMemoView& m) {
         // The expected value is 3, the set written as one number.
         m.SetVisibility({vsPreview, vsExport});
     },
     " Visibility=\"3\""},
    {"restrictions, as bits",
     [](TfrxMemoView& m) {
         // The expected value is 6, the set written as one number.
         m.SetRestrictions({rfDontSize, rfDontMove});
     },
     " Restrictions=\"6\""},
    {"a float with its storage condition true", [](TfrxMemoView& m) { m.SetGapX(3); }, " GapX=\"3\""},
    {"a rotation, reduced modulo 360", [](TfrxMemoView& m) { m.SetRotation(450); }, " Rotation=\"90\""},
    {"a font of its own, every always-stored part and the font name",
     [](TfrxMemoView& m) { m.GetFont()->SetStyle({fsItalic}); },
     " Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"-13\" Font.Name=\"Arial\" Font.Style=\"2\""},
    {"the frame's width and a line that differs from it",
     [](TfrxMemoView& m) {
         m.GetFrame()->SetWidth(2);
         m.GetFrame()->GetLeftLine()->SetWidth(1);
     },
     " Frame.Width=\"2\" Frame.LeftLine.Width=\"1\""},
    {"frame edges, as bits",
     [](TfrxMemoView& m) {
         // The expected value is 9, the bit mask of these two edges.
         m.GetFrame()->SetTyp({ftLeft, ftBottom});
     },
     " Frame.Typ=\"9\""},
    {"the colour shorthand, as the brush's colour", [](TfrxMemoView& m) { m.SetColor(255); },
     " Fill.BackColor=\"255\""},
    {"a glass fill with its grey and its blend",
     [](TfrxMemoView& m) {
         // The glass fill writes its own grey and a blend of 0,5, and no Fill.BackColor for the
         // colour 255 set here.
         m.SetColor(255);
         m.SetFillType(ftGlass);
     },
     " FillType=\"ftGlass\" Fill.Color=\"8421504\" Fill.Blend=\"0,5\""},
    {"the URL shorthand, as the hyperlink", [](TfrxMemoView& m) { m.SetURL("@3"); },
     " Hyperlink.Kind=\"hkPageNumber\" Hyperlink.Value=\"3\""},
    {"an event handler's name", [](TfrxMemoView& m) { m.SetOnBeforePrint("Memo1OnBeforePrint"); },
     " OnBeforePrint=\"Memo1OnBeforePrint\""},
    {"text with a quote, line breaks, < and &", [](TfrxMemoView& m) { m.SetText("a\"b\r\n<c>&"); },
     " Text=\"a&#34;b&#13;&#10;&#60;c&#62;&#38;\""},
    {"text ending with an empty line, kept by a final break after it",
     [](TfrxMemoView& m) {
         // A memo of "one" and one empty line writes a CR LF after each line, so the trailing
         // empty line is not lost.
         m.SetMemo({"one", ""});
     },
     " Text=\"one&#13;&#10;&#13;&#10;\""},
};

} // namespace

TEST_F(SerializerWrite, ANewMemoWritesOnlyItsBoundsAndText)
{
    // A memo standing alone writes no Name, only its bounds and its always-written Text.
    EXPECT_EQ(attributesOf(*FMemo), " Left=\"10\" Top=\"20\" Width=\"100\" Height=\"15\" Text=\"\"");
}

TEST_F(SerializerWrite, ChangedPropertiesAreWrittenInTableOrder)
{
    // Each row gets its own memo, so changes from earlier rows never reach a later row's output.
    // The row passes if its attributes appear in the output as one continuous run.
    for (const WrittenCase& c : kWrittenCases) {
        TfrxMemoView memo(FPage);
        c.apply(memo);
        EXPECT_TRUE(attributesOf(memo).contains(QString::fromUtf8(c.attributes)))
            << c.change << "\n  got: " << attributesOf(memo).toStdString();
    }
}

TEST_F(SerializerWrite, ValuesSetBackToTheirDefaultsAreNotWritten)
{
    // Each change sets a property to the value it already has by default, or sets it and then
    // undoes it. An example is a URL whose hyperlink value is then cleared, after which no
    // Hyperlink attribute is written.
    const std::function<void(TfrxMemoView&)> kChanges[] = {
        [](TfrxMemoView& m) { m.SetHAlign(haLeft); },
        [](TfrxMemoView& m) { m.SetGapX(2); },
        [](TfrxMemoView& m) { m.SetVisibility(kAllVisibilities); },
        [](TfrxMemoView& m) { m.SetPrintable(true); },
        [](TfrxMemoView& m) {
            m.SetURL("http://example.org");
            m.GetHyperlink()->SetValue("");
        },
        [](TfrxMemoView& m) { m.GetFrame()->SetWidth(1); },
        [](TfrxMemoView& m) { m.SetFillType(ftBrush); },
        [](TfrxMemoView& m) { m.SetDescription(""); },
        [](TfrxMemoView& m) { m.SetExpressionDelimiters("[,]"); },
        [](TfrxMemoView& m) { m.SetParentFont(true); },
    };
    for (const auto& change : kChanges) {
        TfrxMemoView memo(FPage);
        // The bounds are set so that the five expected names are exactly the bounds and Text.
        memo.SetBounds(10, 20, 100, 15);
        change(memo);
        EXPECT_EQ(attributeNames(attributesOf(memo)),
                  (QStringList{"Left", "Top", "Width", "Height", "Text"}));
    }
}

TEST_F(SerializerWrite, TheReportWritesItsAlwaysStoredPropertiesAndNoName)
{
    // The name is set only to show that the report never writes it.
    FReport.SetName("frxReport1");
    EXPECT_EQ(attributeNames(attributesOf(FReport)),
              (QStringList{"Version", "DotMatrixReport", "IniFile", "PreviewOptions.Buttons",
                           "PreviewOptions.Zoom", "PrintOptions.Printer", "PrintOptions.PrintOnSheet",
                           "ReportOptions.CreateDate", "ReportOptions.Description.Text",
                           "ReportOptions.LastChange", "ScriptLanguage", "ScriptText.Text"}));
    // The default script is written with its line breaks as numeric references.
    EXPECT_TRUE(attributesOf(FReport).contains(" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\""));
    FReport.SetShowProgress(false);
    FReport.GetPreviewOptions()->SetButtons({pbPrint, pbZoom});
    // The two buttons are written as one number, 17, their bit mask.
    EXPECT_TRUE(attributesOf(FReport).contains(" PreviewOptions.Buttons=\"17\""));
    EXPECT_TRUE(attributesOf(FReport).contains(" ShowProgress=\"False\""));
}

TEST_F(SerializerWrite, PagesWriteTheirPaperMarginsAndEmptyLists)
{
    TfrxDataPage data(&FReport);
    // A data page writes its four bounds in name order, unlike a memo, which writes Left, Top,
    // Width, Height.
    EXPECT_EQ(attributesOf(data), " Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"");
    EXPECT_EQ(attributesOf(*FPage), " PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" LeftMargin=\"0\""
                                    " RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\" ColumnWidth=\"0\""
                                    " ColumnPositions.Text=\"\" HGuides.Text=\"\" VGuides.Text=\"\"");
    FPage->SetOrientation(poLandscape);
    FPage->SetBin(2);
    // Landscape is written first, and it swaps the paper sides, so PaperWidth becomes 297 where it
    // was 210 before.
    EXPECT_TRUE(attributesOf(*FPage).startsWith(" Orientation=\"poLandscape\" PaperWidth=\"297\""));
    EXPECT_TRUE(attributesOf(*FPage).contains(" Bin=\"2\""));
}

TEST_F(SerializerWrite, APictureWritesItsClassNameAndFileAsHexadecimal)
{
    auto* picture = new TfrxPictureView(FPage);
    EXPECT_EQ(
        attributeNames(attributesOf(*picture)),
        (QStringList{"Left", "Top", "Width", "Height", "HightQuality", "Transparent", "TransparentColor"}));
    const QByteArray png = pngBytes(smallImage());
    picture->GetPicture()->LoadGraphic(TfrxPicture::kPngClass, png);
    // The length is 1 + 9 + png.size(), written as 8 hexadecimal digits and then reversed byte by
    // byte. For a 100-byte PNG, 110 becomes "0000006E" and then "6E000000".
    const QByteArray length = QByteArray::number(1 + 9 + png.size(), 16).rightJustified(8, '0');
    const QByteArray littleEndian = length.mid(6, 2) + length.mid(4, 2) + length.mid(2, 2) + length.mid(0, 2);
    // Picture.PropData is one uppercase hexadecimal string: a fixed prefix, the little-endian
    // length, a fixed class marker and then the PNG bytes themselves.
    const QString expected = " Picture.PropData=\"04446174610A" +
                             QString::fromLatin1(littleEndian.toUpper()) + "0954506E67496D616765" +
                             QString::fromLatin1(png.toHex().toUpper()) + "\"";
    EXPECT_TRUE(attributesOf(*picture).contains(expected));
    // The picture data is written before the picture's own three properties, which still close the
    // attribute text.
    EXPECT_TRUE(attributesOf(*picture).endsWith(
        " HightQuality=\"False\" Transparent=\"False\" TransparentColor=\"16777215\""));
}

TEST_F(SerializerWrite, SerializeDefaultValuesWritesOrdinalsAndStringsAtTheirDefaults)
{
    TfrxXMLSerializer serializer;
    // With this set, values equal to their defaults are written too: enumerations by identifier,
    // empty strings, sets as 0 and Booleans.
    serializer.SetSerializeDefaultValues(true);
    const QString attributes = serializer.ObjToXML(*FMemo);
    for (const char* attribute :
         {" HAlign=\"haLeft\"", " Description=\"\"", " Frame.Typ=\"0\"", " WordWrap=\"True\""})
        EXPECT_TRUE(attributes.contains(QString::fromLatin1(attribute))) << attribute;
    // Font is still left out, because the memo's condition for storing the font is false.
    EXPECT_FALSE(attributes.contains(" Font.")) << "the storage condition still applies";
}

TEST_F(SerializerWrite, AMemoWritesSeveralFormatsAsANestedCollectionAndOneAsDisplayFormat)
{
    FMemo->GetDisplayFormat()->SetKind(fkNumeric);
    TfrxXMLItem single;
    // With one format, the format is flattened into DisplayFormat.* attributes and no child
    // element is written.
    TfrxXMLSerializer().WriteRootComponent(*FMemo, true, &single);
    EXPECT_TRUE(single.GetText().contains(" DisplayFormat.Kind=\"fkNumeric\""));
    EXPECT_EQ(single.GetCount(), 0);

    // A second format turns the list into a "Formats" child with one "item" per format, and the
    // DisplayFormat attributes disappear.
    FMemo->AddFormat()->SetFormatStr("%2.2f");
    TfrxXMLItem several;
    TfrxXMLSerializer().WriteRootComponent(*FMemo, true, &several);
    EXPECT_FALSE(several.GetText().contains("DisplayFormat"));
    ASSERT_EQ(several.GetCount(), 1);
    const TfrxXMLItem& formats = *several.GetItems(0);
    EXPECT_EQ(formats.GetName(), "Formats");
    ASSERT_EQ(formats.GetCount(), 2);
    EXPECT_EQ(formats.GetItems(0)->GetName(), "item");
    EXPECT_EQ(formats.GetItems(0)->GetText(), " Kind=\"fkNumeric\"");
    EXPECT_EQ(formats.GetItems(1)->GetText(), " FormatStr=\"%2.2f\"");
}

TEST_F(SerializerWrite, TheReportWritesItsCollectionsBeforeItsPages)
{
    // Variables are written as a child element placed before the page.
    TfrxVariable* variable = FReport.GetVariables().Add();
    variable->SetName("Total");
    variable->SetValue(QString("12"));
    TfrxXMLItem root;
    TfrxXMLSerializer().WriteRootComponent(FReport, true, &root);
    ASSERT_EQ(root.GetCount(), 2);
    EXPECT_EQ(root.GetItems(0)->GetName(), "Variables");
    EXPECT_EQ(root.GetItems(0)->GetItems(0)->GetText(), " Name=\"Total\" Value=\"12\"");
    EXPECT_EQ(root.GetItems(1)->GetName(), "TfrxReportPage");
    // A component inside the tree starts with its Name and no leading space, unlike the attribute
    // text of a component written alone.
    EXPECT_TRUE(root.GetItems(1)->GetText().startsWith("Name=\"Page1\" "));
    EXPECT_EQ(root.GetItems(1)->GetItems(0)->GetName(), "TfrxMemoView");
}

TEST_F(SerializerWrite, ATreeIsWrittenIndentedWithCrLf)
{
    // The root element has no Name, while the nested memo does. Each level indents by two spaces,
    // each line ends with CR LF, and an element with no children closes itself.
    const QByteArray bytes = saveBytes(*FPage);
    EXPECT_EQ(bytes,
              kDeclaration +
                  "<TfrxReportPage PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" LeftMargin=\"0\" "
                  "RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\" ColumnWidth=\"0\" "
                  "ColumnPositions.Text=\"\" HGuides.Text=\"\" VGuides.Text=\"\">\r\n"
                  "  <TfrxMemoView Name=\"Memo1\" Left=\"10\" Top=\"20\" Width=\"100\" Height=\"15\" "
                  "Text=\"\"/>\r\n"
                  "</TfrxReportPage>\r\n");
}

TEST_F(SerializerWrite, ComponentStringsCarryTheClassAndNoName)
{
    FMemo->SetText("x");
    TfrxXMLSerializer serializer;
    // The component string is the class name followed by the attributes, with no Name, so a copy
    // read from it can be added next to the original.
    const QString text = serializer.WriteComponentStr(*FMemo);
    EXPECT_EQ(text, "TfrxMemoView Left=\"10\" Top=\"20\" Width=\"100\" Height=\"15\" Text=\"x\"");

    // The copy is created under the given parent, and writing it again gives back the same text.
    TfrxComponent* copy = serializer.ReadComponentStr(FPage, text);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), FPage);
    EXPECT_EQ(serializer.WriteComponentStr(*copy), text);
    // A string of only spaces yields no component.
    EXPECT_EQ(serializer.ReadComponentStr(FPage, "  "), nullptr);
    // An unknown class yields null and adds one message to the serializer's errors.
    EXPECT_EQ(serializer.ReadComponentStr(FPage, "TfrxCrossView Left=\"1\""), nullptr);
    EXPECT_EQ(serializer.GetErrors(), QStringList{"Cannot find class TfrxCrossView"});
}

TEST_F(SerializerWrite, ComponentsTravelAsSingleElements)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is opened for reading and writing, so the same bytes can be written and then read
    // back.
    buffer.open(QIODevice::ReadWrite);
    TfrxXMLSerializer writer(&buffer);
    writer.WriteComponent(*FMemo);
    // A single component is written as one bare element, with no XML declaration and no line
    // break.
    EXPECT_EQ(bytes, "<TfrxMemoView Left=\"10\" Top=\"20\" Width=\"100\" Height=\"15\" Text=\"\"/>");
    // The buffer is rewound so that the reader starts at the element rather than at the end of
    // what was written.
    buffer.seek(0);
    TfrxXMLSerializer reader(&buffer);
    TfrxComponent* copy = reader.ReadComponent(FPage);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTop(), 20);
}
