/*
 * Moves and resizes designer objects for the Alignment Palette and for fitting to the grid, and
 * leaves alone any object whose restrictions hold rfDontMove or rfDontSize. alignObjects picks one
 * of three paths. Centring in the parent sets each object's relative Left or Top from its parent's
 * size, or from the page area for objects lying directly on a page. Spacing sorts the objects by
 * absolute position and spreads the free room evenly between them. Every other operation copies an
 * edge, a centre or a size of the first object onto the rest, working in absolute page coordinates
 * and converting back to the parent-relative position.
 */
#include "report/designer/SelectionAlignment.h"

#include "report/model/TfrxPage.h"

#include <algorithm>
#include <cmath>

// True unless the object's restrictions hold rfDontMove; every move in this file goes through it,
// so a locked object keeps its place.
bool mayMove(const TfrxComponent& object)
{
    return !object.GetRestrictions().contains(rfDontMove);
}

bool maySize(const TfrxComponent& object)
{
    return !object.GetRestrictions().contains(rfDontSize);
}

namespace {

// Positions on the page are absolute; the object keeps its own relative to its parent.
void setAbsLeft(TfrxComponent& object, double value)
{
    // The relative Left shifts by the difference between the wanted and the current absolute
    // position: an object at Left 10 inside a band at absolute 50 has AbsLeft 60, so moving it to
    // 80 sets Left to 10 + 80 - 60 = 30.
    if (mayMove(object))
        object.SetLeft(object.GetLeft() + value - object.GetAbsLeft());
}

void setAbsTop(TfrxComponent& object, double value)
{
    if (mayMove(object))
        object.SetTop(object.GetTop() + value - object.GetAbsTop());
}

QSizeF parentArea(const TfrxComponent& object, const QSizeF& pageArea)
{
    // An object without a parent, or whose parent is a page, is centred in the given page area;
    // any other parent lends its own width and height, matching the parent-relative Left and Top
    // the caller sets.
    const TfrxComponent* parent = object.GetParent();
    if (!parent || dynamic_cast<const TfrxPage*>(parent))
        return pageArea;
    return {parent->GetWidth(), parent->GetHeight()};
}

// Equal gaps between the objects, keeping the first and the last in place (ordered by position).
void spaceEvenly(QList<TfrxComponent*> objects, bool horizontal)
{
    auto start = [horizontal](const TfrxComponent* o) {
        return horizontal ? o->GetAbsLeft() : o->GetAbsTop();
    };
    auto extent = [horizontal](const TfrxComponent* o) {
        return horizontal ? o->GetWidth() : o->GetHeight();
    };
    // The list is a copy, so sorting leaves the caller's order untouched; the stable sort keeps
    // selection order for objects that start at the same place.
    std::stable_sort(objects.begin(), objects.end(),
                     [&](const TfrxComponent* a, const TfrxComponent* b) { return start(a) < start(b); });
    const TfrxComponent* last = objects.last();
    double total = 0;
    for (const TfrxComponent* o : objects)
        total += extent(o);
    const double span = start(last) + extent(last) - start(objects.first());
    // The free room between the first object's start and the last object's end is shared over size
    // - 1 gaps, so at least two objects are needed. Example: widths 10, 20, 10 spanning 0 to 100
    // give (100 - 40) / 2 = 30, so the starts become 0, 40 and 90.
    const double gap = (span - total) / (objects.size() - 1);
    double position = start(objects.first());
    for (TfrxComponent* o : objects) {
        if (horizontal)
            setAbsLeft(*o, position);
        else
            setAbsTop(*o, position);
        // The position advances by each object's own extent even when a locked object did not
        // move, so a locked object still takes its slot.
        position += extent(o) + gap;
    }
}

void alignToReference(const TfrxComponent& ref, TfrxComponent& o, TfrxAlignOperation operation)
{
    const double l = ref.GetAbsLeft(), t = ref.GetAbsTop(), w = ref.GetWidth(), h = ref.GetHeight();
    switch (operation) {
    case aoLefts:
        setAbsLeft(o, l);
        break;
    case aoHorzCenters:
        setAbsLeft(o, l + w / 2 - o.GetWidth() / 2);
        break;
    case aoRights:
        setAbsLeft(o, l + w - o.GetWidth());
        break;
    case aoTops:
        setAbsTop(o, t);
        break;
    case aoVertCenters:
        setAbsTop(o, t + h / 2 - o.GetHeight() / 2);
        break;
    case aoBottoms:
        setAbsTop(o, t + h - o.GetHeight());
        break;
    case aoSameWidth:
        if (maySize(o))
            o.SetWidth(w);
        break;
    case aoSameHeight:
        if (maySize(o))
            o.SetHeight(h);
        break;
    default:
        break;
    }
}

} // namespace

bool alignObjects(const QList<TfrxComponent*>& objects, TfrxAlignOperation operation, const QSizeF& pageArea)
{
    // Centring does not use the reference rule: each movable object is centred on its own parent,
    // one object is enough, and the relative Left or Top is set directly because the area starts
    // at the parent's origin.
    if (operation == aoCenterHorzInParent || operation == aoCenterVertInParent) {
        for (TfrxComponent* o : objects) {
            if (!mayMove(*o))
                continue;
            const QSizeF area = parentArea(*o, pageArea);
            if (operation == aoCenterHorzInParent)
                o->SetLeft((area.width() - o->GetWidth()) / 2);
            else
                o->SetTop((area.height() - o->GetHeight()) / 2);
        }
        // True for any non-empty selection, even when every object was locked.
        return !objects.isEmpty();
    }
    // Spacing and reference alignment need a reference plus at least one other object.
    if (objects.size() < 2)
        return false;
    if (operation == aoSpaceHorz || operation == aoSpaceVert) {
        spaceEvenly(objects, operation == aoSpaceHorz);
        return true;
    }
    // Object 0 is the reference and is never changed.
    for (qsizetype i = 1; i < objects.size(); ++i)
        alignToReference(*objects.first(), *objects[i], operation);
    return true;
}

namespace {

// Rounds to the nearest multiple of step: 7 with step 4 gives round(1.75) * 4 = 8, and 1 gives 0.
double nearestStep(double value, double step)
{
    return std::round(value / step) * step;
}

} // namespace

void fitToGrid(const QList<TfrxComponent*>& objects, double gridX, double gridY)
{
    for (TfrxComponent* o : objects) {
        if (mayMove(*o)) {
            o->SetLeft(nearestStep(o->GetLeft(), gridX));
            o->SetTop(nearestStep(o->GetTop(), gridY));
        }
        if (maySize(*o)) {
            // A size under half a step rounds to 0, which would make the object vanish, so it
            // becomes one step instead: width 1 with step 4 gives 4.
            const double w = nearestStep(o->GetWidth(), gridX), h = nearestStep(o->GetHeight(), gridY);
            o->SetWidth(w == 0 ? gridX : w);
            o->SetHeight(h == 0 ? gridY : h);
        }
    }
}
