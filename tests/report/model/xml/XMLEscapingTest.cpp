/*
 * Tests EscapeAttributeValue and UnescapeAttributeValue. Escaping turns quote, ampersand, angle
 * brackets, CR, LF, control characters below 32, NUL and lone UTF-16 halves into decimal
 * references; tab, apostrophe, DEL and other text stay. Unescaping decodes numeric references and
 * the named entities amp, lt, gt and quot, and leaves anything else as written. It throws an
 * Exception quoting the text between "&#" and the next ";" when that is not a valid code point
 * number. The last test requires every value to survive a round trip and its escaped form to be
 * unchanged by UTF-8 encoding and decoding.
 */
#include "report/model/xml/XMLEscaping.h"

#include "common/Exception.h"

#include <gtest/gtest.h>

namespace {

// For example, withNulAt(31, 5) gives five x's, a NUL and 25 x's; lengths 31, 32 and 40 test short
// and long values alike.
QString withNulAt(int length, int at)
{
    QString s(length, QLatin1Char('x'));
    s[at] = QChar(0);
    return s;
}

} // namespace

TEST(XMLEscaping, EscapesTheCharactersThatWouldBreakAQuotedValue)
{
    // In the lone-half case, 0xD83D is a high half with nothing after it to pair with; it is
    // written as its decimal value &#55357;.
    const struct {
        QString value;
        QString escaped;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("12_категории \"В\""), QStringLiteral("12_категории &#34;В&#34;")},
        // Every "&" is escaped, so that the six characters &quot; read back as themselves.
        {QStringLiteral("&quot;"), QStringLiteral("&#38;quot;")},
        {QStringLiteral("a&quotb"), QStringLiteral("a&#38;quotb")},
        {QStringLiteral("&amp;"), QStringLiteral("&#38;amp;")},
        {QStringLiteral("<a & b>"), QStringLiteral("&#60;a &#38; b&#62;")},
        {QStringLiteral("begin\r\n\r\nend."), QStringLiteral("begin&#13;&#10;&#13;&#10;end.")},
        {QStringLiteral("it's\t"), QStringLiteral("it's\t")},
        // Control characters and NUL, in short and long values alike, become references.
        {QString(QChar(0)), QStringLiteral("&#0;")},
        {withNulAt(31, 5), QStringLiteral("xxxxx&#0;") + QString(25, QLatin1Char('x'))},
        {withNulAt(32, 5), QStringLiteral("xxxxx&#0;") + QString(26, QLatin1Char('x'))},
        {QStringLiteral("a\x01\x1F\x7F"), QStringLiteral("a&#1;&#31;\x7F")},
        // A UTF-16 half without its other half has no UTF-8 form.
        {QString(QChar(0xD83D)) + u'x', QStringLiteral("&#55357;x")},
        {QStringLiteral("€ ё 😀"), QStringLiteral("€ ё 😀")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeAttributeValue(c.value), c.escaped) << c.value.toStdString();
}

TEST(XMLEscaping, UnescapesNumericReferencesAndTheFourNamedEntities)
{
    // &apos; stays because it is not one of the four named entities. &#0034; shows that leading
    // zeros are accepted. &#55357;&#56832; shows that two halves written as separate references
    // join into one character.
    const struct {
        QString escaped;
        QString value;
    } cases[] = {
        {QStringLiteral("&#34;"), QStringLiteral("\"")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&#13;&#10;"), QStringLiteral("\r\n")},
        {QStringLiteral("&amp;&lt;&gt;"), QStringLiteral("&<>")},
        {QStringLiteral("&apos;"), QStringLiteral("&apos;")},
        // The scan goes on after a replaced character, so a reference is never decoded twice.
        {QStringLiteral("&#38;quot;"), QStringLiteral("&quot;")},
        {QStringLiteral("&#38;#34;"), QStringLiteral("&#34;")},
        {QStringLiteral("a & b &"), QStringLiteral("a & b &")},
        {QStringLiteral("&#;"), QStringLiteral("&#;")},
        {QStringLiteral("x &#12"), QStringLiteral("x &#12")},
        {QStringLiteral("&#1052;&#1077;&#1084;&#1086;"), QStringLiteral("Мемо")},
        {QStringLiteral("&#0034;"), QStringLiteral("\"")},
        {QStringLiteral("&#0;"), QString(QChar(0))},
        {QStringLiteral("&#128512;"), QStringLiteral("😀")},
        {QStringLiteral("&#55357;&#56832;"), QStringLiteral("😀")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeAttributeValue(c.escaped), c.value) << c.escaped.toStdString();
}

TEST(XMLEscaping, ANumericReferenceThatIsNotANumberIsAConversionError)
{
    // The rejected texts are letters, a sign, a blank, 1114112 (one past 0x10FFFF, the highest
    // code point) and a number too large for an integer. The message quotes everything up to the
    // next ";".
    const struct {
        QString escaped;
        QString message;
    } cases[] = {
        {QStringLiteral("&#12a;"), QStringLiteral("'12a' is not a valid integer value")},
        {QStringLiteral("x&#-1;"), QStringLiteral("'-1' is not a valid integer value")},
        {QStringLiteral("&# 1;"), QStringLiteral("' 1' is not a valid integer value")},
        {QStringLiteral("&#1114112;"), QStringLiteral("'1114112' is not a valid integer value")},
        {QStringLiteral("&#99999999999999999999;"),
         QStringLiteral("'99999999999999999999' is not a valid integer value")},
        // The digits run to the next ";" wherever it is.
        {QStringLiteral("&#12 &amp; b"), QStringLiteral("'12 &amp' is not a valid integer value")},
    };
    for (const auto& c : cases) {
        // A call that returns without throwing is recorded as a failure, not passed over.
        try {
            UnescapeAttributeValue(c.escaped);
            ADD_FAILURE() << "no error for " << c.escaped.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST(XMLEscaping, EveryValueSurvivesEscaping)
{
    const QString values[] = {
        QStringLiteral("Модуль для печати бланков о профессии водителя"),
        QStringLiteral("a\"b'c<d>e&f\r\ng\nh\ri"),
        QStringLiteral("&#34; &lt; &amp;amp; &"),
        QString(QChar(0)) + QStringLiteral("short"),
        QStringLiteral("&quo"),
        QStringLiteral("say &quot;hi&quot;"),
        withNulAt(40, 0),
        QStringLiteral("\x01\x02\x1B[0m\t"),
        QString(QChar(0xDC00)) + QString(QChar(0xD800)),
    };
    for (const QString& value : values) {
        // 0xDC00 followed by 0xD800 is no surrogate pair, so both halves must be escaped;
        // otherwise the escaped text could not pass through UTF-8 unchanged.
        const QString escaped = EscapeAttributeValue(value);
        EXPECT_EQ(UnescapeAttributeValue(escaped), value) << value.toStdString();
        EXPECT_EQ(QString::fromUtf8(escaped.toUtf8()), escaped) << "the file holds it as it is";
    }
}
