/*
 * Converts numbers, dates and times to text and back for the script's formatting functions, using
 * the current QLocale's separators, names and short date order. Numbers are first turned into an
 * exact string of decimal digits by decimalOf and rounded on those digits by roundDigits. They are
 * then laid out as fixed parts, scientific parts or a picture format such as
 * "#,##0.00;(#,##0.00);'-'". FormatDateTime walks a format string one letter run at a time, while
 * parseDate and parseTime split text on locale separators into a QDate or QTime that the tryStrTo
 * functions turn into day values. Format implements printf-style specifications and passes growing
 * lengths to chargeString, and FormatMaskText lays a value into an edit mask.
 */
#include "report/script/FormatRoutines.h"

#include "report/script/ScriptLimits.h"
#include "report/script/TfsVariant.h"

#include "common/Exception.h"
#include "common/NumberText.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A decimal number held as its digits: value = 0.digits × 10^exponent; digits carry no leading
// or trailing zeros and are empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Uses the shortest round-trip digits of to_chars in scientific form: 1234.5 gives "1.2345e+03",
// so the digits are "12345" and the exponent 4, meaning 0.12345 × 10^4. Every character before 'e'
// except the point is copied, so callers pass a finite, non-negative magnitude.
Decimal decimalOf(double magnitude)
{
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    const std::string text(buffer, end);
    const size_t e = text.find('e');
    Decimal d;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // Scientific text means d.ddd × 10^e while Decimal means 0.dddd × 10^exponent, hence the added
    // one.
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    // When every digit is '0', find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
    // string is erased; the next check then makes it the zero value with exponent 0.
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty() || d.digits == "0")
        d = Decimal{};
    return d;
}

// Keeps Keep leading digits, rounding the rest half away from zero.
void roundDigits(Decimal& d, long keep)
{
    // Keep counts digits from the first one, so a negative Keep means the digit that decides
    // rounding is one of the zeros before the first digit and the value rounds to zero: 0.0004 to
    // two decimals has exponent -3, so Keep is -1.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    // There are no more digits than Keep, so nothing is dropped.
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    // Only the first dropped digit decides, and it is taken from the shortest digits rather than
    // the binary value: 2.675 has the digits "2675", so two decimals give 2.68.
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = static_cast<int>(d.digits.size()) - 1;
        // The carry turns trailing nines into zeros. When every kept digit was a nine, a leading
        // '1' is added and the exponent grows: 0.996 to two decimals turns "99" into "00" and then
        // "100" with exponent 1, which trims to 1. With Keep 0, 0.005 gives "1" with exponent -1,
        // i.e. 0.01.
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    // Trailing zeros left by the carry are trimmed so that Digits keeps its invariant, and an
    // empty result becomes zero.
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty())
        d = Decimal{};
}

// Result of fixedParts: the rounded magnitude split at the point.
struct FixedParts {
    std::string integer;  // without leading zeros, empty for zero
    std::string fraction; // exactly the requested number of digits
    bool isZero = true;
};

// Rounds to Decimals places after the point, since exponent + decimals digits lie left of that
// place. It then reads digit positions relative to the point. Positions 0 to exponent - 1 form the
// integer, padded with '0' past the digits, so "12" with exponent 6 gives "120000". The next
// Decimals positions form the fraction, where negative positions are the zeros right after the
// point: 0.05 with three decimals has digits "5" and exponent -1, so positions -1, 0 and 1 give
// "050".
FixedParts fixedParts(double magnitude, int decimals)
{
    Decimal d = decimalOf(magnitude);
    roundDigits(d, d.exponent + decimals);
    FixedParts parts;
    // isZero lets callers drop the minus of a value such as -0.001 shown with two decimals.
    parts.isZero = d.digits.empty();
    for (int position = 0; position < d.exponent; ++position)
        parts.integer += position < static_cast<int>(d.digits.size()) ? d.digits[position] : '0';
    for (int position = d.exponent; position < d.exponent + decimals; ++position)
        parts.fraction +=
            position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[position] : '0';
    return parts;
}

// Significant digits (exactly Count of them) and the power of ten of the first one.
struct ScientificParts {
    std::string digits;
    int exponent = 0;
};

// Rounds to Count significant digits and pads with '0' up to Count, so 1234.5 with Count 3 gives
// "123" and exponent 3. A carry can raise the exponent: 9.99 with Count 2 rounds to "1" with
// exponent 2, which is padded to "10" with exponent 1. Zero gives Count zeros and exponent 0.
ScientificParts scientificParts(double magnitude, int count)
{
    Decimal d = decimalOf(magnitude);
    roundDigits(d, count);
    ScientificParts parts;
    parts.digits = d.digits;
    parts.digits.resize(static_cast<size_t>(count), '0');
    parts.exponent = d.digits.empty() ? 0 : d.exponent - 1;
    return parts;
}

// Puts Separator after each digit whose distance from the right end is a positive multiple of
// three: "1234567" gives "1,234,567" with ','. An empty integer stays empty.
QString grouped(const std::string& integer, QChar separator)
{
    QString out;
    const int length = static_cast<int>(integer.size());
    for (int i = 0; i < length; ++i) {
        out += QChar(integer[i]);
        const int fromRight = length - 1 - i;
        if (fromRight > 0 && fromRight % 3 == 0)
            out += separator;
    }
    return out;
}

