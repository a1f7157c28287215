#pragma once

#include "report/designer/TfrxDesignerTypes.h"

#include <QString>

#include <array>
#include <optional>

// Report pixels per unit of the designer's units, and the grid that each unit uses.
inline constexpr double kPixelsPerCm = 37.7953;
inline constexpr double kPixelsPerInch = 96;
// The character cell of character units: 10 characters per inch, 6 lines per inch.
inline constexpr double kCharWidth = 9.6;
inline constexpr double kCharHeight = 16;

// Grid sizes for centimetres, inches, pixels and dialog forms, as the preferences keep them.
using DesignerGridSizes = std::array<double, 4>;
inline constexpr DesignerGridSizes kDefaultGridSizes{0.1, 0.1, 4, 4};

// "Centimeters", "Inches", "Pixels", "Characters".
QString designerUnitName(TfrxDesignerUnits units);
// A horizontal (Vertical false) or vertical distance in report pixels in the units.
double pixelsToUnits(double pixels, TfrxDesignerUnits units, bool Vertical);
TfrxGridType designerGridType(TfrxDesignerUnits units);
// The alignment step in report pixels along X and Y.
double designerGridStepX(TfrxDesignerUnits units, const DesignerGridSizes& sizes);
double designerGridStepY(TfrxDesignerUnits units, const DesignerGridSizes& sizes);

// The scale the designer takes for a requested one: 0 means 100 %, more than 2000 % is cut to
// 2000 %, and a negative scale, which no zoom can show, becomes the 30 % that the wheel stops at.
inline constexpr double kMinWheelScale = 0.3;
inline constexpr double kMaxScale = 20;
double designerScale(double requested);
// A typed zoom ("150%", " 75 %", "12,5") as a scale; none when it is no number.
std::optional<double> parseZoomText(const QString& text);
// The zoom box's text for a scale: a whole percentage and "%".
QString zoomText(double scale);
