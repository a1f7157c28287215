/*
 * Binds a report's script engine to its host. PrepareScript removes what this object added before,
 * then registers the report objects, the Value and Self variables and the host functions (Get,
 * Set, IIF and the aggregates), and compiles the script text. Calc and CalcInDesigner evaluate an
 * expression by trying FastLookup first, then the expression cache. FastLookup tries data fields,
 * system variables, host values, report variables, global variables and the script's own
 * variables, in that order. Every evaluation error goes through ReportError, which throws in the
 * designer and, in a report, records the message on the host before throwing. A depth counter
 * makes nested evaluations pass script-limit errors up so that only the outermost call reports
 * them.
 */
#include "report/script/TfrxReportScript.h"

#include "report/script/PascalCompiler.h"
#include "report/script/ScriptLimits.h"
#include "report/script/TfsObject.h"
#include "report/script/VariantOperators.h"

#include "report/model/resources/TfrxResources.h"

#include "common/Exception.h"

#include <QHash>
#include <mutex>

namespace {

// Matched case-insensitively by FastLookup and fetched from the host by this canonical spelling,
// except CopyName#, which reads the global variable CopyName0.
const char* const kSystemVariables[] = {"Date",        "Time", "Page",  "Page#",    "TotalPages",
                                        "TotalPages#", "Line", "Line#", "CopyName#"};

// ReportError compares the error text with this exact message; when the host ignores division by
// zero, such an error yields an empty variant instead of being reported.
const char kDivisionByZero[] = "Floating point division by zero";

QString aggregateName(const QString& text)
{
    // Everything before the first '(' (the whole text when there is none, since left(-1) returns
    // all of it), trimmed and upper-cased: " Sum(x)" gives "SUM", "count" gives "COUNT".
    return text.left(text.indexOf(u'(')).trimmed().toUpper();
}

bool isAggregate(const QString& name)
{
    // The same names that AddHostFunctions registers as aggregate macrofunctions; Get uses this to
    // send such texts to Calc.
    for (const char* aggregate : {"SUM", "MIN", "MAX", "AVG", "COUNT"})
        if (name == QLatin1String(aggregate))
            return true;
    return false;
}

// The heading of a host function, compiled once for every script of the process: compiling the
// headings again took most of the time of preparing a short script.
TfsMethodDeclaration hostHeading(const QString& declaration)
{
    static std::mutex mutex;
    static QHash<QString, TfsMethodDeclaration> compiled;
    // The lock covers both the lookup and the insert, so concurrent preparations compile a heading
    // once; the caller receives its own copy of the stored heading.
    const std::lock_guard lock(mutex);
    auto found = compiled.find(declaration);
    if (found == compiled.end())
        found = compiled.insert(declaration, TfsScript::CompileHeading(declaration));
    return found.value();
}

// Keeps count of nested Calc calls, so that an exceeded limit is reported once, by the outermost.
struct CalcDepth {
    // The count drops again in the destructor, so it stays right even when Evaluate leaves by an
    // exception; the referenced counter must outlive this object.
    explicit CalcDepth(int& depth) : FDepth(++depth) {}
    ~CalcDepth() { --FDepth; }
    int& FDepth;
};

} // namespace

TfrxReportScript::TfrxReportScript(TfrxScriptHost& host) : FHost(host)
{
    // Lets identifiers in the report's script contain characters above 127.
    FScript.SetExtendedCharset(true);
}

