/*
 * Exercises TfrxReportScript against a FakeHost and two FakeObjects, starting each test from a
 * prepared program with an empty body that has Memo1 and Report as the report's items. Calc and
 * CalcInDesigner evaluate expression texts through the script's expression cache. The host records
 * errors, system-variable queries, aggregate calls and Set assignments, and the tests compare
 * these afterwards. CalcText turns a raised Exception into text, so a failure can be checked like
 * a value. Preparing again empties the cache and replaces the program.
 */
#include "ScriptTestSupport.h"

#include "report/script/TfrxReportScript.h"

#include "common/Exception.h"

namespace {

// A begin line, an empty line and end. compile to zero statements while the report's items and
// host functions are still declared.
const QStringList kCertificateScript{QStringLiteral("begin"), QString(), QStringLiteral("end.")};

// Members are initialised in declaration order, so host and both objects exist before script takes
// host by reference.
class ReportScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With Page# at 3, later tests expect <Page#> + 1 to give 4 and Get('Page#') * 2 to give
        // 6.
        host.systemVariables[QStringLiteral("Page#")] = 3;
        // Stored under the lower-case key text, yet the tests read it as Memo1.Text and Self.Text,
        // and the event-handler test checks this key after writing.
        memo.properties[QStringLiteral("text")] = QStringLiteral("ИВАНОВ ИВАН ИВАНОВИЧ");
        // A fatal failure in SetUp keeps the test body from running when the program does not
        // compile.
        ASSERT_TRUE(Prepare(kCertificateScript));
    }

    // Returns false on a compile error, which the host records with its line and column.
    bool Prepare(const QStringList& scriptText)
    {
        return script.PrepareScript({{QStringLiteral("Memo1"), &memo}, {QStringLiteral("Report"), &report}},
                                    scriptText, QStringLiteral("PascalScript"));
    }

    // The value, or the text of the raised error.
    QString CalcText(const QString& expression)
    {
        try {
            // VarToStr turns the result into text, so a value of 4 compares as "4".
            return VarToStr(script.Calc(expression));
        } catch (const Exception& error) {
            return QStringLiteral("raised: ") + error.message();
        }
    }

    FakeHost host;
    FakeObject memo{QStringLiteral("TfrxMemoView")};
    FakeObject report{QStringLiteral("TfrxReport")};
    TfrxReportScript script{host};
};

} // namespace

// Even with no statements, both items, Value, Self, Get, Set, IIF and the five aggregates are
// found as locals of the script.
TEST_F(ReportScriptTest, TheCertificateScriptPreparesWithNothingToRun)
{
    EXPECT_EQ(script.GetScript().GetStatementCount(), 0);
    EXPECT_EQ(host.errors, QStringList());
    for (const char* name :
         {"Memo1", "Report", "Value", "Self", "Get", "Set", "IIF", "SUM", "AVG", "MIN", "MAX", "COUNT"})
        EXPECT_NE(script.GetScript().FindLocal(QString::fromLatin1(name)), nullptr) << name;
}

// Two prepares in a row leave one statement and no error, so the second program does not add to
// the first.
TEST_F(ReportScriptTest, PreparingAgainReplacesTheReportsItems)
{
    ASSERT_TRUE(Prepare({QStringLiteral("var Counter: Integer; begin Counter := 1 end.")}));
    ASSERT_TRUE(Prepare({QStringLiteral("var Counter: Integer; begin Counter := 2 end.")}));
    EXPECT_EQ(script.GetScript().GetStatementCount(), 1);
    EXPECT_EQ(host.errors, QStringList());
}

// Objects are named by the user: one named like a type must not change the host functions' headings.
TEST_F(ReportScriptTest, ObjectsNamedLikeTypesLeaveTheHostFunctionsAsTheyAre)
{
    FakeObject boolean{QStringLiteral("TfrxMemoView")};
    FakeObject string{QStringLiteral("TfrxMemoView")};
    // This prepare gives the script these two items in place of Memo1 and Report, and both host
    // calls still answer 4 and 'да'.
    ASSERT_TRUE(
        script.PrepareScript({{QStringLiteral("Boolean"), &boolean}, {QStringLiteral("String"), &string}},
                             kCertificateScript, QStringLiteral("PascalScript")));
    EXPECT_EQ(CalcText(QStringLiteral("Get('Page#') + 1")), QStringLiteral("4"));
    EXPECT_EQ(CalcText(QStringLiteral("IIF(1 < 2, 'да', 'нет')")), QStringLiteral("да"));
    EXPECT_EQ(host.errors, QStringList());
}

