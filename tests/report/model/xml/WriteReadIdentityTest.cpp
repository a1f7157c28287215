// Whatever the writer writes, the reader reads back to the same tree; what it could not, it refuses to
// write.

#include "XMLTestSupport.h"

#include "common/Exception.h"
#include "report/model/xml/TfrxXMLItem.h"
#include "report/model/xml/TfrxXMLReader.h"

#include <gtest/gtest.h>

namespace {

// Found by the reader's fuzz harness: NUL and other control characters in attribute text, a text that
// ends in "/" before the mark of a parked element, bytes that are no UTF-8.
const QByteArray kWrittenThenRefused = QByteArray::fromHex(
    "3c3f786d6c203f3ec2723e3c613e3c6220783b312e30020000206c643d223022002222613e3c6220783d4c2623363523"
    "c51d3b786d6c2076656f6363757265643a222f206c643d2230223e3c537472526573204e616d653d2d22782220546578"
    "743d22212671313b312e30020000206c643d223022002220656e636f64696e673054656e6e6f22c1c13d853e3c613e69"
    "74656d3c6220783d22262336353b1d23c5dd237834313b312e30020000206c643d223022002220656e636f71743b6f61"
    "7526616d703b62266c743b632667743b2623303b2263657064696e673054656e3e");

void expectSameTree(const TfrxXMLItem& expected, const TfrxXMLItem& actual)
{
    EXPECT_EQ(actual.GetName(), expected.GetName());
    EXPECT_EQ(actual.GetText(), expected.GetText()) << expected.GetName().toStdString();
    EXPECT_EQ(actual.GetUnloadable(), expected.GetUnloadable()) << expected.GetName().toStdString();
    ASSERT_EQ(actual.GetCount(), expected.GetCount()) << expected.GetName().toStdString();
    for (int i = 0; i < expected.GetCount(); ++i)
        expectSameTree(*expected.GetItems(i), *actual.GetItems(i));
}

// Reads the bytes, writes the tree and reads that again: the two trees must be equal, and writing the
// second gives the same bytes.
void expectWrittenTreeReadsBack(const QByteArray& bytes)
{
    TfrxXMLDocument read;
    loadBytes(read, bytes);
    const QByteArray written = saveBytes(read);
    TfrxXMLDocument reread;
    ASSERT_NO_THROW(loadBytes(reread, written)) << written.toStdString();
    expectSameTree(*read.GetRoot(), *reread.GetRoot());
    EXPECT_EQ(saveBytes(reread), written);
}

} // namespace

TEST(WriteReadIdentity, TheFuzzFindingWithControlCharactersReadsBackAsWritten)
{
    expectWrittenTreeReadsBack(kWrittenThenRefused);

    TfrxXMLDocument partial;
    loadBytesPartially(partial, kWrittenThenRefused);
    TfrxXMLDocument whole;
    loadBytes(whole, kWrittenThenRefused);
    TfrxXMLDocument reread;
    loadBytes(reread, saveBytes(partial));
    expectSameTree(*whole.GetRoot(), *reread.GetRoot());
}

TEST(WriteReadIdentity, AttributeTextAtTheEdgesOfTheSyntaxReadsBackAsItWasRead)
{
    const QByteArray documents[] = {
        "<r><a x=\"1\" ><b/></a></r>",                    // a blank before ">" of an element with children
        "<r><a x=\"1\"  ><b/></a></r>",                   // two of them
        "<r><a x=\"1\" /></r>",                           // a blank before "/>"
        "<r><a   x=\"1\"/></r>",                          // blanks after the name
        "<r><a x/ ld=\"0\"><b/></a></r>",                 // a text ending in "/" before the mark
        "<r><a x ld=\"0\" LD=\"0\"/></r>",                // the mark twice
        "<r><a  ld=\"0\"/></r>",                          // a parked element without attributes
        "<r><a//><b x//></r>",                            // slashes that stay after the one that closes
        QByteArray("<r><a x=\"\x01\x00\x1F\"/></r>", 19), // raw control characters and NUL
        "<r a=\"0\"><f      \xEF\xBB\xBF      >",         // a byte-order mark among blanks
        "<r><f \xEF\xBB\xBF\xEF\xBB\xBFx=\"1\"/></r>",    // two of them starting the text
    };
    for (const QByteArray& document : documents) {
        SCOPED_TRACE(document.toStdString());
        expectWrittenTreeReadsBack(kDeclaration + document);
    }
}

