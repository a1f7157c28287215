/*
 * Paints a ruler strip along one edge with ticks and number labels in centimetres, inches or units
 * of 100 report pixels, multiplied by the scale and shifted so that tick zero falls at the origin
 * pixel. Each setter stores its value and schedules a repaint. A left-button press, the following
 * moves and the release become GuideDragged and GuideDropped signals carrying the pointer's screen
 * position, with FDragging linking the three events.
 */
#include "report/designer/TfrxRuler.h"

#include "common/Rounding.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The ruler's depth across its length; tick lengths are fractions of it.
constexpr int kThickness = 20;

// One labelled unit of the ruler in report pixels, its subdivisions, and the number it counts for.
struct RulerUnit {
    double pixels;
    int subdivisions;
    int label;
};

// Any grid type other than centimetres or inches falls to the default: a unit of 100 report pixels
// in ten parts, labelled 100, 200 and so on.
RulerUnit unitOf(TfrxGridType type)
{
    switch (type) {
    case gt1cm:
        return {kPixelsPerCm, 10, 1};
    case gt1in:
        return {kReportDpi, 10, 1};
    default:
        return {100, 10, 100};
    }
}

} // namespace

TfrxRuler::TfrxRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), FOrientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
    // The cursor shows the direction in which a guide dragged out of this ruler moves.
    setCursor(orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
}

QSize TfrxRuler::sizeHint() const
{
    return FOrientation == Qt::Horizontal ? QSize(100, kThickness) : QSize(kThickness, 100);
}

void TfrxRuler::SetScale(double scale)
{
    FScale = scale;
    update();
}

void TfrxRuler::SetGridType(TfrxGridType type)
{
    FGridType = type;
    update();
}

void TfrxRuler::SetOrigin(int origin)
{
    if (origin == FOrigin)
        return;
    FOrigin = origin;
    update();
}

void TfrxRuler::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), QColor(240, 240, 240));
    canvas.setPen(QColor(128, 128, 128));
    const bool horizontal = FOrientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    if (horizontal)
        canvas.drawLine(0, height() - 1, width(), height() - 1);
    else
        canvas.drawLine(width() - 1, 0, width() - 1, height());
    const RulerUnit unit = unitOf(FGridType);
    // Screen pixels between neighbouring subdivision ticks, for example 100 / 10 × 0.2 = 2 for the
    // pixel grid at scale 0.2.
    const double step = unit.pixels / unit.subdivisions * FScale;
    // Subdivisions closer than 3 pixels are left out, and labels that would touch each other.
    const int tickEvery = step >= 3                           ? 1
                          : step * unit.subdivisions / 2 >= 3 ? unit.subdivisions / 2
                                                              : unit.subdivisions;
    // With that same example a unit spans 20 pixels, which is under 25, and five units span 100,
    // so labelEvery is 5 and the labels read 500, 1000 and so on. tickEvery works the same way: a
    // step of 2 is under 3 but half a unit spans 10, so only every fifth tick is drawn.
    const int labelEvery = unit.pixels * FScale >= 25 ? 1 : unit.pixels * FScale * 5 >= 25 ? 5 : 10;
    QFont font = canvas.font();
    font.setPixelSize(9);
    canvas.setFont(font);
    // Tick indices are counted from the origin, so the marks left of or above it get negative
    // indices; the range covers the widget from pixel 0 to its length.
    const int first = static_cast<int>(std::floor(-FOrigin / step));
    const int last = static_cast<int>(std::ceil((length - FOrigin) / step));
    for (int k = first; k <= last; ++k) {
        if (k % tickEvery != 0)
            continue;
        // Each tick's position is rounded on its own rather than summed, so rounding errors do not
        // build up along the ruler.
        const int p = FOrigin + static_cast<int>(roundHalfEven(k * step));
        const bool whole = k % unit.subdivisions == 0;
        // A whole unit gets a tick of half the thickness, a half unit a third, and any other
        // subdivision a fifth.
        const int tick = whole                              ? kThickness / 2
                         : k % (unit.subdivisions / 2) == 0 ? kThickness / 3
                                                            : kThickness / 5;
        if (horizontal)
            canvas.drawLine(p, height() - 1 - tick, p, height() - 1);
        else
            canvas.drawLine(width() - 1 - tick, p, width() - 1, p);
        const int number = k / unit.subdivisions;
        // The origin itself carries no label. Marks before the origin show the absolute value, so
        // the numbers count up in both directions.
        if (whole && number % labelEvery == 0 && number != 0) {
            const QString label = QString::number(std::abs(number) * unit.label);
            if (horizontal) {
                canvas.drawText(QPoint(p + 2, 10), label);
            } else {
                canvas.save();
                // Vertical labels are turned to read upward, starting just above their tick.
                canvas.translate(10, p - 2);
                canvas.rotate(-90);
                canvas.drawText(QPoint(0, 0), label);
                canvas.restore();
            }
        }
    }
}

void TfrxRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Only the left button starts a guide drag. Moves report positions only while the drag lasts.
    FDragging = true;
    emit GuideDragged(event->globalPosition().toPoint());
}

void TfrxRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (FDragging)
        emit GuideDragged(event->globalPosition().toPoint());
}

void TfrxRuler::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only for the left button and only after a press here, so a stray release
    // drops no guide.
    if (event->button() != Qt::LeftButton || !FDragging)
        return;
    FDragging = false;
    emit GuideDropped(event->globalPosition().toPoint());
}
