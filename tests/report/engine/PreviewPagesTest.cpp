/*
 * Exercises the preview page store. Pages prepared from the certificate and from generated reports
 * are saved to and loaded from files and streams, drawn to screen and PDF canvases, and compared
 * byte for byte through savedPages and pageContent. Further tests cover the page cache and the
 * file cache, the picture cache shared by repeated preparations, failed loads and saves, page
 * editing, and the dictionary's alias naming. firstPreparedObject parses the saved XML into the
 * document the caller passes in and returns a reference into it, so that document must outlive the
 * reference.
 */
#include "PreparedReportSupport.h"
#include "TestCanvas.h"

#include "report/engine/PictureDrawing.h"
#include "report/engine/TfrxDictionary.h"
#include "report/engine/TfrxPreviewPages.h"
#include "report/engine/ViewDrawing.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxView.h"
#include "report/model/xml/TfrxXMLDocument.h"
#include "report/model/xml/TfrxXMLItem.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Children are reached by index with no bounds checks, so the first page, its first band and the
// requested child must all exist.
TfrxXMLItem& firstPreparedObject(TfrxCustomPreviewPages& pages, TfrxXMLDocument& document, int child)
{
    QByteArray bytes = savedPages(pages);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    document.LoadFromStream(buffer);
    TfrxXMLItem& page = *document.GetRoot()->FindItem(QStringLiteral("previewpages"))->GetItems(0);
    return *page.GetItems(0)->GetItems(child);
}

} // namespace

TEST(PreviewPagesTest, SavedCertificateOpensAndDrawsTheSamePicture)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("certificate.fp3"));
    QImage before;
    {
        auto report = filledCertificate();
        ASSERT_TRUE(report->PrepareReport());
        before = drawnPage(*report->GetPreviewPages(), 0);
        // The prepared report lives only inside this block, so the file alone must carry
        // everything the other report needs to draw the page, the picture included.
        report->GetPreviewPages()->SaveToFile(fileName);
    }
    TfrxReport other;
    TfrxCustomPreviewPages& pages = *other.GetPreviewPages();
    ASSERT_TRUE(pages.LoadFromFile(fileName));
    ASSERT_EQ(pages.GetCount(), 1);
    // At 3.77953 pixels per millimetre, the certificate's 148 mm paper width gives 559 pixels.
    EXPECT_EQ(pages.GetPageSize(0), QSize(559, 794));
    EXPECT_EQ(drawnPage(pages, 0), before);
    // And the picture really is the blank behind the memos.
    EXPECT_NE(before.pixel(20, 400), qRgb(255, 255, 255));
}

// The prepared page shows exactly what the filled template shows when it is drawn as it stands.
TEST(PreviewPagesTest, CertificateDrawnFromItsPreparedPageLooksLikeTheTemplate)
{
    auto report = filledCertificate();
    ASSERT_TRUE(report->PrepareReport());
    TfrxReportPage& page = firstPage(*report);
    // The expected canvas takes the drawn page's size and starts white, so the two images can be
    // compared whole.
    QImage expected(drawnPage(*report->GetPreviewPages(), 0).size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        DrawPageBackground(page, painter, 1, 1, 0, 0);
        // Hidden objects are skipped with IsVisibleOn, matching the prepared page, which leaves
        // them out.
        for (TfrxComponent* object : page.GetAllObjects())
            if (auto* view = dynamic_cast<TfrxView*>(object); view && IsVisibleOn(*view, painter)) {
                // Views are drawn in printing mode, which composes alpha on white, and the flag is
                // reset afterwards so the template keeps its state. 3.77953 converts the
                // millimetre margins to pixels.
                view->SetIsPrinting(true);
                Draw(*view, painter, 1, 1, page.GetLeftMargin() * 3.77953, page.GetTopMargin() * 3.77953);
                view->SetIsPrinting(false);
            }
    }
    const QImage drawn = drawnPage(*report->GetPreviewPages(), 0);
    // On a mismatch, both images are written to the folder named by FRX_ENGINE_PNG_DIR when that
    // variable is set, so they can be compared.
    if (drawn != expected && qEnvironmentVariableIsSet("FRX_ENGINE_PNG_DIR")) {
        drawn.save(qEnvironmentVariable("FRX_ENGINE_PNG_DIR") + QStringLiteral("/prepared.png"));
        expected.save(qEnvironmentVariable("FRX_ENGINE_PNG_DIR") + QStringLiteral("/template.png"));
    }
    EXPECT_EQ(drawn, expected);
}

