#pragma once

#include "report/designer/TfrxDesignerTypes.h"

#include <QString>

#include <array>
#include <optional>

// Report pixels per unit of the designer's units.
inline constexpr double kPixelsPerCm = 37.7953;
inline constexpr double kPixelsPerInch = 96;

// The character cell of the designer's character units, in report pixels: 10 characters per inch
// and 6 lines per inch unless the designer says otherwise.
struct TfrxCharCell {
    double Width = 9.6;
    double Height = 16;
};

// Grid sizes for centimetres, inches, pixels and dialog forms, as the preferences keep them.
using DesignerGridSizes = std::array<double, 4>;
inline constexpr DesignerGridSizes kDefaultGridSizes{0.1, 0.1, 4, 4};

// "Centimeters", "Inches", "Pixels", "Characters".
QString designerUnitName(TfrxDesignerUnits units);
TfrxGridType designerGridType(TfrxDesignerUnits units);
// The alignment step in report pixels along X and Y.
double designerGridStepX(TfrxDesignerUnits units, const DesignerGridSizes& sizes);
double designerGridStepY(TfrxDesignerUnits units, const DesignerGridSizes& sizes);

// How positions and sizes appear in the designer's units. Report objects keep report pixels and
// pages keep millimetres; a horizontal quantity uses the cell's width, a vertical one its height.
double pixelsToUnits(double pixels, TfrxDesignerUnits units, double charSize);
double unitsToPixels(double value, TfrxDesignerUnits units, double charSize);
double millimetresToUnits(double millimetres, TfrxDesignerUnits units, double charSize);
double unitsToMillimetres(double value, TfrxDesignerUnits units, double charSize);

// A whole number (to within rounding errors of the conversions) in the general format, anything
// else with exactly two decimals; both with the locale's decimal separator.
QString formatUnitValue(double value);
// Takes "." and "," alike for the decimal separator and ignores spaces. Throws Exception
// ("'<text>' is not a valid floating point value") for anything else.
double parseUnitValue(const QString& text);

// The scale the designer takes for a requested one: 0 means 100 %, more than 2000 % is cut to
// 2000 %, and a negative scale, which no zoom can show, becomes the 30 % that the wheel stops at.
inline constexpr double kMinWheelScale = 0.3;
inline constexpr double kMaxScale = 20;
double designerScale(double requested);
// A typed zoom ("150%", " 75 %", "12,5") as a scale; none when it is no number.
std::optional<double> parseZoomText(const QString& text);
// The zoom box's text for a scale: a whole percentage and "%".
QString zoomText(double scale);
