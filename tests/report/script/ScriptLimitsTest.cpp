#include "ScriptTestSupport.h"

#include "report/script/ScriptLimits.h"
#include "report/script/TfrxExpressionCache.h"
#include "report/script/TfrxReportScript.h"

#include "common/Exception.h"

#include <pthread.h>

#include <functional>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CERTPRINT_HAS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CERTPRINT_HAS_ADDRESS_SANITIZER
#define CERTPRINT_HAS_ADDRESS_SANITIZER 0
#endif

// A template is untrusted: whatever its script or expressions do ends with an error, never a crash
// or a hang.

namespace {

QString cacheError(const QString& expression)
{
    TfsScript main;
    TfrxExpressionCache cache;
    QString error;
    try {
        cache.Calc(expression, &main, error);
    } catch (const ScriptLimitError& limit) {
        return QStringLiteral("limit: ") + limit.message();
    }
    return error;
}

QString runError(const QString& program)
{
    TfsScript script;
    script.SetLines({program});
    if (!script.Compile())
        return QStringLiteral("compile: ") + script.GetErrorMsg();
    try {
        script.Execute();
    } catch (const Exception& error) {
        return error.message();
    }
    return QString();
}

} // namespace

TEST(ScriptLimits, DeepNestingEndsInAnError)
{
    const QString parentheses = QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_TRUE(cacheError(parentheses)
                    .contains(QStringLiteral("Nesting of expressions, statements or calls is too deep")));
    const QString negations = QStringLiteral("not ").repeated(100000) + u'1';
    EXPECT_TRUE(cacheError(negations).contains(QStringLiteral("too deep")));
    const QString blocks = QStringLiteral("begin ").repeated(50000) + QStringLiteral("end ").repeated(50000);
    EXPECT_TRUE(runError(blocks + u'.').contains(QStringLiteral("too deep")));
    // A nesting well inside the limit is fine.
    EXPECT_EQ(cacheError(QString(100, u'(') + u'1' + QString(100, u')')), QString());
}

TEST(ScriptLimits, LongFlatExpressionsEvaluateWithoutNesting)
{
    TfsScript main;
    TfrxExpressionCache cache;
    QString error;
    const QString sum = QStringLiteral("1") + QStringLiteral(" + 1").repeated(200000);
    EXPECT_EQ(cache.Calc(sum, &main, error), TfsVariant(200001));
    EXPECT_EQ(error, QString());
}

TEST(ScriptLimits, HugeTextsAreRefused)
{
    const QString huge = QStringLiteral("1") + QStringLiteral("+1").repeated(kMaxSourceLength / 2);
    EXPECT_TRUE(
        cacheError(huge).endsWith(QStringLiteral("Program text is too long (more than 1000000 characters)")));
}

TEST(ScriptLimits, RunawayLoopsAndRecursionStop)
{
    EXPECT_EQ(runError(QStringLiteral("begin while True do ; end.")),
              QStringLiteral("The script ran too long (more than 1000000 steps)"));
    // An exception handler cannot keep a runaway loop alive.
    EXPECT_EQ(runError(QStringLiteral("begin while True do try while True do ; except end; end.")),
              QStringLiteral("The script ran too long (more than 1000000 steps)"));
    EXPECT_TRUE(runError(QStringLiteral("function F(n: Integer): Integer; begin Result := F(n + 1) end; "
                                        "begin F(0) end."))
                    .contains(QStringLiteral("too deep")));
}

namespace {

// Counts down N levels of recursion, each level a call inside an expression inside a statement.
QString recursion(int levels)
{
    return QStringLiteral("var r: Integer; "
                          "function Depth(n: Integer): Integer; "
                          "begin if n = 0 then Result := 0 else Result := Depth(n - 1) + 1 end; "
                          "begin r := Depth(%1); if r <> %1 then RaiseException('wrong depth') end.")
        .arg(levels);
}

// One level of that recursion takes about 0.75 KiB of the native stack in an optimised build and
// about three times as much under AddressSanitizer; the main thread has the usual 8 MiB.
#if defined(__SANITIZE_ADDRESS__) || CERTPRINT_HAS_ADDRESS_SANITIZER
constexpr int kLevelsOnTheMainThread = 2000;
#else
constexpr int kLevelsOnTheMainThread = 5000;
#endif

// Runs Work on a thread of its own whose stack has Size bytes, as the program's threads may have.
void onThreadWithStack(size_t size, const std::function<void()>& work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, size), 0);
    pthread_t thread;
    const auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

} // namespace

TEST(ScriptLimits, RecursiveRoutinesReachThousandsOfLevels)
{
    EXPECT_EQ(runError(recursion(kLevelsOnTheMainThread)), QString());
    // As a memo's expression calls it.
    TfsScript main;
    main.SetLines({QStringLiteral("function Depth(n: Integer): Integer; "
                                  "begin if n = 0 then Result := 0 else Result := Depth(n - 1) + 1 end; "
                                  "begin end.")});
    ASSERT_TRUE(main.Compile());
    TfrxExpressionCache cache;
    QString error;
    EXPECT_EQ(cache.Calc(QStringLiteral("Depth(%1)").arg(kLevelsOnTheMainThread), &main, error),
              TfsVariant(kLevelsOnTheMainThread));
    EXPECT_EQ(error, QString());
}

