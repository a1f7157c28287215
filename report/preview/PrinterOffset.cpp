/*
 * Keeps a page offset per printer, in tenths of a millimetre, in a settings store that holds one
 * group per printer with X and Y as text. Parsing turns typed text into tenths within the limit,
 * and formatting turns tenths back into text. Reading parses each stored axis, with a missing axis
 * counting as zero. Writing stores both axes, or removes the printer's group for a zero offset,
 * and then saves the file.
 */
#include "report/preview/PrinterOffset.h"

#include "common/Exception.h"
#include "report/model/TfrxIniFile.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

// The report subsystem's preferences store, with the printers' offsets in a part of their own.
const QString kStore = QStringLiteral("\\Software\\Orvanta\\PrinterOffsets");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");

// A printer name as a settings group: the store takes "/" and "\" as separators of its groups,
// so those (and "%", which escapes them) are written as %XX.
QString groupName(const QString& printerName)
{
    // For example, "Desk/2 100%" becomes "Desk%2F2 100%25", and a backslash becomes "%5C".
    QString group;
    for (const QChar c : printerName) {
        if (c == u'%' || c == u'/' || c == u'\\')
            group += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            group += c;
    }
    return group;
}

int readAxis(const TfrxIniFile& store, const QString& printerName, const QString& axis)
{
    const QString group = groupName(printerName);
    // A missing value means zero; only a present value that does not parse raises.
    if (!store.ValueExists(group, axis))
        return 0;
    const QString text = store.ReadString(group, axis, QString());
    if (const std::optional<int> tenths = frxParseOffsetTenths(text))
        return *tenths;
    throw Exception(
        QStringLiteral("The stored %1 offset of printer \"%2\" is not valid: \"%3\" (%4 mm at "
                       "most either way). Set it again in the printer calibration.")
            .arg(axis == kX ? QStringLiteral("horizontal") : QStringLiteral("vertical"), printerName, text)
            .arg(kfrxMaxPrinterOffsetMm));
}

} // namespace

std::optional<int> frxParseOffsetTenths(const QString& text)
{
    QString cleaned = text;
    // Traced: " −1,5 " is cleaned to "-1,5", which gives sign "-", whole part 1 and tenth 5, so 15
    // and then -15. The range is checked on the magnitude, so "20,1" (201) and "123" (1230) give
    // nothing.
    cleaned.remove(QRegularExpression(QStringLiteral("\\s")));
    cleaned.replace(QChar(0x2212), u'-');
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)(\\d{1,3})(?:[.,](\\d))?$"));
    const QRegularExpressionMatch match = pattern.match(cleaned);
    if (!match.hasMatch())
        return std::nullopt;
    const int tenths =
        match.captured(2).toInt() * 10 + (match.hasCaptured(3) ? match.captured(3).toInt() : 0);
    if (tenths > kfrxMaxPrinterOffsetMm * 10)
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -tenths : tenths;
}

QString frxFormatOffsetTenths(int tenths, QChar decimalSeparator)
{
    const QString sign = tenths < 0 ? QStringLiteral("-") : QString();
    const int magnitude = std::abs(tenths);
    // For example, -15 gives "-1.5", 20 gives "2", and -5 gives "-0.5". The sign is added apart
    // from the digits because magnitude / 10 is 0 there.
    if (magnitude % 10 == 0)
        return sign + QString::number(magnitude / 10);
    return sign + QString::number(magnitude / 10) + decimalSeparator + QString::number(magnitude % 10);
}

TfrxPrinterOffset TfrxPrinterOffsets::Read(const QString& PrinterName)
{
    const TfrxIniFile store(kStore);
    // X is read before Y; the first invalid axis raises, and no offset is returned.
    return {readAxis(store, PrinterName, kX), readAxis(store, PrinterName, kY)};
}

void TfrxPrinterOffsets::Write(const QString& PrinterName, const TfrxPrinterOffset& Offset)
{
    TfrxIniFile store(kStore);
    const QString group = groupName(PrinterName);
    if (Offset.IsZero()) {
        store.EraseSection(group);
    } else {
        // Written with the default "." separator, which parsing accepts back whatever the locale.
        store.WriteString(group, kX, frxFormatOffsetTenths(Offset.TenthsX));
        store.WriteString(group, kY, frxFormatOffsetTenths(Offset.TenthsY));
    }
    // Changes reach the settings file only here.
    store.UpdateFile();
}
