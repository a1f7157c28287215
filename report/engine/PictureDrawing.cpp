/*
 * Draws picture views and the page background picture. DrawPicture takes the view's device
 * rectangle from CalcDeviceRect, draws its background, and works out a stretched or an unstretched
 * destination. It hands the graphic to DrawGraphic, then draws a crossed frame if that fails, or a
 * placeholder sign for an empty view in the designer, and finishes with the view's frame.
 * DrawGraphic may flatten the image onto a filled bitmap and may cut out a key colour.
 * DrawPageBackground sizes the page's own picture view to fill the printable area and sends it
 * through DrawPicture.
 */
#include "report/engine/PictureDrawing.h"

#include "common/Rounding.h"
#include "report/engine/ColorConversion.h"
#include "report/engine/ViewDrawing.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReportPage.h"
#include "report/preview/printers/TfrxPrinterCanvas.h"

#include <QPainter>

namespace {

int roundInt(double value)
{
    // Half-even rounding: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(roundHalfEven(value));
}

// The image with the pixels of one colour made transparent.
QImage withoutColor(const QImage& image, const QColor& color)
{
    // After conversion to ARGB32 every scan line can be read as an array of 32-bit QRgb values.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // Only the colour bits are compared, whatever the alpha. Matching pixels become 0, which is
    // fully transparent.
    const QRgb key = color.rgb() & 0xFFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return result;
}

void drawScaled(QPainter& canvas, const QRect& dest, const QImage& image, bool smooth)
{
    // Saving and restoring keeps the smoothing hint from affecting later drawing on the canvas.
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    canvas.drawImage(dest, image);
    canvas.restore();
}

// A small picture sign for empty picture views in the designer.
void drawPlaceholder(QPainter& canvas, int x, int y)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QColor(96, 96, 96));
    canvas.setBrush(QColor(224, 236, 248));
    canvas.drawRect(x, y, 15, 12);
    canvas.setBrush(QColor(96, 160, 96));
    canvas.drawPolygon(QPolygon({QPoint(x + 2, y + 10), QPoint(x + 6, y + 5), QPoint(x + 9, y + 8),
                                 QPoint(x + 11, y + 6), QPoint(x + 13, y + 10)}));
    canvas.setBrush(QColor(240, 200, 64));
    canvas.drawEllipse(x + 10, y + 2, 3, 3);
    canvas.restore();
}

// Where a picture cannot be drawn: a crossed frame over the view, so that the gap is seen, not missed.
void drawUndrawablePicture(QPainter& canvas, const QRect& rect)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(QColor(192, 0, 0), 1));
    // The frame is shrunk by one pixel so that the one-pixel pen stays inside the rectangle.
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    canvas.drawRect(frame);
    canvas.drawLine(frame.topLeft(), frame.bottomRight());
    canvas.drawLine(frame.topRight(), frame.bottomLeft());
    canvas.restore();
}

} // namespace

QRect StretchedPictureRect(const TfrxViewDeviceRect& Rect, int w, int h, bool KeepAspectRatio, bool Center)
{
    int left = Rect.FX, top = Rect.FY, right = Rect.FX1, bottom = Rect.FY1;
    if (KeepAspectRatio) {
        // Scale factors from the graphic to the rectangle; a zero dimension gives a factor of 0.
        const double kx = w == 0 ? 0 : double(Rect.FDX) / w;
        const double ky = h == 0 ? 0 : double(Rect.FDY) / h;
        // The smaller factor decides the size. For a 200 × 100 rectangle and a 100 × 100 graphic,
        // kx = 2 and ky = 1, so right becomes left + 100.
        if (kx < ky)
            bottom = top + roundInt(h * kx);
        else
            right = left + roundInt(w * ky);
        if (Center) {
            // Half of the unused space: in that example (200 + left − (left + 100)) / 2 = 50,
            // which centres the 100-pixel picture.
            const int dx = (Rect.FDX + left - right) / 2;
            const int dy = (Rect.FDY + top - bottom) / 2;
            left += dx, right += dx, top += dy, bottom += dy;
        }
    }
    return QRect(left, top, right - left, bottom - top);
}

QRect UnstretchedPictureRect(const TfrxViewDeviceRect& Rect, int w, int h, double ScaleX, double ScaleY,
                             bool Center)
{
    // For example, ScaleX 1.5 and w 101 give 151.5, which rounds half-even to 152.
    const int width = roundInt(ScaleX * w), height = roundInt(ScaleY * h);
    int left = Rect.FX, top = Rect.FY;
    if (Center) {
        // A picture larger than the rectangle gives a negative shift, so it overhangs both sides
        // evenly; DrawPicture clips it.
        left += (Rect.FDX - width) / 2;
        top += (Rect.FDY - height) / 2;
    }
    return QRect(left, top, width, height);
}

