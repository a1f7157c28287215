#include "report/designer/DesignerUnits.h"

#include "common/NumberText.h"
#include "report/model/resources/TfrxResources.h"

#include <QLocale>

#include <cmath>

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

double pixelsToUnits(double pixels, TfrxDesignerUnits units, bool Vertical)
{
    switch (units) {
    case duCM:
        return pixels / kPixelsPerInch * 2.54;
    case duInches:
        return pixels / kPixelsPerInch;
    case duPixels:
        return pixels;
    case duChars:
        return pixels / (Vertical ? kCharHeight : kCharWidth);
    }
    return pixels;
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
        return kCharWidth;
    }
    return sizes[0] * kPixelsPerCm;
}

double designerGridStepY(TfrxDesignerUnits units, const DesignerGridSizes& sizes)
{
    return units == duChars ? kCharHeight : designerGridStepX(units, sizes);
}

double designerScale(double requested)
{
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
    const std::optional<double> percent = tryParseFloat(number, QLocale().decimalPoint().front());
    if (!percent)
        return std::nullopt;
    return *percent / 100;
}

QString zoomText(double scale)
{
    return QString::number(std::lround(scale * 100)) + u'%';
}
