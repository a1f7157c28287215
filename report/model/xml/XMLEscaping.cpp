/*
 * Converts one attribute value between its plain and its escaped form. Escaping looks for
 * characters that would break markup or have no UTF-8 form, and writes each as a decimal reference
 * while leaving intact surrogate pairs as they are. Unescaping walks the text from the first "&".
 * It turns decimal references back into UTF-16 units and the four named entities into their
 * characters, and copies any other "&" unchanged.
 */
#include "report/model/xml/XMLEscaping.h"

#include "common/Exception.h"

#include <algorithm>

namespace {

// The highest Unicode code point; a reference above it is refused as not a number.
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Every value must read back as itself: besides the characters that would end or open markup, control
// characters (a tab aside) and UTF-16 halves without their other half, which have no UTF-8 form, are
// written as references.
bool needsEscaping(QChar c)
{
    // The tab is handled first, so the below-0x20 test in the default branch never catches it.
    switch (c.unicode()) {
    case '\t':
        return false;
    case '"':
    case '&':
    case '<':
    case '>':
        return true;
    default:
        return c.unicode() < 0x20 || c.isSurrogate();
    }
}

bool startsPair(QStringView value, qsizetype at)
{
    return value[at].isHighSurrogate() && at + 1 < value.size() && value[at + 1].isLowSurrogate();
}

QString numericReference(char16_t code)
{
    return QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
}

// Accepts only decimal digits. The loop stops once the running code passes the limit, so at most
// one more digit is multiplied in and char32_t cannot overflow. For example, "1114112" gets
// through the loop and is refused after it, while "99999999" is refused at its eighth digit.
char32_t parseCharacterCode(QStringView digits)
{
    const auto notANumber = [&] {
        return Exception(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    };
    char32_t code = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || code > kLastCodePoint)
            throw notANumber();
        code = code * 10 + (c.unicode() - '0');
    }
    if (code > kLastCodePoint)
        throw notANumber();
    return code;
}

void appendCharacter(QString& out, char32_t code)
{
    // Codes below 0x10000 are taken as single UTF-16 units, so escaped surrogate halves pair up again.
    if (code <= 0xFFFF)
        out.append(QChar(char16_t(code)));
    else
        out.append(QString::fromUcs4(&code, 1));
}

struct NamedEntity {
    QLatin1String text;
    QChar character;
};

constexpr NamedEntity kNamedEntities[] = {
    {QLatin1String("&quot;"), QLatin1Char('"')},
    {QLatin1String("&amp;"), QLatin1Char('&')},
    {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},
};

} // namespace

QString EscapeAttributeValue(const QString& value)
{
    // Fast path: a value with nothing to escape is returned as it is.
    if (std::none_of(value.begin(), value.end(), needsEscaping))
        return value;
    QString out;
    out.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A high half followed by its low half is copied as two units, and the index skips the low
        // one; only lone halves reach the reference branch.
        if (startsPair(value, i)) {
            out.append(c).append(value[++i]);
        } else if (!needsEscaping(c)) {
            out.append(c);
        } else {
            // For example, a line feed becomes "&#10;" and a double quote becomes "&#34;".
            out.append(numericReference(c.unicode()));
        }
    }
    return out;
}

QString UnescapeAttributeValue(const QString& value)
{
    const qsizetype ampersand = value.indexOf(QLatin1Char('&'));
    if (ampersand < 0)
        return value;
    // Everything before the first "&" is copied in one step.
    QString out = value.left(ampersand);
    out.reserve(value.size());
    const QStringView rest(value);
    qsizetype i = ampersand;
    while (i < value.size()) {
        const QChar c = value[i];
        if (c != QLatin1Char('&')) {
            out.append(c);
            ++i;
            continue;
        }
        if (rest.sliced(i).startsWith(u"&#")) {
            const qsizetype semicolon = value.indexOf(QLatin1Char(';'), i + 2);
            // An "&#" with no later ";" ends the scan, and the rest is copied literally.
            if (semicolon < 0) {
                out.append(rest.sliced(i));
                break;
            }
            // "&#;" has no digits, so it falls through to the named-entity check, fails there, and
            // its "&" is copied as text.
            if (semicolon > i + 2) {
                appendCharacter(out, parseCharacterCode(rest.sliced(i + 2, semicolon - i - 2)));
                i = semicolon + 1;
                continue;
            }
        }
        // An "&" that begins no known entity is kept, so "a&b" comes back unchanged.
        const auto entity =
            std::find_if(std::begin(kNamedEntities), std::end(kNamedEntities),
                         [&](const NamedEntity& e) { return rest.sliced(i).startsWith(e.text); });
        if (entity != std::end(kNamedEntities)) {
            out.append(entity->character);
            i += entity->text.size();
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}
