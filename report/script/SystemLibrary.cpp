/*
 * Builds the library that scripts share. fsGlobalUnit creates one static TfsScript on first use,
 * marks it as a library owned by LibraryOwner, and fills it once through registerLibrary, which
 * adds type names, constants and host functions in groups. Each host function is registered as a
 * Pascal heading plus a lambda that receives its arguments as a list of variants; a var parameter
 * gets its result by assignment to its list element. The only shared state is two function-local
 * statics: the ShowMessage handler and one random generator. Numeric helpers turn NaN, infinity
 * and out-of-range values into script Exceptions.
 */
#include "report/script/SystemLibrary.h"

#include "report/script/FormatRoutines.h"
#include "report/script/ScriptLimits.h"
#include "report/script/ScriptMessages.h"
#include "report/script/TfsScript.h"
#include "report/script/VariantOperators.h"

#include "common/Exception.h"
#include "common/NumberText.h"

#include <QDateTime>
#include <cmath>
#include <random>

namespace {

// A function-local static, so the handler exists whenever it is first used. It stays empty until
// setShowMessageHandler installs one, and until then ShowMessage does nothing.
std::function<void(const QString&)>& showMessageHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

// One generator serves every script. It is default-constructed, so Random yields the same sequence
// in each process until Randomize seeds it.
std::mt19937_64& randomGenerator()
{
    static std::mt19937_64 generator;
    return generator;
}

[[noreturn]] void invalidOperation()
{
    throw Exception(QStringLiteral("Invalid floating point operation"));
}

// Passes a result through only when it is finite. NaN becomes "Invalid floating point operation"
// and plus or minus infinity becomes "Floating point overflow". For example, Sqrt(-1) gives NaN
// and so the first error, and Exp(1000) gives infinity and so the second.
double finite(double value)
{
    if (std::isnan(value))
        invalidOperation();
    if (std::isinf(value))
        throw Exception(QStringLiteral("Floating point overflow"));
    return value;
}

// Truncates towards zero into int64_t and rejects NaN, infinity and anything outside [-2^63,
// 2^63), where static_cast would be undefined. The upper bound is exclusive because 2^63 itself
// does not fit. For example, 3.9 gives 3 and -3.9 gives -3.
int64_t truncated(double value)
{
    const double whole = std::trunc(value);
    if (!std::isfinite(whole) || whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18)
        invalidOperation();
    return static_cast<int64_t>(whole);
}

QString notValid(const QString& text, const char* what)
{
    return QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what));
}

// Unwraps the result of a try-parse helper or throws "'text' is not a valid what", so every StrTo*
// conversion reports failure in the same wording.
template <typename T> T parsed(std::optional<T> value, const QString& text, const char* what)
{
    if (!value)
        throw Exception(notValid(text, what));
    return *value;
}

// Trimming as the platform does it: every character up to the blank counts as space.
QString trimmed(const QString& text)
{
    // Both loops skip UTF-16 units up to U+0020. Control characters are therefore trimmed, while
    // wider spaces such as U+00A0 are kept.
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].unicode() <= u' ')
        ++start;
    while (end > start && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(start, end - start);
}

QString nameCase(const QString& text)
{
    // Lowercases everything, then uppercases the first letter of each word. A word starts after
    // any character that is neither a letter, a digit nor an apostrophe. Traced: "o'NEIL-smith"
    // becomes "o'neil-smith", then 'o' is raised, the apostrophe does not start a word, and '-'
    // does, so the result is "O'neil-Smith".
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = !c.isLetterOrNumber() && c != u'\'';
    }
    return out;
}

// The single source of the clock for Date, Time and Now, in local time.
QDateTime now()
{
    return QDateTime::currentDateTime();
}

// The explicit range test keeps an Int64 too large for int from being cast into some other date
// that happens to be valid. QDate::isValid then rejects days the month lacks, such as 2023-02-30.
TfsVariant encodeDate(int64_t year, int64_t month, int64_t day)
{
    const bool inRange = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!inRange || !date.isValid())
        throw Exception(QStringLiteral("Invalid argument to date encode"));
    return TfsVariant::FromDate(dateToValue(date));
}

