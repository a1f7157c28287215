/*
 * Tests the reader behind TfrxXMLDocument. Bytes fed through a PiecewiseStream must give the same
 * tree as the same bytes loaded from memory. Attribute text is kept raw while GetProp unescapes
 * it, and a blank followed by ld="0" marks an element unloadable and is cut from its text. Further
 * cases check that names are decoded as UTF-8 or 8-bit by the setting current when they are read,
 * and that a reader stops just after its element. They also check that oversized or too-deep input
 * throws TfrxInvalidXMLException, and that parked elements load later into the same tree.
 */
#include "XMLTestSupport.h"

#include "report/model/xml/AnsiCodePage.h"
#include "report/model/xml/TfrxInvalidXMLException.h"
#include "report/model/xml/TfrxXMLReader.h"
#include "tests/support/PiecewiseStream.h"

#include <gtest/gtest.h>

namespace {

// Name, attribute text, mark and children of a whole tree, one line an element.
QString described(const TfrxXMLItem& item, int depth = 0)
{
    // Indents by depth, then joins name and raw text with '|' and adds '|unloadable' only for
    // marked items. For example, a root child TfrxMemoView with text Name="Memo1" gives "
    // TfrxMemoView|Name="Memo1"" and a newline.
    QString text = QString(depth, QLatin1Char(' ')) + item.GetName() + QLatin1Char('|') + item.GetText() +
                   (item.GetUnloadable() ? QStringLiteral("|unloadable") : QString()) + QLatin1Char('\n');
    // Children follow their parent in document order, so two trees describe alike only when names,
    // texts, marks and order all match.
    for (int i = 0; i < item.GetCount(); ++i)
        text += described(*item.GetItems(i), depth + 1);
    return text;
}

// Loads the bytes through a PiecewiseStream built with the given piece size; its result is
// compared against describedFromMemory.
QString describedFromPieces(const QByteArray& bytes, qint64 piece)
{
    PiecewiseStream stream(bytes, piece);
    TfrxXMLDocument document;
    document.LoadFromStream(stream);
    return described(*document.GetRoot());
}

// Loads through the loadBytes helper; this is the reference result for the piece-by-piece
// comparisons.
QString describedFromMemory(const QByteArray& bytes)
{
    TfrxXMLDocument document;
    loadBytes(document, bytes);
    return described(*document.GetRoot());
}

// Expects the root to have at least one child; the tests use it on documents with one element
// under the root.
const TfrxXMLItem& onlyChild(const TfrxXMLDocument& document)
{
    return *document.GetRoot()->GetItems(0);
}

// Tags and comments longer than any buffer, Cyrillic whose bytes a piece boundary splits, and many
// elements, so that every piece size puts boundaries in each place a tag can be cut.
QByteArray documentOfLongTags()
{
    // Begins with the UTF-8 byte-order mark and a comment of 100000 dashes holding "<b>", which
    // must be skipped as comment text and not taken for an element.
    QByteArray bytes = "\xEF\xBB\xBF" + kDeclaration + "\r\n<TfrxReport Version=\"5.6.1\">\r\n<!-- " +
                       QByteArray(100000, '-') + "x <b> -->\r\n<TfrxReportPage Name=\"Page1\">\r\n";
    // 300 memos whose Cyrillic text is written as UTF-8 multibyte sequences, with character and
    // named references left escaped.
    for (int i = 0; i < 300; ++i)
        bytes += "<TfrxMemoView Name=\"Memo" + QByteArray::number(i) + "\" Text=\"" +
                 QStringLiteral("Строка&#13;&#10;&quot;%1&quot;").arg(i).toUtf8() + "\"/>\r\n";
    // A 300000-byte attribute value: longer than pieces of 4096 and 65537 bytes, shorter than 1 <<
    // 20.
    bytes += "<TfrxPictureView Name=\"Picture1\" Picture.PropData=\"" + QByteArray(300000, 'F') + "\"/>\r\n";
    // page0 carries the mark after two blanks, so it is the parked element that
    // ParkedElementsOfAPieceByPieceStreamAreFetchedWhole finds as the page's last child.
    return bytes + "<page0  ld=\"0\"><m/></page0></TfrxReportPage>\r\n</TfrxReport>\r\n";
}

} // namespace

