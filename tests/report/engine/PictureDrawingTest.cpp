/*
 * Checks how picture views are placed and drawn onto a QPainter. StretchedPictureRect and
 * UnstretchedPictureRect turn a device rectangle and a picture's pixel size into a target
 * rectangle. Draw, IsVisibleOn and DrawPageBackground are then run against white QImage canvases,
 * and the inked area or single pixels are compared with expected values. Small helpers build solid
 * images, picture views with given bounds, and device rectangles. Draw takes the view, the
 * painter, two scale factors and an x and y offset, which some tests use to shift the view on the
 * canvas.
 */
#include "TestCanvas.h"

#include "report/engine/PictureDrawing.h"
#include "report/engine/ViewDrawing.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReportPage.h"
#include "tests/support/LargePng.h"

#include <gtest/gtest.h>

namespace {

QImage solidImage(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Builds a picture view at the given bounds holding the image, returned owned so each test
// controls its lifetime.
std::unique_ptr<TfrxPictureView> pictureView(const QImage& image, double left, double top, double width,
                                             double height)
{
    auto view = std::make_unique<TfrxPictureView>();
    view->SetBounds(left, top, width, height);
    view->GetPicture()->SetImage(image);
    return view;
}

// FDX and FDY are derived from the corners so they always agree with them: deviceRect(10, 20, 110,
// 120) gives a 100 × 100 box starting at (10, 20).
TfrxViewDeviceRect deviceRect(int x, int y, int x1, int y1)
{
    TfrxViewDeviceRect r;
    r.FX = x, r.FY = y, r.FX1 = x1, r.FY1 = y1, r.FDX = x1 - x, r.FDY = y1 - y;
    return r;
}

// One placement case holds the picture's pixel size, the two flags passed straight to
// StretchedPictureRect, and the rectangle it must return for the fixed 100 × 100 device box at
// (10, 20).
struct PlacementCase {
    int w, h;
    bool keepAspectRatio, center;
    QRect expected;
};

class StretchedPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StretchedPlacementTest, KeepsProportionsFromTheCornerOrTheMiddle)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(StretchedPictureRect(deviceRect(10, 20, 110, 120), c.w, c.h, c.keepAspectRatio, c.center),
              c.expected);
}

// Worked example for the second case: 200 × 50 gives factors 100 / 200 = 0.5 and 100 / 50 = 2, and
// the smaller, 0.5, yields 100 × 25. Centring leaves (100 - 25) / 2 = 37.5 spare, which puts the
// top at 57. For 30 × 60 the factors are 3.33 and 1.67, giving 50 × 100 centred at x = 10 + 25 =
// 35. Without keeping the ratio the picture fills the whole box whether centred or not.
INSTANTIATE_TEST_SUITE_P(Cases, StretchedPlacementTest,
                         ::testing::Values(
                             // A picture relatively wider than the view fills its width and is shorter.
                             PlacementCase{200, 50, true, false, QRect(10, 20, 100, 25)},
                             PlacementCase{200, 50, true, true, QRect(10, 57, 100, 25)},
                             // A taller one fills the height.
                             PlacementCase{30, 60, true, false, QRect(10, 20, 50, 100)},
                             PlacementCase{30, 60, true, true, QRect(35, 20, 50, 100)},
                             PlacementCase{200, 50, false, true, QRect(10, 20, 100, 100)},
                             // A zero size gives a factor of 0 on that axis.
                             PlacementCase{0, 50, true, false, QRect(10, 20, 100, 0)},
                             PlacementCase{50, 0, true, false, QRect(10, 20, 0, 100)}));

TEST(PicturePlacementTest, TheCertificateBlankKeepsItsLeftEdgeAndFullHeight)
{
    // 593.39 × 820.16 pixels at scale 1: ky = 820 / 2471 is the smaller factor.
    EXPECT_EQ(StretchedPictureRect(deviceRect(0, 0, 593, 820), 1739, 2471, true, false),
              QRect(0, 0, 577, 820));
}

// 40 × 20 at scale 2 is 80 × 40. Centred in 100 × 100 it starts at ((100 - 80) / 2, (100 - 40) /
// 2) = (10, 30). A picture larger than its box gets a negative offset when centred, here (50 -
// 100) / 2 = -25, so the rectangle overhangs the device box.
TEST(PicturePlacementTest, AnUnstretchedPictureIsItsPixelSizeTimesTheScale)
{
    EXPECT_EQ(UnstretchedPictureRect(deviceRect(0, 0, 100, 100), 40, 20, 2, 2, false), QRect(0, 0, 80, 40));
    EXPECT_EQ(UnstretchedPictureRect(deviceRect(0, 0, 100, 100), 40, 20, 2, 2, true), QRect(10, 30, 80, 40));
    EXPECT_EQ(UnstretchedPictureRect(deviceRect(0, 0, 50, 50), 100, 100, 1, 1, true),
              QRect(-25, -25, 100, 100));
}