TEST_F(ReportScriptTest, AScriptCompileErrorIsRecordedWithItsPosition)
{
    EXPECT_FALSE(Prepare({QStringLiteral("begin"), QStringLiteral("  Memo1.Text := 'x'"),
                          QStringLiteral("  y"), QStringLiteral("end.")}));
    EXPECT_EQ(host.errors, QStringList{QStringLiteral("Script error at 3:3: ';' expected")});
}

TEST_F(ReportScriptTest, PageNumberIsAnsweredWithoutCompiling)
{
    // Page# alone, in either letter case, is read from the host without compiling, so the cache
    // stays empty and the host sees two queries spelled Page#.
    EXPECT_EQ(script.Calc(QStringLiteral("Page#")), TfsVariant(3));
    EXPECT_EQ(script.Calc(QStringLiteral("page#")), TfsVariant(3));
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 0);
    EXPECT_EQ(host.systemVariableQueries, QStringList({"Page#", "Page#"}));

    // Inside a longer text, Page# is not taken whole and compiles as the undeclared name Page.
    // Angle brackets or Get reach it instead.
    EXPECT_EQ(
        CalcText(QStringLiteral("Page# + 1")),
        QStringLiteral("raised: Memo1: Error in expression 'Page# + 1': Undeclared identifier: 'Page'"));
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 0); // compiled, failed, not kept
    EXPECT_EQ(script.Calc(QStringLiteral("<Page#> + 1")), TfsVariant(4));
    EXPECT_EQ(script.Calc(QStringLiteral("Get('Page#') * 2")), TfsVariant(6));
    // Only the two expressions that compiled stay in the cache.
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 2);
}

TEST_F(ReportScriptTest, TheEmptyExpressionFailsAsTheFirstFunction)
{
    // The failed empty text does not block later ones. Afterwards, 1 + 1 still gives 2 and the
    // cache's own script holds a local named fr3f0.
    EXPECT_EQ(CalcText(QString()),
              QStringLiteral("raised: Memo1: Error in expression '': Expression expected"));
    EXPECT_EQ(host.errors, QStringList{QStringLiteral("Memo1: Error in expression '': Expression expected")});
    EXPECT_EQ(script.Calc(QStringLiteral("1 + 1")), TfsVariant(2));
    EXPECT_NE(script.GetExpressionCache().GetScript().FindLocal(QStringLiteral("fr3f0")), nullptr);
}

TEST_F(ReportScriptTest, AnUndeclaredNameIsAnExpressionErrorNamingTheObject)
{
    EXPECT_EQ(CalcText(QStringLiteral("x")),
              QStringLiteral("raised: Memo1: Error in expression 'x': Undeclared identifier: 'x'"));
    // With no current object, the message loses its "Memo1: " prefix, and both failures are still
    // recorded.
    host.currentObject.clear();
    EXPECT_EQ(CalcText(QStringLiteral("x")),
              QStringLiteral("raised: Error in expression 'x': Undeclared identifier: 'x'"));
    EXPECT_EQ(host.errors.size(), 2);
}

TEST_F(ReportScriptTest, EqualTextsShareOneCompiledFunction)
{
    // Texts differing only in letter case share one entry, while a text with any other difference,
    // even an added blank, compiles anew.
    script.Calc(QStringLiteral("IntToStr(5)"));
    script.Calc(QStringLiteral("IntToStr(5)"));
    script.Calc(QStringLiteral("INTTOSTR(5)"));
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 1);
    script.Calc(QStringLiteral("IntToStr( 5 )")); // the text is the key, blanks included
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 2);
    // Letter case inside string literals is part of the value, never shared away.
    EXPECT_EQ(script.Calc(QStringLiteral("'Да'")), TfsVariant(QStringLiteral("Да")));
    EXPECT_EQ(script.Calc(QStringLiteral("'ДА'")), TfsVariant(QStringLiteral("ДА")));
    // Four entries: the two spacings of IntToStr plus one for each literal.
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 4);
}