// Called only with non-finite values, so anything below zero here is negative infinity.
QString nonFinite(double value)
{
    return std::isnan(value) ? QStringLiteral("NAN")
           : value < 0       ? QStringLiteral("-INF")
                             : QStringLiteral("INF");
}

// Drops trailing zeros, but never below Minimum characters: "1200" with minimum 3 gives "120".
QString trimFraction(std::string fraction, int minimum)
{
    while (static_cast<int>(fraction.size()) > minimum && fraction.back() == '0')
        fraction.pop_back();
    return QString::fromStdString(fraction);
}

// ---- picture formats ----

struct PictureItem {
    // Whether a placeholder counts as an integer or a fraction digit depends only on whether the
    // section's first point came before it.
    enum Kind { Literal, IntegerDigit, Point, FractionDigit, Exponent } kind;
    QString text;    // literal text, or the exponent marker "E+" / "e-" …
    QChar digit;     // '0' or '#'
    int minimum = 0; // exponent digits
};

// Thousands is set by a ',' anywhere in the section; where the commas stand does not matter, since
// grouping is always by three.
struct Picture {
    std::vector<PictureItem> items;
    bool thousands = false;
};

// Splits on ';' outside quotes into positive, negative and zero sections, leaving the quotes in
// the section text for parsePicture. An unclosed quote keeps the rest of the format in one
// section, and the list always holds at least one section, possibly empty.
QStringList pictureSections(const QString& format)
{
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// Turns each character of a section into an item; ',' adds no item and only sets the grouping
// flag.
Picture parsePicture(const QString& section)
{
    Picture picture;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // Quoted text becomes one literal without its quotes; without a closing quote it runs to
        // the end of the section.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = section.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            picture.items.push_back({PictureItem::Literal, section.mid(i + 1, end - i - 1), QChar(), 0});
            i = end;
        } else if (c == u'0' || c == u'#') {
            picture.items.push_back(
                {afterPoint ? PictureItem::FractionDigit : PictureItem::IntegerDigit, QString(), c, 0});
        } else if (c == u'.') {
            // Only the first point becomes a Point item. Later points are dropped, and every
            // placeholder after the first point is a fraction digit.
            if (!afterPoint)
                picture.items.push_back({PictureItem::Point, QString(), QChar(), 0});
            afterPoint = true;
        } else if (c == u',') {
            picture.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            int zeros = 0;
            qsizetype j = i + 2;
            while (j < section.size() && section[j] == u'0') {
                ++zeros;
                ++j;
            }
            picture.items.push_back({PictureItem::Exponent, section.mid(i, 2), QChar(), zeros});
            i = j - 1;
        } else {
            picture.items.push_back({PictureItem::Literal, QString(c), QChar(), 0});
        }
    }
    return picture;
}

int countItems(const Picture& picture, PictureItem::Kind kind)
{
    int count = 0;
    for (const PictureItem& item : picture.items)
        count += item.kind == kind;
    return count;
}

