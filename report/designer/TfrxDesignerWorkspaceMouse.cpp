/*
 * Mouse handling of the designer workspace. Hover looks at what is under the pointer and sets
 * FOperation, FSizeHandle and the cursor; a press reruns it and starts that operation, or else an
 * insertion, a selection band or a move of the hit object. Each pointer move with the button down
 * goes through DragStep, which fits the step to the grid and the guides, applies it as a move,
 * resize or scale, and advances FLastPoint by the applied step only. Release finishes the
 * operation, emits Modified once if FModifyFlag was set, and hovers again. Positions are kept in
 * report units and converted by ToScreen and FScale for screen pixels.
 */
#include "report/designer/TfrxDesignerWorkspace.h"

#include "common/Rounding.h"
#include "report/designer/SelectionAlignment.h"
#include "report/designer/WorkspaceGeometry.h"
#include "report/model/TfrxClassRegistry.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxPage.h"
#include "report/model/TfrxView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

#include <cmath>
#include <limits>

namespace {

// Guides pull an edge that comes this close, in report pixels.
constexpr double kSnapDistance = 6;
// Edges closer than this line up.
constexpr double kLineUpTolerance = 0.001;
// A drag smaller than this (report pixels) inserts the default size.
constexpr double kMinInsertSize = 4;

// Handle numbers follow edgesOfHandle: 1 top-left and 2 bottom-right get the falling diagonal, 3
// top-right and 4 bottom-left the rising one, 5 right and 6 left the horizontal arrow, and 7 top,
// 8 bottom or any other number the vertical one.
Qt::CursorShape handleCursor(int handle)
{
    switch (handle) {
    case 1:
    case 2:
        return Qt::SizeFDiagCursor;
    case 3:
    case 4:
        return Qt::SizeBDiagCursor;
    case 5:
    case 6:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeVerCursor;
    }
}

// Which edges a size handle moves.
struct MovingEdges {
    bool left = false, right = false, top = false, bottom = false;
};

// Any number not listed, 8 included, moves only the bottom edge.
MovingEdges edgesOfHandle(int handle)
{
    switch (handle) {
    case 1:
        return {true, false, true, false};
    case 2:
        return {false, true, false, true};
    case 3:
        return {false, true, true, false};
    case 4:
        return {true, false, false, true};
    case 5:
        return {false, true, false, false};
    case 6:
        return {true, false, false, false};
    case 7:
        return {false, false, true, false};
    default:
        return {false, false, false, true};
    }
}

// Handles 2, 5 and 8 move only the right or bottom edge, so they change the size but never the
// left or top; Hover therefore lets them size an object that may not move.
bool handleMovesOrigin(int handle)
{
    return handle != 2 && handle != 5 && handle != 8;
}

// The kind's size when the operator only clicks: a line of text, or a small square picture.
QSizeF defaultInsertSize(const QString& className)
{
    // The class name is compared case-insensitively.
    if (className.compare(QLatin1String("TfrxPictureView"), Qt::CaseInsensitive) == 0)
        return {2 * kPixelsPerCm, 2 * kPixelsPerCm};
    return {2.5 * kPixelsPerCm, 0.5 * kPixelsPerCm};
}

// Touching edges count, and a line with zero width or height can still be caught, unlike
// QRectF::intersects, which needs a shared area of nonzero size.
bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && a.right() >= b.left() && a.top() <= b.bottom() && a.bottom() >= b.top();
}

} // namespace

// ---- hover

