/*
 * Turns a report view's page coordinates into device pixels and paints the view on a QPainter.
 * CalcDeviceRect scales and offsets the view's absolute box into a TfrxViewDeviceRect.
 * DrawBackground and DrawViewFrame draw from that rect, and Draw runs them in that order for plain
 * views, while memo and picture views go to their own drawers. IsVisibleOn picks the visibility
 * flag that matches the kind of canvas.
 */
#include "report/engine/ViewDrawing.h"

#include "common/Rounding.h"
#include "report/engine/ExportCanvas.h"
#include "report/engine/FillDrawing.h"
#include "report/engine/FrameDrawing.h"
#include "report/engine/MemoDrawing.h"
#include "report/engine/PictureDrawing.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/preview/printers/TfrxPrinterCanvas.h"

#include <algorithm>

namespace {

// Far beyond any page, yet sums and differences of two such coordinates still fit in an int.
constexpr int64_t kMaxDeviceCoordinate = int64_t{1} << 28;

// Rounds half to even, then clamps to plus or minus 2^28, so a huge or far-off coordinate never
// overflows the int cast.
int roundInt(double value)
{
    return static_cast<int>(std::clamp(roundHalfEven(value), -kMaxDeviceCoordinate, kMaxDeviceCoordinate));
}

} // namespace

TfrxViewDeviceRect CalcDeviceRect(const TfrxView& View, double ScaleX, double ScaleY, double OffsetX,
                                  double OffsetY)
{
    const double left = View.GetAbsLeft();
    const double top = View.GetAbsTop();
    const TfrxFrame& frame = *View.GetFrame();
    TfrxViewDeviceRect r;
    // Each edge is rounded on its own rather than rounding the width: with OffsetX 10, ScaleX 2,
    // left 5 and width 20, FX is 20 and FX1 is 60.
    r.FX = roundInt(OffsetX + ScaleX * left);
    r.FY = roundInt(OffsetY + ScaleY * top);
    r.FX1 = roundInt(OffsetX + ScaleX * (left + View.GetWidth()));
    r.FY1 = roundInt(OffsetY + ScaleY * (top + View.GetHeight()));
    // A drop shadow's scaled width comes off the right and bottom edges: shadow width 4 at ScaleX
    // 2 moves FX1 from 60 to 52.
    if (frame.GetDropShadow()) {
        r.FX1 -= roundInt(ScaleX * frame.GetShadowWidth());
        r.FY1 -= roundInt(ScaleY * frame.GetShadowWidth());
    }
    r.FDX = r.FX1 - r.FX;
    r.FDY = r.FY1 - r.FY;
    // Only ScaleX scales the frame width, even where ScaleY differs.
    r.FFrameWidth = roundInt(ScaleX * frame.GetWidth());
    return r;
}

void DrawBackground(const TfrxView& View, QPainter& Canvas, const TfrxViewDeviceRect& Rect, double ScaleX,
                    double ScaleY)
{
    const TfrxFrame& frame = *View.GetFrame();
    const TfrxFrameTypes typ = frame.GetTyp();
    const double w = frame.GetWidth();
    // The fill grows by half the scaled frame width on each side that has a frame line, and an odd
    // width adds its extra pixel on the right and bottom: with width 1 at scale 1, half rounds 0.5
    // to 0 and odd is 1, so only right and bottom grow.
    const int halfX = roundInt(w * ScaleX / 2), halfY = roundInt(w * ScaleY / 2);
    const int oddX = roundInt(w * ScaleX) % 2, oddY = roundInt(w * ScaleY) % 2;
    const int x = Rect.FX - (typ.contains(ftLeft) ? halfX : 0);
    const int y = Rect.FY - (typ.contains(ftTop) ? halfY : 0);
    const int x1 = Rect.FX1 + (typ.contains(ftRight) ? halfX + oddX : 0);
    const int y1 = Rect.FY1 + (typ.contains(ftBottom) ? halfY + oddY : 0);
    DrawFill(*View.GetFill(), Canvas, x, y, x1, y1, ScaleX, ScaleY);
}

void DrawViewFrame(const TfrxView& View, QPainter& Canvas, const TfrxViewDeviceRect& Rect, double ScaleX,
                   double ScaleY)
{
    DrawFrame(*View.GetFrame(), Canvas, Rect.FX, Rect.FY, Rect.FX1, Rect.FY1, ScaleX, ScaleY);
}

bool IsVisibleOn(const TfrxView& View, const QPainter& Canvas)
{
    // A printer canvas is checked first and answers with vsPrint alone; any other canvas is export
    // or preview.
    if (TfrxPrinterCanvas::IsPrinterCanvas(&Canvas))
        return View.GetVisibility().contains(vsPrint);
    return View.GetVisibility().contains(IsExportCanvas(&Canvas) ? vsExport : vsPreview);
}

void Draw(TfrxView& View, QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY,
          double PrintScale)
{
    // Memos and pictures are drawn whole by their own drawers and skip the plain path below.
    if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(&View)) {
        DrawMemo(*memo, Canvas, ScaleX, ScaleY, OffsetX, OffsetY, PrintScale);
        return;
    }
    if (auto* picture = dynamic_cast<TfrxPictureView*>(&View)) {
        DrawPicture(*picture, Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
        return;
    }
    const TfrxViewDeviceRect rect = CalcDeviceRect(View, ScaleX, ScaleY, OffsetX, OffsetY);
    // Background comes first, so the frame is painted over the fill.
    DrawBackground(View, Canvas, rect, ScaleX, ScaleY);
    DrawViewFrame(View, Canvas, rect, ScaleX, ScaleY);
}