// The result is a fraction of a day. For 12:00:00.000 it is (12*60*60)/86400 = 0.5, and
// 00:00:01.500 gives 1.5/86400. A second of 60 is refused.
TfsVariant encodeTime(int64_t hour, int64_t minute, int64_t second, int64_t ms)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 || ms > 999)
        throw Exception(QStringLiteral("Invalid argument to time encode"));
    return TfsVariant::FromDate(((hour * 60 + minute) * 60 + second + ms / 1000.0) / 86400.0);
}

// The bounds list is flat, a low and a high per dimension: [0, 9] is one dimension and [1, 3, 1,
// 4] is two. An empty or odd-length list is refused. The element type comes from the var-type code
// through baseTypeOfVarType.
TfsVariant varArrayCreate(const TfsVariant& boundsList, int64_t varType)
{
    const QList<TfsVariant> bounds = variantToList(boundsList);
    if (bounds.isEmpty() || bounds.size() % 2 != 0)
        throw Exception(QStringLiteral("Variant array bounds must be pairs of low and high"));
    std::vector<TfsVariantArray::Bounds> dimensions;
    for (qsizetype i = 0; i < bounds.size(); i += 2)
        dimensions.push_back({bounds[i].ToInt64(), bounds[i + 1].ToInt64()});
    return createVariantArray(dimensions, baseTypeOfVarType(static_cast<int>(varType)));
}

// Every integer name shares btInteger, so Byte, Word or Cardinal are registered with no range of
// their own. Char is a string type, and Array and Pointer are plain variants.
void registerTypes(TfsScript& s)
{
    for (const char* name : {"Byte", "Word", "Integer", "Int64", "Longint", "Cardinal", "TColor"})
        s.AddType(QString::fromLatin1(name), btInteger);
    s.AddType(QStringLiteral("Boolean"), btBoolean);
    for (const char* name : {"Real", "Single", "Double", "Extended", "Currency"})
        s.AddType(QString::fromLatin1(name), btFloat);
    for (const char* name : {"TDate", "TTime", "TDateTime"})
        s.AddType(QString::fromLatin1(name), btDate);
    s.AddType(QStringLiteral("Char"), btString);
    s.AddType(QStringLiteral("String"), btString);
    for (const char* name : {"Variant", "Pointer", "Array"})
        s.AddType(QString::fromLatin1(name), btVariant);
}

// nil and Null are both the null variant. The var-type codes are given to scripts under the same
// names used for VarType's results and VarArrayCreate's type argument.
void registerConstants(TfsScript& s)
{
    s.AddConst(QStringLiteral("True"), QStringLiteral("Boolean"), true);
    s.AddConst(QStringLiteral("False"), QStringLiteral("Boolean"), false);
    s.AddConst(QStringLiteral("nil"), QStringLiteral("Variant"), TfsVariant::Null());
    s.AddConst(QStringLiteral("Null"), QStringLiteral("Variant"), TfsVariant::Null());
    const std::pair<const char*, int> varTypes[] = {
        {"varEmpty", varEmpty},       {"varNull", varNull},         {"varSmallint", varSmallint},
        {"varInteger", varInteger},   {"varSingle", varSingle},     {"varDouble", varDouble},
        {"varCurrency", varCurrency}, {"varDate", varDate},         {"varOleStr", varOleStr},
        {"varDispatch", varDispatch}, {"varError", varError},       {"varBoolean", varBoolean},
        {"varVariant", varVariant},   {"varUnknown", varUnknown},   {"varShortInt", varShortInt},
        {"varByte", varByte},         {"varWord", varWord},         {"varLongWord", varLongWord},
        {"varInt64", varInt64},       {"varStrArg", varStrArg},     {"varString", varString},
        {"varAny", varAny},           {"varTypeMask", varTypeMask}, {"varArray", varArray},
        {"varByRef", varByRef}};
    for (const auto& [name, code] : varTypes)
        s.AddConst(QString::fromLatin1(name), QStringLiteral("Integer"), code);
}

using Args = QList<TfsVariant>;

