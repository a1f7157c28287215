#pragma once

#include <QString>

#include <optional>

// Where a printer puts the page against where it should: every printer places the sheet a little
// differently, and a correction per printer lets one template serve them all. The print job shifts
// everything it draws on the sheet by the offset of the printer it prints on: X to the right, Y
// down, in tenths of a millimetre so that what the operator typed is kept exactly.
struct TfrxPrinterOffset {
    int TenthsX = 0;
    int TenthsY = 0;

    double XMm() const { return TenthsX / 10.0; }
    double YMm() const { return TenthsY / 10.0; }
    bool IsZero() const { return TenthsX == 0 && TenthsY == 0; }
    bool operator==(const TfrxPrinterOffset&) const = default;
};

// The largest correction in either direction, in millimetres.
inline constexpr int kfrxMaxPrinterOffsetMm = 20;

// An offset of one axis as typed: millimetres with "." or "," as the decimal separator, at most one
// decimal, an optional sign (also the typographic minus), blanks ignored, within ±20 mm. Nothing
// for anything else.
std::optional<int> frxParseOffsetTenths(const QString& text);
// Tenths of a millimetre as millimetres with one decimal and the given separator ("1,5", "-0,5", "0").
QString frxFormatOffsetTenths(int tenths, QChar decimalSeparator = u'.');

// The offsets of the printers, kept in the user's settings under each printer's name.
class TfrxPrinterOffsets {
public:
    // The offset stored for the printer; zero when none is. A stored value that is not a valid
    // offset (a settings file edited by hand) raises an Exception naming the printer, so that
    // nothing is printed at a place nobody chose.
    static TfrxPrinterOffset Read(const QString& PrinterName);
    // Stores the offset (a zero offset removes the printer's entry); an Exception when the
    // settings cannot be written.
    static void Write(const QString& PrinterName, const TfrxPrinterOffset& Offset);
};

// An offset given for one job instead of the stored one, axis by axis: an axis without a value
// keeps the printer's stored offset.
struct TfrxOffsetOverride {
    std::optional<int> TenthsX;
    std::optional<int> TenthsY;

    TfrxPrinterOffset Applied(const TfrxPrinterOffset& stored) const
    {
        return {TenthsX.value_or(stored.TenthsX), TenthsY.value_or(stored.TenthsY)};
    }
};