void TfrxDesignerWorkspace::Hover(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    // Each call starts from no operation, so a handle or guide found earlier does not outlive the
    // pointer leaving it.
    FOperation = dmNone;
    FSizeHandle = 0;
    FInplaceTarget = nullptr;
    // While a class waits to be inserted, no other operation is offered.
    if (!FInsertClass.isEmpty()) {
        setCursor(Qt::CrossCursor);
        return;
    }
    Qt::CursorShape cursor = Qt::ArrowCursor;
    Qt::Orientation orientation = Qt::Horizontal;
    const QList<TfrxComponent*> selection = SelectedObjects();
    // Guides are checked first, in screen pixels, so a guide over an object wins over its handles.
    if (const std::optional<int> guide = GuideAt(point * FScale, orientation)) {
        FOperation = dmMoveGuide;
        FGuideOrientation = orientation;
        FGuideIndex = *guide;
        cursor = orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor;
    } else if (selection.size() == 1) {
        TfrxComponent& object = *selection.first();
        const int handle = maySize(object) ? handleAt(object, point, true) : 0;
        // A handle that moves the left or top edge also needs mayMove.
        if (handle && (mayMove(object) || !handleMovesOrigin(handle))) {
            FOperation = dmSize;
            FSizeHandle = handle;
            cursor = handleCursor(handle);
        }
    } else if (selection.size() > 1) {
        // Several selected objects are scaled together from the point of handle 2, the
        // bottom-right one, of referenceObject.
        if (isInHandleZone(point, handlePoint(*referenceObject(selection), 2))) {
            FOperation = dmScale;
            cursor = Qt::SizeFDiagCursor;
        }
    }
    // Alt over a memo that allows both modifying and editing offers in-place editing, but only
    // when no guide or handle was found.
    if (FOperation == dmNone && (modifiers & Qt::AltModifier)) {
        TfrxCustomMemoView* memo = MemoAt(point);
        if (memo && !memo->GetRestrictions().contains(rfDontModify) &&
            !memo->GetRestrictions().contains(rfDontEdit)) {
            FOperation = dmInplaceEdit;
            FInplaceTarget = memo;
            cursor = Qt::IBeamCursor;
        }
    }
    setCursor(cursor);
}

// Walks FObjects from the end, so a later matching object wins over earlier ones; the page is
// never returned.
TfrxComponent* TfrxDesignerWorkspace::ObjectAt(const QPointF& point) const
{
    for (qsizetype i = FObjects->size() - 1; i >= 0; --i) {
        TfrxComponent* object = FObjects->at(i);
        if (object == FPage)
            continue;
        QRectF r = objectRect(*object);
        // A line without width or height is hit near it.
        if (r.width() == 0 || r.height() == 0)
            r.adjust(-4, -4, 4, 4);
        // Edges count as inside, so a flat line at y 100 is hit from y 96 to 104.
        if (point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top() &&
            point.y() <= r.bottom())
            return object;
    }
    return nullptr;
}

// Also searches from the end, but a memo is hit only within its own rectangle, without the margin
// ObjectAt gives lines.
TfrxCustomMemoView* TfrxDesignerWorkspace::MemoAt(const QPointF& point) const
{
    for (qsizetype i = FObjects->size() - 1; i >= 0; --i)
        if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(FObjects->at(i)))
            if (objectRect(*memo).contains(point))
                return memo;
    return nullptr;
}

// Takes a screen position; each guide, kept in report units, is scaled by FScale and hit within 2
// pixels, e.g. guide 50 at scale 2 lies at 100 and a pointer at 101.5 finds it. Horizontal guides
// are compared with y and tried before vertical ones; the index refers to GetGuides of the
// orientation returned.
std::optional<int> TfrxDesignerWorkspace::GuideAt(const QPointF& position, Qt::Orientation& orientation) const
{
    if (!FShowGuides)
        return std::nullopt;
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const QList<double> guides = GetGuides(o);
        const double p = o == Qt::Horizontal ? position.y() : position.x();
        for (qsizetype i = 0; i < guides.size(); ++i)
            if (std::abs(guides[i] * FScale - p) <= 2) {
                orientation = o;
                return static_cast<int>(i);
            }
    }
    return std::nullopt;
}

// ---- press

void TfrxDesignerWorkspace::mousePressEvent(QMouseEvent* event)
{
    // Any press first commits a running in-place edit.
    EndInplaceEdit(true);
    const QPointF point = ToReport(event->position());
    // A right click cancels the hovered operation and only opens the context menu.
    if (event->button() == Qt::RightButton) {
        FOperation = dmNone;
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !FPage)
        return;
    setFocus(Qt::MouseFocusReason);
    // Both points are in report units; FPressPoint stays for the Alt-drag threshold, while
    // FLastPoint advances with each applied step.
    FLastPoint = FPressPoint = point;
    FMouseDown = true;
    if (FPasting) {
        // The click drops the pasted objects where they followed the pointer; their way there is
        // one modification, as a drag would be.
        FPasting = false;
        FOperation = dmMove;
        return;
    }
    // A new gesture starts unmodified; the release emits Modified only if something sets this
    // flag.
    FModifyFlag = false;
    // The selection may have changed by the keyboard since the pointer last moved.
    Hover(point, event->modifiers());
    if (!FInsertClass.isEmpty()) {
        FOperation = dmInsertObject;
        FInsertRect = QRectF(point, point);
        return;
    }
    // Size, guide and in-place operations come ready from Hover and wait for the pointer to move
    // or be released.
    switch (FOperation) {
    case dmSize:
    case dmMoveGuide:
    case dmInplaceEdit:
        return;
    case dmScale:
        StartScale();
        return;
    default:
        break;
    }
    // Ctrl starts a selection band even over an object, dropping the current selection.
    if (event->modifiers() & Qt::ControlModifier) {
        const QList<TfrxComponent*> before = *FSelectedObjects;
        SelectOnly({});
        FOperation = dmSelectionRect;
        FSelectionRect = QRectF(point, point);
        if (before != *FSelectedObjects)
            emit SelectionChanged();
        update();
        return;
    }
    SelectHit(ObjectAt(point), event->modifiers());
}

