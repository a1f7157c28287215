/*
 * Checks the designer's paste against a report that SetUp loads with one page, Page1, holding
 * Memo1. Each test wraps an object fragment in a page element to make a clipboard document, pastes
 * it onto Page1 and compares each pasted object's class and name, then checks that no two named
 * objects of the report share a name once the names are case-folded.
 */
#include "report/designer/ClipboardObjects.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"

#include <QBuffer>
#include <QSet>
#include <gtest/gtest.h>

// Paste takes text from any program: only objects that may sit on a page come onto it, each with a name
// of its own in the report.

namespace {

const QString kHeader = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReportPage>");
const QString kFooter = QStringLiteral("</TfrxReportPage>");

class ClipboardObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"5.6.1\">"
                           "<TfrxReportPage Name=\"Page1\"><TfrxMemoView Name=\"Memo1\" Text=\"x\"/>"
                           "</TfrxReportPage></TfrxReport>";
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        report.LoadFromStream(buffer);
        ASSERT_TRUE(report.GetErrors().isEmpty());
    }

    // Returns one "Class:Name" entry per pasted object, in the order the paste returns them, so a
    // renamed object shows its new name.
    QStringList paste(const QString& objects)
    {
        QStringList names;
        for (const TfrxComponent* object : PasteClipboardObjects(kHeader + objects + kFooter, page()))
            names << object->GetClassName() + u':' + object->GetName();
        return names;
    }

    TfrxComponent& page() { return *report.FindObject(QStringLiteral("Page1")); }

    // Names are compared case-folded, so "memo1" and "Memo1" collide; objects with an empty name
    // are never counted as duplicates.
    bool namesAreTheirOwn() const
    {
        QSet<QString> names;
        for (const TfrxComponent* object : report.GetAllObjects()) {
            const QString name = object->GetName().toCaseFolded();
            if (!name.isEmpty() && names.contains(name))
                return false;
            names.insert(name);
        }
        return true;
    }

    TfrxReport report;
};

} // namespace

TEST_F(ClipboardObjectsTest, ObjectsKeepTheirNamesUnlessTheReportHoldsThem)
{
    // "memo1" matches the loaded Memo1 once case is folded, so it comes back as Memo2, while
    // Memo7, free in the report, keeps its name.
    EXPECT_EQ(paste(QStringLiteral("<TfrxMemoView Name=\"Memo7\"/><TfrxMemoView Name=\"memo1\"/>")),
              (QStringList{"TfrxMemoView:Memo7", "TfrxMemoView:Memo2"}));
    EXPECT_TRUE(namesAreTheirOwn());
}

TEST_F(ClipboardObjectsTest, ReportsAndPagesAreNotPasted)
{
    const QString cases[] = {
        QStringLiteral("<TfrxReport Name=\"R\"><TfrxReportPage Name=\"P\"><TfrxMemoView Name=\"Memo1\"/>"
                       "</TfrxReportPage></TfrxReport>"),
        QStringLiteral("<TfrxReportPage Name=\"Page2\"><TfrxMemoView Name=\"Memo1\"/></TfrxReportPage>"),
        QStringLiteral("<TfrxDataPage Name=\"Data\"/>"),
        QStringLiteral("<TfrxMemoView Name=\"Memo9\"><TfrxReport Name=\"R\"><TfrxReportPage Name=\"P\">"
                       "<TfrxMemoView Name=\"Memo1\"/></TfrxReportPage></TfrxReport></TfrxMemoView>"),
    };
    for (const QString& objects : cases) {
        // Memo8 follows every case, and the last entry being Memo8 shows the paste went on past
        // the part that was not taken.
        const QStringList pasted = paste(objects + QStringLiteral("<TfrxMemoView Name=\"Memo8\"/>"));
        EXPECT_EQ(pasted.last(), QStringLiteral("TfrxMemoView:Memo8")) << objects.toStdString();
        EXPECT_TRUE(namesAreTheirOwn()) << objects.toStdString();
        // Memo8, and Memo9 where the fourth case pasted it, are deleted so each case starts from
        // Page1 holding Memo1 alone, which the final count of 1 checks.
        for (const char* name : {"Memo8", "Memo9"})
            delete report.FindObject(QString::fromLatin1(name));
    }
    EXPECT_EQ(page().GetAllObjects().size(), 1);
}

TEST_F(ClipboardObjectsTest, OtherTextPastesNothing)
{
    EXPECT_TRUE(PasteClipboardObjects(QStringLiteral("Иванов Иван"), page()).isEmpty());
    // A document cut off inside a start tag pastes nothing either.
    EXPECT_TRUE(
        PasteClipboardObjects(QStringLiteral("<?xml version=\"1.0\"?><TfrxReportPage><TfrxMemoView"), page())
            .isEmpty());
    EXPECT_EQ(page().GetAllObjects().size(), 1);
}
