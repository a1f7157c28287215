/*
 * Checks partial loading in TfrxXMLDocument. Elements marked unloadable are parked: their
 * attributes and children are dropped and fetched back on LoadItem from the stream they were
 * loaded from. An element parked with UnloadItem is written to one temporary file starting with
 * "fr" in the document's temp folder. That file is removed on Clear, on a new load and when the
 * document is destroyed. The tests also check that saving writes parked elements in full, and how
 * old 8-bit streams, failed saves and damaged offsets are handled.
 */
#include "XMLTestSupport.h"

#include "common/Exception.h"
#include "report/model/xml/AnsiCodePage.h"
#include "report/model/xml/TfrxInvalidXMLException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PartialLoading : public ::testing::Test {
protected:
    // Every document in a test parks data in this temporary folder, so the tests can count the
    // files it leaves.
    void SetUp() override
    {
        ASSERT_TRUE(FTempDir.isValid());
        FDocument.SetTempDir(FTempDir.path());
    }

    QStringList filesInTempDir() const { return QDir(FTempDir.path()).entryList(QDir::Files); }

    // A prepared report whose pages after the first may be parked.
    void buildPreparedReport(TfrxXMLDocument& document, int pages)
    {
        // Builds a "previewpages" list of pages, all named page0, followed by a "dictionary". Each
        // page holds a band with attributes and an m1 child whose u property is "Страница" with
        // the page's number counted from 1.
        TfrxXMLItem* root = document.GetRoot();
        root->SetName(QStringLiteral("preparedreport"));
        TfrxXMLItem* previewPages = root->Add(QStringLiteral("previewpages"));
        for (int i = 0; i < pages; ++i) {
            TfrxXMLItem* page = previewPages->Add(QStringLiteral("page0"));
            // Every page but the first is marked unloadable.
            page->SetUnloadable(i > 0);
            TfrxXMLItem* band = page->Add(QStringLiteral("TfrxNullBand"));
            band->SetText(QStringLiteral("l=\"0\" t=\"0\""));
            band->Add(QStringLiteral("m1"))
                ->SetProp(QStringLiteral("u"), QStringLiteral("Страница %1").arg(i + 1));
        }
        root->Add(QStringLiteral("dictionary"))
            ->Add(QStringLiteral("m1"))
            ->SetProp(QStringLiteral("name"), QStringLiteral("Page0.Memo1"));
    }

    // Returns the page at the given index in previewpages, the root's first child.
    static TfrxXMLItem* page(TfrxXMLDocument& document, int index)
    {
        return document.GetRoot()->GetItems(0)->GetItems(index);
    }

    static QString pageText(TfrxXMLItem* page)
    {
        // Reads u from the m1 inside a page's band.
        return page->GetItems(0)->GetItems(0)->GetProp(QStringLiteral("u"));
    }

    QTemporaryDir FTempDir;
    TfrxXMLDocument FDocument;
};

} // namespace

TEST_F(PartialLoading, MarkedElementsAreParkedAndFetchedBack)
{
    TfrxXMLDocument written;
    buildPreparedReport(written, 3);
    // The pages are written whole and then read back with partial loading, so pages 1 and 2 come
    // back parked.
    loadBytesPartially(FDocument, saveBytes(written));

    TfrxXMLItem* first = page(FDocument, 0);
    EXPECT_TRUE(first->GetLoaded());
    EXPECT_EQ(pageText(first), QStringLiteral("Страница 1"));
    for (int i = 1; i < 3; ++i) {
        TfrxXMLItem* parked = page(FDocument, i);
        EXPECT_FALSE(parked->GetLoaded());
        EXPECT_TRUE(parked->GetUnloadable());
        EXPECT_EQ(parked->GetCount(), 0);
        EXPECT_EQ(parked->GetText(), QString());
    }
    // The dictionary after the parked pages is still read, so parsing goes on past the skipped
    // content.
    EXPECT_EQ(FDocument.GetRoot()->GetItems(1)->GetItems(0)->GetProp(QStringLiteral("name")),
              QStringLiteral("Page0.Memo1"));

    FDocument.LoadItem(page(FDocument, 2));
    EXPECT_TRUE(page(FDocument, 2)->GetLoaded());
    EXPECT_EQ(pageText(page(FDocument, 2)), QStringLiteral("Страница 3"));
    EXPECT_EQ(page(FDocument, 2)->GetItems(0)->GetText(), QStringLiteral("l=\"0\" t=\"0\""));
    // Parked content is read from the loaded bytes, so no temporary file is needed.
    EXPECT_TRUE(filesInTempDir().isEmpty()) << "the loaded stream serves, nothing is copied";
}