// With no hit a selection band starts at FLastPoint, which relies on the press having set it. A
// hit object brings every object with the same nonzero group index. Shift on a selected object
// removes its group, Shift on an unselected one adds it, and a plain click on an unselected object
// replaces the selection; a plain click on one already selected keeps the whole selection so it
// can be dragged together.
void TfrxDesignerWorkspace::SelectHit(TfrxComponent* hit, Qt::KeyboardModifiers modifiers)
{
    const QList<TfrxComponent*> before = *FSelectedObjects;
    if (!hit) {
        SelectOnly({});
        FOperation = dmSelectionRect;
        FSelectionRect = QRectF(FLastPoint, FLastPoint);
    } else {
        QList<TfrxComponent*> members{hit};
        if (hit->GetGroupIndex() != 0)
            for (TfrxComponent* object : *FObjects)
                if (object != hit && object->GetGroupIndex() == hit->GetGroupIndex())
                    members.append(object);
        QList<TfrxComponent*> selection = SelectedObjects();
        if ((modifiers & Qt::ShiftModifier) && selection.contains(hit)) {
            for (TfrxComponent* member : members)
                selection.removeAll(member);
        } else if (modifiers & Qt::ShiftModifier) {
            for (TfrxComponent* member : members)
                if (!selection.contains(member))
                    selection.append(member);
        } else if (!selection.contains(hit)) {
            selection = members;
        }
        SelectOnly(selection);
        // Shift may have emptied the selection, leaving nothing to move.
        if (HasObjectsSelected()) {
            FOperation = dmMove;
            StartMove();
        } else {
            FOperation = dmNone;
        }
    }
    // SelectionChanged fires only when the list differs, order included.
    if (before != *FSelectedObjects)
        emit SelectionChanged();
    update();
}

// Each view's alignment is saved and set to baNone so a drag places it freely; FinishMoveOrSize
// puts the saved values back.
void TfrxDesignerWorkspace::StartMove()
{
    FSavedAlign.clear();
    for (TfrxComponent* object : SelectedObjects())
        if (auto* view = dynamic_cast<TfrxView*>(object)) {
            FSavedAlign.insert(view, view->GetAlign());
            view->SetAlign(baNone);
        }
}

// Records the selection's bounding rectangle and each object's starting absolute rectangle;
// ApplyScale stretches the first and maps the others into it.
void TfrxDesignerWorkspace::StartScale()
{
    FScaleStart.clear();
    const QList<TfrxComponent*> selection = SelectedObjects();
    FScaleRect = boundingRect(selection);
    for (TfrxComponent* object : selection)
        FScaleStart.insert(object, QRectF(object->GetAbsLeft(), object->GetAbsTop(), object->GetWidth(),
                                          object->GetHeight()));
}

// ---- move

