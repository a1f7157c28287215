#pragma once

class QPainter;

// Export filters draw prepared pages through a painter of their own; while an ExportCanvasScope
// marks it, the pages draw the objects whose visibility includes exports (vsExport) instead of
// those shown in the preview.
class ExportCanvasScope {
public:
    explicit ExportCanvasScope(const QPainter* painter);
    ~ExportCanvasScope();
    ExportCanvasScope(const ExportCanvasScope&) = delete;
    ExportCanvasScope& operator=(const ExportCanvasScope&) = delete;

private:
    const QPainter* FPainter;
};

bool IsExportCanvas(const QPainter* painter);
