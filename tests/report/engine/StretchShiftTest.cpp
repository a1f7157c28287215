#include "PreparedReportSupport.h"

#include "tests/report/model/TemplateTestSupport.h"

#include <gtest/gtest.h>

// A memo that grows to its text pushes the objects below it down, as their ShiftMode says.

namespace {

constexpr double kGrowingTop = 10;
constexpr double kGrowingHeight = 20;

// Memo "Grows" (left 10, width 200, five lines of text in room for one) and the given others.
QByteArray stretchTemplate(const QByteArray& others)
{
    return pageTemplate("PaperWidth=\"148\" PaperHeight=\"210\" LeftMargin=\"5\" RightMargin=\"5\" "
                        "TopMargin=\"5\" BottomMargin=\"5\"",
                        "<TfrxMemoView Name=\"Grows\" Left=\"10\" Top=\"10\" Width=\"200\" Height=\"20\" "
                        "StretchMode=\"smActualHeight\" "
                        "Text=\"One&#13;&#10;Two&#13;&#10;Three&#13;&#10;Four&#13;&#10;Five\"/>" +
                            others);
}

QByteArray memo(const char* name, double left, double top, const char* more = "", double height = 20)
{
    return QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"%2\" Top=\"%3\" Width=\"200\" Height=\"%4\" %5 "
                          "Text=\"%1\"/>")
        .arg(QLatin1String(name))
        .arg(left)
        .arg(top)
        .arg(height)
        .arg(QLatin1String(more))
        .toUtf8();
}

class StretchShiftTest : public ::testing::Test {
protected:
    // Prepares the template; the prepared page's objects are then at hand by name.
    void prepare(const QByteArray& others)
    {
        report = std::make_unique<TfrxReport>();
        report->GetEngineOptions()->SetNewSilentMode(simSilent);
        loadBytes(*report, stretchTemplate(others));
        ASSERT_TRUE(report->PrepareReport()) << report->GetErrors().join(u'\n').toStdString();
        ASSERT_EQ(report->GetPreviewPages()->GetCount(), 1);
        prepared = report->GetPreviewPages()->GetPage(0);
        growth = prepared->FindObject(QStringLiteral("Grows"))->GetHeight() - kGrowingHeight;
        ASSERT_GT(growth, 2 * kGrowingHeight); // five lines need about four times the room of one
    }

    double preparedTop(const char* name) const
    {
        const TfrxComponent* object = prepared->FindObject(QLatin1String(name));
        return object ? object->GetTop() : -1;
    }

    std::unique_ptr<TfrxReport> report;
    TfrxReportPage* prepared = nullptr;
    double growth = 0;
};

} // namespace

TEST_F(StretchShiftTest, TheMemoBelowAGrowingMemoMovesDownByTheGrowth)
{
    prepare(memo("Below", 10, 40));
    EXPECT_DOUBLE_EQ(preparedTop("Grows"), kGrowingTop);
    EXPECT_DOUBLE_EQ(preparedTop("Below"), 40 + growth);
    // The run leaves the template as it was designed.
    EXPECT_DOUBLE_EQ(report->FindObject(QStringLiteral("Below"))->GetTop(), 40);
    EXPECT_DOUBLE_EQ(report->FindObject(QStringLiteral("Grows"))->GetHeight(), kGrowingHeight);
}

TEST_F(StretchShiftTest, ShiftModeAndPlaceDecideWhetherAndHowFarAnObjectFollows)
{
    enum Outcome { Stays, KeepsItsGap, JoinsTheGrownBottom };
    struct Case {
        const char* name;
        double left, top;
        const char* attributes;
        Outcome outcome;
    };
    const Case cases[] = {
        {"Straight", 10, 40, "", KeepsItsGap},
        {"PartlyUnder", 150, 40, "", KeepsItsGap},
        {"Touching", 10, 30, "", KeepsItsGap},
        {"Beside", 300, 40, "", Stays},
        {"EdgeToEdge", 210, 40, "", Stays},
        {"Above", 10, -30, "", Stays},
        {"AlongsideTheTop", 10, 20, "", Stays}, // begins beside the growing memo, not below it
        {"Pinned", 10, 40, "ShiftMode=\"smDontShift\"", Stays},
        {"Overlapped", 10, 40, "ShiftMode=\"smWhenOverlapped\"", JoinsTheGrownBottom},
        {"FarBelow", 10, 600, "ShiftMode=\"smWhenOverlapped\"", Stays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(memo(c.name, c.left, c.top, c.attributes));
        const double expected = c.outcome == Stays         ? c.top
                                : c.outcome == KeepsItsGap ? c.top + growth
                                                           : kGrowingTop + kGrowingHeight + growth;
        EXPECT_DOUBLE_EQ(preparedTop(c.name), expected);
    }
}

// An object follows one that was itself shifted, even where it lies beside the memo that grew and
// below another object that stays.
TEST_F(StretchShiftTest, ShiftsPassDownTheObjectsBelow)
{
    prepare(memo("Below", 150, 40) + memo("UnderBelow", 300, 70) + memo("Beside", 300, 10, "", 100) +
            memo("Last", 300, 130));
    EXPECT_DOUBLE_EQ(preparedTop("Below"), 40 + growth);
    EXPECT_DOUBLE_EQ(preparedTop("UnderBelow"), 70 + growth);
    EXPECT_DOUBLE_EQ(preparedTop("Beside"), 10);
    EXPECT_DOUBLE_EQ(preparedTop("Last"), 130 + growth);
}

TEST_F(StretchShiftTest, HiddenOrNonStretchingMemosMoveNothing)
{
    for (const char* change : {"Visible=\"False\" ", "StretchMode=\"smDontStretch\" "}) {
        SCOPED_TRACE(change);
        QByteArray bytes = stretchTemplate(memo("Below", 10, 40));
        bytes.replace("StretchMode=\"smActualHeight\" ", change);
        report = std::make_unique<TfrxReport>();
        report->GetEngineOptions()->SetNewSilentMode(simSilent);
        loadBytes(*report, bytes);
        ASSERT_TRUE(report->PrepareReport());
        const TfrxReportPage* page = report->GetPreviewPages()->GetPage(0);
        EXPECT_DOUBLE_EQ(page->FindObject(QStringLiteral("Below"))->GetTop(), 40);
    }
}
