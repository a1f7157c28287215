/*
 * Runs PrepareReport on the filled certificate and on generated reports, then checks the prepared
 * preview pages. The checks cover their saved XML form, where objects are placed, the template
 * left unchanged, page counts under the engine options, macro and expression evaluation, error
 * collection per silent mode, progress callbacks and the host's before-print hook. Prepared pages
 * are inspected either as live TfrxReportPage objects from GetPreviewPages or by saving them to
 * bytes and parsing the XML with readSaved and section. Each test builds its own report, so
 * options set in one do not carry into another.
 */
#include "PreparedReportSupport.h"

#include "report/model/TfrxCustomEngine.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/xml/TfrxXMLDocument.h"
#include "tests/report/model/TemplateTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Returns the named child of the document root. The result is dereferenced without a check, so the
// section must exist in the saved pages.
TfrxXMLItem& section(TfrxXMLDocument& document, const QString& name)
{
    return *document.GetRoot()->FindItem(name);
}

// Serialises the pages with savedPages and parses the bytes back into the caller's document, so
// tests can inspect the stored XML rather than the live objects.
void readSaved(TfrxCustomPreviewPages& pages, TfrxXMLDocument& document)
{
    QByteArray bytes = savedPages(pages);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    document.LoadFromStream(buffer);
}

} // namespace

TEST(PreparationTest, CertificatePreparesIntoOnePageOfDifferencesFromItsSourceObjects)
{
    auto report = filledCertificate();
    ASSERT_TRUE(report->PrepareReport());
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    ASSERT_EQ(pages.GetCount(), 1);
    // Without double pass, GetTotalPages is expected to stay 0 after preparing.
    EXPECT_EQ(report->GetEngine()->GetTotalPages(), 0);

    TfrxXMLDocument document;
    readSaved(pages, document);
    EXPECT_EQ(document.GetRoot()->GetName(), QStringLiteral("preparedreport"));
    TfrxXMLItem& previewPages = section(document, QStringLiteral("previewpages"));
    ASSERT_EQ(previewPages.GetCount(), 1);
    TfrxXMLItem& page = *previewPages.GetItems(0);
    EXPECT_EQ(page.GetName(), QStringLiteral("page0"));
    ASSERT_EQ(page.GetCount(), 1);
    TfrxXMLItem& band = *page.GetItems(0);
    EXPECT_EQ(band.GetName(), QStringLiteral("TfrxNullBand"));
    EXPECT_EQ(band.GetProp(QStringLiteral("l")), QStringLiteral("0"));
    EXPECT_EQ(band.GetProp(QStringLiteral("t")), QStringLiteral("0"));
    // The band holds one picture plus the memos: the first child is the picture p1 and the
    // remaining 48 are memos m1 to m48 in template order.
    ASSERT_EQ(band.GetCount(), 49);
    EXPECT_EQ(band.GetItems(0)->GetName(), QStringLiteral("p1"));
    EXPECT_EQ(band.GetItems(0)->GetProp(QStringLiteral("ImageIndex")), QStringLiteral("1"));

    // Template order, each memo's text in "u", nothing else differing from the source copy.
    TfrxXMLItem& dictionary = section(document, QStringLiteral("dictionary"));
    // Each memo is stored under a short alias whose dictionary entry names the source object as
    // "Page0.<name>"; mid(6) drops that six-character prefix. The filled certificate gives every
    // memo its own name as text, so "u" must equal that name and the item's text must be nothing
    // but that one attribute.
    for (int i = 1; i < band.GetCount(); ++i) {
        const TfrxXMLItem& memo = *band.GetItems(i);
        EXPECT_EQ(memo.GetName(), QStringLiteral("m%1").arg(i));
        const int entry = dictionary.Find(memo.GetName());
        ASSERT_GE(entry, 0);
        const QString sourceName = dictionary.GetItems(entry)->GetProp(QStringLiteral("name"));
        ASSERT_TRUE(sourceName.startsWith(QLatin1String("Page0.")));
        EXPECT_EQ(memo.GetProp(QStringLiteral("u")), sourceName.mid(6));
        EXPECT_EQ(memo.GetText().trimmed(), QStringLiteral("u=\"%1\"").arg(sourceName.mid(6)));
    }
}

