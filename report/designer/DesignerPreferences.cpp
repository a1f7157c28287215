/*
 * Loads and saves the designer's settings in the report's ini-style store, under three sections:
 * the designer window, the object inspector and the dock layout. Read first decides whether any
 * layout was stored; if none was, it returns the struct defaults with the built-in layout flagged
 * and reads nothing more. Write puts back every field regardless of DefaultLayout and ends by
 * asking the store to update its file.
 */
#include "report/designer/DesignerPreferences.h"

#include "common/NumberText.h"
#include "report/model/TfrxIniFile.h"

namespace {

const QString kFormSection = QStringLiteral("Form5.TfrxDesignerForm");
const QString kInspectorSection = QStringLiteral("Form5.TfrxObjectInspector");
const QString kDockSection = QStringLiteral("Dock5.TfrxDesignerForm");
// The built-in layout's object inspector: its name column.
constexpr int kDefaultInspectorSplitPos = 75;

// Stored numbers may carry either decimal separator.
double readFloat(const TfrxIniFile& store, const QString& section, const QString& key, double fallback)
{
    QString text = store.ReadString(section, key, QString());
    // Commas are turned into points before parsing with '.', so both "1,5" and "1.5" read as 1.5.
    // Any text that does not parse yields fallback.
    text.replace(u',', u'.');
    return tryParseFloat(text, u'.').value_or(fallback);
}

QString floatText(double value)
{
    // Fifteen significant digits in 'g' form. QString::number ignores the locale, so the separator
    // is always a point, which readFloat accepts, and trailing zeros are dropped (1 → "1", 1.25 →
    // "1.25").
    return QString::number(value, 'g', 15);
}

} // namespace

DesignerPreferences DesignerPreferences::Read(const TfrxIniFile& Store)
{
    DesignerPreferences p;
    const auto readBool = [&](const QString& key, bool fallback) {
        return Store.ReadBool(kFormSection, key, fallback);
    };
    const auto readInt = [&](const QString& key, int fallback) {
        return Store.ReadInteger(kFormSection, key, fallback);
    };
    // The built-in layout applies when "Scale" is absent or when the workspace colour reads as 0.
    // A missing WorkspaceColor falls back to kWindowColor, so its absence alone does not trigger
    // the built-in layout.
    p.DefaultLayout = !Store.ValueExists(kFormSection, QStringLiteral("Scale")) ||
                      readInt(QStringLiteral("WorkspaceColor"), kWindowColor) == 0;
    // In this case only EditAfterInsert and InspectorSplitPos differ from the struct's defaults.
    // Geometry, dock state and every other field stay as constructed.
    if (p.DefaultLayout) {
        p.EditAfterInsert = true;
        p.InspectorSplitPos = kDefaultInspectorSplitPos;
        return p;
    }
    p.Scale = readFloat(Store, kFormSection, QStringLiteral("Scale"), 1);
    p.ShowGrid = readBool(QStringLiteral("ShowGrid"), true);
    p.GridAlign = readBool(QStringLiteral("GridAlign"), true);
    p.ShowRulers = readBool(QStringLiteral("ShowRulers"), true);
    p.ShowGuides = readBool(QStringLiteral("ShowGuides"), true);
    // Grid1 to Grid4 fill GridSizes[0] to GridSizes[3]. A missing, unreadable, zero or negative
    // size keeps the default, because the fallback 0 fails the size > 0 test.
    for (int n = 0; n < 4; ++n) {
        const double size = readFloat(Store, kFormSection, QStringLiteral("Grid%1").arg(n + 1), 0);
        if (size > 0)
            p.GridSizes[n] = size;
    }
    const int units = readInt(QStringLiteral("Units"), 0);
    // Only stored numbers inside the enum range duCM..duChars are cast to a unit; any other number
    // falls back to centimetres.
    p.Units = units >= duCM && units <= duChars ? TfrxDesignerUnits(units) : duCM;
    p.ScriptFontName = Store.ReadString(kFormSection, QStringLiteral("ScriptFontName"), p.ScriptFontName);
    p.ScriptFontSize = readInt(QStringLiteral("ScriptFontSize"), p.ScriptFontSize);
    p.MemoFontName = Store.ReadString(kFormSection, QStringLiteral("MemoFontName"), p.MemoFontName);
    p.MemoFontSize = readInt(QStringLiteral("MemoFontSize"), p.MemoFontSize);
    p.UseObjectFont = readBool(QStringLiteral("UseObjectFont"), true);
    p.WorkspaceColor = readInt(QStringLiteral("WorkspaceColor"), kWindowColor);
    p.ToolsColor = readInt(QStringLiteral("ToolsColor"), kWindowColor);
    p.GridLCD = readBool(QStringLiteral("GridLCD"), false);
    p.EditAfterInsert = readBool(QStringLiteral("EditAfterInsert"), false);
    const QString recent = Store.ReadString(kFormSection, QStringLiteral("RecentFiles"), QString());
    // Empty parts are skipped, so an empty or missing value gives an empty list rather than one
    // blank entry.
    p.RecentFiles = recent.split(u',', Qt::SkipEmptyParts);
    p.FreeBands = readBool(QStringLiteral("FreeBands"), false);
    p.BandsGap = readInt(QStringLiteral("BandsGap"), 4);
    p.ShowBandCaptions = readBool(QStringLiteral("ShowBandCaptions"), true);
    p.DropFields = readBool(QStringLiteral("DropFields"), true);
    p.ShowStartup = readBool(QStringLiteral("ShowStartup"), true);
    p.WatchList = Store.ReadString(kFormSection, QStringLiteral("WatchList"), QString())
                      .split(u'\n', Qt::SkipEmptyParts);
    // SplitPos falls back to 0, which, according to the header, leaves the name column at half the
    // inspector's width. Unlike Split1Pos, it is used as stored, with no lower bound.
    p.InspectorSplitPos = Store.ReadInteger(kInspectorSection, QStringLiteral("SplitPos"), 0);
    p.InspectorSplit1Pos = Store.ReadInteger(kInspectorSection, QStringLiteral("Split1Pos"), 65);
    // A stored description-area value below 10, such as 0, is treated like a missing one and reset
    // to 65.
    if (p.InspectorSplit1Pos < 10)
        p.InspectorSplit1Pos = 65;
    p.Maximized = readBool(QStringLiteral("Maximized"), true);
    // Built from four separate keys. With none stored, this is an empty QRect(0, 0, 0, 0),
    // alongside Maximized's fallback of true.
    p.Geometry = QRect(readInt(QStringLiteral("Left"), 0), readInt(QStringLiteral("Top"), 0),
                       readInt(QStringLiteral("Width"), 0), readInt(QStringLiteral("Height"), 0));
    // The dock layout is stored as Base64 text, so missing text decodes to an empty array, which
    // the header treats as the built-in layout.
    p.DockState =
        QByteArray::fromBase64(Store.ReadString(kDockSection, QStringLiteral("State"), QString()).toLatin1());
    return p;
}