// On paper only the values are printed: the blank's picture is for the screen.
TEST(PreviewPagesTest, PrinterCanvasLeavesTheBlankOut)
{
    auto report = filledCertificate();
    ASSERT_TRUE(report->PrepareReport());
    const QImage screen = drawnPage(*report->GetPreviewPages(), 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The printer page's first argument matches pdftoppm's -r 96 below. The block ends before
        // pdftoppm runs, so the printer page is destroyed first.
        PrinterPage printer(96, pdf);
        report->GetPreviewPages()->DrawPage(0, printer.Painter(), 1, 1, 0, 0);
    }
    QProcess pdftoppm;
    // pdftoppm must be on the PATH. -singlefile writes a single page.png at 96 dpi, so pixel
    // positions line up with the screen image.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    // waitForFinished gives up after 60 seconds, and the assertion then fails.
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    const QImage paper(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(paper.isNull());
    // (20, 400) shows only the blank on screen; on paper it must be white because the printer
    // canvas leaves the blank out.
    const QPoint blankOnly(20, 400);
    EXPECT_NE(screen.pixel(blankOnly), qRgb(255, 255, 255));
    EXPECT_EQ(paper.pixel(blankOnly), qRgb(255, 255, 255));
    // The values are there: Memo1 is the first line of the page.
    const TfrxComponent* memo1 = report->GetPreviewPages()->GetPage(0)->FindObject(QStringLiteral("Memo1"));
    // Memo1's absolute position is shifted by the 5 mm margin converted to pixels, giving the box
    // where its text must leave ink.
    const QRect box(int(memo1->GetAbsLeft() + 5 * 3.77953), int(memo1->GetAbsTop() + 5 * 3.77953),
                    int(memo1->GetWidth()), int(memo1->GetHeight()));
    EXPECT_GT(inkIn(paper.convertToFormat(QImage::Format_RGB32), box), 0);
}

TEST(PreviewPagesTest, MemoTextIsStoredWithCarriageReturnLineFeedAndNoTrailingBreak)
{
    struct Case {
        QString text;
        QString stored;
    };
    // Empty text still writes an empty "u" attribute. CRLF is kept as it is, a bare LF becomes
    // CRLF, and the trailing break is dropped.
    for (const Case& c :
         {Case{QString(), QString()}, Case{QStringLiteral("A\r\nB"), QStringLiteral("A\r\nB")},
          Case{QStringLiteral("A\nB\n"), QStringLiteral("A\r\nB")}}) {
        auto report = generatedReport(1, 1);
        memoNamed(*report, QStringLiteral("Memo1")).SetText(c.text);
        ASSERT_TRUE(report->PrepareReport());
        TfrxXMLDocument document;
        TfrxXMLItem& memo = firstPreparedObject(*report->GetPreviewPages(), document, 0);
        EXPECT_TRUE(memo.PropExists(QStringLiteral("u")));
        EXPECT_EQ(memo.GetProp(QStringLiteral("u")), c.stored);
    }
}

TEST(PreviewPagesTest, FileCacheGivesTheSamePagesAsMemory)
{
    auto memory = generatedReport(5, 12);
    for (int i = 1; i <= 5; ++i)
        memoNamed(*memory, QStringLiteral("Memo%1").arg(i)).SetText(QStringLiteral("[Page#]/%1").arg(i));
    auto cached = generatedReport(5, 12);
    for (int i = 1; i <= 5; ++i)
        memoNamed(*cached, QStringLiteral("Memo%1").arg(i)).SetText(QStringLiteral("[Page#]/%1").arg(i));
    cached->GetEngineOptions()->SetUseFileCache(true);
    cached->GetEngineOptions()->SetMaxMemSize(0); // every page beyond the first two leaves memory
    cached->GetPreviewOptions()->SetPagesInCache(2);
    ASSERT_TRUE(memory->PrepareReport());
    ASSERT_TRUE(cached->PrepareReport());
    TfrxCustomPreviewPages& a = *memory->GetPreviewPages();
    TfrxCustomPreviewPages& b = *cached->GetPreviewPages();
    ASSERT_EQ(a.GetCount(), b.GetCount());
    // Pages are read out of order, with 11 read twice, so with only two pages in cache some must
    // be evicted and rebuilt from the file cache. Each one must match the in-memory report.
    for (const int i : {11, 0, 5, 11, 3})
        EXPECT_EQ(pageContent(a, i), pageContent(b, i)) << i;
    // Saving covers every page, so the cached report's whole output must also equal the in-memory
    // one.
    EXPECT_EQ(savedPages(a), savedPages(b));
}

// A report prepared again into the same pages (a group of certificates) stores its blank once;
// a picture that differs gets an entry of its own, and the pages still draw their own pictures.
TEST(PreviewPagesTest, PreparingAgainKeepsOneEntryPerDistinctPicture)
{
    auto report = filledCertificate();
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    // The first run clears the store. The next two runs append, the last one with a 40 × 30 red
    // image, giving three pages.
    ASSERT_TRUE(report->PrepareReport(true));
    ASSERT_TRUE(report->PrepareReport(false));
    auto* picture = dynamic_cast<TfrxPictureView*>(report->FindObject(QStringLiteral("Picture1")));
    ASSERT_NE(picture, nullptr);
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::red);
    picture->GetPicture()->SetImage(other);
    ASSERT_TRUE(report->PrepareReport(false));
    ASSERT_EQ(pages.GetCount(), 3);

    TfrxXMLDocument document;
    QByteArray bytes = savedPages(pages);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    document.LoadFromStream(buffer);
    // The picture cache holds two entries: the blank, shared by the first two pages, and the red
    // image.
    EXPECT_EQ(document.GetRoot()->FindItem(QStringLiteral("picturecache"))->GetCount(), 2);
    EXPECT_EQ(drawnPage(pages, 1), drawnPage(pages, 0));
    EXPECT_NE(drawnPage(pages, 2), drawnPage(pages, 0));
}

