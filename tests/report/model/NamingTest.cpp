/*
 * Checks how components get, keep and lose names: names must be ASCII identifiers, unique within a
 * report regardless of letter case, and fixed on objects from an ancestor report, and they are
 * found through the report's name index, which must follow renames, reparenting and deletion.
 * NamedReport builds Page1 holding Memo1 and Memo2; messageOf turns a thrown Exception into its
 * text. Unique-name generation is checked inside a report and on loose objects.
 */
#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <gtest/gtest.h>

namespace {

struct NamedReport : ::testing::Test {
    TfrxReport report;
    TfrxReportPage* page = new TfrxReportPage(&report);
    TfrxMemoView* memo1 = new TfrxMemoView(page);
    TfrxMemoView* memo2 = new TfrxMemoView(page);

    NamedReport()
    {
        page->SetName("Page1");
        memo1->SetName("Memo1");
        memo2->SetName("Memo2");
    }
};

// Returns the message of an Exception thrown by action, or an empty string if none is thrown;
// other exception types pass through.
QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST_F(NamedReport, ANameTakenInTheReportIsRefusedIgnoringCase)
{
    // Lookup ignores letter case, so any spelling of Memo1 collides; a refused rename leaves the
    // old name.
    EXPECT_THROW(memo2->SetName("memo1"), EDuplicateName);
    EXPECT_EQ(messageOf([&] { memo2->SetName("MEMO1"); }), "Duplicate name");
    EXPECT_EQ(memo2->GetName(), "Memo2");
}

TEST_F(NamedReport, ANameDifferingOnlyInLetterCaseIsIgnored)
{
    // A case variant of the object's own name is no collision, and the stored spelling stays
    // Memo1.
    memo1->SetName("MEMO1");
    EXPECT_EQ(memo1->GetName(), "Memo1");
}

TEST_F(NamedReport, AnEmptyNameIsAccepted)
{
    memo1->SetName("");
    EXPECT_EQ(memo1->GetName(), "");
    // Empty names do not collide with each other, and the old name is no longer found.
    memo2->SetName("");
    EXPECT_EQ(report.FindObject("Memo1"), nullptr);
}

TEST_F(NamedReport, AnInheritedObjectCannotBeRenamed)
{
    memo1->SetIsAncestor(true);
    EXPECT_EQ(messageOf([&] { memo1->SetName("Other"); }),
              "Could not rename Memo1, it was introduced in the ancestor report");
    EXPECT_EQ(memo1->GetName(), "Memo1");
}

TEST_F(NamedReport, ADetachedObjectOfTheReportStillHoldsItsName)
{
    // Detached, the memo is not found, yet its name stays reserved and a clash gets a different
    // message than an in-tree one; deleting it frees the name.
    auto* detached = new TfrxMemoView(page);
    detached->SetName("Kept");
    detached->SetParent(nullptr);
    EXPECT_EQ(report.FindObject("Kept"), nullptr);
    EXPECT_EQ(messageOf([&] { memo2->SetName("kept"); }), "A component named kept already exists");
    delete detached;
    memo2->SetName("kept");
    EXPECT_EQ(memo2->GetName(), "kept");
}

TEST(Naming, AnObjectMayOutliveTheReportThatNamedIt)
{
    auto report = std::make_unique<TfrxReport>();
    auto* page = new TfrxReportPage(report.get());
    std::unique_ptr<TfrxComponent> detached(new TfrxMemoView(page));
    detached->SetParent(nullptr);
    report.reset();
    // Renaming still works after the report that held the object is destroyed.
    detached->SetName("StillFine");
    EXPECT_EQ(detached->GetName(), "StillFine");
}

TEST(Naming, OnlyIdentifiersAreNames)
{
    TfrxMemoView memo;
    for (const char* invalid : {"1Memo", "Memo 1", "Memo-1", "Memo.1", " Memo"})
        EXPECT_THROW(memo.SetName(invalid), EComponentError) << invalid;
    // Non-ASCII letters are refused; after all the failures the name is still empty.
    EXPECT_THROW(memo.SetName(QString::fromUtf8("Мемо")), EComponentError) << "names are ASCII identifiers";
    EXPECT_EQ(memo.GetName(), "");
    for (const char* valid : {"Memo_day", "_x", "M1", "memo_cat"}) {
        memo.SetName(valid);
        EXPECT_EQ(memo.GetName(), valid);
    }
}

TEST(Naming, BaseNamesComeFromTheClassName)
{
    // The base name is no fixed trimming of the class name: TfrxReportPage gives Page, while
    // TfrxDataPage keeps DataPage.
    EXPECT_EQ(TfrxMemoView().GetBaseName(), "Memo");
    EXPECT_EQ(TfrxCustomMemoView().GetBaseName(), "CustomMemo");
    EXPECT_EQ(TfrxPictureView().GetBaseName(), "Picture");
    EXPECT_EQ(TfrxReportPage().GetBaseName(), "Page");
    EXPECT_EQ(TfrxDataPage().GetBaseName(), "DataPage");
    EXPECT_EQ(TfrxReport().GetBaseName(), "Report");
}

TEST(Naming, UniqueNamesTakeTheSmallestFreeNumber)
{
    TfrxReport report;
    auto* page = new TfrxReportPage(&report);
    for (int i = 1; i <= 42; ++i)
        (new TfrxMemoView(page))->SetName(QStringLiteral("Memo%1").arg(i));
    auto* memo = new TfrxMemoView(page);
    memo->CreateUniqueName();
    EXPECT_EQ(memo->GetName(), "Memo43");

    report.FindObject("Memo7")->SetName("MEMO_seven");
    auto* another = new TfrxMemoView(page);
    another->CreateUniqueName();
    // Renaming Memo7 to an unnumbered name frees 7, and the smallest free number wins over one
    // past the highest.
    EXPECT_EQ(another->GetName(), "Memo7");
}

TEST(Naming, UniqueNamesOutsideAReportLookAtTheParentsSubtree)
{
    TfrxReportPage page;
    (new TfrxMemoView(&page))->SetName("memo1");
    auto* memo = new TfrxMemoView(&page);
    memo->CreateUniqueName();
    // Without a report the parent's subtree decides; memo1 counts as taken despite its case, so
    // the next is Memo2, and with no parent it is Memo1.
    EXPECT_EQ(memo->GetName(), "Memo2");

    TfrxMemoView alone;
    alone.CreateUniqueName();
    EXPECT_EQ(alone.GetName(), "Memo1");
}

// The report finds its objects through an index of names; renaming, moving and destroying objects must
// keep it true to the tree.
TEST(FindObject, FollowsRenamingMovingAndDestroying)
{
    TfrxReport first, second;
    auto* page = new TfrxReportPage(&first);
    page->SetName("Page1");
    auto* memo = new TfrxMemoView(page);
    memo->SetName("Memo1");
    EXPECT_EQ(first.FindObject("MEMO1"), memo);

    memo->SetName("Memo2");
    EXPECT_EQ(first.FindObject("Memo1"), nullptr);
    EXPECT_EQ(first.FindObject("memo2"), memo);

    memo->SetParent(nullptr);
    EXPECT_EQ(first.FindObject("Memo2"), nullptr) << "detached";
    memo->SetParent(page);
    EXPECT_EQ(first.FindObject("Memo2"), memo);

    auto* otherPage = new TfrxReportPage(&second);
    // Moving the page under another report's page moves its subtree's names out of the first index
    // and into the second.
    page->SetParent(otherPage);
    EXPECT_EQ(first.FindObject("Page1"), nullptr) << "moved with its subtree";
    EXPECT_EQ(first.FindObject("Memo2"), nullptr);
    EXPECT_EQ(second.FindObject("Page1"), page);
    EXPECT_EQ(second.FindObject("Memo2"), memo);

    // Deleting an object removes its entry from the index.
    delete memo;
    EXPECT_EQ(second.FindObject("Memo2"), nullptr);
    EXPECT_NO_THROW(second.FindObject("Page1")->SetName("Memo2")) << "the name is free again";
}

TEST(FindObject, OfTwoObjectsOfOneNameTheFirstInDepthFirstOrderWins)
{
    TfrxReport report, other;
    auto* page = new TfrxReportPage(&report);
    auto* inReport = new TfrxMemoView(page);
    inReport->SetName("Twin");
    auto* broughtIn = new TfrxMemoView(new TfrxReportPage(&other));
    broughtIn->SetName("Twin");
    // Reparenting does not refuse a duplicate name, so the report holds two objects named Twin.
    broughtIn->SetParent(&report); // a later page of the report
    EXPECT_EQ(report.FindObject("twin"), inReport);
    inReport->SetParent(&report); // now after the one brought in
    EXPECT_EQ(report.FindObject("twin"), broughtIn);
    delete broughtIn;
    // With broughtIn gone the other Twin is found again, so the index kept both entries.
    EXPECT_EQ(report.FindObject("twin"), inReport);
}
