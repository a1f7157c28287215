/*
 * Tests cover three things: parsing and bounding of typed zoom text, the grid type and step chosen
 * for each measurement unit, and the round trip of designer preferences through an ini-style
 * settings file. Each preferences test works in its own temporary folder. It either writes with
 * DesignerPreferences::Write and reads back with Read, or reads a hand-written file. That shows
 * which stored values are taken and which leave the built-in defaults in place.
 */
#include "report/designer/DesignerPreferences.h"
#include "report/designer/DesignerUnits.h"
#include "report/model/TfrxIniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ZoomCase {
    const char* typed;
    double scale; // after the designer's bounds; -1: not a number
};

TEST(DesignerZoom, TypedZoomIsReadAndBounded)
{
    // In this table, a comma counts as a decimal separator, zero falls back to a scale of 1, large
    // values cap at 20, and a negative value ends at 0.3.
    const ZoomCase cases[] = {
        {"150%", 1.5}, {" 75 % ", 0.75}, {"12,5", 0.125}, {"0", 1},    {"0%", 1},
        {"5000", 20},  {"2000", 20},     {"-50", 0.3},    {"abc", -1}, {"", -1},
    };
    for (const ZoomCase& c : cases) {
        const std::optional<double> parsed = parseZoomText(QString::fromUtf8(c.typed));
        // A negative expected scale marks text that must not parse, so the scale check is skipped.
        if (c.scale < 0) {
            EXPECT_FALSE(parsed) << c.typed;
            continue;
        }
        // ASSERT stops the test here, so an empty optional is never dereferenced below.
        ASSERT_TRUE(parsed) << c.typed;
        EXPECT_DOUBLE_EQ(designerScale(*parsed), c.scale) << c.typed;
    }
    EXPECT_EQ(zoomText(1), QStringLiteral("100%"));
    // The display text rounds to a whole percent, so 12.5% shows as 13%.
    EXPECT_EQ(zoomText(0.125), QStringLiteral("13%"));
}

TEST(DesignerUnits, UnitsChooseGridAndStep)
{
    const DesignerGridSizes sizes = kDefaultGridSizes;
    EXPECT_EQ(designerGridType(duCM), gt1cm);
    EXPECT_DOUBLE_EQ(designerGridStepX(duCM, sizes), 3.77953);
    EXPECT_EQ(designerGridType(duInches), gt1in);
    EXPECT_DOUBLE_EQ(designerGridStepY(duInches, sizes), 9.6);
    EXPECT_EQ(designerGridType(duPixels), gt1pt);
    EXPECT_DOUBLE_EQ(designerGridStepX(duPixels, sizes), 4);
    EXPECT_EQ(designerGridType(duChars), gtChar);
    // The tolerance absorbs rounding in the pixel-to-centimeter conversion.
    EXPECT_NEAR(pixelsToUnits(30.2362, duCM, TfrxCharCell{}.Width), 0.80, 0.005);
    EXPECT_EQ(designerUnitName(duCM), QStringLiteral("Centimeters"));
    EXPECT_EQ(designerUnitName(duChars), QStringLiteral("Characters"));
}

TEST(DesignerPreferencesStore, EmptyStoreGivesTheBuiltInLayout)
{
    QTemporaryDir folder;
    const TfrxIniFile store(folder.filePath(QStringLiteral("prefs.ini")));
    // The file does not exist yet, so every value comes from the built-in defaults.
    const DesignerPreferences p = DesignerPreferences::Read(store);
    EXPECT_TRUE(p.DefaultLayout);
    EXPECT_TRUE(p.Maximized);
    EXPECT_EQ(p.Units, duCM);
    EXPECT_TRUE(p.ShowGrid);
    EXPECT_TRUE(p.GridAlign);
    EXPECT_TRUE(p.EditAfterInsert);
    EXPECT_EQ(p.InspectorSplitPos, 75);
    EXPECT_EQ(p.InspectorSplit1Pos, 65);
}

TEST(DesignerPreferencesStore, WrittenPreferencesReadBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prefs.ini"));
    DesignerPreferences written;
    written.Scale = 1.5;
    written.Units = duInches;
    written.ShowGrid = false;
    written.GridSizes = {0.25, 0.2, 8, 4};
    written.RecentFiles = {QStringLiteral("/a/one.fr3"), QStringLiteral("/b/two.fr3")};
    written.Maximized = false;
    written.Geometry = QRect(10, 20, 800, 600);
    {
        TfrxIniFile store(path);
        written.Write(store);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The recent files are one comma-separated text, quoted in a settings text file.
    EXPECT_TRUE(file.readAll().contains("RecentFiles=\"/a/one.fr3,/b/two.fr3\""));

    const DesignerPreferences read = DesignerPreferences::Read(TfrxIniFile(path));
    // A store that holds saved values is no longer reported as the default layout.
    EXPECT_FALSE(read.DefaultLayout);
    EXPECT_DOUBLE_EQ(read.Scale, 1.5);
    EXPECT_EQ(read.Units, duInches);
    EXPECT_FALSE(read.ShowGrid);
    EXPECT_EQ(read.GridSizes, written.GridSizes);
    EXPECT_EQ(read.RecentFiles, written.RecentFiles);
    EXPECT_FALSE(read.Maximized);
    EXPECT_EQ(read.Geometry, written.Geometry);
}

TEST(DesignerPreferencesStore, UnreadableValuesKeepTheirDefaults)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prefs.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each value here is one that the reader handles in a specific way: a quoted comma decimal is
    // accepted, while an out-of-range unit, zero or non-numeric grid sizes, a "no" boolean and a
    // too-small split position each leave their defaults unchanged.
    file.write("[Form5.TfrxDesignerForm]\nScale=\"1,25\"\nUnits=9\nGrid1=0\nGrid3=x\nShowGrid=no\n"
               "[Form5.TfrxObjectInspector]\nSplit1Pos=3\n");
    file.close();
    const DesignerPreferences p = DesignerPreferences::Read(TfrxIniFile(path));
    EXPECT_FALSE(p.DefaultLayout);
    EXPECT_DOUBLE_EQ(p.Scale, 1.25);
    EXPECT_EQ(p.Units, duCM);
    // Either bad grid entry leaves the whole set of grid sizes at its defaults.
    EXPECT_EQ(p.GridSizes, kDefaultGridSizes);
    EXPECT_TRUE(p.ShowGrid);
    EXPECT_EQ(p.InspectorSplit1Pos, 65);
}

} // namespace