TEST_F(PartialLoading, UnloadingUsesATemporaryFileThatIsAlwaysRemoved)
{
    buildPreparedReport(FDocument, 3);
    // Page 0 is not unloadable, so unloading it does nothing.
    FDocument.UnloadItem(page(FDocument, 0));
    EXPECT_TRUE(page(FDocument, 0)->GetLoaded()) << "not unloadable";
    FDocument.UnloadItem(page(FDocument, 1));
    FDocument.UnloadItem(page(FDocument, 2));
    const QStringList files = filesInTempDir();
    // Both parked pages share a single temporary file.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QLatin1String("fr")));
    EXPECT_FALSE(page(FDocument, 1)->GetLoaded());
    EXPECT_EQ(page(FDocument, 1)->GetCount(), 0);

    FDocument.LoadItem(page(FDocument, 1));
    EXPECT_EQ(pageText(page(FDocument, 1)), QStringLiteral("Страница 2"));
    FDocument.Clear();
    EXPECT_TRUE(filesInTempDir().isEmpty());

    {
        TfrxXMLDocument another;
        another.SetTempDir(FTempDir.path());
        buildPreparedReport(another, 2);
        another.UnloadItem(page(another, 1));
        EXPECT_EQ(filesInTempDir().size(), 1);
        // A new load drops the old parked data and its file.
        loadBytes(another, kDeclaration + "<r/>");
        EXPECT_TRUE(filesInTempDir().isEmpty()) << "a new load drops the old temporary file";
        // The new root is not unloadable, so this call does nothing and no file is created.
        another.UnloadItem(another.GetRoot());
        another.GetRoot()->SetUnloadable(true);
        another.GetRoot()->Add(QStringLiteral("m"));
        // Once marked and given a child, the root can be parked, and a file appears again.
        another.UnloadItem(another.GetRoot());
        EXPECT_EQ(filesInTempDir().size(), 1);
    }
    EXPECT_TRUE(filesInTempDir().isEmpty()) << "destroying the document removes its file";
}

TEST_F(PartialLoading, SavingWritesParkedElementsWholeAndParksThemAgain)
{
    TfrxXMLDocument expected;
    buildPreparedReport(expected, 3);
    const QByteArray whole = saveBytes(expected);

    buildPreparedReport(FDocument, 3);
    FDocument.UnloadItem(page(FDocument, 1));
    FDocument.UnloadItem(page(FDocument, 2));
    // Saving writes the parked pages in full, so the bytes match a document that was never parked.
    EXPECT_EQ(saveBytes(FDocument), whole);
    // After saving, the pages stay parked and a second save gives the same bytes.
    EXPECT_FALSE(page(FDocument, 1)->GetLoaded());
    EXPECT_EQ(page(FDocument, 1)->GetCount(), 0);
    EXPECT_EQ(saveBytes(FDocument), whole);
}

TEST_F(PartialLoading, AttributesChangedWhileParkedAreKept)
{
    buildPreparedReport(FDocument, 2);
    TfrxXMLItem* parked = page(FDocument, 1);
    FDocument.UnloadItem(parked);
    // An attribute set while the element is parked wins over the parked attributes, and the
    // children still come back.
    parked->SetProp(QStringLiteral("c"), QStringLiteral("1"));
    FDocument.LoadItem(parked);
    EXPECT_EQ(parked->GetText(), QStringLiteral("c=\"1\""));
    EXPECT_EQ(pageText(parked), QStringLiteral("Страница 2"));
}

TEST_F(PartialLoading, AnElementEmptiedButNeverParkedFetchesNothing)
{
    buildPreparedReport(FDocument, 3);
    FDocument.UnloadItem(page(FDocument, 1));
    TfrxXMLItem* emptied = page(FDocument, 2);
    // Clear empties the page and marks it not loaded, though nothing was parked for it.
    emptied->Clear();
    ASSERT_FALSE(emptied->GetLoaded());
    // With nothing parked, the load only marks the page as loaded and it stays empty.
    FDocument.LoadItem(emptied);
    EXPECT_TRUE(emptied->GetLoaded());
    EXPECT_EQ(emptied->GetCount(), 0);
}