void DesignerPreferences::Write(TfrxIniFile& Store) const
{
    const auto writeBool = [&](const QString& key, bool value) { Store.WriteBool(kFormSection, key, value); };
    const auto writeInt = [&](const QString& key, int value) {
        Store.WriteInteger(kFormSection, key, value);
    };
    // Scale is always written, so the next Read treats the store as holding a layout unless
    // WorkspaceColor is 0.
    Store.WriteString(kFormSection, QStringLiteral("Scale"), floatText(Scale));
    writeBool(QStringLiteral("ShowGrid"), ShowGrid);
    writeBool(QStringLiteral("GridAlign"), GridAlign);
    writeBool(QStringLiteral("ShowRulers"), ShowRulers);
    writeBool(QStringLiteral("ShowGuides"), ShowGuides);
    for (int n = 0; n < 4; ++n)
        Store.WriteString(kFormSection, QStringLiteral("Grid%1").arg(n + 1), floatText(GridSizes[n]));
    writeInt(QStringLiteral("Units"), Units);
    Store.WriteString(kFormSection, QStringLiteral("ScriptFontName"), ScriptFontName);
    writeInt(QStringLiteral("ScriptFontSize"), ScriptFontSize);
    Store.WriteString(kFormSection, QStringLiteral("MemoFontName"), MemoFontName);
    writeInt(QStringLiteral("MemoFontSize"), MemoFontSize);
    writeBool(QStringLiteral("UseObjectFont"), UseObjectFont);
    writeInt(QStringLiteral("WorkspaceColor"), WorkspaceColor);
    writeInt(QStringLiteral("ToolsColor"), ToolsColor);
    writeBool(QStringLiteral("GridLCD"), GridLCD);
    writeBool(QStringLiteral("EditAfterInsert"), EditAfterInsert);
    // The comma and newline separators used here match the splits in Read.
    Store.WriteString(kFormSection, QStringLiteral("RecentFiles"), RecentFiles.join(u','));
    writeBool(QStringLiteral("FreeBands"), FreeBands);
    writeInt(QStringLiteral("BandsGap"), BandsGap);
    writeBool(QStringLiteral("ShowBandCaptions"), ShowBandCaptions);
    writeBool(QStringLiteral("DropFields"), DropFields);
    writeBool(QStringLiteral("ShowStartup"), ShowStartup);
    Store.WriteString(kFormSection, QStringLiteral("WatchList"), WatchList.join(u'\n'));
    Store.WriteInteger(kInspectorSection, QStringLiteral("SplitPos"), InspectorSplitPos);
    Store.WriteInteger(kInspectorSection, QStringLiteral("Split1Pos"), InspectorSplit1Pos);
    writeBool(QStringLiteral("Maximized"), Maximized);
    writeInt(QStringLiteral("Left"), Geometry.left());
    writeInt(QStringLiteral("Top"), Geometry.top());
    writeInt(QStringLiteral("Width"), Geometry.width());
    writeInt(QStringLiteral("Height"), Geometry.height());
    Store.WriteString(kDockSection, QStringLiteral("State"), QString::fromLatin1(DockState.toBase64()));
    // All keys are handed to the store before UpdateFile runs. According to the header, a failure
    // to write raises an Exception at this point.
    Store.UpdateFile();
}