// StrTo* functions throw through parsed on bad text, and the Valid* functions return whether a
// similar parse succeeds. StrToFloat instead calls parseFloat with the locale's decimal separator
// and leaves error handling to it.
void registerConversions(TfsScript& s)
{
    s.AddMethod("function IntToStr(i: Int64): String", [](Args& a) { return a[0].ToString(); });
    s.AddMethod("function FloatToStr(e: Extended): String",
                [](Args& a) { return FloatToStr(a[0].ToDouble()); });
    s.AddMethod("function DateToStr(e: TDateTime): String", [](Args& a) { return DateToStr(a[0].ToDate()); });
    s.AddMethod("function TimeToStr(e: TDateTime): String", [](Args& a) { return TimeToStr(a[0].ToDate()); });
    s.AddMethod("function DateTimeToStr(e: TDateTime): String",
                [](Args& a) { return DateTimeToStr(a[0].ToDate()); });
    s.AddMethod("function BoolToStr(B: Boolean): String", [](Args& a) { return a[0].ToString(); });
    s.AddMethod("function VarToStr(v: Variant): String", [](Args& a) { return VarToStr(a[0]); });
    s.AddMethod("function StrToInt(s: String): Integer", [](Args& a) {
        // tryStrToInt32 makes text beyond the 32-bit range fail here even though StrToInt64
        // accepts it.
        return parsed(tryStrToInt32(a[0].ToString()), a[0].ToString(), "integer value");
    });
    s.AddMethod("function StrToInt64(s: String): Int64", [](Args& a) {
        return parsed(tryStrToInt(a[0].ToString()), a[0].ToString(), "integer value");
    });
    s.AddMethod("function StrToFloat(s: String): Extended",
                [](Args& a) { return parseFloat(a[0].ToString(), localeDecimalSeparator()); });
    s.AddMethod("function StrToDate(s: String): TDateTime", [](Args& a) {
        return TfsVariant::FromDate(parsed(tryStrToDate(a[0].ToString()), a[0].ToString(), "date"));
    });
    s.AddMethod("function StrToTime(s: String): TDateTime", [](Args& a) {
        return TfsVariant::FromDate(parsed(tryStrToTime(a[0].ToString()), a[0].ToString(), "time"));
    });
    s.AddMethod("function StrToDateTime(s: String): TDateTime", [](Args& a) {
        return TfsVariant::FromDate(
            parsed(tryStrToDateTime(a[0].ToString()), a[0].ToString(), "date and time"));
    });
    s.AddMethod("function StrToBool(s: String): Boolean", [](Args& a) {
        return parsed(tryStrToBool(a[0].ToString()), a[0].ToString(), "boolean value");
    });
    s.AddMethod("function ValidInt(cInt: String): Boolean",
                [](Args& a) { return tryStrToInt32(a[0].ToString()).has_value(); });
    s.AddMethod("function ValidFloat(cFlt: String): Boolean",
                [](Args& a) { return tryStrToFloat(a[0].ToString()).has_value(); });
    s.AddMethod("function ValidDate(cDate: String): Boolean",
                [](Args& a) { return tryStrToDate(a[0].ToString()).has_value(); });
    s.AddMethod("function VarType(V: Variant): Integer",
                [](Args& a) { return static_cast<int>(a[0].GetVarType()); });
    // The Bounds argument arrives as one variant and is flattened by variantToList inside
    // varArrayCreate.
    s.AddMethod("function VarArrayCreate(Bounds: array of Integer; Typ: Integer): Variant",
                [](Args& a) { return varArrayCreate(a[0], a[1].ToInt64()); });
}

void registerFormatting(TfsScript& s)
{
    // The open array of const arrives as one variant and is flattened into the list that Format
    // consumes.
    s.AddMethod("function Format(Fmt: String; Args: array of const): String",
                [](Args& a) { return Format(a[0].ToString(), variantToList(a[1])); });
    s.AddMethod("function FormatFloat(Fmt: String; Value: Extended): String",
                [](Args& a) { return FormatFloat(a[0].ToString(), a[1].ToDouble()); });
    s.AddMethod("function FormatDateTime(Fmt: String; DateTime: TDateTime): String",
                [](Args& a) { return FormatDateTime(a[0].ToString(), a[1].ToDate()); });
    s.AddMethod("function FormatMaskText(EditMask: String; Value: String): String",
                [](Args& a) { return FormatMaskText(a[0].ToString(), a[1].ToString()); });
}