// The picture is taken by value, so the placeholder inserted below stays local.
QString applyPicture(Picture picture, double magnitude, bool minus)
{
    // With ".00" and 12.5, a '#' is inserted before the point and the result is "12.50".
    if (countItems(picture, PictureItem::IntegerDigit) == 0) {
        // Integer digits still show, before the point, when the picture has no place for them.
        auto at = std::find_if(picture.items.begin(), picture.items.end(), [](const PictureItem& item) {
            return item.kind == PictureItem::Point || item.kind == PictureItem::FractionDigit;
        });
        picture.items.insert(at, {PictureItem::IntegerDigit, QString(), u'#', 0});
    }
    const int integerCount = countItems(picture, PictureItem::IntegerDigit);
    const int fractionCount = countItems(picture, PictureItem::FractionDigit);
    int minimumInteger = 0, minimumFraction = 0, index = 0;
    for (const PictureItem& item : picture.items) {
        // The minimum integer digits count from the first '0' placeholder to the right end.
        // "#,##0" has four integer placeholders with the first '0' at index 3, so one digit always
        // shows and 0 gives "0".
        if (item.kind == PictureItem::IntegerDigit && item.digit == u'0' && minimumInteger == 0)
            minimumInteger = integerCount - index;
        if (item.kind == PictureItem::IntegerDigit)
            ++index;
    }
    index = 0;
    for (const PictureItem& item : picture.items) {
        if (item.kind != PictureItem::FractionDigit)
            continue;
        // The minimum fraction digits reach to the last '0' placeholder: ".0#0#" keeps three, so
        // 1.5 is rounded to "5000", trimmed to "500" and shown as "1.500".
        ++index;
        if (item.digit == u'0')
            minimumFraction = index;
    }
    const auto exponentItem =
        std::find_if(picture.items.begin(), picture.items.end(),
                     [](const PictureItem& item) { return item.kind == PictureItem::Exponent; });
    std::string integer, fraction;
    int exponent = 0;
    bool isZero = true;
    // With an exponent, integerCount + fractionCount significant digits are taken, and the
    // exponent is shifted so that the integer placeholders hold integerCount of them. "00.0E+00"
    // with 1234.5 takes the digits "123" with first-digit exponent 3, shifted to 2, giving
    // "12.3E+02".
    if (exponentItem != picture.items.end()) {
        const ScientificParts parts = scientificParts(magnitude, integerCount + fractionCount);
        integer = parts.digits.substr(0, static_cast<size_t>(integerCount));
        fraction = parts.digits.substr(static_cast<size_t>(integerCount));
        exponent = parts.exponent - (integerCount - 1);
        // The value counts as zero when all its digits rounded to zero, which decides the minus
        // sign below.
        isZero = parts.digits.find_first_not_of('0') == std::string::npos;
        // Leading zeros are dropped here, all of them for zero, because npos is capped at the
        // size; the '0' placeholders put back as many as the picture asks for.
        integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    } else {
        const FixedParts parts = fixedParts(magnitude, fractionCount);
        integer = parts.integer;
        fraction = parts.fraction;
        isZero = parts.isZero;
    }
    if (static_cast<int>(integer.size()) < minimumInteger)
        integer.insert(0, static_cast<size_t>(minimumInteger) - integer.size(), '0');
    const QString shownFraction = trimFraction(fraction, minimumFraction);
    const QString digits =
        picture.thousands ? grouped(integer, localeThousandSeparator()) : QString::fromStdString(integer);

    // A minus is added only when the positive section lays out a negative value; FormatFloat
    // passes minus as false when the negative section supplies its own sign.
    QString out = minus && !isZero ? QStringLiteral("-") : QString();
    int integerIndex = 0, fractionIndex = 0;
    // The grouped digits are split among the integer placeholders from the right; the first
    // placeholder takes whatever does not fit.
    const auto digitPositions = [&]() {
        std::vector<qsizetype> starts; // start in Digits of each integer digit (skipping separators)
        for (qsizetype i = 0; i < digits.size(); ++i)
            if (digits[i].isDigit())
                starts.push_back(i);
        return starts;
    }();
    const int length = static_cast<int>(digitPositions.size());
    for (const PictureItem& item : picture.items) {
        switch (item.kind) {
        case PictureItem::Literal:
            out += item.text;
            break;
        case PictureItem::IntegerDigit: {
            // Slot is the digit this placeholder shows, counted so that the last placeholder takes
            // the last digit. With more placeholders than digits, the leftmost get a negative slot
            // and print nothing. Each slot's text runs up to the next digit, so it carries the
            // separator after its digit, and the first placeholder starts at 0 to take every
            // surplus digit: "#,##0" with 1234567 prints "1,234," and then "5", "6" and "7".
            const int slot = length - integerCount + integerIndex++;
            if (slot < 0)
                break;
            const qsizetype from = integerIndex == 1 ? 0 : digitPositions[static_cast<size_t>(slot)];
            const qsizetype to =
                slot + 1 < length ? digitPositions[static_cast<size_t>(slot) + 1] : digits.size();
            out += digits.mid(from, to - from);
            break;
        }
        case PictureItem::Point:
            // The decimal separator shows only when a fraction digit survives trimming: "0.##"
            // with 3 gives "3".
            if (!shownFraction.isEmpty())
                out += localeDecimalSeparator();
            break;
        case PictureItem::FractionDigit:
            // Placeholders past the trimmed fraction print nothing.
            if (fractionIndex < shownFraction.size())
                out += shownFraction[fractionIndex];
            ++fractionIndex;
            break;
        case PictureItem::Exponent: {
            // The marker letter is written as in the picture. '-' always shows for a negative
            // exponent, '+' only when the marker was "E+" or "e+", and the digits are padded to
            // the counted zeros.
            out += item.text[0];
            if (exponent < 0)
                out += u'-';
            else if (item.text[1] == u'+')
                out += u'+';
            out += QString::number(std::abs(exponent)).rightJustified(item.minimum, u'0');
            break;
        }
        }
    }
    return out;
}

// ---- date and time ----

QChar dateSeparator()
{
    // Takes the first non-letter character of the locale's short date format, so "dd.MM.yyyy"
    // gives '.' and "M/d/yy" gives '/'; '.' when the format has none.
    for (QChar c : QLocale().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter())
            return c;
    return u'.';
}

QChar timeSeparator()
{
    // Works the same way on the short time format, with ':' when it has none.
    for (QChar c : QLocale().timeFormat(QLocale::ShortFormat))
        if (!c.isLetter())
            return c;
    return u':';
}

// The locale's time with seconds, without the zone name its long format carries.
QString longTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Seconds are inserted after the last "mm", or at the end when there is none: "HH:mm" becomes
    // "HH:mm:ss" and "h:mm AP" becomes "h:mm:ss AP".
    if (!format.contains(u's')) {
        const qsizetype minutes = format.lastIndexOf(QLatin1String("mm"));
        format.insert(minutes < 0 ? format.size() : minutes + 2, timeSeparator() + QStringLiteral("ss"));
    }
    return format;
}

QString twoDigits(int value)
{
    // Pads to at least two digits; larger numbers keep all of theirs.
    return QString::number(value).rightJustified(2, u'0');
}

// Counts consecutive characters equal to Letter, ignoring case; Letter must be lower case.
qsizetype runLength(const QString& format, qsizetype at, QChar letter)
{
    qsizetype n = 0;
    while (at + n < format.size() && format[at + n].toLower() == letter)
        ++n;
    return n;
}

bool startsWithText(const QString& format, qsizetype at, QLatin1String text)
{
    return format.mid(at, text.size()).compare(text, Qt::CaseInsensitive) == 0;
}