bool TfrxReportScript::PrepareScript(const QList<TfrxScriptObject>& objects, const QStringList& scriptText,
                                     const QString& scriptLanguage)
{
    // Cleared before ClearItems below, since code compiled by the cache may refer to the items
    // about to be removed.
    FExpressionCache.Clear();
    FExpressionCache.SetScriptLanguage(scriptLanguage);
    FExpressionCache.SetCaseSensitive(FHost.GetCaseSensitiveExpressions());
    // Removes only the items this object added in an earlier preparation; library items and those
    // of other owners stay.
    FScript.ClearItems(this);
    // Every item added from here until the reset below, including those declared by Compile, is
    // tagged with this object, so the next PrepareScript removes them all.
    FScript.SetAddedBy(this);
    for (const TfrxScriptObject& object : objects)
        FScript.AddObject(object.name, object.object);
    // FValue and FSelf point into the script's items and stay valid only until the next ClearItems
    // for this owner.
    FValue = FScript.AddVariable(QStringLiteral("Value"), QStringLiteral("Variant"), TfsVariant::Null());
    FSelf = FScript.AddVariable(QStringLiteral("Self"), QStringLiteral("TfrxView"), TfsVariant::Null());
    AddHostFunctions();
    FScript.SetLines(scriptText);
    FScript.SetSyntaxType(scriptLanguage);
    const bool compiled = FScript.Compile();
    if (!compiled)
        FHost.AddError(
            formatMessage(formatMessage(frxGet(QStringLiteral("clScrError")), FScript.GetErrorPos()),
                          FScript.GetErrorMsg()));
    // Reset so items that others add later are not tagged as this object's.
    FScript.SetAddedBy(nullptr);
    return compiled;
}

void TfrxReportScript::AddHostFunctions()
{
    using Args = QList<TfsVariant>;
    FScript.AddMethod(hostHeading(QStringLiteral("function Get(Name: String): Variant")),
                      [this](Args& a) { return Get(a[0].ToString()); });
    FScript.AddMethod(hostHeading(QStringLiteral("procedure Set(Name: String; Value: Variant)")),
                      [this](Args& a) {
                          FHost.SetReportVariable(a[0].ToString(), a[1]);
                          return TfsVariant();
                      });
    FScript.AddMethod(hostHeading(QStringLiteral(
                          "macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant")),
                      [this](Args& a) {
                          try {
                              // As a macrofunction IIF receives texts: the condition is evaluated
                              // first, then only the chosen branch, so the other branch never
                              // runs.
                              const bool condition = variantEquals(Calc(a[0].ToString()), TfsVariant(true));
                              return Calc(a[condition ? 1 : 2].ToString());
                          } catch (const ScriptLimitError&) {
                              // Rethrown so that the outermost Calc reports the exceeded limit
                              // once.
                              throw;
                          } catch (const Exception&) {
                              return TfsVariant::Null(); // Calc has recorded the error
                          }
                      });
    // These four take an expression before the band and flags; COUNT, registered below, takes only
    // band and flags.
    for (const char* name : {"SUM", "AVG", "MIN", "MAX"}) {
        const QString function = QString::fromLatin1(name);
        FScript.AddMethod(
            hostHeading(QStringLiteral(
                            "macrofunction %1(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant")
                            .arg(function)),
            [this, function](Args& a) { return Aggregate(function, a, true); });
    }
    FScript.AddMethod(
        hostHeading(QStringLiteral("macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant")),
        [this](Args& a) { return Aggregate(QStringLiteral("COUNT"), a, false); });
}

TfsVariant TfrxReportScript::Aggregate(const QString& function, const QList<TfsVariant>& args,
                                       bool hasExpression)
{
    // Arguments left out arrive as their default values rather than as texts.
    const qsizetype first = hasExpression ? 1 : 0;
    const QString expression = hasExpression ? args[0].ToString() : QString();
    // A band given as text is passed on by name; the default value gives an empty name. For
    // COUNT(MasterData1), first is 0 and the band is "MasterData1".
    const QString band = args[first].IsString() ? args[first].ToString() : QString();
    // Flags given as text are evaluated, so an expression is allowed there; when left out, the
    // default 0 is used as it is.
    const TfsVariant flags = args[first + 1].IsString() ? Calc(args[first + 1].ToString()) : args[first + 1];
    return FHost.GetAggregateValue(function, expression, band, static_cast<int>(flags.ToInt64()));
}

void TfrxReportScript::SetSelf(TfsObject* view)
{
    // Null before the first PrepareScript, when no Self variable exists yet.
    if (FSelf)
        FSelf->SetValue(TfsVariant::FromObject(view));
}

