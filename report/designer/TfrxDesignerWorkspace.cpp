/*
 * Paints the designer surface for the current page into an off-screen image and copies it to the
 * widget: background, grid, objects, the rubber-band or insert rectangle, alignment lines, guides
 * and finally the handles. Report coordinates become widget pixels through ToScreen and toPixel,
 * which multiply by FScale and round. Each setter stores its value and schedules a repaint;
 * SetPage, SetScale and UpdateView also resize the widget to the printable area times the scale.
 * The object and selection lists are borrowed from the designer, and a null pointer falls back to
 * the widget's own lists.
 */
#include "report/designer/TfrxDesignerWorkspace.h"

#include "common/Rounding.h"
#include "report/designer/TfrxInplaceEditor.h"
#include "report/designer/WorkspaceGeometry.h"
#include "report/engine/PictureDrawing.h"
#include "report/engine/ViewDrawing.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxView.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor kTeal(0, 128, 128);
const QColor kGuideColor(0, 150, 220);
const QColor kAlignmentLineColor(255, 0, 255);
const QColor kOutlineColor(160, 160, 160);

// Rounds through roundHalfEven before truncating, so every edge and line lands on a whole pixel.
int toPixel(double value)
{
    return static_cast<int>(roundHalfEven(value));
}

// Line grids: every millimetre (centimetres) or tenth of an inch, every tenth line darker.
struct LineGrid {
    // Distance between minor units in report pixels, before scaling.
    double spacing;
    // For example, 5 with millimetres draws a line every 5 mm.
    int drawEvery; // only lines at multiples of this are drawn
};

} // namespace