bool DrawGraphic(QPainter& Canvas, const QRect& Dest, const TfrxPicture& Graphic, TColor TransparentColor,
                 bool Transparent, bool HighQuality, bool Printing)
{
    // The image is requested at the destination size before the emptiness check; either an empty
    // picture or a null image means nothing is drawn.
    const QImage image = Graphic.GetImageFor(Dest.size());
    if (Graphic.IsEmpty() || image.isNull())
        return false;
    // clNone turns colour keying off even when Transparent is set.
    const bool transparent = Transparent && TransparentColor != clNone;
    const bool plainBitmap = Graphic.GetGraphicClass() == TfrxPicture::kBitmapClass;
    const QColor key = toQColor(TransparentColor);
    if (Printing || (transparent && !plainBitmap) || HighQuality) {
        // The flat bitmap is RGB32 when printing and RGB888 otherwise. It is filled with the key
        // colour, or white when there is none, so the image's transparent areas take that colour
        // and, when keyed, are cut out afterwards.
        QImage flat(image.size(), Printing ? QImage::Format_RGB32 : QImage::Format_RGB888);
        flat.fill(TransparentColor != clNone ? key : QColor(Qt::white));
        // The temporary painter ends with the statement, which finishes drawing on flat before it
        // is used.
        QPainter(&flat).drawImage(0, 0, image);
        if (transparent)
            drawScaled(Canvas, Dest, withoutColor(flat, key), false);
        else
            drawScaled(Canvas, Dest, flat, true);
        return true;
    }
    // The direct path for preview drawing: scaled without smoothing, keyed first when transparency
    // is on.
    drawScaled(Canvas, Dest, transparent ? withoutColor(image, key) : image, false);
    return true;
}

void DrawPicture(TfrxPictureView& View, QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX,
                 double OffsetY)
{
    const TfrxViewDeviceRect rect = CalcDeviceRect(View, ScaleX, ScaleY, OffsetX, OffsetY);
    // A view drawn as a mask gets no background fill.
    if (!View.GetDrawAsMask())
        DrawBackground(View, Canvas, rect, ScaleX, ScaleY);
    const TfrxPicture& picture = *View.GetPicture();
    if (!picture.IsEmpty()) {
        const int w = picture.GetWidth(), h = picture.GetHeight();
        auto draw = [&](const QRect& dest) {
            return DrawGraphic(Canvas, dest, picture, View.GetTransparentColor(), View.GetTransparent(),
                               View.GetHightQuality(), View.GetIsPrinting());
        };
        bool drawn = false;
        if (View.GetStretched()) {
            drawn = draw(StretchedPictureRect(rect, w, h, View.GetKeepAspectRatio(), View.GetCenter()));
        } else {
            Canvas.save();
            // Intersecting with the existing clip crops an unstretched picture to the view. The
            // restore afterwards removes the clip again.
            Canvas.setClipRect(QRect(rect.FX, rect.FY, rect.FDX, rect.FDY), Qt::IntersectClip);
            drawn = draw(UnstretchedPictureRect(rect, w, h, ScaleX, ScaleY, View.GetCenter()));
            Canvas.restore();
        }
        if (!drawn)
            drawUndrawablePicture(Canvas, QRect(rect.FX, rect.FY, rect.FDX, rect.FDY));
    } else if (View.GetIsDesigning()) {
        // Only an empty view in the designer gets the placeholder sign, inset 1 and 2 pixels from
        // its corner.
        drawPlaceholder(Canvas, rect.FX + 1, rect.FY + 2);
    }
    DrawViewFrame(View, Canvas, rect, ScaleX, ScaleY);
}

void DrawPageBackground(TfrxReportPage& Page, QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX,
                        double OffsetY)
{
    const bool printer = TfrxPrinterCanvas::IsPrinterCanvas(&Canvas);
    if (!Page.GetBackPictureVisible() || (printer && !Page.GetBackPicturePrintable()))
        return;
    TfrxPictureView& view = Page.GetBackPictureView();
    const TfrxPicture& picture = *view.GetPicture();
    // An empty picture still gets the printable area's size, so the view's background colour and
    // frame cover the page.
    const bool stretched = Page.GetBackPictureStretched() || picture.IsEmpty();
    const double width =
        stretched ? (Page.GetPaperWidth() - Page.GetLeftMargin() - Page.GetRightMargin()) * kPixelsPerMm
                  : picture.GetWidth();
    const double height =
        stretched ? (Page.GetPaperHeight() - Page.GetTopMargin() - Page.GetBottomMargin()) * kPixelsPerMm
                  : picture.GetHeight();
    // The view sits at 0, 0; the margins, converted to device pixels, go into the offsets instead.
    view.SetBounds(0, 0, width, height);
    view.SetIsPrinting(printer);
    DrawPicture(view, Canvas, ScaleX, ScaleY, OffsetX + Page.GetLeftMargin() * kPixelsPerMm * ScaleX,
                OffsetY + Page.GetTopMargin() * kPixelsPerMm * ScaleY);
    // The printing flag is reset so that later preview drawing of the same view takes the preview
    // path.
    view.SetIsPrinting(false);
}