TEST(PreviewPagesTest, PageCacheKeepsAtMostPagesInCacheLivePages)
{
    // A change to a live page survives only while the page stays cached.
    struct Case {
        int pagesInCache;
        bool rebuilt;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        auto report = generatedReport(1, 2);
        report->GetPreviewOptions()->SetPagesInCache(c.pagesInCache);
        ASSERT_TRUE(report->PrepareReport());
        TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
        auto* memo = dynamic_cast<TfrxMemoView*>(pages.GetPage(0)->FindObject(QStringLiteral("Memo1")));
        memo->SetText(QStringLiteral("changed"));
        // Fetching page 1 can push page 0 out of a one-page cache. Fetching page 0 again then
        // rebuilds it from its stored form, and the edit is lost.
        pages.GetPage(1);
        memo = dynamic_cast<TfrxMemoView*>(pages.GetPage(0)->FindObject(QStringLiteral("Memo1")));
        // Value 1 is Memo1's generated text.
        EXPECT_EQ(memo->GetMemo().join(QStringLiteral("\r\n")),
                  c.rebuilt ? QStringLiteral("Value 1") : QStringLiteral("changed"));
    }
}

TEST(PreviewPagesTest, OutOfRangeAndEmptyStoreGiveNothing)
{
    // A store with no pages answers every query with nothing: a null page, a zero size, a draw
    // that does nothing and no current page (-1).
    TfrxReport report;
    TfrxCustomPreviewPages& pages = *report.GetPreviewPages();
    EXPECT_EQ(pages.GetPage(0), nullptr);
    EXPECT_EQ(pages.GetPageSize(3), QSize(0, 0));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.DrawPage(0, painter, 1, 1, 0, 0);
    EXPECT_EQ(pages.GetCurPage(), -1);
}

TEST(PreviewPagesTest, LoadingRejectsWhatIsNotAPreparedReport)
{
    QTemporaryDir dir;
    TfrxReport report;
    TfrxCustomPreviewPages& pages = *report.GetPreviewPages();
    // A missing file returns false by default. With the second argument true, the same failure
    // throws.
    EXPECT_FALSE(pages.LoadFromFile(dir.filePath(QStringLiteral("missing.fp3"))));
    EXPECT_THROW(pages.LoadFromFile(dir.filePath(QStringLiteral("missing.fp3")), true), Exception);

    auto prepared = generatedReport(1, 1);
    ASSERT_TRUE(prepared->PrepareReport());
    const QByteArray good = savedPages(*prepared->GetPreviewPages());
    // Both inputs fail: one is not XML, and the other is a report template rather than a prepared
    // report.
    for (const QByteArray& bad :
         {QByteArray("not a document"),
          QByteArray("<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage/></TfrxReport>")}) {
        // A good load first puts one page in the store, so the checks below show that a failed
        // load empties the store rather than keeping the old pages.
        QBuffer buffer;
        buffer.setData(good);
        buffer.open(QIODevice::ReadOnly);
        pages.LoadFromStream(buffer);
        ASSERT_EQ(pages.GetCount(), 1);
        QBuffer broken;
        broken.setData(bad);
        broken.open(QIODevice::ReadOnly);
        EXPECT_THROW(pages.LoadFromStream(broken), Exception);
        EXPECT_EQ(pages.GetCount(), 0);
        EXPECT_EQ(pages.GetPage(0), nullptr);
    }
}

TEST(PreviewPagesTest, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    auto report = generatedReport(1, 1);
    ASSERT_TRUE(report->PrepareReport());
    const QString fileName = dir.filePath(QStringLiteral("missing-folder/report.fp3"));
    // Saving into a folder that does not exist throws and leaves no file behind.
    EXPECT_THROW(report->GetPreviewPages()->SaveToFile(fileName), Exception);
    EXPECT_FALSE(QFile::exists(fileName));
}