void registerDates(TfsScript& s)
{
    s.AddMethod("function EncodeDate(Year, Month, Day: Word): TDateTime",
                [](Args& a) { return encodeDate(a[0].ToInt64(), a[1].ToInt64(), a[2].ToInt64()); });
    // The date is decoded once through checkedDateTime. Year, month and day are then assigned to
    // a[1]..a[3], the elements of the three var parameters.
    s.AddMethod("procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", [](Args& a) {
        const QDate date = checkedDateTime(a[0].ToDate()).date();
        a[1] = date.year();
        a[2] = date.month();
        a[3] = date.day();
        return TfsVariant();
    });
    s.AddMethod("function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", [](Args& a) {
        return encodeTime(a[0].ToInt64(), a[1].ToInt64(), a[2].ToInt64(), a[3].ToInt64());
    });
    s.AddMethod("procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", [](Args& a) {
        const QTime time = checkedDateTime(a[0].ToDate()).time();
        a[1] = time.hour();
        a[2] = time.minute();
        a[3] = time.second();
        a[4] = time.msec();
        return TfsVariant();
    });
    s.AddMethod("function Date: TDateTime",
                [](Args&) { return TfsVariant::FromDate(dateToValue(now().date())); });
    // Milliseconds since midnight over 86,400,000 per day gives the time with no date part, so
    // 18:00 yields 0.75.
    s.AddMethod("function Time: TDateTime",
                [](Args&) { return TfsVariant::FromDate(now().time().msecsSinceStartOfDay() / 86400000.0); });
    s.AddMethod("function Now: TDateTime",
                [](Args&) { return TfsVariant::FromDate(dateTimeToValue(now())); });
    s.AddMethod("function DayOfWeek(aDate: TDateTime): Integer", [](Args& a) {
        // Qt numbers Monday 1 to Sunday 7. Applying % 7 + 1 turns Sunday 7 into 1, Monday 1 into 2
        // and Saturday 6 into 7.
        return checkedDateTime(a[0].ToDate()).date().dayOfWeek() % 7 + 1;
    }); // 1 is Sunday
    s.AddMethod("function IsLeapYear(Year: Word): Boolean", [](Args& a) {
        const int64_t year = a[0].ToInt64();
        // The Gregorian rule is computed directly, so any Int64 is accepted: 1900 is not a leap
        // year and 2000 is.
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    });
    s.AddMethod("function DaysInMonth(nYear, nMonth: Integer): Integer", [](Args& a) {
        const int64_t year = a[0].ToInt64(), month = a[1].ToInt64();
        // Out-of-range input gives 0 rather than an error.
        if (year < 1 || year > 9999 || month < 1 || month > 12)
            return 0;
        return QDate(static_cast<int>(year), static_cast<int>(month), 1).daysInMonth();
    });
}

