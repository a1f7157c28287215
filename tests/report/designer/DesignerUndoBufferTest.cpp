/*
 * Checks DesignerUndoBuffer against the template loaded in SetUp. A snapshot serialises the report
 * without the large picture's data, yet undo and redo still restore both the memos' positions and
 * that picture. Each test calls AddUndo once as a baseline, again after every change, and then
 * steps back and forth. One snapshot alone leaves nothing to undo.
 */
#include "report/designer/DesignerUndoBuffer.h"
#include "report/engine/EngineRegistration.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <gtest/gtest.h>

namespace {

class DesignerUndoBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxRegisterEngine();
        ASSERT_TRUE(report.LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE)));
    }
    TfrxMemoView* memo(const char* name)
    {
        return dynamic_cast<TfrxMemoView*>(report.FindObject(QString::fromLatin1(name)));
    }
    TfrxPictureView* blank()
    {
        return dynamic_cast<TfrxPictureView*>(report.FindObject(QStringLiteral("Picture1")));
    }

    TfrxReport report;
    DesignerUndoBuffer buffer;
};

TEST_F(DesignerUndoBufferTest, SnapshotOfTheCertificateHoldsItsMemosButNotTheBlanksPicture)
{
    const QByteArray pictureBytes = blank()->GetPicture()->GetGraphicData();
    // The picture alone exceeds 100000 bytes while the snapshot must stay under 64 KiB, so its
    // data can't be inside; the 8 KiB floor and the memo name show the rest of the report is.
    ASSERT_GT(pictureBytes.size(), 100000);
    const DesignerUndoBuffer::Snapshot snapshot = DesignerUndoBuffer::TakeSnapshot(report);
    EXPECT_LT(snapshot.Document.size(), 64 * 1024);
    EXPECT_GT(snapshot.Document.size(), 8 * 1024);
    // No PropData element at all, so no binary picture block is written into the snapshot.
    EXPECT_FALSE(snapshot.Document.contains("PropData"));
    EXPECT_TRUE(snapshot.Document.contains("Memo_kval"));
    // The live picture is untouched by the write and still stored in the template.
    EXPECT_EQ(blank()->GetPicture()->GetGraphicData(), pictureBytes);
    EXPECT_TRUE(blank()->GetIsPictureStored());
}

TEST_F(DesignerUndoBufferTest, UndoBringsBackTheStateBeforeTheLastChangeWithItsPicture)
{
    const QByteArray pictureBytes = blank()->GetPicture()->GetGraphicData();
    const QSizeF blankSize(blank()->GetWidth(), blank()->GetHeight());
    // The first snapshot is only the baseline: with a single state there is nothing earlier to
    // return to, so CanUndo stays false.
    buffer.AddUndo(report);
    EXPECT_FALSE(buffer.CanUndo());
    memo("Memo5")->SetLeft(200);
    buffer.AddUndo(report);
    ASSERT_TRUE(buffer.CanUndo());

    buffer.Undo(report);
    // 79.37 is Memo5's Left as loaded from the template, before it was moved to 200.
    EXPECT_DOUBLE_EQ(memo("Memo5")->GetLeft(), 79.37);
    ASSERT_TRUE(blank());
    EXPECT_EQ(blank()->GetPicture()->GetGraphicData(), pictureBytes);
    // The picture must come back decoded as well as stored, with the same size as before.
    EXPECT_FALSE(blank()->GetPicture()->GetImage().isNull());
    EXPECT_EQ(QSizeF(blank()->GetWidth(), blank()->GetHeight()), blankSize);
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_TRUE(buffer.CanRedo());

    buffer.Redo(report);
    EXPECT_DOUBLE_EQ(memo("Memo5")->GetLeft(), 200);
    EXPECT_TRUE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());
    EXPECT_EQ(blank()->GetPicture()->GetGraphicData(), pictureBytes);
}

TEST_F(DesignerUndoBufferTest, NewChangeForgetsRedo)
{
    // Baseline, change, snapshot, then undo, which leaves one state to redo.
    buffer.AddUndo(report);
    memo("Memo5")->SetLeft(200);
    buffer.AddUndo(report);
    buffer.Undo(report);
    ASSERT_TRUE(buffer.CanRedo());
    memo("Memo6")->SetTop(5);
    buffer.AddUndo(report);
    // A snapshot taken after an undo drops the redo state.
    EXPECT_FALSE(buffer.CanRedo());
}

TEST_F(DesignerUndoBufferTest, DesignedPageStaysTheSameObjectAcrossUndo)
{
    auto* page = dynamic_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
    ASSERT_TRUE(page);
    // Snapshots are taken and restored on the page rather than the whole report. The same page
    // object must survive the restore in place, with all 49 of its children.
    buffer.AddUndo(*page);
    memo("Memo5")->SetLeft(200);
    buffer.AddUndo(*page);
    buffer.Undo(*page);
    EXPECT_EQ(report.FindObject(QStringLiteral("Page1")), page);
    EXPECT_DOUBLE_EQ(memo("Memo5")->GetLeft(), 79.37);
    EXPECT_EQ(page->GetObjects().size(), 49);
}

} // namespace
