#pragma once

#include "report/designer/TfrxDesignerTypes.h"

#include <QString>

// The character cell of the designer's character units, in report pixels: 10 characters per inch
// and 6 lines per inch unless the designer says otherwise.
struct TfrxCharCell {
    double Width = 9.6;
    double Height = 16;
};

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