void TfrxDesignerWorkspace::mouseMoveEvent(QMouseEvent* event)
{
    // FPointer keeps the last position so an Alt press can hover without a mouse event.
    const QPointF point = ToReport(event->position());
    FPointer = point;
    // Without the left button down, a paste in progress makes the pasted objects follow the
    // pointer; otherwise only the hover is updated.
    if (!FMouseDown || !(event->buttons() & Qt::LeftButton)) {
        if (FPasting)
            DragStep(point, event->modifiers());
        else
            Hover(point, event->modifiers());
        return;
    }
    AutoScroll(event->position().toPoint());
    switch (FOperation) {
    case dmSelectionRect:
    case dmInsertObject: {
        QRectF& rect = FOperation == dmSelectionRect ? FSelectionRect : FInsertRect;
        const QRect before = ToScreen(rect.normalized());
        rect.setBottomRight(point);
        // Only the union of the old and new rectangle, grown by 2 pixels for its outline, is
        // repainted.
        update((before | ToScreen(rect.normalized())).adjusted(-2, -2, 2, 2));
        break;
    }
    case dmMoveGuide:
        FGuidePosition = FGuideOrientation == Qt::Horizontal ? point.y() : point.x();
        update();
        break;
    case dmInplaceEdit:
        // Alt held on a memo and dragged: a free move of that memo, not an edit.
        if ((event->position() - FPressPoint * FScale).manhattanLength() < 3)
            break;
        // SelectHit selects the memo with its group and switches to dmMove, so this step and later
        // ones move it.
        SelectHit(FInplaceTarget, Qt::NoModifier);
        FInplaceTarget = nullptr;
        DragStep(point, event->modifiers());
        break;
    case dmMove:
    case dmSize:
    case dmScale:
        DragStep(point, event->modifiers());
        break;
    default:
        break;
    }
}

// Alt inverts the grid setting: with FGridAlign on, Alt gives free steps, and with it off, Alt
// aligns. Until one axis reaches a full step the result is zero and DragStep does nothing;
// otherwise each axis is cut to whole grid steps toward zero, e.g. FGridX 8 and a pointer 13 to
// the right give 8, and the other 5 stay pending because DragStep advances FLastPoint only by what
// was applied.
QPointF TfrxDesignerWorkspace::AlignStep(QPointF delta, Qt::KeyboardModifiers modifiers) const
{
    const bool aligned = FGridAlign != bool(modifiers & Qt::AltModifier);
    if (!aligned)
        return delta;
    // Whole grid steps from where the object was, not to absolute grid positions.
    if (std::abs(delta.x()) < FGridX && std::abs(delta.y()) < FGridY)
        return {};
    return {std::trunc(delta.x() / FGridX) * FGridX, std::trunc(delta.y() / FGridY) * FGridY};
}

// Applies only to moving and sizing. For each axis it collects the edges that move, from
// handlePoint when sizing or from the object rectangle when moving, and shifts the step so the
// nearest edge lands on a guide within kSnapDistance: an edge at 100, a step of 3 and a guide at
// 105 give a difference of 2 and a step of 5. Vertical guides catch x edges, horizontal ones y
// edges, and an axis with a zero step is left alone.
QPointF TfrxDesignerWorkspace::SnapToGuides(QPointF delta) const
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (selection.isEmpty() || (FOperation != dmMove && FOperation != dmSize))
        return delta;
    auto snap = [&](const QList<double>& guides, const QList<double>& edges, double step) {
        double best = std::numeric_limits<double>::max();
        for (double edge : edges)
            for (double guide : guides) {
                const double difference = guide - (edge + step);
                if (std::abs(difference) <= kSnapDistance && std::abs(difference) < std::abs(best))
                    best = difference;
            }
        // The maximum left in best means no guide was in reach, so the step is returned unchanged.
        return best == std::numeric_limits<double>::max() ? step : step + best;
    };
    QList<double> xEdges, yEdges;
    for (const TfrxComponent* object : selection) {
        const QRectF r = objectRect(*object);
        const MovingEdges edges =
            FOperation == dmSize ? edgesOfHandle(FSizeHandle) : MovingEdges{true, true, true, true};
        if (edges.left)
            xEdges.append(FOperation == dmSize ? handlePoint(*object, 1).x() : r.left());
        if (edges.right)
            xEdges.append(FOperation == dmSize ? handlePoint(*object, 2).x() : r.right());
        if (edges.top)
            yEdges.append(FOperation == dmSize ? handlePoint(*object, 1).y() : r.top());
        if (edges.bottom)
            yEdges.append(FOperation == dmSize ? handlePoint(*object, 2).y() : r.bottom());
    }
    if (delta.x() != 0)
        delta.setX(snap(GetGuides(Qt::Vertical), xEdges, delta.x()));
    if (delta.y() != 0)
        delta.setY(snap(GetGuides(Qt::Horizontal), yEdges, delta.y()));
    return delta;
}