TEST_F(ReportScriptTest, CaseSensitiveExpressionsCompileEachSpelling)
{
    // Set before preparing again. Each spelling then gets its own entry: two here.
    host.caseSensitive = true;
    ASSERT_TRUE(Prepare(kCertificateScript));
    script.Calc(QStringLiteral("IntToStr(5)"));
    script.Calc(QStringLiteral("INTTOSTR(5)"));
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 2);
}

TEST_F(ReportScriptTest, PreparingEmptiesTheCache)
{
    script.Calc(QStringLiteral("1 + 2"));
    ASSERT_TRUE(Prepare(kCertificateScript));
    EXPECT_EQ(script.GetExpressionCache().GetCount(), 0);
    EXPECT_EQ(script.Calc(QStringLiteral("1 + 2")), TfsVariant(3));
}

TEST_F(ReportScriptTest, DivisionByZeroIsIgnoredOnlyWhenAsked)
{
    // Real division by zero raises unless the host ignores it, and then gives an empty value.
    // Integer div by zero raises either way.
    EXPECT_EQ(CalcText(QStringLiteral("1 / 0")),
              QStringLiteral("raised: Memo1: Floating point division by zero"));
    host.ignoreDevByZero = true;
    EXPECT_TRUE(script.Calc(QStringLiteral("1 / 0")).IsEmpty());
    EXPECT_EQ(CalcText(QStringLiteral("1 div 0")), QStringLiteral("raised: Memo1: Division by zero"));
    EXPECT_EQ(host.errors,
              QStringList({"Memo1: Division by zero", "Memo1: Floating point division by zero"}));
}

