/*
 * Marks painters as export canvases in one static set. Each scope inserts its painter when
 * constructed and removes it when destroyed, and IsExportCanvas tests whether the set holds the
 * painter. A null painter never counts.
 */
#include "report/engine/ExportCanvas.h"

#include <QSet>

namespace {

// Drawing runs on the user-interface thread only.
QSet<const QPainter*>& exportPainters()
{
    static QSet<const QPainter*> painters;
    return painters;
}

} // namespace

ExportCanvasScope::ExportCanvasScope(const QPainter* painter) : FPainter(painter)
{
    exportPainters().insert(FPainter);
}

ExportCanvasScope::~ExportCanvasScope()
{
    exportPainters().remove(FPainter);
}

bool IsExportCanvas(const QPainter* painter)
{
    return painter && exportPainters().contains(painter);
}