TEST(PreparationTest, PreparedPageHoldsTheMemosWhereTheTemplatePlacesThem)
{
    auto report = filledCertificate();
    struct Placed {
        QString name;
        double left, top, width, height;
    };
    // Positions are captured from the template before preparing, because preparation replaces the
    // template objects with new ones (see the reload test), so pointers taken beforehand cannot be
    // used afterwards.
    QList<Placed> expected;
    for (TfrxComponent* object : firstPage(*report).GetObjects())
        expected.append({object->GetName(), object->GetLeft(), object->GetTop(), object->GetWidth(),
                         object->GetHeight()});
    ASSERT_TRUE(report->PrepareReport());

    TfrxReportPage* page = report->GetPreviewPages()->GetPage(0);
    ASSERT_NE(page, nullptr);
    // The prepared page keeps the template's paper width and left margin.
    EXPECT_EQ(page->GetPaperWidth(), 148);
    EXPECT_EQ(page->GetLeftMargin(), 5);
    for (const Placed& placed : expected) {
        SCOPED_TRACE(placed.name.toStdString());
        TfrxComponent* object = page->FindObject(placed.name);
        ASSERT_NE(object, nullptr);
        EXPECT_DOUBLE_EQ(object->GetLeft(), placed.left);
        EXPECT_DOUBLE_EQ(object->GetTop(), placed.top);
        EXPECT_DOUBLE_EQ(object->GetWidth(), placed.width);
        EXPECT_DOUBLE_EQ(object->GetHeight(), placed.height);
        // For memos the prepared text is joined with CRLF and compared; in the filled certificate
        // each memo's text is its own name.
        if (auto* memo = dynamic_cast<TfrxMemoView*>(object))
            EXPECT_EQ(memo->GetMemo().join(QStringLiteral("\r\n")), placed.name);
    }
    auto* picture = dynamic_cast<TfrxPictureView*>(page->FindObject(QStringLiteral("Picture1")));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetPicture()->IsEmpty());
}

TEST(PreparationTest, PreparationLeavesTheTemplateAsItWas)
{
    // Both DestroyForms settings are checked, since the template must come out byte for byte as it
    // went in either way.
    for (const bool destroyForms : {true, false}) {
        SCOPED_TRACE(destroyForms);
        auto report = filledCertificate();
        report->GetEngineOptions()->SetDestroyForms(destroyForms);
        // The expression and the page macro make the prepared copy differ from the template, so an
        // unchanged save shows the evaluated text went only to the output.
        memoNamed(*report, QStringLiteral("Memo1")).SetText(QStringLiteral("[1 + 2] and [Page#]"));
        const QByteArray before = saveBytes(*report);
        ASSERT_TRUE(report->PrepareReport());
        EXPECT_EQ(saveBytes(*report), before);
        auto* prepared = dynamic_cast<TfrxMemoView*>(
            report->GetPreviewPages()->GetPage(0)->FindObject(QStringLiteral("Memo1")));
        // [1 + 2] evaluates to 3 and [Page#] to the page number, 1 on the only page.
        EXPECT_EQ(prepared->GetMemo().join(QStringLiteral("\r\n")), QStringLiteral("3 and 1"));
    }
}

TEST(PreparationTest, ReloadGivesNewObjectsWithTheSameValues)
{
    auto report = filledCertificate();
    // An expired token after preparing means the object that issued it has released it. The
    // template is rebuilt from new objects whose saved form equals the old one.
    const std::weak_ptr<const void> before = report->FindObject(QStringLiteral("Memo5"))->GetLifeToken();
    const QByteArray values = saveBytes(*report);
    ASSERT_TRUE(report->PrepareReport());
    EXPECT_TRUE(before.expired());
    EXPECT_NE(report->FindObject(QStringLiteral("Memo5")), nullptr);
    EXPECT_EQ(saveBytes(*report), values);
}

TEST(PreparationTest, InvisiblePageObjectIsPreparedButNotOutput)
{
    auto report = generatedReport(3, 1);
    // A hidden template object takes part in preparation but is left off the output page, while
    // its neighbours stay.
    memoNamed(*report, QStringLiteral("Memo2")).SetVisible(false);
    ASSERT_TRUE(report->PrepareReport());
    TfrxReportPage* page = report->GetPreviewPages()->GetPage(0);
    EXPECT_NE(page->FindObject(QStringLiteral("Memo1")), nullptr);
    EXPECT_EQ(page->FindObject(QStringLiteral("Memo2")), nullptr);
    EXPECT_NE(page->FindObject(QStringLiteral("Memo3")), nullptr);
}

TEST(PreparationTest, PageWithoutBandsIsSkippedWhenEmptyPagesAreNotPrinted)
{
    struct Case {
        bool pagePrintIfEmpty;
        bool enginePrintIfEmpty;
        int pages;
    };
    // Only when both the page and the engine options allow empty pages is the band-less page
    // output. Either flag off drops it, and in no case is that an error.
    for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        auto report = generatedReport(2, 1);
        firstPage(*report).SetPrintIfEmpty(c.pagePrintIfEmpty);
        report->GetEngineOptions()->SetPrintIfEmpty(c.enginePrintIfEmpty);
        EXPECT_TRUE(report->PrepareReport());
        EXPECT_TRUE(report->GetErrors().isEmpty());
        EXPECT_EQ(report->GetPreviewPages()->GetCount(), c.pages);
    }
}

