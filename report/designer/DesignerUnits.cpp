/*
 * Converts lengths between the designer's pixels or millimetres and the unit the user picked:
 * centimetres, inches, pixels or character cells. It also formats and parses the edit-box numbers
 * with the current locale's decimal separator, maps each unit to its caption, grid type and grid
 * step, and clamps the zoom and converts it to and from percent text. The functions are stateless,
 * and charSize matters only for duChars.
 */
#include "report/designer/DesignerUnits.h"

#include "common/Exception.h"
#include "common/NumberText.h"
#include "report/model/resources/TfrxResources.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr double kMillimetresPerInch = 25.4;
// A relative tolerance: a value such as 1.9999999999999998, produced by a round trip through
// pixels, prints as "2", while 2.004 keeps its decimals.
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
        // duPixels breaks out of the switch, so the trailing return passes the value through
        // unchanged. The same return also catches a value outside the enum.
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
        // Characters go through pixels: millimetres × kPixelsPerInch / 25.4 gives pixels, which
        // are then divided by one character's width, charSize.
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
    // The tolerance scales with the value once it exceeds 1, so large values get a proportionally
    // wider margin.
    if (std::fabs(value - whole) <= kWholeTolerance * std::max(1.0, std::fabs(value)))
        return formatGeneral(whole, decimalSeparator());
    // Other values keep exactly two decimals, with the point swapped for the locale's separator:
    // 2.5 → "2.50" and 1.236 → "1.24" in a point locale.
    return QString::number(value, 'f', 2).replace(u'.', decimalSeparator());
}

double parseUnitValue(const QString& text)
{
    const QChar separator = decimalSeparator();
    QString cleaned = text;
    // Both '.' and ',' become the locale's separator and spaces are removed, so "12.5" and "12,5"
    // parse alike in any locale. The error message quotes the text as the user typed it.
    cleaned.replace(u'.', separator).replace(u',', separator).remove(u' ');
    const std::optional<double> value = tryParseFloat(cleaned, separator);
    if (!value)
        throw Exception(invalidFloatMessage(text));
    return *value;
}

QString designerUnitName(TfrxDesignerUnits units)
{
    switch (units) {
    case duCM:
        return frxGet(QStringLiteral("dsCm"));
    case duInches:
        return frxGet(QStringLiteral("dsInch"));
    case duPixels:
        return frxGet(QStringLiteral("dsPix"));
    case duChars:
        return frxGet(QStringLiteral("dsChars"));
    }
    return {};
}

TfrxGridType designerGridType(TfrxDesignerUnits units)
{
    switch (units) {
    case duCM:
        return gt1cm;
    case duInches:
        return gt1in;
    case duPixels:
        return gt1pt;
    case duChars:
        return gtChar;
    }
    return gt1cm;
}

double designerGridStepX(TfrxDesignerUnits units, const DesignerGridSizes& sizes)
{
    switch (units) {
    case duCM:
        return sizes[0] * kPixelsPerCm;
    case duInches:
        return sizes[1] * kPixelsPerInch;
    case duPixels:
        return sizes[2];
    case duChars:
        // Character cells use the fixed width and height of a default TfrxCharCell, whatever the
        // sizes hold.
        return TfrxCharCell{}.Width;
    }
    return sizes[0] * kPixelsPerCm;
}

double designerGridStepY(TfrxDesignerUnits units, const DesignerGridSizes& sizes)
{
    return units == duChars ? TfrxCharCell{}.Height : designerGridStepX(units, sizes);
}

double designerScale(double requested)
{
    // 0 selects 100%, any negative request selects the smallest wheel scale, and positive values
    // are capped at kMaxScale but given no lower bound.
    if (requested == 0)
        return 1;
    if (requested < 0)
        return kMinWheelScale;
    return std::min(requested, kMaxScale);
}

std::optional<double> parseZoomText(const QString& text)
{
    QString number = text;
    number.remove(u'%').remove(u' ');
    // Percent signs and spaces are removed first, so "150 %" gives 1.5. Unlike parseUnitValue,
    // only the locale's own separator is accepted here.
    const std::optional<double> percent = tryParseFloat(number, QLocale().decimalPoint().front());
    if (!percent)
        return std::nullopt;
    return *percent / 100;
}

QString zoomText(double scale)
{
    // Rounds to a whole percent, so a scale of 1.234 shows as "123%".
    return QString::number(std::lround(scale * 100)) + u'%';
}
