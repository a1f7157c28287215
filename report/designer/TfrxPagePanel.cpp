/*
 * Paints the paper of a report page behind a child design workspace, at the workspace's scale.
 * UpdateLayout moves the workspace to the padding plus the page's left and top margins, and sizes
 * the panel to the paper plus padding on every side. paintEvent computes the paper rectangle again
 * on each call. It draws the grey background, the paper in the workspace colour, a border, and a
 * dotted frame around the workspace. When the workspace's page is not a TfrxReportPage, the paper
 * takes the workspace's own size.
 */
#include "report/designer/TfrxPagePanel.h"

#include "common/Rounding.h"
#include "report/designer/TfrxDesignerWorkspace.h"
#include "report/model/TfrxReportPage.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Room around the paper.
constexpr int kPadding = 10;

const QColor kBackground(160, 160, 160);
const QColor kBorder(80, 80, 80);
const QColor kMargins(192, 192, 192);

int toPixel(double value)
{
    // Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(roundHalfEven(value));
}

} // namespace

TfrxPagePanel::TfrxPagePanel(QWidget* parent) : QWidget(parent), FWorkspace(new TfrxDesignerWorkspace(this))
{
    // paintEvent fills every exposed pixel itself, so Qt does not need to clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TfrxPagePanel::GetPaperRect() const
{
    const double scale = FWorkspace->GetScale();
    if (const auto* page = dynamic_cast<const TfrxReportPage*>(FWorkspace->GetPage()))
        return QRect(kPadding, kPadding, toPixel(page->GetPaperWidth() * kPixelsPerMm * scale),
                     toPixel(page->GetPaperHeight() * kPixelsPerMm * scale));
    return QRect(QPoint(kPadding, kPadding), FWorkspace->size());
}

void TfrxPagePanel::UpdateLayout()
{
    const double scale = FWorkspace->GetScale();
    QPoint origin(kPadding, kPadding);
    if (const auto* page = dynamic_cast<const TfrxReportPage*>(FWorkspace->GetPage()))
        origin += QPoint(toPixel(page->GetLeftMargin() * kPixelsPerMm * scale),
                         toPixel(page->GetTopMargin() * kPixelsPerMm * scale));
    FWorkspace->move(origin);
    const QRect paper = GetPaperRect();
    // right() + 1 is the exclusive right edge: a paper at x = 10 that is 100 pixels wide has
    // right() = 109, so the panel is 120 pixels wide, with 10 pixels of padding on each side.
    resize(paper.right() + 1 + kPadding, paper.bottom() + 1 + kPadding);
    update();
}

void TfrxPagePanel::paintEvent(QPaintEvent* event)
{
    QPainter canvas(this);
    canvas.fillRect(event->rect(), kBackground);
    const QRect paper = GetPaperRect();
    canvas.fillRect(paper, FWorkspace->GetColor());
    canvas.setPen(kBorder);
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel QRect outline reaches one pixel past right() and bottom(), so widening only the
    // left and top edges puts all four lines just outside the paper.
    canvas.drawRect(paper.adjusted(-1, -1, 0, 0));
    // Just outside the workspace, which covers the printable area.
    canvas.setPen(QPen(kMargins, 1, Qt::DotLine));
    canvas.drawRect(FWorkspace->geometry().adjusted(-1, -1, 0, 0));
}

void TfrxPagePanel::mousePressEvent(QMouseEvent*)
{
    // A click anywhere on the panel, including outside the workspace, gives the workspace keyboard
    // focus.
    FWorkspace->setFocus(Qt::MouseFocusReason);
}
