/*
 * Checks TfrxResources, a table of user-interface texts looked up by key in any letter case. It
 * starts from built-in texts and a second built-in table of property descriptions. XML text tables
 * loaded from strings or from .frc files in a folder add texts or replace them. A key that is
 * missing returns the key itself, and one leading '!' is dropped from a text. Each fixture gives
 * the table a fresh temporary folder.
 */
#include "report/model/resources/TfrxResources.h"

#include "common/Exception.h"
#include "report/model/resources/BuiltinTexts.h"
#include "report/model/xml/AnsiCodePage.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The header of a text table: an XML 1.1 declaration in UTF-8 and a Resources root with code page
// 1251.
const QByteArray
    kTableHeader("<?xml version=\"1.1\" encoding=\"utf-8\"?>\r\n<Resources CodePage=\"1251\">\r\n");

QByteArray textTable(const QByteArray& texts)
{
    return kTableHeader + texts + "</Resources>\r\n";
}

// On failure, ASSERT_TRUE returns only from this helper. The test keeps running, but the failure
// is still recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TextTables : public ::testing::Test {
protected:
    // FFolder is declared first, so it exists before FResources is built on its path. The folder
    // is still empty at that point.
    TextTables() : FResources(FFolder.path()) {}

    QTemporaryDir FFolder;
    TfrxResources FResources;
};

} // namespace

TEST_F(TextTables, TheBuiltInTextsAreFoundUnderTheirKeysInAnyLetterCase)
{
    const std::pair<const char*, const char*> kTexts[] = {
        {"1", "OK"},
        {"2", "Cancel"},
        {"5000", "Password"},
        {"5001", "Enter the password:"},
        {"clErrors", "The following error(s) have occured:"},
        {"clDecompressError", "Stream decompress error"},
        {"mbError", "Error"},
        {"mbConfirm", "Confirm"},
        {"mbInfo", "Information"},
        {"xrCantFindClass", "Cannot find class"},
        {"prdupl", "Duplicate name"},
        {"CLCANTREN", "Could not rename %s, it was introduced in the ancestor report"},
        {"prDefault", "Default"},
        {"obReport", "Report object"},
        {"obRepPage", "Report page"},
        {"obText", "Text object"},
        {"obPicture", "Picture object"},
        {"SIdUndeclared", "Undeclared identifier: "},
    };
    for (const auto& [key, text] : kTexts)
        EXPECT_EQ(FResources.Get(key), text) << key;
}

TEST_F(TextTables, AnAbsentKeyYieldsTheKeyAndALeadingExclamationMarkIsDropped)
{
    // The empty key also comes back as itself.
    for (const char* key : {"clDecryptError", "Invalid password", "obDataPage", ""})
        EXPECT_EQ(FResources.Get(key), key);
    FResources.Add("untranslated", "!Not yet translated");
    // Only one '!' is removed, so "!!Twice" reads as "!Twice".
    FResources.Add("exclaimed", "!!Twice");
    EXPECT_EQ(FResources.Get("untranslated"), "Not yet translated");
    EXPECT_EQ(FResources.Get("exclaimed"), "!Twice");
}

TEST_F(TextTables, ATextTableAddsAndReplacesTexts)
{
    FResources.AddXML(textTable("<StrRes Name=\"mbError\" Text=\"Ошибка\"/>\r\n"
                                "<StrRes Name=\"new\" Text=\"a&#13;&#10;&#34;b&#34;\"/>\r\n"
                                "<Other Name=\"mbInfo\" Text=\"ignored\"/>\r\n"));
    EXPECT_EQ(FResources.Get("MBERROR"), "Ошибка");
    EXPECT_EQ(FResources.Get("new"), "a\r\n\"b\"");
    EXPECT_EQ(FResources.Get("mbInfo"), "Information");
    // The code page is taken from the root's CodePage attribute.
    EXPECT_EQ(FResources.GetCodePage(), 1251);

    FResources.AddXML(
        "<?xml version=\"1.1\"?><resources CodePage=\"1\"><StrRes Name=\"mbInfo\" Text=\"x\"/></resources>");
    EXPECT_EQ(FResources.Get("mbInfo"), "Information") << "the root must be named exactly Resources";
    EXPECT_THROW(
        FResources.AddXML("<?xml version=\"1.1\"?><Resources><StrRes Name=\"mbInfo\" Text=\"x\"></Other>"),
        Exception);
    EXPECT_EQ(FResources.Get("mbInfo"), "Information");
}

