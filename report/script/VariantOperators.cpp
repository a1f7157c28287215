/*
 * Evaluates the script's binary and unary operators on TfsVariant values. Every public entry point
 * first lets Null propagate, then rejects arrays, sets and objects except where equality or "in"
 * accept them. Operands are then brought to a common kind: strings become numbers through
 * numberOf, and dates stay dates where the result is a date. variantOperation dispatches each
 * TfsOperator to a helper in the anonymous namespace. Comparisons and string concatenation charge
 * the script's step and string budgets. variantDecidesAnd and variantDecidesOr let a caller skip
 * the right operand when the left one already fixes the result.
 */
#include "report/script/VariantOperators.h"

#include "report/script/FormatRoutines.h"
#include "report/script/ScriptLimits.h"

#include "common/Exception.h"

#include <cmath>

namespace {

// Raised for any operator applied to operand kinds it has no meaning for, and for unknown
// operators.
[[noreturn]] void invalidOperation()
{
    throw Exception(QStringLiteral("Invalid variant operation"));
}

// Arrays, sets and objects have no arithmetic, logical or ordering meaning here, so each operator
// turns them away with this test.
bool isStructured(const TfsVariant& v)
{
    return v.IsArray() || v.IsSet() || v.IsObject();
}

// A string taking part in arithmetic becomes an integer when it reads as one, else a double.
TfsVariant numberOf(const TfsVariant& v)
{
    if (v.IsString()) {
        if (const auto integer = tryStrToInt(v.ToString()))
            return TfsVariant(*integer);
        return TfsVariant(v.ToDouble());
    }
    // Booleans and Empty become integers through ToInt64. Dates and numbers pass through
    // unchanged, which keeps a date recognisable to the caller.
    if (v.IsBoolean() || v.IsEmpty())
        return TfsVariant(v.ToInt64());
    return v;
}

// Only add, subtract and multiply reach this, so every other operator falls into the multiply
// branch.
double unchecked(TfsOperator op, double a, double b)
{
    switch (op) {
    case opAdd:
        return a + b;
    case opSubtract:
        return a - b;
    default:
        return a * b;
    }
}

// A result beyond the range of doubles is an error, as with division, never an infinity that
// would print as "INF".
TfsVariant doubleOperation(TfsOperator op, double a, double b)
{
    const double result = unchecked(op, a, b);
    if (std::isinf(result))
        throw Exception(QStringLiteral("Floating point overflow"));
    if (std::isnan(result))
        throw Exception(QStringLiteral("Invalid floating point operation"));
    return result;
}

// Exact 64-bit arithmetic when the result fits. On overflow the same operation is redone in
// doubles, so INT64_MAX + 1 yields about 9.22e18 instead of wrapping. Only a double result that is
// itself infinite raises an error.
TfsVariant integerOperation(TfsOperator op, int64_t a, int64_t b)
{
    int64_t result = 0;
    bool overflow = false;
    switch (op) {
    case opAdd:
        overflow = __builtin_add_overflow(a, b, &result);
        break;
    case opSubtract:
        overflow = __builtin_sub_overflow(a, b, &result);
        break;
    default:
        overflow = __builtin_mul_overflow(a, b, &result);
        break;
    }
    if (overflow)
        return doubleOperation(op, static_cast<double>(a), static_cast<double>(b));
    return result;
}

TfsVariant arithmetic(TfsOperator op, const TfsVariant& left, const TfsVariant& right)
{
    if (left.IsNull() || right.IsNull())
        return TfsVariant::Null();
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    // Plus concatenates when each side is a string or Empty, but not when both are Empty. "1" +
    // "2" gives "12", while "1" + 2 goes through numberOf and gives 3.
    if (op == opAdd && (left.IsString() || left.IsEmpty()) && (right.IsString() || right.IsEmpty()) &&
        !(left.IsEmpty() && right.IsEmpty())) {
        const QString a = left.ToString(), b = right.ToString();
        // The combined length is charged before the string is built, so a script over its string
        // budget stops here.
        chargeString(a.size() + b.size());
        return a + b;
    }
    const TfsVariant a = numberOf(left), b = numberOf(right);
    // Dates are handled as day counts in doubles. Adding anything to a date, or subtracting a
    // number from one, gives a date. Subtracting two dates gives a plain number of days, and
    // multiplying gives a plain double.
    if (a.IsDate() || b.IsDate()) {
        const TfsVariant days = doubleOperation(op, a.ToDouble(), b.ToDouble());
        const bool dateResult = op == opAdd || (op == opSubtract && !(a.IsDate() && b.IsDate()));
        return dateResult ? TfsVariant::FromDate(days.ToDouble()) : days;
    }
    // Any double operand makes the whole operation double, so 2 * 1.5 is 3.0 and not an integer.
    if (a.IsDouble() || b.IsDouble())
        return doubleOperation(op, a.ToDouble(), b.ToDouble());
    return integerOperation(op, a.ToInt64(), b.ToInt64());
}

// Division always gives a double, even for two integers: 7 / 2 gives 3.5.
TfsVariant divide(const TfsVariant& left, const TfsVariant& right)
{
    if (left.IsNull() || right.IsNull())
        return TfsVariant::Null();
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    const double a = numberOf(left).ToDouble(), b = numberOf(right).ToDouble();
    // 0/0, and a NaN dividend over zero, report an invalid operation. Any other dividend over zero
    // reports division by zero.
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw Exception(QStringLiteral("Invalid floating point operation"));
        throw Exception(QStringLiteral("Floating point division by zero"));
    }
    const double result = a / b;
    if (std::isinf(result))
        throw Exception(QStringLiteral("Floating point overflow"));
    return result;
}

