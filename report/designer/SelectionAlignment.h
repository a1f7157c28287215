#pragma once

#include "report/designer/TfrxDesignerTypes.h"

#include <QList>
#include <QSizeF>

class TfrxComponent;

// What the designer may do to an object: its restrictions forbid moving or resizing it.
bool mayMove(const TfrxComponent& object);
bool maySize(const TfrxComponent& object);

// The Alignment Palette on the selected objects (the page not among them): the first object is the
// reference and the others follow it; centring in the parent applies to every object. PageArea is
// the printable area in which objects lying directly on the page are centred. False when the
// selection is too small for the operation (nothing changed).
bool alignObjects(const QList<TfrxComponent*>& objects, TfrxAlignOperation operation, const QSizeF& pageArea);

// Puts every object's Left, Top, Width and Height on the nearest whole grid step; a size that would
// become 0 becomes one step.
void fitToGrid(const QList<TfrxComponent*>& objects, double gridX, double gridY);