// The 100 × 100 picture is centred on a 50 × 50 view at (10, 10), so its rectangle overhangs by 25
// on every side. Ink bounds equal to the view show that Draw clips to the view's bounds.
TEST(PictureDrawTest, AnUnstretchedCentredPictureIsClippedToTheView)
{
    auto view = pictureView(solidImage(100, 100, Qt::red), 10, 10, 50, 50);
    view->SetStretched(false);
    view->SetCenter(true);
    QImage image = whiteImage(100, 100);
    {
        QPainter painter(&image);
        Draw(*view, painter, 1, 1, 0, 0);
    }
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 50, 50));
}

// The top follows the same sum, round(30 - 23.68) = 6, and the size is the 577 × 820 from the
// stretch test above.
TEST(PictureDrawTest, TheBlankIsDrawnFromTheViewsCornerWithItsAspectRatio)
{
    // The certificate's blank at the page origin (30, 30): FX = round(30 - 28.24) = 2.
    auto view = pictureView(solidImage(1739, 2471, Qt::gray), -28.24, -23.68, 593.39, 820.16);
    view->SetVisibility({vsPreview, vsExport});
    QImage image = whiteImage(620, 860);
    {
        QPainter painter(&image);
        // A QImage painter counts as a screen, so a view limited to preview and export is still
        // drawn here.
        ASSERT_TRUE(IsVisibleOn(*view, painter));
        Draw(*view, painter, 1, 1, 30, 30);
    }
    EXPECT_EQ(inkBounds(image), QRect(2, 6, 577, 820));
}

TEST(PictureDrawTest, TheTransparentColourLetsTheBackgroundThrough)
{
    // The left half of the picture stays white and the right half is made red; only the white half
    // is expected to change with transparency.
    QImage picture = solidImage(20, 20, Qt::white);
    picture.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    auto view = pictureView(picture, 0, 0, 20, 20);
    view->SetColor(0xFF0000); // blue background
    // With transparency off, the white half is drawn as it is. With it on, white pixels are
    // skipped and the view's fill shows through, while the red half is the same either way.
    for (bool transparent : {false, true}) {
        view->SetTransparent(transparent);
        QImage image = whiteImage(20, 20);
        {
            QPainter painter(&image);
            Draw(*view, painter, 1, 1, 0, 0);
        }
        // The fill value 0xFF0000 reads back as 0x0000FF in QRgb, so the view's colour value and
        // the pixel use opposite byte orders.
        EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, transparent ? 0x0000FFu : 0xFFFFFFu);
        EXPECT_EQ(image.pixel(15, 5) & 0xFFFFFF, 0xFF0000u);
    }
}

TEST(PictureDrawTest, PrintingComposesAlphaOnWhiteWhileTheScreenBlendsIt)
{
    // This is a fully transparent picture over a view fill. On screen the fill shows through the
    // zero-alpha pixels. In printing mode the picture is composed onto white first, so the fill is
    // hidden.
    auto view = pictureView(solidImage(10, 10, QColor(0, 0, 0, 0)), 0, 0, 10, 10);
    view->SetColor(0xFF0000);
    for (bool printing : {false, true}) {
        view->SetIsPrinting(printing);
        QImage image = whiteImage(10, 10);
        {
            QPainter painter(&image);
            Draw(*view, painter, 1, 1, 0, 0);
        }
        EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, printing ? 0xFFFFFFu : 0x0000FFu);
    }
}

// A view with no picture draws nothing at run time. The same canvas is reused for the designer
// pass, so any ink found afterwards comes from the placeholder.
TEST(PictureDrawTest, WithoutAGraphicOnlyTheDesignerShowsAPlaceholder)
{
    TfrxPictureView view;
    view.SetBounds(0, 0, 40, 40);
    QImage image = whiteImage(40, 40);
    {
        QPainter painter(&image);
        Draw(view, painter, 1, 1, 0, 0);
    }
    EXPECT_EQ(inkIn(image, image.rect()), 0);
    view.SetIsDesigning(true);
    {
        QPainter painter(&image);
        Draw(view, painter, 1, 1, 0, 0);
    }
    // The placeholder is expected near the top-left corner, inside the 16 × 13 box at (1, 2).
    EXPECT_GT(inkIn(image, QRect(1, 2, 16, 13)), 0);
}