TEST_F(TextTables, AnOldTableKeepsUtf8InsideItsEightBitTexts)
{
    // An old table declared as windows-1251 whose texts hold UTF-8 bytes still reads back as the
    // original Cyrillic.
    FResources.AddXML("<?xml version=\"1.0\" encoding=\"windows-1251\"?><Resources CodePage=\"1251\">"
                      "<StrRes Name=\"mbError\" Text=\"" +
                      QString("Ошибка").toUtf8() + "\"/></Resources>");
    EXPECT_EQ(FResources.Get("mbError"), "Ошибка");
}

TEST_F(TextTables, LanguageFilesAreListedAndReplaceTexts)
{
    // Files are named in mixed case so the test can show the language names are normalized.
    writeFile(FFolder.filePath("RUSSIAN.frc"), textTable("<StrRes Name=\"2\" Text=\"Отмена\"/>"));
    writeFile(FFolder.filePath("english.frc"), textTable(""));
    writeFile(FFolder.filePath("notes.txt"), "");
    // A new table is built because the fixture's table was made while the folder was still empty.
    // Only .frc files are listed, sorted, with only the first letter capitalized.
    const TfrxResources resources(FFolder.path());
    EXPECT_EQ(resources.GetLanguages(), (QStringList{"English", "Russian"}));

    // Loading a language file replaces the texts it names and leaves the others, so key "1" stays
    // "OK".
    FResources.LoadFromFile(FFolder.filePath("RUSSIAN.frc"));
    EXPECT_EQ(FResources.Get("2"), "Отмена");
    EXPECT_EQ(FResources.Get("1"), "OK");
    EXPECT_THROW(FResources.LoadFromFile(FFolder.filePath("missing.frc")), Exception);
}

TEST_F(TextTables, ClearEmptiesTheTable)
{
    // Clear removes the built-in texts too, so every key then returns itself.
    FResources.Clear();
    EXPECT_EQ(FResources.Get("mbError"), "mbError");
}

TEST_F(TextTables, TheSecondTableDescribesEveryPropertyOnce)
{
    // Each description key starts with "prop", has a non-empty text and is unique once
    // case-folded.
    const auto descriptions = builtinPropertyTexts();
    EXPECT_EQ(descriptions.size(), 271u);
    QSet<QString> keys;
    for (const BuiltinText& entry : descriptions) {
        const QString key = QString::fromLatin1(entry.key);
        EXPECT_TRUE(key.startsWith(QLatin1String("prop"))) << entry.key;
        EXPECT_FALSE(QString::fromUtf8(entry.text).isEmpty()) << entry.key;
        EXPECT_TRUE(!keys.contains(key.toCaseFolded())) << entry.key;
        keys.insert(key.toCaseFolded());
    }
    const std::pair<const char*, const char*> kCertificateRows[] = {
        {"propLeft", "The left coordinate of the object"},
        {"propTop", "The top coordinate of the object"},
        {"propWidth", "Width of the object"},
        {"propHeight", "The height of the object"},
        {"propFont", "The font attributes of the object"},
        {"propText", "The text of the object"},
        {"propMemo", "The text of the object"},
        {"propHAlign", "The horizontal alignment of the text"},
        {"propName", "The name of the object"},
    };
    // The descriptions are reachable through Get like any other text.
    for (const auto& [key, text] : kCertificateRows)
        EXPECT_EQ(FResources.Get(QString::fromLatin1(key)), QString::fromUtf8(text)) << key;
    // A key can name a property of one class by adding a dotted class name.
    EXPECT_EQ(FResources.Get(QStringLiteral("propColor.TFont")), QStringLiteral("The colour of the font"));
}