TEST(WriteReadIdentity, EveryAttributeValueReadsBackAsItWasSet)
{
    const QString values[] = {
        QString(40, QChar(0)),
        QStringLiteral("a\x01b\x1B[0m\tc"),
        QStringLiteral("say &quot;hi&quot; &amp; bye"),
        QString(QChar(0xD800)) + QStringLiteral(" half"),
        QStringLiteral("x/"),
        QStringLiteral(" ld=\"0\""),
    };
    for (const QString& value : values) {
        TfrxXMLDocument document;
        document.GetRoot()->SetName(QStringLiteral("r"));
        TfrxXMLItem* element = document.GetRoot()->Add(QStringLiteral("a"));
        element->SetProp(QStringLiteral("v"), value);
        element->Add(QStringLiteral("b"));
        TfrxXMLDocument reread;
        loadBytes(reread, saveBytes(document));
        ASSERT_EQ(reread.GetRoot()->GetCount(), 1);
        EXPECT_EQ(reread.GetRoot()->GetItems(0)->GetProp(QStringLiteral("v")), value);
        EXPECT_EQ(reread.GetRoot()->GetItems(0)->GetCount(), 1);
    }
}

TEST(WriteReadIdentity, AnElementTheReaderWouldTakeForAnotherIsRefusedByName)
{
    const struct {
        QString name, text;
        bool withChild;
    } cases[] = {
        {QStringLiteral("TfrxMemoView"), QStringLiteral("Name=\"Memo1\" x/"), true},
        {QStringLiteral("Tfrx MemoView"), QStringLiteral("Name=\"Memo1\""), false},
        {QStringLiteral("TfrxMemoView"), QStringLiteral("Name=\"Memo1\" <x>"), false},
        {QStringLiteral("TfrxMemoView"), QStringLiteral("Name=\"Memo1\" ld=\"0\""), false},
        {QString(), QStringLiteral("Name=\"Memo1\""), false},
    };
    for (const auto& c : cases) {
        TfrxXMLDocument document;
        document.GetRoot()->SetName(QStringLiteral("r"));
        TfrxXMLItem* element = document.GetRoot()->Add(c.name);
        element->SetText(c.text);
        if (c.withChild)
            element->Add(QStringLiteral("b"));
        try {
            saveBytes(document);
            ADD_FAILURE() << "written: " << c.name.toStdString() << " " << c.text.toStdString();
        } catch (const Exception& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot save Memo1 (")))
                << error.message().toStdString();
        }
    }
}

TEST(WriteReadIdentity, AnElementDeeperThanTheReaderGoesIsRefused)
{
    TfrxXMLDocument document;
    TfrxXMLItem* item = document.GetRoot();
    item->SetName(QStringLiteral("r"));
    for (int depth = 1; depth <= TfrxXMLReader::kMaxDepth; ++depth)
        item = item->Add(QStringLiteral("e"));
    TfrxXMLDocument reread;
    loadBytes(reread, saveBytes(document));
    item->Add(QStringLiteral("deepest"));
    try {
        saveBytes(document);
        ADD_FAILURE() << "written";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Cannot save deepest: it lies more than 256 levels deep, so "
                                 "the file could not be read back"));
    }
}

// Found by the reader's fuzz harness: the reader takes "<a// x>" as the element "a/" with attributes, which
// no start tag can carry back; saving names the element rather than writing a file that reads otherwise.
TEST(WriteReadIdentity, AReadNameEndingInSlashWithAttributesIsRefusedOnSaving)
{
    TfrxXMLDocument document;
    loadBytes(document, kDeclaration + "<r><TfrxMemoView// Name=\"Memo1\"/></r>");
    const TfrxXMLItem& memo = *document.GetRoot()->GetItems(0);
    EXPECT_EQ(memo.GetName(), QStringLiteral("TfrxMemoView/"));
    EXPECT_EQ(memo.GetText(), QStringLiteral("Name=\"Memo1\"/"));
    try {
        saveBytes(document);
        ADD_FAILURE() << "written";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Cannot save Memo1 (TfrxMemoView/): its name is not one a file "
                                 "can hold, so the file could not be read back"));
    }
}