// Shared by integer division and modulo. Both operands are truncated to int64 first. C++ division
// truncates toward zero and the remainder takes the dividend's sign, so -7 div 2 is -3 and -7 mod
// 2 is -1.
TfsVariant integerDivide(TfsOperator op, const TfsVariant& left, const TfsVariant& right)
{
    if (left.IsNull() || right.IsNull())
        return TfsVariant::Null();
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    const int64_t a = numberOf(left).ToInt64(), b = numberOf(right).ToInt64();
    if (b == 0)
        throw Exception(QStringLiteral("Division by zero"));
    // INT64_MIN / -1 has no int64 result, so the quotient is computed as 0 - a, which falls back
    // to a double on overflow. Any value modulo -1 is 0.
    if (b == -1) // the one quotient that does not fit
        return op == opIntDivide ? integerOperation(opSubtract, 0, a) : TfsVariant(0);
    return op == opIntDivide ? a / b : a % b;
}

TfsVariant logical(TfsOperator op, const TfsVariant& left, const TfsVariant& right)
{
    if (left.IsNull() || right.IsNull())
        return TfsVariant::Null();
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    // A Boolean on either side makes the operator Boolean, using ToBoolean on both sides.
    // Otherwise it works bit by bit on int64 values, so 6 and 3 gives 2 and 6 xor 3 gives 5.
    if (left.IsBoolean() || right.IsBoolean()) {
        const bool a = left.ToBoolean(), b = right.ToBoolean();
        return op == opAnd ? (a && b) : op == opOr ? (a || b) : (a != b);
    }
    const int64_t a = numberOf(left).ToInt64(), b = numberOf(right).ToInt64();
    return op == opAnd ? (a & b) : op == opOr ? (a | b) : (a ^ b);
}

TfsVariant shift(TfsOperator op, const TfsVariant& left, const TfsVariant& right)
{
    if (left.IsNull() || right.IsNull())
        return TfsVariant::Null();
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    // The value is shifted as unsigned, so a right shift fills with zeros: -1 shr 60 gives 15. The
    // count is masked to 0..63, so a count of 64 shifts by 0.
    const auto a = static_cast<uint64_t>(numberOf(left).ToInt64());
    const int count = static_cast<int>(numberOf(right).ToInt64() & 63);
    return static_cast<int64_t>(op == opShl ? a << count : a >> count);
}

int sign(double value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

int compareStrings(const QString& a, const QString& b)
{
    // Each comparison costs at least one step, plus one step for every kCharactersPerStep
    // characters of the two strings together.
    chargeSteps(1 + (a.size() + b.size()) / kCharactersPerStep);
    if (a == b)
        return 0;
    // Only equal texts compare equal, whatever the collation says about them.
    const int collated = QString::localeAwareCompare(a, b);
    // When the locale ranks two different strings as equal, plain code-unit order breaks the tie.
    // This keeps the result 0 only for identical strings.
    return collated != 0 ? collated : QString::compare(a, b);
}

// Values of different kinds meet on the kind of the more specific one: a string compared with a
// Boolean, a date or a number takes that kind.
int compareValues(const TfsVariant& a, const TfsVariant& b)
{
    // The kinds are tried in a fixed order of precedence: strings (or Empty against a string),
    // then Booleans with false before true, then dates, then numbers.
    if (a.IsString() && b.IsString())
        return compareStrings(a.ToString(), b.ToString());
    if ((a.IsEmpty() && b.IsString()) || (a.IsString() && b.IsEmpty()))
        return compareStrings(a.ToString(), b.ToString());
    if (a.IsBoolean() || b.IsBoolean())
        return sign(static_cast<double>(a.ToBoolean()) - static_cast<double>(b.ToBoolean()));
    if (a.IsDate() || b.IsDate())
        return sign(a.ToDate() - b.ToDate());
    const TfsVariant x = numberOf(a), y = numberOf(b);
    // Two integers are compared exactly, since subtracting them as doubles could lose precision or
    // overflow.
    if (x.IsInteger() && y.IsInteger()) {
        const int64_t i = x.ToInt64(), j = y.ToInt64();
        return i < j ? -1 : i > j ? 1 : 0;
    }
    return sign(x.ToDouble() - y.ToDouble());
}

// An array matches by equality with any item. A set element is either a single value matched by
// equality or a range matched inclusively, so 5 is in 1..5.
bool inSet(const TfsVariant& value, const TfsVariant& set)
{
    if (set.IsArray()) {
        for (const TfsVariant& item : set.ToArray().items)
            if (variantEquals(value, item))
                return true;
        return false;
    }
    for (const TfsSetElement& element : set.ToSet()) {
        if (!element.isRange
                ? variantEquals(value, element.low)
                : variantCompare(value, element.low) >= 0 && variantCompare(value, element.high) <= 0)
            return true;
    }
    return false;
}

} // namespace