void TfrxDesignerWorkspace::DragStep(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    QPointF delta = AlignStep(point - FLastPoint, modifiers);
    if (delta.isNull())
        return;
    // Grid first, then guides; either can cancel the step.
    if (FShowGuides)
        delta = SnapToGuides(delta);
    if (delta.isNull())
        return;
    const QRect before = SelectionScreenRect();
    // A paste always moves, whatever FOperation holds.
    const TfrxDesignMode1 operation = FPasting ? dmMove : FOperation;
    bool changed = false;
    if (operation == dmMove)
        changed = ApplyMove(delta);
    else if (operation == dmSize)
        changed = ApplySize(delta);
    else if (operation == dmScale)
        changed = ApplyScale(delta);
    // FLastPoint advances by the applied step, not to the pointer, so a grid remainder carries
    // into the next step; it advances even when nothing could change.
    FLastPoint += delta;
    if (!changed)
        return;
    // The gesture now counts as a modification, reported once on release.
    FModifyFlag = true;
    UpdateAlignmentLines();
    update(before | SelectionScreenRect());
    emit PositionChanged();
}

bool TfrxDesignerWorkspace::ApplyMove(const QPointF& delta)
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    bool changed = false;
    for (TfrxComponent* object : selection) {
        if (!mayMove(*object))
            continue;
        object->SetLeft(object->GetLeft() + delta.x());
        // A band that is moved too carries its objects vertically.
        if (!selection.contains(object->GetParent()))
            object->SetTop(object->GetTop() + delta.y());
        changed = true;
    }
    return changed;
}

// Sizes only a single selected object, using the edges of FSizeHandle; moving the left or top edge
// shifts the position and takes the same amount off the size, e.g. handle 6 with dx 8 adds 8 to
// the left and removes 8 from the width. A left below zero is set to zero. It always reports a
// change.
bool TfrxDesignerWorkspace::ApplySize(const QPointF& delta)
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (selection.size() != 1)
        return false;
    TfrxComponent& o = *selection.first();
    const double dx = delta.x(), dy = delta.y();
    const MovingEdges edges = edgesOfHandle(FSizeHandle);
    if (edges.left) {
        o.SetLeft(o.GetLeft() + dx);
        o.SetWidth(o.GetWidth() - dx);
        if (o.GetLeft() < 0)
            o.SetLeft(0);
    }
    if (edges.right)
        o.SetWidth(o.GetWidth() + dx);
    if (edges.top) {
        o.SetTop(o.GetTop() + dy);
        o.SetHeight(o.GetHeight() - dy);
    }
    if (edges.bottom)
        o.SetHeight(o.GetHeight() + dy);
    return true;
}

// Moves the right and bottom of FScaleRect by the step, never past its left or top, and derives
// the factors from the union of the starting rectangles; a zero width or height keeps factor 1.
// Each movable object goes to its starting offset from the union's corner times the factor,
// written back relative to its parent by adding the change of its absolute position; each sizable
// one gets its starting size times the factor. E.g. union left 100 and width 200 scaled to 300
// gives kx 1.5, so an object that started at 150 with width 40 goes to 175 with width 60.
bool TfrxDesignerWorkspace::ApplyScale(const QPointF& delta)
{
    FScaleRect.setRight(std::max(FScaleRect.left(), FScaleRect.right() + delta.x()));
    FScaleRect.setBottom(std::max(FScaleRect.top(), FScaleRect.bottom() + delta.y()));
    QRectF original;
    for (const QRectF& r : FScaleStart)
        original = original.isNull() ? r.normalized() : original.united(r.normalized());
    const double kx = original.width() > 0 ? FScaleRect.width() / original.width() : 1;
    const double ky = original.height() > 0 ? FScaleRect.height() / original.height() : 1;
    for (auto it = FScaleStart.cbegin(); it != FScaleStart.cend(); ++it) {
        TfrxComponent& o = *it.key();
        const QRectF& s = it.value();
        if (mayMove(o)) {
            o.SetLeft(o.GetLeft() + original.left() + (s.left() - original.left()) * kx - o.GetAbsLeft());
            o.SetTop(o.GetTop() + original.top() + (s.top() - original.top()) * ky - o.GetAbsTop());
        }
        if (maySize(o)) {
            o.SetWidth(s.width() * kx);
            o.SetHeight(s.height() * ky);
        }
    }
    return !FScaleStart.isEmpty();
}