void registerStrings(TfsScript& s)
{
    // An array counts its top-level items. Anything else counts the UTF-16 units of its string
    // form.
    s.AddMethod("function Length(s: Variant): Integer", [](Args& a) -> TfsVariant {
        if (a[0].IsArray())
            return static_cast<int64_t>(a[0].ToArray().items.size());
        return a[0].ToString().size();
    });
    s.AddMethod("function Copy(s: String; from, count: Integer): String", [](Args& a) {
        const QString text = a[0].ToString();
        // A start below 1 is treated as 1. The count is capped at the text's length before the
        // cast, and mid then clips at the end: Copy('abcdef', 3, 100) gives mid(2, 6), that is
        // 'cdef'.
        const int64_t from = std::max<int64_t>(a[1].ToInt64(), 1);
        const int64_t count = a[2].ToInt64();
        if (from > text.size() || count <= 0)
            return QString();
        return text.mid(static_cast<qsizetype>(from - 1),
                        static_cast<qsizetype>(std::min<int64_t>(count, text.size())));
    });
    s.AddMethod("function Pos(substr, s: String): Integer", [](Args& a) {
        // An empty text is found nowhere, not at the start.
        const QString substr = a[0].ToString();
        // indexOf gives -1 when the text is absent, so the +1 yields 0 for "not found" and a
        // 1-based position otherwise.
        return substr.isEmpty() ? 0 : a[1].ToString().indexOf(substr) + 1;
    });
    // Unlike Copy, a start below 1 removes nothing and returns the text unchanged. For example,
    // deleted('abcdef', 2, 3) removes 'bcd' and leaves 'aef'.
    const auto deleted = [](const QString& text, int64_t from, int64_t count) {
        if (from < 1 || from > text.size() || count <= 0)
            return text;
        QString out = text;
        out.remove(static_cast<qsizetype>(from - 1),
                   static_cast<qsizetype>(std::min<int64_t>(count, text.size())));
        return out;
    };
    s.AddMethod("procedure Delete(var s: String; from, count: Integer)", [deleted](Args& a) {
        a[0] = deleted(a[0].ToString(), a[1].ToInt64(), a[2].ToInt64());
        return TfsVariant();
    });
    s.AddMethod("function DeleteStr(s: String; from, count: Integer): String",
                [deleted](Args& a) { return deleted(a[0].ToString(), a[1].ToInt64(), a[2].ToInt64()); });
    s.AddMethod("procedure Insert(s: String; var s2: String; pos: Integer)", [](Args& a) {
        QString text = a[1].ToString();
        const QString inserted = a[0].ToString();
        // The combined length is charged before the insert is built, so a result over the string
        // limit is refused first.
        chargeString(text.size() + inserted.size());
        // A position of 0 or less inserts at the start, and one beyond the end appends.
        const int64_t at = std::clamp<int64_t>(a[2].ToInt64(), 1, text.size() + 1);
        text.insert(static_cast<qsizetype>(at - 1), inserted);
        a[1] = text;
        return TfsVariant();
    });
    s.AddMethod("function Uppercase(s: String): String", [](Args& a) { return a[0].ToString().toUpper(); });
    s.AddMethod("function Lowercase(s: String): String", [](Args& a) { return a[0].ToString().toLower(); });
    s.AddMethod("function Trim(s: String): String", [](Args& a) { return trimmed(a[0].ToString()); });
    s.AddMethod("function NameCase(s: String): String", [](Args& a) { return nameCase(a[0].ToString()); });
    s.AddMethod("function CompareText(s, s1: String): Integer", [](Args& a) {
        return QString::compare(a[0].ToString(), a[1].ToString(), Qt::CaseInsensitive);
    });
    s.AddMethod("function Chr(i: Integer): Char", [](Args& a) {
        const int64_t code = a[0].ToInt64();
        // The bound is the highest Unicode code point. Code points above U+FFFF become a surrogate
        // pair, so Length of such a Chr result is 2.
        if (code < 0 || code > 0x10FFFF)
            throw Exception(QStringLiteral("Range check error"));
        const auto ucs4 = static_cast<char32_t>(code);
        return QString::fromUcs4(&ucs4, 1);
    });
    s.AddMethod("function Ord(ch: Variant): Integer", [](Args& a) -> TfsVariant {
        if (a[0].IsBoolean())
            return a[0].ToBoolean() ? 1 : 0;
        // A string must hold exactly one code point, where a surrogate pair counts as one;
        // otherwise the call fails with incompatible types.
        if (a[0].IsString()) {
            const QList<uint> codes = a[0].ToString().toUcs4();
            if (codes.size() != 1)
                throw Exception(QString::fromLatin1(kSIncompatibleTypes));
            return static_cast<int64_t>(codes[0]);
        }
        return a[0].ToInt64();
    });
    s.AddMethod("procedure SetLength(var S: String; L: Integer)", [](Args& a) {
        // A negative length becomes 0. Capping the charge at kMaxStringLength + 1 lets
        // chargeString refuse huge requests without overflowing the cast. leftJustified with
        // truncation pads or cuts: on 'abcd' a length of 2 gives 'ab', and on 'a' it gives 'a '.
        const int64_t length = std::max<int64_t>(a[1].ToInt64(), 0);
        chargeString(static_cast<qsizetype>(std::min<int64_t>(length, kMaxStringLength + 1)));
        a[0] = a[0].ToString().leftJustified(static_cast<qsizetype>(length), u' ', true);
        return TfsVariant();
    });
    s.AddMethod("function ExtractFilePath(const FileName: String): String", [](Args& a) {
        const QString path = a[0].ToString();
        qsizetype last = -1;
        // The cut is made after the last backslash, slash or colon, whichever comes latest.
        // 'C:\dir\f.txt' gives 'C:\dir\', and with none of them lastIndexOf gives -1, so left(0)
        // is empty.
        for (QChar separator : {u'\\', u'/', u':'})
            last = std::max(last, path.lastIndexOf(separator));
        return path.left(last + 1);
    });
}