// Collects FormatDateTime's output. twelveHour is fixed once for the whole format when it holds
// any AM/PM marker, so it affects every h field, even those before the marker.
struct DateTimeFormatter {
    QDateTime moment;
    bool twelveHour = false;
    QString out;

    void appendAmPm(const QString& format, qsizetype& i)
    {
        const bool pm = moment.time().hour() >= 12;
        if (startsWithText(format, i, QLatin1String("am/pm"))) {
            const QString text = pm ? QStringLiteral("pm") : QStringLiteral("am");
            out += format[i].isUpper() ? text.toUpper() : text;
            i += 5;
        } else if (startsWithText(format, i, QLatin1String("a/p"))) {
            const QString text = pm ? QStringLiteral("p") : QStringLiteral("a");
            out += format[i].isUpper() ? text.toUpper() : text;
            i += 3;
        } else {
            out += pm ? QLocale().pmText() : QLocale().amText();
            i += 4;
        }
    }

    int hour() const
    {
        const int h = moment.time().hour();
        // In twelve-hour mode, 0 and 12 show as 12 and 13 shows as 1.
        return !twelveHour ? h : h % 12 == 0 ? 12 : h % 12;
    }
};

bool isAmPmAt(const QString& format, qsizetype i)
{
    return startsWithText(format, i, QLatin1String("am/pm")) ||
           startsWithText(format, i, QLatin1String("a/p")) ||
           startsWithText(format, i, QLatin1String("ampm"));
}

bool hasAmPm(const QString& format)
{
    for (qsizetype i = 0; i < format.size(); ++i)
        if (isAmPmAt(format, i))
            return true;
    return false;
}

// Accepts two or three runs of one to four digits, separated by runs of the locale's date
// separator, '/', '.', '-' or ' '.
std::optional<QDate> parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString separators = QString(dateSeparator()) + QStringLiteral("/.- ");
    QStringList numbers;
    qsizetype i = 0;
    while (i < trimmed.size()) {
        const qsizetype start = i;
        while (i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9')
            ++i;
        if (i == start || i - start > 4)
            return std::nullopt;
        numbers.append(trimmed.mid(start, i - start));
        const qsizetype gap = i;
        while (i < trimmed.size() && separators.contains(trimmed[i]))
            ++i;
        const bool last = i == trimmed.size();
        // After each number, either a separator follows and more text remains, or nothing follows
        // and the text ends; "12.3." and "12a" fail here.
        if ((i == gap) != last)
            return std::nullopt; // numbers run together, or the text ends with a separator
    }
    if (numbers.size() < 2 || numbers.size() > 3)
        return std::nullopt;
    // The order of day, month and year follows the locale's short date format.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The positions of 'd', 'M' and 'y' in the locale's short format, once sorted, give the order
    // of the numbers: "dd.MM.yyyy" reads day, month, year and "M/d/yy" reads month, day, year.
    QList<QPair<qsizetype, QChar>> order{
        {format.indexOf(u'd'), u'd'}, {format.indexOf(u'M'), u'M'}, {format.indexOf(u'y'), u'y'}};
    std::sort(order.begin(), order.end());
    const int currentYear = QDate::currentDate().year();
    int day = 0, month = 0, year = currentYear;
    qsizetype next = 0;
    for (const auto& field : order) {
        // With two numbers, the year field is skipped and the current year is kept; the numbers
        // fill the remaining fields in order.
        if (field.second == u'y' && numbers.size() == 2)
            continue;
        const QString& number = numbers[next++];
        if (field.second == u'd')
            day = number.toInt();
        else if (field.second == u'M')
            month = number.toInt();
        else if (number.size() <= 2) {
            // Two digits: the year in the century window that starts fifty years ago.
            const int windowStart = currentYear - 50;
            // A number below the last two digits of windowStart moves to the next century, so
            // every result lies from fifty years before to forty-nine years after the current
            // year.
            year = windowStart / 100 * 100 + number.toInt();
            if (year < windowStart)
                year += 100;
        } else
            year = number.toInt();
    }
    // QDate rejects impossible days and months, such as day 31 in a thirty-day month or month 13;
    // the year must also be at least 1.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

// Accepts hours, minutes and optional seconds joined by the locale's time separator, optional
// milliseconds after a point and an optional AM/PM suffix.
std::optional<QTime> parseTime(const QString& text)
{
    QString rest = text.trimmed();
    int addHours = -1; // -1: no AM/PM marker
    // The English markers are tried before the locale's, ignoring case, and the first suffix that
    // matches is removed; empty locale texts are skipped.
    for (const auto& [marker, add] : {std::pair{QStringLiteral("AM"), 0}, std::pair{QStringLiteral("PM"), 12},
                                      std::pair{QLocale().amText(), 0}, std::pair{QLocale().pmText(), 12}}) {
        if (!marker.isEmpty() && rest.endsWith(marker, Qt::CaseInsensitive)) {
            rest = rest.chopped(marker.size()).trimmed();
            addHours = add;
            break;
        }
    }
    QString milliseconds;
    // Everything after the first point is read as a whole number of milliseconds.
    const qsizetype dot = rest.indexOf(u'.');
    if (dot >= 0) {
        milliseconds = rest.mid(dot + 1);
        rest.truncate(dot);
    }
    const QStringList parts = rest.split(timeSeparator());
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    QList<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        // Each part is trimmed and must be a non-negative whole number.
        if (!ok || part.trimmed().isEmpty() || value < 0)
            return std::nullopt;
        values.append(value);
    }
    int hour = values[0];
    if (addHours >= 0) {
        // With a marker, the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM
        // becomes 13.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + addHours;
    }
    bool msOk = true;
    const int ms = milliseconds.isEmpty() ? 0 : milliseconds.toInt(&msOk);
    const QTime time(hour, values[1], values.size() > 2 ? values[2] : 0, ms);
    // QTime rejects hours above 23, minutes or seconds above 59 and milliseconds above 999;
    // milliseconds also need seconds before them.
    if (!msOk || !time.isValid() || (dot >= 0 && values.size() < 3))
        return std::nullopt;
    return time;
}