void TfrxReportScript::SetValue(const TfsVariant& value)
{
    if (FValue)
        FValue->SetValue(value);
}

TfsVariant TfrxReportScript::Calc(const QString& expression)
{
    return Evaluate(expression, cmReport);
}

TfsVariant TfrxReportScript::CalcInDesigner(const QString& expression)
{
    return Evaluate(expression, cmDesigner);
}

TfsVariant TfrxReportScript::Evaluate(const QString& expression, TfrxCalcMode mode)
{
    const CalcDepth depth(FCalcDepth);
    try {
        const StackScope stack;
        // Plain names resolve here without compiling anything through the cache.
        if (const auto value = FastLookup(expression))
            return *value;
        QString error;
        const TfsVariant value = FExpressionCache.Calc(expression, &FScript, error);
        // ReportError throws, except for an ignored division by zero, which returns an empty
        // variant.
        return error.isEmpty() ? value : ReportError(error, mode);
    } catch (const ScriptLimitError& error) {
        // A nested evaluation (inside IIF, a report variable or an aggregate's flags) passes the
        // limit error on to the outermost one.
        if (FCalcDepth > 1)
            throw;
        return ReportError(error.message(), mode);
    }
}

TfsVariant TfrxReportScript::ReportError(const QString& text, TfrxCalcMode mode)
{
    // The designer gets the error as an exception prefixed with clErrorInExp, without recording it
    // on the host.
    if (mode == cmDesigner)
        throw Exception(frxGet(QStringLiteral("clErrorInExp")) + u' ' + text);
    if (text == QLatin1String(kDivisionByZero) && FHost.GetIgnoreDevByZero())
        return TfsVariant();
    const QString object = FHost.GetCurrentObjectName();
    // Prefixed with the current object's name when there is one, e.g. "Memo1: " followed by the
    // error.
    const QString message = object.isEmpty() ? text : object + QStringLiteral(": ") + text;
    FHost.AddError(message);
    throw Exception(message);
}

std::optional<TfsVariant> TfrxReportScript::FastLookup(const QString& name)
{
    // The order of lookups decides which of two equal names wins: a data field hides a system
    // variable, host value or report variable of the same name.
    if (auto value = FHost.GetDataFieldValue(name))
        return value;
    for (const char* systemVariable : kSystemVariables) {
        const QString canonical = QString::fromLatin1(systemVariable);
        if (name.compare(canonical, Qt::CaseInsensitive) != 0)
            continue;
        if (canonical == QLatin1String("CopyName#"))
            return FHost.GetGlobalVariable(QStringLiteral("CopyName0")).value_or(TfsVariant::Null());
        return FHost.GetSystemVariable(canonical);
    }
    if (auto value = FHost.GetHostValue(name))
        return value;
    if (auto value = FHost.GetReportVariable(name)) {
        // A variable holds an expression unless its text has several lines. An empty text is
        // taken as it is: evaluating it could only fail.
        if (value->IsString()) {
            const QString text = value->ToString();
            if (!text.isEmpty() && !text.contains(u'\n') && !text.contains(u'\r'))
                return Calc(text);
        }
        return value;
    }
    if (auto value = FHost.GetGlobalVariable(name))
        return value;
    // Only a variable of this script itself: methods and types fail the cast, and parents and the
    // library are not searched.
    if (auto* variable = dynamic_cast<TfsVariable*>(FScript.FindLocal(name)))
        return variable->GetValue();
    return std::nullopt;
}

TfsVariant TfrxReportScript::Get(const QString& name)
{
    if (const auto value = FastLookup(name))
        return *value;
    // A text such as "SUM(<Value>)" is no name but is still accepted, by evaluating it.
    if (isAggregate(aggregateName(name)))
        return Calc(name);
    // An unknown name is recorded as an error but does not throw; Get then yields Null.
    FHost.AddError(frxGet(QStringLiteral("clUnknownVar")) + u' ' + name);
    return TfsVariant::Null();
}