void registerMath(TfsScript& s)
{
    s.AddMethod("function Round(e: Extended): Int64", [](Args& a) {
        // Halves go to the even neighbour, as the platform's Round does.
        return truncated(std::nearbyint(a[0].ToDouble()));
    });
    s.AddMethod("function Trunc(e: Extended): Int64", [](Args& a) { return truncated(a[0].ToDouble()); });
    s.AddMethod("function Int(e: Extended): Extended", [](Args& a) { return std::trunc(a[0].ToDouble()); });
    s.AddMethod("function Frac(X: Extended): Extended", [](Args& a) {
        const double x = a[0].ToDouble();
        return x - std::trunc(x);
    });
    s.AddMethod("function Sqrt(e: Extended): Extended",
                [](Args& a) { return finite(std::sqrt(a[0].ToDouble())); });
    s.AddMethod("function Abs(e: Variant): Variant", [](Args& a) -> TfsVariant {
        const TfsVariant& v = a[0];
        if (v.IsNull())
            return v;
        // Null passes through unchanged. INT64_MIN has no positive int64_t, so it takes the double
        // path and yields 2^63 as a float.
        if (v.IsInteger() && v.ToInt64() != INT64_MIN)
            return std::abs(v.ToInt64());
        return std::fabs(v.ToDouble());
    });
    s.AddMethod("function Sin(e: Extended): Extended",
                [](Args& a) { return finite(std::sin(a[0].ToDouble())); });
    s.AddMethod("function Cos(e: Extended): Extended",
                [](Args& a) { return finite(std::cos(a[0].ToDouble())); });
    // atan is bounded for every finite input, so it needs no finite check.
    s.AddMethod("function ArcTan(X: Extended): Extended", [](Args& a) { return std::atan(a[0].ToDouble()); });
    s.AddMethod("function Tan(X: Extended): Extended",
                [](Args& a) { return finite(std::tan(a[0].ToDouble())); });
    s.AddMethod("function Exp(X: Extended): Extended",
                [](Args& a) { return finite(std::exp(a[0].ToDouble())); });
    s.AddMethod("function Ln(X: Extended): Extended", [](Args& a) {
        const double x = a[0].ToDouble();
        // Zero and negatives are refused before std::log, which would return minus infinity or NaN
        // for them.
        if (x <= 0)
            invalidOperation();
        return std::log(x);
    });
    s.AddMethod("function Pi: Extended", [](Args&) { return M_PI; });
    s.AddMethod("procedure Inc(var i: Variant; incr: Integer = 1)", [](Args& a) {
        // The variable is declared Variant and updated through variantOperation rather than
        // integer arithmetic. The step comes from the second argument.
        a[0] = variantOperation(opAdd, a[0], a[1]);
        return TfsVariant();
    });
    s.AddMethod("procedure Dec(var i: Variant; decr: Integer = 1)", [](Args& a) {
        a[0] = variantOperation(opSubtract, a[0], a[1]);
        return TfsVariant();
    });
    s.AddMethod("procedure Randomize", [](Args&) {
        // Seeds from milliseconds since the epoch, so two calls in the same millisecond restart
        // the same sequence.
        randomGenerator().seed(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()));
        return TfsVariant();
    });
    s.AddMethod("function Random: Extended",
                [](Args&) { return std::uniform_real_distribution<double>(0.0, 1.0)(randomGenerator()); });
}

void registerMessages(TfsScript& s)
{
    s.AddMethod("procedure RaiseException(Param: String)",
                [](Args& a) -> TfsVariant { throw Exception(a[0].ToString()); });
    s.AddMethod("procedure ShowMessage(Msg: Variant)", [](Args& a) {
        // Without an installed handler the message is dropped, and the call still returns
        // normally.
        if (showMessageHandler())
            showMessageHandler()(VarToStr(a[0]));
        return TfsVariant();
    });
}

bool registerLibrary(TfsScript& library)
{
    // The type names are added first, before the headings that name them, such as Int64 and
    // TDateTime. The return value exists only so the call can initialise a static const.
    registerTypes(library);
    registerConstants(library);
    registerConversions(library);
    registerFormatting(library);
    registerDates(library);
    registerStrings(library);
    registerMath(library);
    registerMessages(library);
    return true;
}

} // namespace

void setShowMessageHandler(std::function<void(const QString&)> handler)
{
    // Replaces any earlier handler. An empty function makes ShowMessage silent again.
    showMessageHandler() = std::move(handler);
}

TfsScript& fsGlobalUnit()
{
    static TfsScript library;
    // Because this initialises a function-local static, the comma expression runs once, on the
    // first call. It flags the script as a library and sets its owner before registering anything,
    // and later calls return the filled library directly.
    static const bool registered =
        (library.FIsLibrary = true, library.SetAddedBy(TfsScript::LibraryOwner()), registerLibrary(library));
    (void)registered;
    return library;
}