double timeFraction(const QTime& time)
{
    // The time as a fraction of a day: 6:00 gives 0.25.
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// ---- printf-style formats ----

struct FormatSpec {
    // A width or precision of -1 means none was given.
    bool leftJustify = false;
    int width = -1;
    int precision = -1;
    QChar conversion;
    QString text; // the specification as written, for messages
};

[[noreturn]] void invalidFormat(const QString& spec)
{
    throw Exception(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(spec));
}

QString formatInteger(const FormatSpec& spec, const TfsVariant& arg)
{
    if (!arg.IsInteger())
        invalidFormat(spec.text);
    const int64_t value = arg.ToInt64();
    const QChar c = spec.conversion.toLower();
    QString digits;
    bool negative = false;
    if (c == u'd') {
        negative = value < 0;
        // The sign is kept apart so that precision pads only the digits: "%.5d" with -42 gives
        // "-00042".
        digits = QString::number(value).remove(u'-');
    } else {
        // Unsigned and hexadecimal conversions show the bits of a 32-bit value when it fits one.
        const uint64_t bits = value >= INT32_MIN && value <= INT32_MAX ? static_cast<uint32_t>(value)
                                                                       : static_cast<uint64_t>(value);
        digits = c == u'u' ? QString::number(bits) : QString::number(bits, 16).toUpper();
    }
    // Precision is the minimum digit count, reached with leading zeros.
    if (spec.precision > digits.size())
        digits = digits.rightJustified(spec.precision, u'0');
    return negative ? u'-' + digits : digits;
}

QString exponentText(int exponent, int minimumDigits)
{
    return QString(exponent < 0 ? u'-' : u'+') +
           QString::number(std::abs(exponent)).rightJustified(minimumDigits, u'0');
}

// Integers, floating values and dates are accepted, the dates as their day values.
QString formatFloatConversion(const FormatSpec& spec, const TfsVariant& arg)
{
    if (!arg.IsInteger() && !arg.IsDouble() && !arg.IsDate())
        invalidFormat(spec.text);
    const double value = arg.ToDouble();
    // Non-finite values print as NAN, INF or -INF, whatever the conversion.
    if (!std::isfinite(value))
        return nonFinite(value);
    const QChar c = spec.conversion.toLower();
    // signbit keeps the minus of -0.0 for %e; the other conversions drop the minus once the shown
    // value is zero.
    const QString minus = std::signbit(value) ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);
    if (c == u'e') {
        // Precision is the count of significant digits, 15 by default and clamped to 1 through 18:
        // "%.3e" with 1234.5 gives "1.23E+003" when the decimal separator is '.'.
        const int count = std::clamp(spec.precision < 0 ? 15 : spec.precision, 1, 18);
        const ScientificParts parts = scientificParts(magnitude, count);
        QString mantissa = QString(QChar(parts.digits[0]));
        if (count > 1)
            mantissa += localeDecimalSeparator() + QString::fromStdString(parts.digits.substr(1));
        return minus + mantissa + u'E' + exponentText(parts.exponent, 3);
    }
    if (c == u'g') {
        const int count = std::clamp(spec.precision < 0 ? 15 : spec.precision, 1, 18);
        const ScientificParts parts = scientificParts(magnitude, count);
        // The scientific form is chosen when the exponent reaches the precision or falls below -4,
        // with trailing zeros trimmed: 1e20 at the default precision gives "1E+020".
        if (parts.exponent >= count || parts.exponent < -4) {
            QString mantissa = QString(QChar(parts.digits[0]));
            const QString rest = trimFraction(parts.digits.substr(1), 0);
            if (!rest.isEmpty())
                mantissa += localeDecimalSeparator() + rest;
            return minus + mantissa + u'E' + exponentText(parts.exponent, 3);
        }
        // Otherwise the decimals are set so that Count significant digits show, and then trailing
        // zeros go: "%.3g" with 3.14159 has exponent 0 and two decimals, and gives "3.14".
        const FixedParts fixed = fixedParts(magnitude, std::max(0, count - 1 - parts.exponent));
        const QString fraction = trimFraction(fixed.fraction, 0);
        const QString integer =
            fixed.integer.empty() ? QStringLiteral("0") : QString::fromStdString(fixed.integer);
        return (fixed.isZero ? QString() : minus) + integer +
               (fraction.isEmpty() ? QString() : localeDecimalSeparator() + fraction);
    }
    // f and n
    const int decimals = spec.precision < 0 ? 2 : spec.precision;
    // Precision can be as large as readNumber allows, so the decimal count goes through
    // chargeString before a fraction of that length is built.
    chargeString(decimals);
    const FixedParts fixed = fixedParts(magnitude, decimals);
    const std::string integer = fixed.integer.empty() ? "0" : fixed.integer;
    // %n groups the integer with the locale's separator: "%.2n" with 1234567.891 gives
    // "1,234,567.89" when the separators are ',' and '.'.
    const QString integerText =
        c == u'n' ? grouped(integer, localeThousandSeparator()) : QString::fromStdString(integer);
    const QString fraction =
        decimals > 0 ? localeDecimalSeparator() + QString::fromStdString(fixed.fraction) : QString();
    return (fixed.isZero ? QString() : minus) + integerText + fraction;
}

} // namespace

