#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class TfrxComponent;

// Geometry of the objects on the design workspace, in report pixels relative to the page's
// printable area.

// The object's rectangle as it lies on the page (a negative size is flipped).
QRectF objectRect(const TfrxComponent& object);
// The union of the objects' rectangles; empty for no objects.
QRectF boundingRect(const QList<TfrxComponent*>& objects);

// Size handles: 1 top-left, 2 bottom-right, 3 top-right, 4 bottom-left, 5 right middle, 6 left
// middle, 7 top middle, 8 bottom middle.
inline constexpr int kHandleCount = 8;
QPointF handlePoint(const TfrxComponent& object, int handle);
// The zone in which the pointer takes a handle: 2 report pixels before it, 3 after it.
bool isInHandleZone(const QPointF& point, const QPointF& handle);
// The handle whose zone holds the point, 0 when none; edge handles only when AllHandles is set.
int handleAt(const TfrxComponent& object, const QPointF& point, bool allHandles);

// The grip of a multiple selection: the selected object whose bottom-right corner lies furthest
// right and, among equals, lowest.
TfrxComponent* referenceObject(const QList<TfrxComponent*>& selection);

// Positions and sizes keep at most 8 decimals (whole multiples of 1e-8 report pixels).
double roundTo8Decimals(double value);

// The object that an arrow key (dx, dy of -1, 0 or 1) selects from From: among the candidates other
// than From whose leading and trailing edges both lie further in that direction, the one nearest by
// the distance of the centres along the direction plus twice their offset across it; ties go to the
// earlier candidate. None when no candidate lies that way.
TfrxComponent* nearestObject(const QList<TfrxComponent*>& candidates, const TfrxComponent& from, int dx,
                             int dy);

// Where From slides in the arrow's direction until it touches the nearest object there that overlaps
// it across the direction: its new Left (dx) or Top (dy); none when no object lies that way.
std::optional<double> slideTarget(const QList<TfrxComponent*>& candidates, const TfrxComponent& from, int dx,
                                  int dy);