TEST(PreparationTest, PageCountGivesThatManyPagesEachWithAllObjects)
{
    // generatedReport(4, 3) yields three output pages, each holding all four memos.
    auto report = generatedReport(4, 3);
    ASSERT_TRUE(report->PrepareReport());
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    ASSERT_EQ(pages.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        for (int m = 1; m <= 4; ++m)
            EXPECT_NE(pages.GetPage(i)->FindObject(QStringLiteral("Memo%1").arg(m)), nullptr);
}

TEST(PreparationTest, SecondPreparationWithoutClearingAppends)
{
    auto report = generatedReport(1, 2);
    ASSERT_TRUE(report->PrepareReport());
    // PrepareReport(false) keeps the existing pages and adds the new run's two, giving 4.
    // PrepareReport(true) clears first, so the count returns to 2.
    ASSERT_TRUE(report->PrepareReport(false));
    EXPECT_EQ(report->GetPreviewPages()->GetCount(), 4);
    ASSERT_TRUE(report->PrepareReport(true));
    EXPECT_EQ(report->GetPreviewPages()->GetCount(), 2);
}

TEST(PreparationTest, TotalPagesIsResolvedWhenThePageIsDrawn)
{
    auto report = generatedReport(1, 3);
    memoNamed(*report, QStringLiteral("Memo1")).SetText(QStringLiteral("[Page#] of [TotalPages#]"));
    ASSERT_TRUE(report->PrepareReport());
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    auto* memo = dynamic_cast<TfrxMemoView*>(pages.GetPage(1)->FindObject(QStringLiteral("Memo1")));
    // Page index 1 is the second page, so [Page#] became 2 while preparing, and the total macro
    // stays literal until drawing.
    EXPECT_EQ(memo->GetMemo().join(QStringLiteral("\r\n")), QStringLiteral("2 of [TotalPages#]"));
    drawnPage(pages, 1);
    // The macro stays for the next drawing (another copy, another page count).
    EXPECT_EQ(memo->GetMemo().join(QStringLiteral("\r\n")), QStringLiteral("2 of [TotalPages#]"));
}

// An expression error stops the run at that memo: the page that the page start added stays,
// without any object, and the error is reported once as the silent mode says.
TEST(PreparationTest, ExpressionErrorIsCollectedAndReportedOnce)
{
    // For each silent mode: message boxes shows one box, silent shows none, and rethrow raises an
    // Exception whose message begins with the collected-errors heading.
    for (const TfrxSilentMode mode : {simMessageBoxes, simSilent, simReThrow}) {
        SCOPED_TRACE(int(mode));
        ErrorBoxRecorder boxes;
        auto report = generatedReport(3, 1);
        report->GetEngineOptions()->SetNewSilentMode(mode);
        memoNamed(*report, QStringLiteral("Memo2")).SetText(QStringLiteral("[1 +]"));
        // result starts true, so EXPECT_FALSE proves that PrepareReport or the catch really set
        // it.
        bool result = true;
        if (mode == simReThrow) {
            try {
                result = report->PrepareReport();
                // Reaching this line means no exception was raised in rethrow mode.
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("The following error(s) have occured:")));
                result = false;
            }
        } else {
            result = report->PrepareReport();
        }
        EXPECT_FALSE(result);
        ASSERT_EQ(report->GetErrors().size(), 1);
        // The collected error is prefixed with the failing memo's name.
        EXPECT_TRUE(report->GetErrors()[0].startsWith(QStringLiteral("Memo2: ")))
            << report->GetErrors()[0].toStdString();
        EXPECT_EQ(boxes.GetTexts().size(), mode == simMessageBoxes ? 1 : 0);
        TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
        ASSERT_EQ(pages.GetCount(), 1);
        // The page added at page start survives with no objects at all; not even Memo1 is kept.
        EXPECT_TRUE(pages.GetPage(0)->GetObjects().isEmpty());
        // The template is whole again, the failing memo included.
        EXPECT_EQ(memoNamed(*report, QStringLiteral("Memo2")).GetMemo().join(QStringLiteral("\r\n")),
                  QStringLiteral("[1 +]"));
    }
}

TEST(PreparationTest, ScriptCompileErrorFailsThePreparation)
{
    auto report = generatedReport(1, 1);
    report->SetScriptText({QStringLiteral("begin"), QStringLiteral("  x := ;"), QStringLiteral("end.")});
    // A script that fails to compile fails the preparation before any page is made, and the first
    // error starts with the script-error heading.
    EXPECT_FALSE(report->PrepareReport());
    ASSERT_FALSE(report->GetErrors().isEmpty());
    EXPECT_TRUE(report->GetErrors()[0].startsWith(QStringLiteral("Script error at")))
        << report->GetErrors()[0].toStdString();
    EXPECT_EQ(report->GetPreviewPages()->GetCount(), 0);
}