TfrxDesignerWorkspace::TfrxDesignerWorkspace(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TfrxDesignerWorkspace::~TfrxDesignerWorkspace() = default;

void TfrxDesignerWorkspace::SetObjects(QList<TfrxComponent*>* objects)
{
    // FObjects is never left null, because DrawObjects dereferences it without a check.
    FObjects = objects ? objects : &FOwnObjects;
    update();
}

void TfrxDesignerWorkspace::SetSelectedObjects(QList<TfrxComponent*>* selected)
{
    FSelectedObjects = selected ? selected : &FOwnSelection;
    update();
}

void TfrxDesignerWorkspace::SetPage(TfrxPage* page)
{
    // An open in-place edit is discarded, not committed, when the page changes.
    EndInplaceEdit(false);
    FPage = page;
    FOperation = dmNone;
    FPasting = false;
    // With nothing selected the page itself stands in the selection; SelectedObjects filters it
    // back out.
    if (FPage && FSelectedObjects->isEmpty())
        FSelectedObjects->append(FPage);
    UpdateSize();
    update();
}

void TfrxDesignerWorkspace::SetScale(double scale)
{
    // Non-positive scales are ignored, which keeps the divisions by FScale in ToReport and the
    // guide code valid.
    if (scale <= 0)
        return;
    EndInplaceEdit(true);
    FScale = scale;
    UpdateSize();
    update();
}

void TfrxDesignerWorkspace::SetGridType(TfrxGridType type)
{
    FGridType = type;
    update();
}

void TfrxDesignerWorkspace::SetShowGrid(bool value)
{
    FShowGrid = value;
    update();
}

// Each axis is checked on its own, so a non-positive step leaves only that axis unchanged.
void TfrxDesignerWorkspace::SetGridStep(double x, double y)
{
    if (x > 0)
        FGridX = x;
    if (y > 0)
        FGridY = y;
    update();
}

void TfrxDesignerWorkspace::SetShowGuides(bool value)
{
    FShowGuides = value;
    update();
}

void TfrxDesignerWorkspace::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

void TfrxDesignerWorkspace::SetGridLCD(bool value)
{
    FGridLCD = value;
    update();
}

QSizeF TfrxDesignerWorkspace::GetPageArea() const
{
    // Report pages use paper size minus margins, converted from millimetres; other pages use their
    // own width and height; no page gives an empty size.
    if (const TfrxReportPage* page = GetReportPage())
        return {(page->GetPaperWidth() - page->GetLeftMargin() - page->GetRightMargin()) * kPixelsPerMm,
                (page->GetPaperHeight() - page->GetTopMargin() - page->GetBottomMargin()) * kPixelsPerMm};
    return FPage ? QSizeF(FPage->GetWidth(), FPage->GetHeight()) : QSizeF();
}

void TfrxDesignerWorkspace::UpdateView()
{
    UpdateSize();
    update();
}

void TfrxDesignerWorkspace::UpdateSize()
{
    const QSizeF area = GetPageArea() * FScale;
    // Never smaller than 1x1, even with no page.
    resize(std::max(1, toPixel(area.width())), std::max(1, toPixel(area.height())));
}

int TfrxDesignerWorkspace::HandleSize() const
{
    // Scale below 0.7 gives 3 px, up to 1.7 gives 5 px, above that 7 px; at 1.0 the handle is 5
    // px.
    if (FScale < 0.7)
        return 3;
    return FScale <= 1.7 ? 5 : 7;
}

QRect TfrxDesignerWorkspace::ToScreen(const QRectF& rect) const
{
    // Both edges are rounded separately rather than the width, so rectangles that touch still
    // touch on screen; left 10.4 and right 20.2 at scale 1.5 give 16 and 30, width 14.
    const int left = toPixel(rect.left() * FScale), top = toPixel(rect.top() * FScale);
    return QRect(left, top, toPixel(rect.right() * FScale) - left, toPixel(rect.bottom() * FScale) - top);
}

// The screen area that the selection, its handles and the alignment lines cover.
QRect TfrxDesignerWorkspace::SelectionScreenRect() const
{
    // Two pixels beyond the handle size cover handles centred on the edges; the alignment lines
    // are added as their bounding boxes plus 2 px.
    const int margin = HandleSize() + 2;
    QRect result = ToScreen(boundingRect(SelectedObjects())).adjusted(-margin, -margin, margin, margin);
    for (const QLineF& line : FAlignmentLines)
        result |= ToScreen(QRectF(line.p1(), line.p2()).normalized()).adjusted(-2, -2, 2, 2);
    return result;
}

// ---- drawing

void TfrxDesignerWorkspace::paintEvent(QPaintEvent* event)
{
    // Everything is drawn off screen first and copied in one step, so that dragging does not flicker.
    const QRect area = event->rect();
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels: a 100x50 area at ratio 2 needs 200x100.
    const QSize needed = area.size() * ratio;
    // The buffer only grows, so later smaller repaints reuse it.
    if (FBuffer.width() < needed.width() || FBuffer.height() < needed.height())
        FBuffer = QImage(needed.expandedTo(FBuffer.size()), QImage::Format_RGB32);
    FBuffer.setDevicePixelRatio(ratio);
    {
        QPainter canvas(&FBuffer);
        // Clipped to the dirty area's size and shifted so PaintArea can draw in widget
        // coordinates.
        canvas.setClipRect(QRect(QPoint(0, 0), area.size()));
        canvas.translate(-area.topLeft());
        PaintArea(canvas, area);
    }
    QPainter screen(this);
    // Only the top-left part of the buffer that this repaint filled is copied.
    screen.drawImage(area.topLeft(), FBuffer, QRectF(QPointF(0, 0), QSizeF(needed)));
}

void TfrxDesignerWorkspace::PaintArea(QPainter& canvas, const QRect& area)
{
    // The constructor sets WA_OpaquePaintEvent, so Qt does not clear the area and this fill must
    // cover it all.
    canvas.fillRect(area, FColor);
    if (FShowGrid)
        DrawGrid(canvas, area);
    DrawObjects(canvas, area);
    if (FOperation == dmSelectionRect || FOperation == dmInsertObject) {
        canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        // Normalised because the drag may run up or to the left of the press point.
        canvas.drawRect(
            ToScreen((FOperation == dmSelectionRect ? FSelectionRect : FInsertRect).normalized()));
    }
    if (!FAlignmentLines.isEmpty()) {
        canvas.setPen(QPen(kAlignmentLineColor, 1, Qt::DashLine));
        for (const QLineF& line : FAlignmentLines)
            canvas.drawLine(QLineF(line.p1() * FScale, line.p2() * FScale));
    }
    DrawGuides(canvas);
    // Handles are hidden while a mouse button is held and while the in-place editor is open.
    if (!FMouseDown && !FInplaceEditor)
        DrawHandles(canvas);
}

void TfrxDesignerWorkspace::DrawGrid(QPainter& canvas, const QRect& area) const
{
    if (FGridType == gtNone)
        return;
    if (FGridType == gt1cm || FGridType == gt1in) {
        // Fixed distances, whatever the alignment step: millimetres (every fifth drawn) or tenths of inches.
        const LineGrid grid = FGridType == gt1cm ? LineGrid{kPixelsPerMm, 5} : LineGrid{kReportDpi / 10, 1};
        const double spacing = grid.spacing * grid.drawEvery * FScale;
        // Lines closer than about 2 widget pixels would merge, so no grid is drawn.
        if (spacing <= 2)
            return;
        const QColor major = FGridLCD ? QColor(226, 226, 226) : QColor(232, 232, 232);
        const QColor minor = FGridLCD ? QColor(242, 242, 242) : QColor(248, 248, 248);
        auto drawLines = [&](bool vertical) {
            const int from = vertical ? area.left() : area.top();
            const int to = vertical ? area.right() : area.bottom();
            // Starts at the last line at or before the area's start, never below index 0, and runs
            // one pixel past the area's end.
            for (int k = std::max(0, static_cast<int>(std::floor(from / spacing))); k * spacing <= to + 1;
                 ++k) {
                // Counts minor units, so every tenth unit (a centimetre or an inch) is darker.
                const int lineNumber = k * grid.drawEvery;
                canvas.setPen(lineNumber % 10 == 0 ? major : minor);
                const int p = toPixel(k * spacing);
                if (vertical)
                    canvas.drawLine(p, area.top(), p, area.bottom());
                else
                    canvas.drawLine(area.left(), p, area.right(), p);
            }
        };
        drawLines(true);
        drawLines(false);
        return;
    }
    // The other grid types draw dots at the alignment steps FGridX and FGridY; dialog grids use
    // black dots, the rest grey.
    const double stepX = FGridX * FScale, stepY = FGridY * FScale;
    if (stepX <= 2 || stepY <= 2)
        return;
    QPolygon dots;
    // The first column and row of dots at or before the dirty area, clamped to 0.
    const int i0 = std::max(0, static_cast<int>(std::floor(area.left() / stepX)));
    const int j0 = std::max(0, static_cast<int>(std::floor(area.top() / stepY)));
    for (int j = j0; j * stepY <= area.bottom(); ++j)
        for (int i = i0; i * stepX <= area.right(); ++i)
            dots.append(QPoint(toPixel(i * stepX), toPixel(j * stepY)));
    canvas.setPen(FGridType == gtDialog ? QColor(Qt::black) : QColor(128, 128, 128));
    canvas.drawPoints(dots);
}

void TfrxDesignerWorkspace::DrawObjects(QPainter& canvas, const QRect& area)
{
    if (TfrxReportPage* page = GetReportPage()) {
        try {
            // The background is shifted by the margins because report coordinates start at the
            // printable area, not at the paper's corner.
            DrawPageBackground(*page, canvas, FScale, FScale, -page->GetLeftMargin() * kPixelsPerMm * FScale,
                               -page->GetTopMargin() * kPixelsPerMm * FScale);
        } catch (...) {
            // A picture that cannot be drawn leaves the page blank rather than break the repaint.
        }
    }
    // A 20 px slack around the dirty area keeps objects whose drawing reaches slightly past their
    // rectangle.
    const QRectF visible = QRectF(area).adjusted(-20, -20, 20, 20);
    for (TfrxComponent* object : *FObjects) {
        auto* view = dynamic_cast<TfrxView*>(object);
        // Components that are not views, and views outside the widened area, are skipped.
        if (!view || !visible.intersects(QRectF(ToScreen(objectRect(*view))).adjusted(-1, -1, 1, 1)))
            continue;
        // save and restore keep painter changes made by Draw from leaking into later objects;
        // exceptions are swallowed for each object.
        canvas.save();
        try {
            // The blank's picture too, whatever its visibility: the operator places memos on it.
            Draw(*view, canvas, FScale, FScale, 0, 0);
        } catch (...) {
        }
        canvas.restore();
        // A memo without frame lines would be invisible on an empty template.
        if (view->GetFrame()->GetTyp().isEmpty() && dynamic_cast<TfrxCustomMemoView*>(view)) {
            canvas.setPen(QPen(kOutlineColor, 1, Qt::DotLine));
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(ToScreen(objectRect(*view)).adjusted(0, 0, -1, -1));
        }
    }
}

void TfrxDesignerWorkspace::DrawGuides(QPainter& canvas) const
{
    if (!FShowGuides)
        return;
    canvas.setPen(kGuideColor);
    for (double y : GetGuides(Qt::Horizontal))
        canvas.drawLine(0, toPixel(y * FScale), width(), toPixel(y * FScale));
    for (double x : GetGuides(Qt::Vertical))
        canvas.drawLine(toPixel(x * FScale), 0, toPixel(x * FScale), height());
    // The guide being dragged from a ruler is dashed and spans the whole widget.
    if (FGuidePosition) {
        canvas.setPen(QPen(kGuideColor, 1, Qt::DashLine));
        const int p = toPixel(*FGuidePosition * FScale);
        if (FGuideOrientation == Qt::Horizontal)
            canvas.drawLine(0, p, width(), p);
        else
            canvas.drawLine(p, 0, p, height());
    }
}

void TfrxDesignerWorkspace::DrawHandles(QPainter& canvas) const
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (selection.isEmpty())
        return;
    const int size = HandleSize();
    auto square = [&](const QPointF& point) {
        return QRect(toPixel(point.x() * FScale) - size / 2, toPixel(point.y() * FScale) - size / 2, size,
                     size);
    };
    // A reference is only marked when more than one object is selected.
    const TfrxComponent* reference = selection.size() > 1 ? referenceObject(selection) : nullptr;
    canvas.save();
    // XOR drawing inverts the pixels beneath, so white squares stay visible on any colour.
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const TfrxComponent* object : selection) {
        // A single object shows all kHandleCount handles; in a multiple selection each shows only
        // handles 1 to 4.
        const int handles = selection.size() == 1 ? kHandleCount : 4;
        for (int handle = 1; handle <= handles; ++handle)
            if (object != reference || handle != 2)
                canvas.fillRect(square(handlePoint(*object, handle)), Qt::white);
    }
    canvas.restore();
    // The reference's handle 2, skipped in the XOR pass, is painted teal in normal mode so it
    // stands out.
    if (reference)
        canvas.fillRect(square(handlePoint(*reference, 2)), kTeal);
}
