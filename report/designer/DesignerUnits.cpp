#include "report/designer/DesignerUnits.h"

#include "common/Exception.h"
#include "common/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPixelsPerInch = 96;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kWholeTolerance = 1e-9;

QChar decimalSeparator()
{
    return QLocale().decimalPoint().front();
}

} // namespace

double pixelsToUnits(double pixels, TfrxDesignerUnits units, double charSize)
{
    switch (units) {
    case duCM:
        return pixels / kPixelsPerInch * kCentimetresPerInch;
    case duInches:
        return pixels / kPixelsPerInch;
    case duChars:
        return pixels / charSize;
    case duPixels:
        break;
    }
    return pixels;
}

double unitsToPixels(double value, TfrxDesignerUnits units, double charSize)
{
    switch (units) {
    case duCM:
        return value / kCentimetresPerInch * kPixelsPerInch;
    case duInches:
        return value * kPixelsPerInch;
    case duChars:
        return value * charSize;
    case duPixels:
        break;
    }
    return value;
}

double millimetresToUnits(double millimetres, TfrxDesignerUnits units, double charSize)
{
    switch (units) {
    case duCM:
        return millimetres / 10;
    case duInches:
        return millimetres / kMillimetresPerInch;
    case duChars:
        return millimetres * kPixelsPerInch / kMillimetresPerInch / charSize;
    case duPixels:
        break;
    }
    return millimetres * kPixelsPerInch / kMillimetresPerInch;
}

double unitsToMillimetres(double value, TfrxDesignerUnits units, double charSize)
{
    switch (units) {
    case duCM:
        return value * 10;
    case duInches:
        return value * kMillimetresPerInch;
    case duChars:
        return value * charSize * kMillimetresPerInch / kPixelsPerInch;
    case duPixels:
        break;
    }
    return value * kMillimetresPerInch / kPixelsPerInch;
}

QString formatUnitValue(double value)
{
    // A value typed as a whole number comes back through two conversions a rounding error away
    // from it, and must not turn into "2,00".
    const double whole = std::round(value);
    if (std::fabs(value - whole) <= kWholeTolerance * std::max(1.0, std::fabs(value)))
        return formatGeneral(whole, decimalSeparator());
    return QString::number(value, 'f', 2).replace(u'.', decimalSeparator());
}

double parseUnitValue(const QString& text)
{
    const QChar separator = decimalSeparator();
    QString cleaned = text;
    cleaned.replace(u'.', separator).replace(u',', separator).remove(u' ');
    const std::optional<double> value = tryParseFloat(cleaned, separator);
    if (!value)
        throw Exception(invalidFloatMessage(text));
    return *value;
}