TEST_F(ReportScriptTest, TheDesignerGetsItsOwnPrefixAndNoRecordedError)
{
    try {
        // Raises with its own prefix in place of the object's name and adds nothing to
        // host.errors.
        script.CalcInDesigner(QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(
            error.message(),
            QStringLiteral("Error in Calc expression: Error in expression 'x': Undeclared identifier: 'x'"));
    }
    EXPECT_EQ(host.errors, QStringList());
}

TEST_F(ReportScriptTest, NamesInAngleBracketsAreLookedUpInOrder)
{
    host.dataFields[QStringLiteral("Students.Name")] = QStringLiteral("Петров");
    // Note, holding two lines, and Blank come back as stored. The key " Category" keeps its
    // leading blank and is matched by "< Category>".
    host.variables = {{QStringLiteral("Total"), QStringLiteral("2 * 3")},
                      {QStringLiteral("Note"), QStringLiteral("line 1\nline 2")},
                      {QStringLiteral("Blank"), QString()},
                      {QStringLiteral(" Category"), 7}};
    // Total is both a variable and a global. The variable wins, so <total> + 1 gives 2 * 3 + 1 =
    // 7, not 100.
    host.globals = {{QStringLiteral("Total"), 99},
                    {QStringLiteral("Company"), QStringLiteral("Школа")},
                    {QStringLiteral("CopyName0"), QStringLiteral("Копия")}};
    EXPECT_EQ(script.Calc(QStringLiteral("<Students.Name>")), TfsVariant(QStringLiteral("Петров")));
    EXPECT_EQ(script.Calc(QStringLiteral("<total> + 1")), TfsVariant(7)); // the report variable, evaluated
    EXPECT_EQ(script.Calc(QStringLiteral("Note")), TfsVariant(QStringLiteral("line 1\nline 2")));
    EXPECT_EQ(script.Calc(QStringLiteral("Blank")), TfsVariant(QString()));
    EXPECT_EQ(script.Calc(QStringLiteral("< Category>")), TfsVariant(7));
    EXPECT_EQ(script.Calc(QStringLiteral("Company")), TfsVariant(QStringLiteral("Школа")));
    // CopyName# reads the global stored as CopyName0.
    EXPECT_EQ(script.Calc(QStringLiteral("CopyName#")), TfsVariant(QStringLiteral("Копия")));
    EXPECT_EQ(script.Calc(QStringLiteral("Memo1.Text")), TfsVariant(QStringLiteral("ИВАНОВ ИВАН ИВАНОВИЧ")));
    EXPECT_EQ(host.errors, QStringList());
}

TEST_F(ReportScriptTest, GetOfAnUnknownNameRecordsAnErrorAndGivesNull)
{
    // An unknown name in angle brackets gives Null and a recorded error instead of raising.
    EXPECT_TRUE(script.Calc(QStringLiteral("<Nothing>")).IsNull());
    EXPECT_EQ(host.errors, QStringList{QStringLiteral("Unknown variable or datafield: Nothing")});
}

TEST_F(ReportScriptTest, SetAndValueAndSelfReachTheReport)
{
    // Set with a new name adds one report variable holding 5.
    script.Calc(QStringLiteral("Set('Counter', 5)"));
    ASSERT_EQ(host.variables.size(), 1);
    EXPECT_EQ(host.variables[0].second, TfsVariant(5));
    // SetValue and SetSelf give Value and Self their meaning in later expressions, so Value + 1
    // with 41 gives 42.
    script.SetValue(41);
    EXPECT_EQ(script.Calc(QStringLiteral("Value")), TfsVariant(41));
    EXPECT_EQ(script.Calc(QStringLiteral("Value + 1")), TfsVariant(42));
    script.SetSelf(&memo);
    EXPECT_EQ(script.Calc(QStringLiteral("Self.Text")), TfsVariant(QStringLiteral("ИВАНОВ ИВАН ИВАНОВИЧ")));
}

TEST_F(ReportScriptTest, IifEvaluatesOnlyTheChosenText)
{
    // Only the branch the condition picks is evaluated. On page 3, 'third' is chosen and 1 div 0
    // never runs. On page 1, the undeclared branch fails, is recorded and gives Null without
    // raising.
    EXPECT_EQ(script.Calc(QStringLiteral("IIF(<Page#> = 3, 'third', 1 div 0)")),
              TfsVariant(QStringLiteral("third")));
    EXPECT_EQ(script.Calc(QStringLiteral("IIF(<Page#> = 1, 'first', Undeclared + 1)")), TfsVariant::Null());
    EXPECT_EQ(host.errors,
              QStringList{QStringLiteral(
                  "Memo1: Error in expression 'Undeclared + 1': Undeclared identifier: 'Undeclared'")});
}

TEST_F(ReportScriptTest, AggregatesAreHandedToTheReport)
{
    EXPECT_EQ(script.Calc(QStringLiteral("SUM(<Students.Hours>, MasterData1, 1 + 2)")), TfsVariant(42));
    EXPECT_EQ(script.Calc(QStringLiteral("COUNT()")), TfsVariant(42));
    EXPECT_EQ(script.Calc(QStringLiteral("<SUM(<Students.Hours>)>")), TfsVariant(42)); // through Get
    // Each call reaches the host as name|first|second|third, with the third argument evaluated (1
    // + 2 gives 3) and 0 when absent. The fake host answers 42 to every call.
    EXPECT_EQ(host.aggregateCalls,
              QStringList({"SUM|<Students.Hours>|MasterData1|3", "COUNT|||0", "SUM|<Students.Hours>||0"}));
}

TEST_F(ReportScriptTest, EventHandlersOfTheScriptRunThroughCallFunction)
{
    // Added before preparing, so the handler's Sender parameter has a declared type.
    script.GetScript().AddClass(QStringLiteral("TfrxComponent"));
    ASSERT_TRUE(
        Prepare({QStringLiteral("procedure Memo1OnBeforePrint(Sender: TfrxComponent);"),
                 QStringLiteral(
                     "begin Memo1.Text := UpperCase(Copy(Memo1.Text, 1, 6)) + ' ' + IntToStr(<Page#>) end;"),
                 QStringLiteral("begin end.")}));
    QList<TfsVariant> params{TfsVariant::FromObject(&memo)};
    script.GetScript().CallFunction(QStringLiteral("Memo1OnBeforePrint"), params);
    // Copy takes the first six letters, ИВАНОВ, and <Page#> appends 3, giving 'ИВАНОВ 3'.
    EXPECT_EQ(memo.properties[QStringLiteral("text")], TfsVariant(QStringLiteral("ИВАНОВ 3")));
}
