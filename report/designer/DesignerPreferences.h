#pragma once

#include "report/designer/DesignerUnits.h"
#include "report/model/TfrxTypes.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

class TfrxIniFile;

// What the designer keeps between runs in the report's settings store (sections
// "Form5.TfrxDesignerForm", "Form5.TfrxObjectInspector", "Dock5.TfrxDesignerForm").
struct DesignerPreferences {
    double Scale = 1;
    bool ShowGrid = true;
    bool GridAlign = true;
    bool ShowRulers = true;
    bool ShowGuides = true;
    DesignerGridSizes GridSizes = kDefaultGridSizes;
    TfrxDesignerUnits Units = duCM;
    QString ScriptFontName = QStringLiteral("Courier New");
    int ScriptFontSize = 10;
    QString MemoFontName = QStringLiteral("Arial");
    int MemoFontSize = 10;
    bool UseObjectFont = true;
    TColor WorkspaceColor = kWindowColor;
    TColor ToolsColor = kWindowColor;
    bool GridLCD = false;
    bool EditAfterInsert = false;
    QStringList RecentFiles;
    bool FreeBands = false;
    int BandsGap = 4;
    bool ShowBandCaptions = true;
    bool DropFields = true;
    bool ShowStartup = true;
    QStringList WatchList;
    // The object inspector's name column and description area; 0 leaves the column at half the
    // inspector's width.
    int InspectorSplitPos = 0;
    int InspectorSplit1Pos = 65;
    // The window: maximised, or the normal position and size; the toolbars' and tool windows'
    // docking layout as the window encodes it (empty: the built-in layout).
    bool Maximized = true;
    QRect Geometry;
    QByteArray DockState;
    // Set when the store held no layout and the built-in one applies.
    bool DefaultLayout = true;

    // System colour 5: the background of windows.
    static constexpr TColor kWindowColor = static_cast<TColor>(0xFF000005u);

    // Reads what the store holds; values that are missing or unreadable keep their defaults.
    // Without a stored "Scale", or with a workspace colour of 0, the built-in layout applies.
    static DesignerPreferences Read(const TfrxIniFile& Store);
    // Throws Exception when the store cannot be written.
    void Write(TfrxIniFile& Store) const;
};