TEST(TfrxXMLReader, AStreamReadPieceByPieceGivesWhatMemoryGives)
{
    const QByteArray bytes = documentOfLongTags();
    const QString expected = describedFromMemory(bytes);
    // Checks the reference itself: the last memo must be present with its references still
    // escaped, so two equally wrong trees cannot compare equal.
    ASSERT_TRUE(expected.contains(
        QStringLiteral("TfrxMemoView|Name=\"Memo299\" Text=\"Строка&#13;&#10;&quot;299&quot;\"")));
    // Pieces of 1 and 7 bytes cut tags and multibyte characters everywhere. 4096 and 65537 first
    // break inside the long comment. 1 << 20 exceeds the whole document, so it arrives in one
    // read.
    for (const qint64 piece : {1, 7, 4096, 65537, 1 << 20})
        EXPECT_EQ(describedFromPieces(bytes, piece), expected) << piece;
}

TEST(TfrxXMLReader, AttributeTextIsKeptAsWrittenAndUnescapedOnRequest)
{
    const struct {
        const char* text;
        QString value;
    } cases[] = {
        {"v=\"a&#13;&#10;b\"", QStringLiteral("a\r\nb")},
        {"v=\"&quot;В&quot; &amp; &lt;c&gt;\"", QStringLiteral("\"В\" & <c>")},
        {"v=\"&#34;&#38;&#1046;&#128512;\"", QStringLiteral("\"&Ж") + QString::fromUcs4(U"\U0001F600", 1)},
        {"v=\"Водитель\tкатегории\"", QStringLiteral("Водитель\tкатегории")},
        {"v=\"&unknown; & &#;\"", QStringLiteral("&unknown; & &#;")},
    };
    for (const auto& c : cases) {
        TfrxXMLDocument document;
        // CRLFs surround the element, so line ends between elements must not leak into its text.
        loadBytes(document, kDeclaration + "<r>\r\n<a " + QByteArray(c.text) + "/>\r\n</r>");
        // GetText keeps the attribute text exactly as in the file; only GetProp unescapes. For
        // example, a&#13;&#10;b becomes a, CR, LF, b, while &unknown; and &#; stay as written.
        EXPECT_EQ(onlyChild(document).GetText(), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(onlyChild(document).GetProp(QStringLiteral("v")), c.value) << c.text;
    }
}

TEST(TfrxXMLReader, TheUnloadableMarkIsTakenWhereverItStandsInAnyLetterCase)
{
    const struct {
        const char* attributes;
        const char* text;
        bool unloadable;
    } cases[] = {
        {"n=\"1\" ld=\"0\"", "n=\"1\"", true},
        {"n=\"1\" LD=\"0\"", "n=\"1\"", true},
        {" ld=\"0\"", "", true},
        {"a=\"1\" ld=\"0\" b=\"2\"", "a=\"1\" b=\"2\"", true},
        {"ld=\"0\" x=\"1\" ld=\"0\"", "ld=\"0\" x=\"1\"", true},
        // Only a blank before the name makes the mark; other attributes of value 0 are no mark.
        {"ld=\"0\"", "ld=\"0\"", false},
        {"Font.Style=\"0\" Hold=\"0\" ld=\"1\"", "Font.Style=\"0\" Hold=\"0\" ld=\"1\"", false},
        {"v=\"x ld=\"0\"", "v=\"x", true},
    };
    for (const auto& c : cases) {
        // Each case runs twice: as a start tag with child m and a closing tag, and as an
        // empty-element tag followed by a sibling m.
        for (const char* end : {">", "/>"}) {
            TfrxXMLDocument document;
            // With "/>" the page is already closed, so m lands under r beside it and no closing
            // tag is needed.
            const QByteArray children = QByteArray(end) == ">" ? "<m/></page>" : "<m/>";
            loadBytes(document, kDeclaration + "<r><page " + c.attributes + end + children + "</r>");
            const TfrxXMLItem& page = onlyChild(document);
            // Only an ld="0" with a blank before it is the mark, in any letter case, and it goes
            // with its blank. The search ignores quotes: in v="x ld="0" the mark is still taken,
            // leaving v="x.
            EXPECT_EQ(page.GetText(), QLatin1String(c.text)) << c.attributes << end;
            EXPECT_EQ(page.GetUnloadable(), c.unloadable) << c.attributes << end;
            // The page keeps m only when it has a closing tag; otherwise r holds both page and m.
            EXPECT_EQ(page.GetCount(), QByteArray(end) == ">" ? 1 : 0) << c.attributes << end;
            EXPECT_EQ(document.GetRoot()->GetCount(), QByteArray(end) == ">" ? 1 : 2) << c.attributes << end;
        }
    }
}

// Long attribute texts are searched in blocks: the mark must be found at every place in a block.
TEST(TfrxXMLReader, TheUnloadableMarkIsFoundAfterAttributesOfAnyLength)
{
    // Padding of 0 to 69 bytes moves the mark one byte at a time along the text.
    for (int length = 0; length < 70; ++length) {
        for (const char* value : {"0", "1"}) {
            TfrxXMLDocument document;
            const QByteArray padding(length, 'x');
            loadBytes(document, kDeclaration + "<r><page v=\"" + padding + "\" ld=\"" + value + "\"/></r>");
            // ld="1" is no mark, so it stays in the text after the padded value.
            const bool marked = QByteArray(value) == "0";
            EXPECT_EQ(onlyChild(document).GetUnloadable(), marked) << length;
            EXPECT_EQ(onlyChild(document).GetText(),
                      QString::fromLatin1("v=\"" + padding + "\"" + (marked ? "" : " ld=\"1\"")))
                << length;
        }
    }
}

TEST(TfrxXMLReader, NamesAreDecodedTheWayTheDocumentIsEncodedAtTheTime)
{
    QBuffer stream;
    // Two identical empty elements whose name is the two UTF-8 bytes of Ж.
    stream.setData("<\xD0\x96 a=\"1\"/><\xD0\x96 a=\"1\"/>");
    stream.open(QIODevice::ReadOnly);
    // One reader takes both elements in turn; SetOldFormat(true) between the reads changes only
    // how the second name is decoded.
    TfrxXMLReader reader(stream);
    TfrxXMLItem utf8;
    reader.ReadRootItem(utf8);
    reader.SetOldFormat(true);
    TfrxXMLItem eightBit;
    reader.ReadRootItem(eightBit);
    EXPECT_EQ(utf8.GetName(), QStringLiteral("Ж"));
    // In the old format the same two bytes go through the ANSI code page of AnsiCodePage.h and
    // give two 8-bit characters instead of Ж.
    EXPECT_EQ(eightBit.GetName(), ansiToString("\xD0\x96"));
}

TEST(TfrxXMLReader, APieceByPieceStreamIsLeftJustAfterTheElementRead)
{
    // Pieces of 5 bytes end at offsets 25 and 30, so the first element's end at 28 falls inside a
    // piece.
    PiecewiseStream stream("<TfrxMemoView Name=\"Memo1\"/>\r\n<TfrxPictureView Name=\"Picture1\"/>", 5);
    TfrxXMLItem first, second;
    {
        // A fresh reader per element: the second finds Picture1 only if the first left no bytes
        // past its element unread in the stream.
        TfrxXMLReader reader(stream);
        reader.ReadRootItem(first);
    }
    // 28 is the length of <TfrxMemoView Name="Memo1"/>, so the stream stands right after "/>" and
    // before the CRLF.
    EXPECT_EQ(stream.pos(), 28);
    {
        TfrxXMLReader reader(stream);
        reader.ReadRootItem(second);
    }
    EXPECT_EQ(second.GetProp(QStringLiteral("Name")), QStringLiteral("Picture1"));
}

TEST(TfrxXMLReader, AnOversizedTagFromAStreamIsRejected)
{
    // The value alone is kMaxTagBytes long, so with the tag's other characters the tag exceeds the
    // limit.
    const QByteArray huge = kDeclaration + "<r v=\"" + QByteArray(TfrxXMLReader::kMaxTagBytes, 'A') + "\"/>";
    PiecewiseStream stream(huge, 1 << 20);
    TfrxXMLDocument document;
    EXPECT_THROW(document.LoadFromStream(stream), TfrxInvalidXMLException);
}

TEST(TfrxXMLReader, ChildrenOfAParkedElementAreCheckedThoughNotKept)
{
    // kMaxDepth + 1 nested, unclosed open tags, one level deeper than the reader accepts.
    const QByteArray tooDeep = QByteArray("<e>").repeated(TfrxXMLReader::kMaxDepth + 1);
    const struct {
        QByteArray body;
        bool loads;
    } cases[] = {
        {"<p n=\"1\" ld=\"0\"><a><b/></a></p><q/>", true},
        {"<p n=\"1\" ld=\"0\"/><q/>", true},
        {"<p n=\"1\" ld=\"0\"><a  ld=\"0\"><b/></a></P><q/>", true},
        {"<p n=\"1\" ld=\"0\"><a></b></p><q/>", false},
        {"<p n=\"1\" ld=\"0\"><a></p><q/>", false},
        {"<p n=\"1\" ld=\"0\">" + tooDeep, false},
        {"<p n=\"1\" ld=\"0\"><a x=\"1", false},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = kDeclaration + "<r>" + c.body + "</r>";
        TfrxXMLDocument whole;
        TfrxXMLDocument partial;
        // Broken content inside a parked element must throw in a partial load as well, not only
        // when it is fully read.
        if (!c.loads) {
            EXPECT_THROW(loadBytesPartially(partial, bytes), TfrxInvalidXMLException) << c.body.toStdString();
            EXPECT_THROW(loadBytes(whole, bytes), TfrxInvalidXMLException) << c.body.toStdString();
            continue;
        }
        // The third case loads although its closing tag is "</P>", so letter case is not compared
        // when an element closes.
        loadBytesPartially(partial, bytes);
        loadBytes(whole, bytes);
        const TfrxXMLItem& page = *partial.GetRoot()->GetItems(0);
        // The parked page has no children yet its sibling q was read, so the reader went past the
        // page's content.
        EXPECT_FALSE(page.GetLoaded()) << c.body.toStdString();
        EXPECT_EQ(page.GetCount(), 0) << c.body.toStdString();
        EXPECT_EQ(partial.GetRoot()->GetItems(1)->GetName(), QStringLiteral("q")) << c.body.toStdString();
        // LoadItem reads the parked element's content afterwards; the tree must then match the
        // whole load.
        partial.LoadItem(partial.GetRoot()->GetItems(0));
        EXPECT_EQ(described(*partial.GetRoot()), described(*whole.GetRoot())) << c.body.toStdString();
    }
}

TEST(TfrxXMLReader, ParkedElementsOfAPieceByPieceStreamAreFetchedWhole)
{
    const QByteArray bytes = documentOfLongTags();
    TfrxXMLDocument document;
    // The document takes ownership of the stream, which LoadItem reads later; with true the marked
    // page0 is left unloaded, as ASSERT_FALSE confirms.
    document.LoadFromStream(std::make_unique<PiecewiseStream>(bytes, 1000), true);
    TfrxXMLItem* page = document.GetRoot()->GetItems(0);
    // page0 is the last child of TfrxReportPage in documentOfLongTags.
    TfrxXMLItem* parked = page->GetItems(page->GetCount() - 1);
    ASSERT_FALSE(parked->GetLoaded());
    document.LoadItem(parked);
    // After the fetch the whole tree, page0 included, must equal the full load from memory.
    EXPECT_EQ(described(*document.GetRoot()), describedFromMemory(bytes));
}