QChar localeDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // QLocale gives the separator as a string, of which only the first character is used; '.' when
    // it is empty.
    return point.isEmpty() ? u'.' : point[0];
}

QChar localeThousandSeparator()
{
    const QString separator = QLocale().groupSeparator();
    // Works the same way for the group separator, with ',' when it is empty.
    return separator.isEmpty() ? u',' : separator[0];
}

QDateTime checkedDateTime(TDateTime value)
{
    // 1 January of the year 1 and 31 December 9999 as date values
    if (!(value > -693594 && value < 2958466))
        throw Exception(QStringLiteral("Invalid date value"));
    // Throws for values outside that range before any conversion happens.
    return valueToDateTime(value);
}

QString FloatToStr(double value)
{
    return std::isfinite(value) ? formatGeneral(value, localeDecimalSeparator()) : nonFinite(value);
}

QString DateToStr(TDateTime value)
{
    return QLocale().toString(checkedDateTime(value).date(), QLocale::ShortFormat);
}

QString TimeToStr(TDateTime value)
{
    return QLocale().toString(checkedDateTime(value).time(), longTimeFormat());
}

QString DateTimeToStr(TDateTime value)
{
    // Time is the fraction of the day taken without its sign, so negative day values can also
    // count as having a time.
    const double time = std::fabs(value - std::trunc(value));
    // Day 0 with a time shows only the time, and whole days show only the date: 0.5 gives the time
    // alone, 2.0 the date alone and 2.5 both, joined by a space.
    if (std::trunc(value) == 0 && time != 0)
        return TimeToStr(value);
    return time == 0 ? DateToStr(value) : DateToStr(value) + u' ' + TimeToStr(value);
}