// Adds a vertical line wherever a left or right edge of a selected object lies within
// kLineUpTolerance of one of an unselected object, reaching from the higher top to the lower
// bottom of the two, and likewise horizontal lines for top and bottom edges. Lines are in report
// units and are cleared on release.
void TfrxDesignerWorkspace::UpdateAlignmentLines()
{
    FAlignmentLines.clear();
    if (!FShowGuides)
        return;
    const QList<TfrxComponent*> selection = SelectedObjects();
    for (const TfrxComponent* moved : selection) {
        const QRectF a = objectRect(*moved);
        for (const TfrxComponent* other : *FObjects) {
            if (other == FPage || selection.contains(other))
                continue;
            const QRectF b = objectRect(*other);
            for (double x : {a.left(), a.right()})
                for (double xb : {b.left(), b.right()})
                    if (std::abs(x - xb) < kLineUpTolerance)
                        FAlignmentLines.append(
                            QLineF(x, std::min(a.top(), b.top()), x, std::max(a.bottom(), b.bottom())));
            for (double y : {a.top(), a.bottom()})
                for (double yb : {b.top(), b.bottom()})
                    if (std::abs(y - yb) < kLineUpTolerance)
                        FAlignmentLines.append(
                            QLineF(std::min(a.left(), b.left()), y, std::max(a.right(), b.right()), y));
        }
    }
}

// Scrolls the nearest QScrollArea above the workspace so the pointer, mapped into the area's
// widget, stays visible with an 8 pixel margin; the search stops at the first scroll area even if
// it holds no widget.
void TfrxDesignerWorkspace::AutoScroll(const QPoint& position)
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget()) {
                const QPoint p = mapTo(area->widget(), position);
                area->ensureVisible(p.x(), p.y(), 8, 8);
            }
            return;
        }
}

// ---- release

void TfrxDesignerWorkspace::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the end of a left-button gesture that began with a press here is handled.
    if (event->button() != Qt::LeftButton || !FMouseDown)
        return;
    FMouseDown = false;
    switch (FOperation) {
    case dmSelectionRect:
        SelectInRect();
        break;
    case dmInplaceEdit:
        // An Alt click that did not drag selects the memo alone and opens its editor.
        if (TfrxCustomMemoView* memo = FInplaceTarget) {
            const QList<TfrxComponent*> before = *FSelectedObjects;
            SelectOnly({memo});
            if (before != *FSelectedObjects)
                emit SelectionChanged();
            StartInplaceEdit(*memo);
        }
        break;
    case dmMove:
    case dmSize:
    case dmScale:
        FinishMoveOrSize();
        break;
    case dmInsertObject:
        InsertObject();
        break;
    case dmMoveGuide:
        // FGuidePosition is set only once the guide was dragged, so a plain click leaves the
        // guides alone. The guide is taken out and added at its new place, unless dropped within 3
        // units of the page's start or end, which removes it, e.g. with a page height of 1000 a
        // drop at 998 deletes it.
        if (FGuidePosition) {
            QList<double> guides = GetGuides(FGuideOrientation);
            if (FGuideIndex >= 0 && FGuideIndex < guides.size())
                guides.removeAt(FGuideIndex);
            const double extent =
                FGuideOrientation == Qt::Horizontal ? GetPageArea().height() : GetPageArea().width();
            if (*FGuidePosition > 3 && *FGuidePosition < extent - 3)
                guides.append(*FGuidePosition);
            SetGuides(FGuideOrientation, guides);
            FModifyFlag = true;
        }
        FGuidePosition.reset();
        break;
    default:
        break;
    }
    // Alignment lines and scale starts belong only to the finished gesture.
    FAlignmentLines.clear();
    FScaleStart.clear();
    if (FModifyFlag) {
        FModifyFlag = false;
        emit Modified();
    }
    if (FOperation != dmNone)
        emit PositionChanged();
    // Hovering again sets the cursor and FOperation for what is now under the pointer.
    Hover(ToReport(event->position()), event->modifiers());
    update();
}

// Puts back the alignments StartMove saved, whose keys it inserted only as TfrxView, then passes
// each movable position and each sizable size through roundTo8Decimals.
void TfrxDesignerWorkspace::FinishMoveOrSize()
{
    for (auto it = FSavedAlign.cbegin(); it != FSavedAlign.cend(); ++it)
        static_cast<TfrxView*>(it.key())->SetAlign(it.value());
    FSavedAlign.clear();
    for (TfrxComponent* o : SelectedObjects()) {
        if (mayMove(*o)) {
            o->SetLeft(roundTo8Decimals(o->GetLeft()));
            o->SetTop(roundTo8Decimals(o->GetTop()));
        }
        if (maySize(*o)) {
            o->SetWidth(roundTo8Decimals(o->GetWidth()));
            o->SetHeight(roundTo8Decimals(o->GetHeight()));
        }
    }
}

