#pragma once

#include "report/designer/TfrxDesignerTypes.h"

#include <QWidget>

// A ruler along the top (horizontal) or the left (vertical) edge of the design workspace, marked in
// the designer's units from the printable area's origin. Guides are dragged out of it: the top
// ruler gives horizontal guides, the left one vertical guides.
class TfrxRuler : public QWidget {
    Q_OBJECT
public:
    TfrxRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation GetOrientation() const { return FOrientation; }
    void SetScale(double scale);
    // The units follow the workspace's grid type.
    void SetGridType(TfrxGridType type);
    // Where the printable area's origin lies, in the ruler's own pixels along it.
    void SetOrigin(int origin);
    int GetOrigin() const { return FOrigin; }

    QSize sizeHint() const override;

signals:
    // A guide being dragged out of the ruler, at the pointer's screen position; then dropped there.
    void GuideDragged(const QPoint& globalPosition);
    void GuideDropped(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientation FOrientation;
    double FScale = 1;
    TfrxGridType FGridType = gt1cm;
    int FOrigin = 0;
    bool FDragging = false;
};