std::optional<int64_t> tryStrToInt(const QString& text)
{
    QString s = text.trimmed();
    bool negative = false;
    // One optional sign is read, and then '$' or "0x" in either case selects base 16.
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s[0] == u'-';
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    // The text after the prefix must be non-empty and start with neither a sign nor a space, so
    // "--5" and "$ 1F" fail.
    if (s.isEmpty() || s[0] == u'-' || s[0] == u'+' || s[0].isSpace())
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = s.toULongLong(&ok, base);
    // Negatives may reach 2^63 so that INT64_MIN parses, while positives stop at INT64_MAX.
    const qulonglong limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    if (!ok || magnitude > limit)
        return std::nullopt;
    // 0 - magnitude wraps in unsigned arithmetic and the cast gives its two's complement, so the
    // magnitude 2^63 becomes INT64_MIN.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<int32_t> tryStrToInt32(const QString& text)
{
    const std::optional<int64_t> value = tryStrToInt(text);
    if (!value)
        return std::nullopt;
    const QString s = text.trimmed();
    const bool hexadecimal = s.startsWith(u'$') || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // Hexadecimal text from 80000000 to FFFFFFFF wraps to a negative 32-bit value, so "$FFFFFFFF"
    // gives -1, while the decimal "4294967295" is rejected below.
    if (hexadecimal && *value > INT32_MAX && *value <= UINT32_MAX)
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    if (*value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<double> tryStrToFloat(const QString& text)
{
    return tryParseFloat(text, localeDecimalSeparator());
}

std::optional<TDateTime> tryStrToDate(const QString& text)
{
    const auto date = parseDate(text);
    return date ? std::optional<TDateTime>(dateToValue(*date)) : std::nullopt;
}

std::optional<TDateTime> tryStrToTime(const QString& text)
{
    const auto time = parseTime(text);
    return time ? std::optional<TDateTime>(timeFraction(*time)) : std::nullopt;
}

std::optional<TDateTime> tryStrToDateTime(const QString& text)
{
    const QString s = text.trimmed();
    // Without a time separator, the text is a date alone. A time separator with no space before it
    // means a time alone. Otherwise, the last space before the first time separator splits the
    // date from the time.
    const qsizetype colon = s.indexOf(timeSeparator());
    if (colon < 0)
        return tryStrToDate(s);
    const qsizetype blank = s.lastIndexOf(u' ', colon);
    if (blank < 0)
        return tryStrToTime(s);
    const auto date = parseDate(s.left(blank));
    const auto time = parseTime(s.mid(blank + 1));
    if (!date || !time)
        return std::nullopt;
    const double days = dateToValue(*date);
    // For negative day values the time is subtracted, so the time fraction lies on the same side
    // of zero as the day, matching the unsigned fraction that DateTimeToStr reads.
    return days >= 0 ? days + timeFraction(*time) : days - timeFraction(*time);
}

std::optional<bool> tryStrToBool(const QString& text)
{
    const QString s = text.trimmed();
    // Accepts "True" and "False" in any case, and otherwise any number in the locale's format,
    // which is true when non-zero.
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = tryStrToFloat(s))
        return *number != 0;
    return std::nullopt;
}

QString FormatFloat(const QString& format, double value)
{
    // An empty format falls back to FloatToStr.
    if (format.isEmpty())
        return FloatToStr(value);
    if (!std::isfinite(value))
        return nonFinite(value);
    const QStringList sections = pictureSections(format);
    // A section counts only when it is present and not empty, so "0.00;;'zero'" uses the first
    // section for negatives.
    const auto usable = [&](qsizetype i) { return i < sections.size() && !sections[i].isEmpty(); };
    // The zero section is chosen on the unrounded value: 0.001 with "0;;'none'" uses the first
    // section and gives "0".
    if (value == 0 && usable(2))
        return applyPicture(parsePicture(sections[2]), 0, false);
    // The negative section gets the magnitude and no minus, so its literals supply the sign:
    // "#,##0.00;(#,##0.00)" with -1234.5 gives "(1,234.50)" when the separators are ',' and '.'.
    if (value < 0 && usable(1))
        return applyPicture(parsePicture(sections[1]), -value, false);
    return applyPicture(parsePicture(sections[0]), std::fabs(value), value < 0);
}

QString FormatDateTime(const QString& format, TDateTime value)
{
    DateTimeFormatter f{checkedDateTime(value), hasAmPm(format), QString()};
    const QDate date = f.moment.date();
    const QTime time = f.moment.time();
    const QLocale locale;
    bool afterHour = false; // "m" right after an hour shows minutes
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        const qsizetype n = runLength(format, i, lower);
        bool hourField = false;
        // Quoted text is copied without its quotes. An unclosed quote runs to the end, and moving
        // i past the size ends the loop.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            f.out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // AM/PM markers are matched before single letters, so that the whole marker is consumed at
        // once.
        if (isAmPmAt(format, i)) {
            f.appendAmPm(format, i);
            continue;
        }
        qsizetype used = n;
        // 'c' writes the DateTimeToStr text and consumes one letter.
        if (lower == u'c') {
            f.out += DateTimeToStr(value);
            used = 1;
        } else if (lower == u'd') {
            // Runs of one to six 'd' give the day, the padded day, the short and long weekday, and
            // the short and long locale date. A longer run takes six and starts again, so seven
            // 'd' give the long date followed by the day.
            used = std::min<qsizetype>(n, 6);
            switch (used) {
            case 1:
                f.out += QString::number(date.day());
                break;
            case 2:
                f.out += twoDigits(date.day());
                break;
            case 3:
                f.out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
                break;
            case 4:
                f.out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
                break;
            case 5:
                f.out += locale.toString(date, QLocale::ShortFormat);
                break;
            default:
                f.out += locale.toString(date, QLocale::LongFormat);
                break;
            }
        } else if (lower == u'm') {
            // "m" and "mm" right after an hour field show minutes, and otherwise the month. Three
            // and four letters give the short and long stand-alone month name even after an hour,
            // and longer runs are split at four.
            used = std::min<qsizetype>(n, 4);
            if (afterHour && used <= 2)
                f.out += used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (used == 1)
                f.out += QString::number(date.month());
            else if (used == 2)
                f.out += twoDigits(date.month());
            else
                f.out += locale.standaloneMonthName(date.month(),
                                                    used == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (lower == u'y') {
            // The whole run is used: up to two letters give the last two digits of the year, and
            // three or more give the year padded to four digits.
            f.out +=
                n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
        } else if (lower == u'h') {
            used = std::min<qsizetype>(n, 2);
            // f.hour switches to twelve-hour mode when the format has an AM/PM marker.
            f.out += used == 1 ? QString::number(f.hour()) : twoDigits(f.hour());
            hourField = true;
        } else if (lower == u'n') {
            used = std::min<qsizetype>(n, 2);
            f.out += used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (lower == u's') {
            used = std::min<qsizetype>(n, 2);
            f.out += used == 1 ? QString::number(time.second()) : twoDigits(time.second());
        } else if (lower == u'z') {
            // "zzz" gives milliseconds padded to three digits; a shorter run is handled one 'z' at
            // a time, each giving the unpadded milliseconds.
            used = n >= 3 ? 3 : 1;
            f.out += used == 1 ? QString::number(time.msec())
                               : QString::number(time.msec()).rightJustified(3, u'0');
        } else if (lower == u't') {
            used = std::min<qsizetype>(n, 2);
            // "t" gives the locale's short time and "tt" the time with seconds.
            f.out +=
                locale.toString(time, used == 1 ? locale.timeFormat(QLocale::ShortFormat) : longTimeFormat());
        } else if (c == u'/') {
            // '/' and ':' print the locale's separators rather than themselves.
            f.out += dateSeparator();
            used = 1;
        } else if (c == u':') {
            f.out += timeSeparator();
            used = 1;
        } else {
            f.out += c;
            used = 1;
        }
        // Spaces and ':' leave the hour flag as it is, so "h:m" and "h m" both show minutes; any
        // other character sets the flag for an hour field and clears it otherwise.
        if (!c.isSpace() && c != u':')
            afterHour = hourField;
        i += used;
    }
    return f.out;
}

// Copies text outside specifications as it is. Each "%[index:][-][width][.precision]conversion" is
// replaced by the next argument, formatted by d, u, x, e, f, g, n or s, and '*' in place of a
// number takes that number from the argument list.
QString Format(const QString& format, const QList<TfsVariant>& args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        const qsizetype start = i++;
        // "%%" writes one percent sign and uses no argument.
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            continue;
        }
        FormatSpec spec;
        // Digits are accumulated with a cap of kMaxStringLength + 1, so long digit runs cannot
        // overflow int; -1 means no number was written.
        const auto readNumber = [&]() -> int {
            if (i < format.size() && format[i] == u'*') {
                ++i;
                if (next >= args.size())
                    throw Exception(
                        QStringLiteral("No argument for format '%1'").arg(format.mid(start, i - start)));
                const TfsVariant& arg = args[next++];
                if (!arg.IsInteger())
                    invalidFormat(format.mid(start, i - start));
                // A '*' takes the next argument, which must be an integer. It is clamped to the
                // range -1 to kMaxStringLength + 1, so a negative argument means none.
                return static_cast<int>(std::clamp<int64_t>(arg.ToInt64(), -1, kMaxStringLength + 1));
            }
            int value = -1;
            while (i < format.size() && format[i] >= u'0' && format[i] <= u'9')
                value = static_cast<int>(std::min<int64_t>(
                    int64_t{std::max(value, 0)} * 10 + (format[i++].unicode() - '0'), kMaxStringLength + 1));
            return value;
        };
        int number = readNumber();
        // A number followed by ':' selects the argument index, and later specifications continue
        // from it: "%1:s %s" with "a", "b" and "c" gives "b c".
        if (i < format.size() && format[i] == u':') {
            next = std::max(number, 0);
            ++i;
            number = -1;
        }
        // '-' is only read while no width has been read yet.
        if (number < 0 && i < format.size() && format[i] == u'-') {
            spec.leftJustify = true;
            ++i;
        }
        // A number read before the '-' check that was not an index is the width.
        spec.width = number >= 0 ? number : readNumber();
        if (i < format.size() && format[i] == u'.') {
            ++i;
            // A point without digits gives precision 0.
            spec.precision = std::max(readNumber(), 0);
        }
        // A specification cut off by the end of the format throws.
        if (i >= format.size())
            invalidFormat(format.mid(start));
        spec.conversion = format[i];
        spec.text = format.mid(start, i - start + 1);
        if (next >= args.size())
            throw Exception(QStringLiteral("No argument for format '%1'").arg(spec.text));
        const TfsVariant& arg = args[next++];
        QString text;
        switch (spec.conversion.toLower().unicode()) {
        case 'd':
        case 'u':
        case 'x':
            text = formatInteger(spec, arg);
            break;
        case 'e':
        case 'f':
        case 'g':
        case 'n':
            text = formatFloatConversion(spec, arg);
            break;
        case 's':
            // Arrays, sets and objects are rejected; precision cuts the text to that many
            // characters.
            if (arg.IsArray() || arg.IsSet() || arg.IsObject())
                invalidFormat(spec.text);
            text = VarToStr(arg);
            if (spec.precision >= 0)
                text.truncate(spec.precision);
            break;
        default:
            invalidFormat(spec.text);
        }
        // The padded length goes through chargeString before padding, and the whole output after
        // it. Padding adds spaces on the left, or on the right with '-', and never shortens longer
        // text.
        chargeString(std::max<qsizetype>(text.size(), spec.width));
        out += spec.leftJustify ? text.leftJustified(spec.width) : text.rightJustified(spec.width);
        chargeString(out.size());
    }
    return out;
}

// The mask fields are the pattern, whether the value contains the pattern's literals ("0" means it
// does not), and the blank character, '_' by default.
QString FormatMaskText(const QString& mask, const QString& value)
{
    // split always yields at least one field, so fields[0] exists even for an empty mask.
    const QStringList fields = mask.split(u';');
    const QString pattern = fields[0];
    const bool valueHasLiterals = fields.size() < 2 || fields[1].trimmed() != QLatin1String("0");
    const QChar blank = fields.size() > 2 && !fields[2].isEmpty() ? fields[2][0] : u'_';
    const QString placeholders = QStringLiteral("09#LlAaCc");
    enum { keepCase, upperCase, lowerCase } letterCase = keepCase;
    QString out;
    qsizetype v = 0;
    const auto literal = [&](QChar c) {
        out += c;
        // When the value carries literals, a literal that matches the next value character
        // consumes it, so "(000) 000;1;_" with "(123) 456" gives "(123) 456".
        if (valueHasLiterals && v < value.size() && value[v] == c)
            ++v;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // '!' is skipped; '<' and '>' switch later placeholders to lower or upper case, and "<>"
        // switches back.
        if (c == u'!') {
            continue;
        } else if (c == u'<' && i + 1 < pattern.size() && pattern[i + 1] == u'>') {
            letterCase = keepCase;
            ++i;
        } else if (c == u'>' || c == u'<') {
            letterCase = c == u'>' ? upperCase : lowerCase;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            literal(pattern[++i]);
        } else if (c == u':' || c == u'/') {
            literal(c == u':' ? timeSeparator() : dateSeparator());
        } else if (placeholders.contains(c)) {
            // Placeholders take the next value character without checking its kind, or the blank
            // once the value runs out: "(000) 000;0;_" with "12345" gives "(123) 45_".
            const QChar taken = v < value.size() ? value[v++] : blank;
            out += letterCase == upperCase   ? taken.toUpper()
                   : letterCase == lowerCase ? taken.toLower()
                                             : taken;
        } else {
            literal(c);
        }
    }
    return out;
}