TEST(PictureDrawTest, APictureThatCannotBeDrawnShowsACrossedFrame)
{
    TfrxPictureView view;
    view.SetBounds(0, 0, 40, 30);
    // Bytes that start like a PNG signature but cannot be decoded still make the picture
    // non-empty, which sends Draw to the error frame instead of the empty-picture path.
    view.GetPicture()->LoadGraphic(TfrxPicture::kPngClass, "\x89PNG but damaged");
    ASSERT_FALSE(view.GetPicture()->IsEmpty());
    QImage image = whiteImage(60, 60);
    {
        QPainter painter(&image);
        Draw(view, painter, 1, 1, 10, 10);
    }
    // The frame covers exactly the 40 × 30 view shifted by the (10, 10) offset.
    EXPECT_EQ(inkBounds(image), QRect(10, 10, 40, 30));
    // The centre (30, 25) lies on both diagonals. (30, 15) is inside the frame but on neither, so
    // it must stay white.
    EXPECT_NE(image.pixel(10 + 20, 10 + 15) & 0xFFFFFF, 0xFFFFFFu) << "the diagonals cross in the middle";
    EXPECT_EQ(image.pixel(10 + 20, 10 + 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PictureDrawTest, APictureTooLargeToKeepDecodedIsDrawnAtTheDevicesSize)
{
    TfrxPictureView view;
    view.SetBounds(0, 0, 60, 60);
    view.GetPicture()->LoadGraphic(TfrxPicture::kPngClass, largePng(6000, 6000));
    // The picture keeps no decoded image, so Draw has to produce the pixels itself. The dark pixel
    // near the left edge shows the picture was drawn into the 60 × 60 view rather than skipped.
    ASSERT_TRUE(view.GetPicture()->GetImage().isNull());
    QImage image = whiteImage(60, 60);
    {
        QPainter painter(&image);
        Draw(view, painter, 1, 1, 0, 0);
    }
    // The gradient runs from black on the left to white on the right.
    EXPECT_EQ(inkBounds(image).left(), 0);
    EXPECT_LT(qRed(image.pixel(2, 30)), 32);
}

// Visibility depends on both the view's set and the painter's device: a QImage painter counts as a
// screen and PrinterPage's painter as a printer.
TEST(VisibilityTest, PrintersShowPrintableViewsAndScreensPreviewableOnes)
{
    TfrxPictureView blank;
    blank.SetVisibility({vsPreview, vsExport});
    TfrxPictureView everywhere;
    // A default-constructed view is expected to be visible on both devices.
    TfrxPictureView nowhere;
    // An empty set hides the view everywhere.
    nowhere.SetVisibility({});

    QImage image = whiteImage(10, 10);
    QPainter screen(&image);
    PrinterPage printer(600);
    EXPECT_TRUE(IsVisibleOn(blank, screen));
    EXPECT_FALSE(IsVisibleOn(blank, printer.Painter()));
    EXPECT_TRUE(IsVisibleOn(everywhere, screen));
    EXPECT_TRUE(IsVisibleOn(everywhere, printer.Painter()));
    EXPECT_FALSE(IsVisibleOn(nowhere, screen));
    EXPECT_FALSE(IsVisibleOn(nowhere, printer.Painter()));
}

// Margins of 10 mm on every side restrict the back picture to the printable area. The 30 × 10
// image is stretched over that whole area without keeping its 3:1 proportions.
TEST(PageBackgroundTest, FillsThePrintableAreaInsideTheMargins)
{
    TfrxReportPage page;
    page.SetPaperSize(9);
    page.SetLeftMargin(10);
    page.SetRightMargin(10);
    page.SetTopMargin(10);
    page.SetBottomMargin(10);
    page.GetBackPicture()->SetImage(solidImage(30, 10, Qt::gray));
    QImage image = whiteImage(200, 290);
    {
        QPainter painter(&image);
        DrawPageBackground(page, painter, 0.25, 0.25, 0, 0);
    }
    // 10 mm is 9.45 pixels at zoom 0.25; 190 × 277 mm stretched without keeping proportions.
    EXPECT_EQ(inkBounds(image), QRect(QPoint(9, 9), QPoint(188, 270)));

    // Turning the back picture off must leave the page blank even though the image is still set.
    page.SetBackPictureVisible(false);
    QImage hidden = whiteImage(200, 290);
    {
        QPainter painter(&hidden);
        DrawPageBackground(page, painter, 0.25, 0.25, 0, 0);
    }
    EXPECT_EQ(inkIn(hidden, hidden.rect()), 0);
}

} // namespace