bool variantEquals(const TfsVariant& left, const TfsVariant& right)
{
    // Null equals only Null and never raises an error.
    if (left.IsNull() || right.IsNull())
        return left.IsNull() && right.IsNull();
    // Objects are equal only to objects whose ToObject results compare equal with ==. Any other
    // mix involving an object is unequal rather than an error, while arrays and sets still raise
    // one.
    if (left.IsObject() || right.IsObject())
        return left.IsObject() && right.IsObject() && left.ToObject() == right.ToObject();
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    return compareValues(left, right) == 0;
}

int variantCompare(const TfsVariant& left, const TfsVariant& right)
{
    // Null sorts before every other value: Null against 5 gives 0 - 1 = -1, and Null against Null
    // gives 0.
    if (left.IsNull() || right.IsNull())
        return (left.IsNull() ? 0 : 1) - (right.IsNull() ? 0 : 1);
    if (isStructured(left) || isStructured(right))
        invalidOperation();
    return compareValues(left, right);
}

TfsVariant variantOperation(TfsOperator op, const TfsVariant& left, const TfsVariant& right)
{
    switch (op) {
    case opAdd:
    case opSubtract:
    case opMultiply:
        return arithmetic(op, left, right);
    case opDivide:
        return divide(left, right);
    case opIntDivide:
    case opModulo:
        return integerDivide(op, left, right);
    case opAnd:
    case opOr:
    case opXor:
        return logical(op, left, right);
    case opShl:
    case opShr:
        return shift(op, left, right);
    case opEqual:
        return variantEquals(left, right);
    case opNotEqual:
        return !variantEquals(left, right);
    case opLess:
        return variantCompare(left, right) < 0;
    case opLessOrEqual:
        return variantCompare(left, right) <= 0;
    case opGreater:
        return variantCompare(left, right) > 0;
    case opGreaterOrEqual:
        return variantCompare(left, right) >= 0;
    case opIn:
        // The right operand of "in" must be a set or an array. The left operand may be anything
        // variantEquals and variantCompare accept.
        if (!right.IsSet() && !right.IsArray())
            invalidOperation();
        return inSet(left, right);
    }
    // Reached only for an operator value outside the switch.
    invalidOperation();
}

TfsVariant variantNegate(const TfsVariant& value)
{
    if (value.IsNull())
        return value;
    if (isStructured(value))
        invalidOperation();
    const TfsVariant number = numberOf(value);
    // A negated date stays a date. Integers go through 0 - a, so negating INT64_MIN becomes a
    // double instead of wrapping.
    if (number.IsDate())
        return TfsVariant::FromDate(-number.ToDouble());
    if (number.IsDouble())
        return -number.ToDouble();
    return integerOperation(opSubtract, 0, number.ToInt64());
}

TfsVariant variantNot(const TfsVariant& value)
{
    if (value.IsNull())
        return value;
    if (isStructured(value))
        invalidOperation();
    if (value.IsBoolean())
        return !value.ToBoolean();
    // On numbers, "not" is the bitwise complement: not 0 gives -1 and not 5 gives -6.
    return ~numberOf(value).ToInt64();
}

// Only a Boolean false decides "and". A numeric left operand makes "and" bitwise, so the right
// operand is always needed.
bool variantDecidesAnd(const TfsVariant& left)
{
    return left.IsBoolean() && !left.ToBoolean();
}

// Only a Boolean true decides "or". For numbers the bitwise result depends on the right operand.
bool variantDecidesOr(const TfsVariant& left)
{
    return left.IsBoolean() && left.ToBoolean();
}