// The limit is measured on the stack of the thread that runs the script, whatever its size.
TEST(ScriptLimits, RecursionDepthFollowsTheThreadsStack)
{
    QString deep, runaway;
    onThreadWithStack(size_t{64} << 20, [&] { deep = runError(recursion(20000)); });
    EXPECT_EQ(deep, QString());
    onThreadWithStack(size_t{1} << 20, [&] { runaway = runError(recursion(20000)); });
    EXPECT_TRUE(runaway.startsWith(QStringLiteral("Nesting of expressions, statements or calls is too deep")))
        << runaway.toStdString();
}

// Each level of this runaway recursion calls from the bottom of the deepest nesting a text may
// have, so the stack grows by that much between two checks; it still ends in the error.
TEST(ScriptLimits, RunawayRecursionFromDeepWithinAnExpressionEndsInAnError)
{
    const QString program = QStringLiteral("function F(n: Integer): Integer; "
                                           "begin Result := %1F(n + 1) end; "
                                           "begin F(0) end.")
                                .arg(QStringLiteral("not ").repeated(kMaxNestingDepth - 20));
    QString onSmallStack;
    onThreadWithStack(size_t{1} << 20, [&] { onSmallStack = runError(program); });
    EXPECT_TRUE(onSmallStack.contains(QStringLiteral("too deep"))) << onSmallStack.toStdString();
    EXPECT_TRUE(runError(program).contains(QStringLiteral("too deep")));
}

TEST(ScriptLimits, AStepLimitScopeLowersTheBudgetForItsLifetimeOnly)
{
    const QString loop = QStringLiteral("var i: Integer; begin for i := 1 to 5000 do ; end.");
    {
        const StepLimitScope lowered(1000);
        EXPECT_EQ(runError(loop), QStringLiteral("The script ran too long (more than 1000 steps)"));
        // A scope inside it cannot raise the budget again.
        const StepLimitScope raised(kMaxSteps);
        EXPECT_EQ(runError(loop), QStringLiteral("The script ran too long (more than 1000 steps)"));
    }
    EXPECT_EQ(runError(loop), QString());
}

TEST(ScriptLimits, GrowingValuesStop)
{
    EXPECT_TRUE(runError(QStringLiteral("var s: String; begin s := 'x'; while True do s := s + s end."))
                    .startsWith(QStringLiteral("String is too long")));
    EXPECT_TRUE(runError(QStringLiteral("var s: String; begin while True do s := s + 'x' end."))
                    .startsWith(QStringLiteral("The script ran too long")));
    EXPECT_TRUE(runError(QStringLiteral("var s: String; begin SetLength(s, 2000000000) end."))
                    .startsWith(QStringLiteral("String is too long")));
    EXPECT_TRUE(
        runError(QStringLiteral("var a: Variant; begin a := VarArrayCreate([0, 100000000], varVariant) end."))
            .startsWith(QStringLiteral("Variant array is too large")));
    EXPECT_TRUE(
        runError(QStringLiteral("var a: Variant; begin a := VarArrayCreate([0, 9223372036854775807, 0, 1], "
                                "varVariant) end."))
            .startsWith(QStringLiteral("Variant array is too large")));
    EXPECT_TRUE(runError(QStringLiteral("begin Format('%999999999d', [1]) end."))
                    .startsWith(QStringLiteral("String is too long")));
}

TEST(ScriptLimits, EveryEvaluationHasItsOwnBudget)
{
    TfsScript main;
    main.SetLines({QStringLiteral("function Spin(n: Integer): Integer; var i: Integer; "
                                  "begin for i := 1 to n do Result := i end; begin end.")});
    ASSERT_TRUE(main.Compile());
    TfrxExpressionCache cache;
    QString error;
    for (int i = 0; i < 2; ++i) // each below the budget, together above it
        EXPECT_EQ(cache.Calc(QStringLiteral("Spin(600000)"), &main, error), TfsVariant(600000));
    EXPECT_EQ(error, QString());
}

TEST(ScriptLimits, AnExceededLimitInNestedCalcsIsRecordedOnce)
{
    FakeHost host;
    host.variables = {{QStringLiteral("Loop"), QStringLiteral("<Loop> + 1")}};
    TfrxReportScript script(host);
    ASSERT_TRUE(script.PrepareScript({}, {QStringLiteral("begin end.")}, QStringLiteral("PascalScript")));
    EXPECT_THROW(script.Calc(QStringLiteral("Loop")), Exception);
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(host.errors[0].startsWith(QStringLiteral("Memo1: Nesting of expressions")));
}
