/*
 * Computes the geometry of design objects from their absolute positions and sizes: their
 * rectangles, the points of their eight size handles, and hit tests against the small zone around
 * each handle. It also answers arrow-key questions. nearestObject picks the object to move the
 * selection to, and slideTarget finds how far an object can slide before it meets another.
 * handleAt builds on handlePoint and isInHandleZone. The navigation functions compare rectangles
 * from objectRect but return positions in the object's own parent-relative Left and Top.
 */
#include "report/designer/WorkspaceGeometry.h"

#include "report/model/TfrxComponent.h"

#include <cmath>
#include <limits>

QRectF objectRect(const TfrxComponent& object)
{
    return QRectF(object.GetAbsLeft(), object.GetAbsTop(), object.GetWidth(), object.GetHeight())
        .normalized();
}

QRectF boundingRect(const QList<TfrxComponent*>& objects)
{
    QRectF result;
    for (const TfrxComponent* object : objects) {
        const QRectF r = objectRect(*object);
        // QRectF() starts out null, so the first object's rectangle is taken as it is and later
        // ones are united into it.
        result = result.isNull() ? r : result.united(r);
    }
    return result;
}

QPointF handlePoint(const TfrxComponent& object, int handle)
{
    // Unlike objectRect, this uses the raw width and height, so with a negative size the handles
    // fall on the other side of Left and Top.
    const double l = object.GetAbsLeft(), t = object.GetAbsTop();
    const double r = l + object.GetWidth(), b = t + object.GetHeight();
    const double cx = l + object.GetWidth() / 2, cy = t + object.GetHeight() / 2;
    switch (handle) {
    case 1:
        return {l, t};
    case 2:
        return {r, b};
    case 3:
        return {r, t};
    case 4:
        return {l, b};
    case 5:
        return {r, cy};
    case 6:
        return {l, cy};
    case 7:
        return {cx, t};
    default:
        return {cx, b};
    }
}

bool isInHandleZone(const QPointF& point, const QPointF& handle)
{
    // The zone is inclusive and off-centre. For a handle at x = 10 it covers x from 8 to 13, and
    // the same span applies to y.
    return point.x() >= handle.x() - 2 && point.x() <= handle.x() + 3 && point.y() >= handle.y() - 2 &&
           point.y() <= handle.y() + 3;
}

int handleAt(const TfrxComponent& object, const QPointF& point, bool allHandles)
{
    const int last = allHandles ? kHandleCount : 4;
    // Handles are tested in number order and the first hit wins, so where zones overlap on a tiny
    // object a corner beats an edge handle.
    for (int handle = 1; handle <= last; ++handle)
        if (isInHandleZone(point, handlePoint(object, handle)))
            return handle;
    return 0;
}

TfrxComponent* referenceObject(const QList<TfrxComponent*>& selection)
{
    TfrxComponent* result = nullptr;
    QPointF best;
    for (TfrxComponent* object : selection) {
        const QPointF corner = handlePoint(*object, 2);
        // Bottom-right corners (100, 40) and (100, 60) tie on x, so the one at y 60 wins. A corner
        // at (120, 0) would beat both.
        if (!result || corner.x() > best.x() || (corner.x() == best.x() && corner.y() > best.y())) {
            result = object;
            best = corner;
        }
    }
    return result;
}

double roundTo8Decimals(double value)
{
    // For example, 1.234567891 becomes 1.23456789.
    return std::round(value * 1e8) / 1e8;
}

namespace {

// Along the direction (positive ahead) and across it.
struct Offsets {
    double along;
    double across;
};

Offsets centreOffsets(const QRectF& from, const QRectF& to, int dx, int dy)
{
    const QPointF d = to.center() - from.center();
    // along is the signed centre distance multiplied by the direction, so it is positive ahead.
    // Moving left (dx = −1) to a centre 30 pixels to the left gives along 30.
    return dx != 0 ? Offsets{d.x() * dx, std::abs(d.y())} : Offsets{d.y() * dy, std::abs(d.x())};
}

bool liesAhead(const QRectF& from, const QRectF& to, int dx, int dy)
{
    // Both edges must lie strictly further in the direction, so an object that spans From's whole
    // width, or shares one edge with it, is not ahead.
    if (dx > 0)
        return to.left() > from.left() && to.right() > from.right();
    if (dx < 0)
        return to.left() < from.left() && to.right() < from.right();
    if (dy > 0)
        return to.top() > from.top() && to.bottom() > from.bottom();
    // Reached when dx is 0 and dy is not positive: the upward case.
    return to.top() < from.top() && to.bottom() < from.bottom();
}

} // namespace

TfrxComponent* nearestObject(const QList<TfrxComponent*>& candidates, const TfrxComponent& from, int dx,
                             int dy)
{
    const QRectF origin = objectRect(from);
    TfrxComponent* result = nullptr;
    double best = std::numeric_limits<double>::max();
    for (TfrxComponent* candidate : candidates) {
        if (candidate == &from)
            continue;
        const QRectF r = objectRect(*candidate);
        if (!liesAhead(origin, r, dx, dy))
            continue;
        const Offsets o = centreOffsets(origin, r, dx, dy);
        // Offsets across count double. Along 40 with across 10 scores 60, which beats along 10
        // with across 30, scoring 70.
        const double distance = o.along + 2 * o.across;
        // A strict comparison keeps the earlier candidate on a tie.
        if (distance < best) {
            best = distance;
            result = candidate;
        }
    }
    return result;
}

std::optional<double> slideTarget(const QList<TfrxComponent*>& candidates, const TfrxComponent& from, int dx,
                                  int dy)
{
    const QRectF origin = objectRect(from);
    std::optional<double> position;
    double bestGap = std::numeric_limits<double>::max();
    for (const TfrxComponent* candidate : candidates) {
        if (candidate == &from)
            continue;
        const QRectF r = objectRect(*candidate);
        // The overlap across the direction is strict, so an object that only touches From's side
        // does not block the slide.
        const bool overlapsAcross = dx != 0 ? r.top() < origin.bottom() && r.bottom() > origin.top()
                                            : r.left() < origin.right() && r.right() > origin.left();
        if (!overlapsAcross)
            continue;
        double gap;
        if (dx > 0)
            gap = r.left() - origin.right();
        else if (dx < 0)
            gap = origin.left() - r.right();
        else if (dy > 0)
            gap = r.top() - origin.bottom();
        else
            gap = origin.top() - r.bottom();
        // A gap of 0 is accepted and leaves From where it is. A negative gap means the object is
        // behind From or overlaps it along the way, and it is skipped.
        if (gap < 0 || gap >= bestGap)
            continue;
        bestGap = gap;
        // Positions are the object's own Left and Top, relative to its parent.
        const double start = dx != 0 ? from.GetLeft() : from.GetTop();
        // The gap comes from absolute rectangles but is added to the parent-relative start. For
        // example, Left 50 with gap 12 gives 62 for dx = 1 and 38 for dx = −1.
        position = start + (dx + dy) * gap;
    }
    return position;
}