TEST(PreparationTest, DoublePassDiscardsTheFirstPassAndKnowsTheTotal)
{
    auto report = generatedReport(2, 3);
    // With double pass the first pass's pages are discarded, so three pages remain rather than
    // six, the total is known as 3, and each [Page#] shows that page's 1-based number.
    report->GetEngineOptions()->SetDoublePass(true);
    memoNamed(*report, QStringLiteral("Memo1")).SetText(QStringLiteral("[Page#]"));
    ASSERT_TRUE(report->PrepareReport());
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    ASSERT_EQ(pages.GetCount(), 3);
    EXPECT_EQ(report->GetEngine()->GetTotalPages(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* memo = dynamic_cast<TfrxMemoView*>(pages.GetPage(i)->FindObject(QStringLiteral("Memo1")));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->GetMemo().join(QString()), QString::number(i + 1));
        EXPECT_NE(pages.GetPage(i)->FindObject(QStringLiteral("Memo2")), nullptr);
    }
}

TEST(PreparationTest, ProgressIsReportedForEveryPageUnlessThreadSafe)
{
    for (const bool threadSafe : {false, true}) {
        auto report = generatedReport(1, 3);
        report->GetEngineOptions()->SetEnableThreadSafe(threadSafe);
        QStringList events;
        // record builds one callback per event kind. kind is a string literal, so capturing the
        // pointer by value is enough, and events is captured by reference so all three callbacks
        // append to the same list.
        const auto record = [&](const char* kind) {
            return [&events, kind](TfrxReport&, int type, int progress) {
                events << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind)).arg(type).arg(progress);
            };
        };
        report->SetOnProgressStart(record("start"));
        report->SetOnProgress(record("page"));
        report->SetOnProgressStop(record("stop"));
        ASSERT_TRUE(report->PrepareReport());
        // Without thread safety the sequence is one start, one page event per prepared page with
        // its 1-based count, and one stop. With thread safety enabled, no callbacks are expected.
        EXPECT_EQ(events, threadSafe
                              ? QStringList()
                              : QStringList({"start 0 0", "page 0 1", "page 0 2", "page 0 3", "stop 0 0"}));
    }
}

// The host sees each page's band before its objects and each object before its script event; a
// text it gives a memo is printed on that page only, and the template keeps its own.
TEST(PreparationTest, HostBeforePrintChangesOneOutputOnly)
{
    auto report = generatedReport(2, 3);
    QStringList seen;
    // Counting the TfrxNullBand entries seen so far identifies the page: a second band means the
    // second page is being built, so only that page's Memo2 gets the new text.
    report->SetOnBeforePrint([&](TfrxReportComponent& sender) {
        seen << sender.GetClassName();
        if (sender.GetName() == QLatin1String("Memo2") && seen.count(QStringLiteral("TfrxNullBand")) == 2)
            dynamic_cast<TfrxMemoView&>(sender).SetText(QStringLiteral("Second page"));
    });
    ASSERT_TRUE(report->PrepareReport());
    const QStringList page{"TfrxNullBand", "TfrxMemoView", "TfrxMemoView"};
    // Each page reports its band and then its two memos, for three pages in all.
    EXPECT_EQ(seen, page + page + page);
    TfrxCustomPreviewPages& pages = *report->GetPreviewPages();
    ASSERT_EQ(pages.GetCount(), 3);
    const auto memo2 = [&](int index) {
        return dynamic_cast<TfrxMemoView*>(pages.GetPage(index)->FindObject(QStringLiteral("Memo2")))
            ->GetMemo();
    };
    EXPECT_EQ(memo2(0), QStringList{"Value 2"});
    EXPECT_EQ(memo2(1), QStringList{"Second page"});
    EXPECT_EQ(memo2(2), QStringList{"Value 2"});
    // The template's Memo2 keeps its generated text, so the host's change touched only the output
    // copy.
    EXPECT_EQ(memoNamed(*report, QStringLiteral("Memo2")).GetMemo(), QStringList{"Value 2"});
}

TEST(PreparationTest, ShowReportWhilePreparingDoesNothing)
{
    auto report = generatedReport(1, 3);
    int calls = 0;
    // ShowReport is called from inside each progress callback and must not start another run, so
    // exactly three callbacks and three pages result.
    report->SetOnProgress([&calls](TfrxReport& sender, int, int) {
        ++calls;
        sender.ShowReport(true); // a second Print press while the first one prepares
    });
    ASSERT_TRUE(report->PrepareReport());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(report->GetPreviewPages()->GetCount(), 3);
}