// Selects every non-band object from FPage->GetAllObjects that touches the normalized rectangle,
// so a band dragged up or left works too; SelectionChanged is emitted even when the selection
// stays the same.
void TfrxDesignerWorkspace::SelectInRect()
{
    const QRectF band = FSelectionRect.normalized();
    QList<TfrxComponent*> hits;
    for (TfrxComponent* object : FPage->GetAllObjects())
        if (!dynamic_cast<TfrxBand*>(object) && overlaps(band, objectRect(*object)))
            hits.append(object);
    SelectOnly(hits);
    emit SelectionChanged();
}

void TfrxDesignerWorkspace::InsertObject()
{
    // Clearing FInsertClass ends insert mode after one object, even when creation fails.
    const QString className = std::exchange(FInsertClass, QString());
    TfrxComponent* object = frxClassRegistry().DesignCreate(className, FPage);
    if (!object)
        return;
    object->CreateUniqueName();
    QRectF r = FInsertRect.normalized();
    // A drag under kMinInsertSize on either side counts as a click: the rectangle keeps its
    // top-left and takes the default size.
    if (r.width() < kMinInsertSize || r.height() < kMinInsertSize)
        r.setSize(defaultInsertSize(className));
    object->SetBounds(roundTo8Decimals(r.left()), roundTo8Decimals(r.top()), roundTo8Decimals(r.width()),
                      roundTo8Decimals(r.height()));
    ReloadObjects();
    SelectOnly({object});
    emit ObjectInserted(object);
    emit SelectionChanged();
    // mouseReleaseEvent reads the flag right after this call, so the insertion emits Modified
    // there.
    FModifyFlag = true;
}

// ---- other buttons

void TfrxDesignerWorkspace::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press that belongs to the double click starts nothing.
    if (event->button() != Qt::LeftButton)
        return;
    // Same rule as the Return key: one selected object without rfDontEdit.
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (selection.size() == 1 && !selection.first()->GetRestrictions().contains(rfDontEdit))
        emit EditRequested();
}

// The menu is built on first use and kept. Each time it opens, its actions are enabled by matching
// their texts, so a changed label needs the same change in the checks below. Paste depends on
// CanPaste and Edit on exactly one selected object, Select All is always enabled, and the rest
// need a selection.
void TfrxDesignerWorkspace::ShowContextMenu(const QPoint& globalPosition)
{
    if (!FContextMenu) {
        FContextMenu = new QMenu(this);
        FContextMenu->addAction(QStringLiteral("Cut"), this, &TfrxDesignerWorkspace::CutObjects);
        FContextMenu->addAction(QStringLiteral("Copy"), this, &TfrxDesignerWorkspace::CopyObjects);
        FContextMenu->addAction(QStringLiteral("Paste"), this, &TfrxDesignerWorkspace::PasteObjects);
        FContextMenu->addAction(QStringLiteral("Delete"), this, &TfrxDesignerWorkspace::DeleteObjects);
        FContextMenu->addSeparator();
        FContextMenu->addAction(QStringLiteral("Select All"), this, &TfrxDesignerWorkspace::SelectAll);
        FContextMenu->addSeparator();
        FContextMenu->addAction(QStringLiteral("Bring to Front"), this, &TfrxDesignerWorkspace::BringToFront);
        FContextMenu->addAction(QStringLiteral("Send to Back"), this, &TfrxDesignerWorkspace::SendToBack);
        FContextMenu->addSeparator();
        FContextMenu->addAction(QStringLiteral("Edit..."), this, &TfrxDesignerWorkspace::EditRequested);
    }
    const bool objects = HasObjectsSelected();
    const QList<QAction*> actions = FContextMenu->actions();
    for (QAction* action : actions) {
        const QString text = action->text();
        if (text == QLatin1String("Paste"))
            action->setEnabled(CanPaste());
        else if (text == QLatin1String("Edit..."))
            action->setEnabled(SelectedObjects().size() == 1);
        else if (text != QLatin1String("Select All") && !action->isSeparator())
            action->setEnabled(objects);
    }
    FContextMenu->popup(globalPosition);
}