TEST_F(PartialLoading, EightBitAndUtf8PartsOfTheTemporaryStreamAreDecodedEachTheirWay)
{
    // A version 1.0 stream with no encoding and 8-bit text, whose page carries an ld attribute so
    // that it is parked on partial load.
    const QByteArray old = QByteArray("<?xml version=\"1.0\"?><preparedreport><previewpages>"
                                      "<page0  ld=\"0\"><m1 u=\"") +
                           stringToAnsi(QStringLiteral("Старый")) +
                           "\"/></page0></previewpages></preparedreport>";
    loadBytesPartially(FDocument, old);
    ASSERT_TRUE(FDocument.GetOldVersion());
    TfrxXMLItem* newPage = FDocument.GetRoot()->GetItems(0)->Add(QStringLiteral("page0"));
    newPage->SetUnloadable(true);
    newPage->Add(QStringLiteral("m1"))->SetProp(QStringLiteral("u"), QStringLiteral("Новый"));
    // The new page is parked as UTF-8, next to the old page's 8-bit bytes.
    FDocument.UnloadItem(newPage);

    FDocument.LoadItem(page(FDocument, 0));
    FDocument.LoadItem(newPage);
    // Each part is decoded in its own encoding, so both texts come back unchanged.
    EXPECT_EQ(page(FDocument, 0)->GetItems(0)->GetProp(QStringLiteral("u")), QStringLiteral("Старый"));
    EXPECT_EQ(newPage->GetItems(0)->GetProp(QStringLiteral("u")), QStringLiteral("Новый"));
}

TEST_F(PartialLoading, SavingToAFileReplacesItAndLeavesNothingBehind)
{
    const QString fileName = QDir(FTempDir.path()).filePath(QStringLiteral("report.fp3"));
    buildPreparedReport(FDocument, 3);
    FDocument.UnloadItem(page(FDocument, 2));
    // After saving, the temporary file is gone and the document is read again from the new file.
    FDocument.SaveToFile(fileName);
    EXPECT_EQ(filesInTempDir(), QStringList{QStringLiteral("report.fp3")});
    EXPECT_FALSE(page(FDocument, 1)->GetLoaded()) << "reloaded from the file with partial loading";

    // Saving over the file the document was loaded from.
    FDocument.LoadItem(page(FDocument, 1));
    page(FDocument, 1)->GetItems(0)->GetItems(0)->SetProp(QStringLiteral("u"), QStringLiteral("Изменено"));
    FDocument.SaveToFile(fileName);
    EXPECT_EQ(filesInTempDir(), QStringList{QStringLiteral("report.fp3")});
    TfrxXMLDocument reread;
    reread.LoadFromFile(fileName);
    // Both parked pages are fetched, to show the changed page and the untouched one both survived.
    for (int i : {1, 2})
        reread.LoadItem(page(reread, i));
    EXPECT_EQ(pageText(page(reread, 1)), QStringLiteral("Изменено"));
    EXPECT_EQ(pageText(page(reread, 2)), QStringLiteral("Страница 3"));
}

TEST_F(PartialLoading, AFailedSaveKeepsTheFileAndTheDocument)
{
    const QString missingFolder = QDir(FTempDir.path()).filePath(QStringLiteral("missing/report.fp3"));
    buildPreparedReport(FDocument, 2);
    FDocument.UnloadItem(page(FDocument, 1));
    // Saving to a folder that does not exist throws, and the document keeps its parked data.
    EXPECT_THROW(FDocument.SaveToFile(missingFolder), Exception);
    FDocument.LoadItem(page(FDocument, 1));
    EXPECT_EQ(pageText(page(FDocument, 1)), QStringLiteral("Страница 2"));

    // Loading a missing file throws.
    EXPECT_THROW(FDocument.LoadFromFile(missingFolder), Exception);
}

TEST_F(PartialLoading, ADamagedTemporaryStreamIsAFormatErrorNotForeignData)
{
    // Both pages carry ld, so both come back parked.
    QByteArray bytes = kDeclaration + "<r><page0  ld=\"0\"><m/></page0><page1  ld=\"0\"><m/></page1></r>";
    loadBytesPartially(FDocument, bytes);
    TfrxXMLItem* second = FDocument.GetRoot()->GetItems(1);
    ASSERT_TRUE(second->GetParked());
    // Pointing the second page at the first page's offset damages where its content is read from.
    second->SetOffset(FDocument.GetRoot()->GetItems(0)->GetOffset());
    // The mismatch is reported as invalid XML, and the page stays unloaded.
    EXPECT_THROW(FDocument.LoadItem(second), TfrxInvalidXMLException);
    EXPECT_FALSE(second->GetLoaded());
}