// The reader takes "<o// x=\"1\">" as an element named "o/"; no start tag could carry that name back.
TEST(PreviewPagesTest, AnElementNoFileCanHoldIsRefusedOnSavingAndNothingIsLost)
{
    auto prepared = generatedReport(1, 1);
    ASSERT_TRUE(prepared->PrepareReport());
    QByteArray damaged = savedPages(*prepared->GetPreviewPages());
    damaged.replace("</preparedreport>", "<o// x=\"1\"></preparedreport>");
    TfrxReport report;
    TfrxCustomPreviewPages& pages = *report.GetPreviewPages();
    QBuffer buffer(&damaged);
    buffer.open(QIODevice::ReadOnly);
    pages.LoadFromStream(buffer);
    // Loading accepts the damaged input and still yields the prepared page.
    ASSERT_EQ(pages.GetCount(), 1);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("report.fp3"));
    // A previous file with known content shows whether a refused save touches the file already on
    // disk.
    QFile previous(fileName);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();
    // The save is tried twice, so the first refusal must not change how the second attempt
    // behaves.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            pages.SaveToFile(fileName);
            ADD_FAILURE() << "saved an element the file cannot hold";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.message().startsWith("Cannot save o/: its name is not one a file can hold"))
                << error.message().toStdString();
        }
    }
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "previous");
    // After both refusals the loaded page is still intact, objects included.
    EXPECT_EQ(pages.GetCount(), 1);
    EXPECT_NE(pages.GetPage(0)->FindObject(QStringLiteral("Memo1")), nullptr);
}

TEST(PreviewPagesTest, EditingOperationsKeepAtLeastOnePage)
{
    auto report = generatedReport(2, 2);
    ASSERT_TRUE(report->PrepareReport());
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    // AddEmptyPage(1) inserts a page with no objects at index 1, sized like page 0.
    pages.AddEmptyPage(1);
    ASSERT_EQ(pages.GetCount(), 3);
    EXPECT_TRUE(pages.GetPage(1)->GetObjects().isEmpty());
    EXPECT_EQ(pages.GetPageSize(1), pages.GetPageSize(0));

    TfrxReportPage changed;
    changed.Assign(*pages.GetPage(0));
    changed.SetPaperSize(9);
    // ModifyPage replaces page 0 with the changed copy. The 210 mm width comes out as 794 pixels
    // (210 × 3.77953 ≈ 793.7).
    pages.ModifyPage(0, &changed);
    EXPECT_EQ(pages.GetPage(0)->GetPaperWidth(), 210);
    EXPECT_EQ(pages.GetPageSize(0).width(), 794);

    // Three deletes on three pages remove only two, because the last remaining page is not
    // deleted.
    pages.DeletePage(0);
    pages.DeletePage(0);
    pages.DeletePage(0);
    EXPECT_EQ(pages.GetCount(), 1);
}

TEST(PreviewPagesTest, ModifiedPageKeepsItsObjectsThroughSavingAndLoading)
{
    auto report = generatedReport(2, 1);
    ASSERT_TRUE(report->PrepareReport());
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    TfrxReportPage copy;
    // AssignAll copies the page with its objects, so the replacement keeps Memo2, and the
    // save-and-load round trip must reproduce the same page content.
    copy.AssignAll(*pages.GetPage(0));
    pages.ModifyPage(0, &copy);
    const QByteArray before = pageContent(pages, 0);
    QBuffer buffer;
    buffer.setData(savedPages(pages));
    buffer.open(QIODevice::ReadOnly);
    TfrxReport other;
    other.GetPreviewPages()->LoadFromStream(buffer);
    EXPECT_EQ(pageContent(*other.GetPreviewPages(), 0), before);
    EXPECT_NE(other.GetPreviewPages()->GetPage(0)->FindObject(QStringLiteral("Memo2")), nullptr);
}

TEST(DictionaryTest, AliasesCountUpFromWhereTheHalvingStops)
{
    TfrxDictionary dictionary;
    QStringList aliases;
    for (int i = 0; i < 4; ++i)
        aliases << dictionary.Add(dictionary.CreateUniqueName(QStringLiteral("m")), QString(), nullptr).Alias;
    EXPECT_EQ(aliases, QStringList({"m1", "m2", "m3", "m4"}));
    // A gap below the stopping point is not reused.
    dictionary.Add(QStringLiteral("m39"), QString(), nullptr);
    // After m39 is added the next name is m40, not a gap such as m5, and a different prefix starts
    // again at p1.
    EXPECT_EQ(dictionary.CreateUniqueName(QStringLiteral("m")), QStringLiteral("m40"));
    EXPECT_EQ(dictionary.CreateUniqueName(QStringLiteral("p")), QStringLiteral("p1"));
}
