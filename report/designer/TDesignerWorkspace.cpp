/*
 * Wraps the page workspace in a scroll area, with rulers along the top and left and a corner
 * filler. It forwards the designer's settings and editing commands to the inner workspace and
 * relays the workspace's signals unchanged, so the designer talks only to this wrapper. The rulers
 * follow the workspace's on-screen origin: each scroll, resize, show, zoom or layout change
 * recomputes that origin through screen coordinates. Guide drags from a ruler are turned into
 * workspace coordinates and handed to the workspace. The mouse wheel over the page area is taken
 * here, either to scroll or to ask for a new zoom.
 */
#include "report/designer/TDesignerWorkspace.h"

#include "report/designer/TfrxPagePanel.h"
#include "report/designer/TfrxRuler.h"
#include "report/model/TfrxComponent.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Each wheel notch changes the zoom by 5 % with Ctrl held, or scrolls 16 pixels without it; the
// zoom the wheel asks for never goes below 30 %.
constexpr double kWheelZoomStep = 0.05;
constexpr double kMinimumWheelZoom = 0.3;
constexpr int kWheelScrollStep = 16;

} // namespace

// FWorkspace comes from the panel, so it must be initialised after FPanel; the member declaration
// order puts FPanel first, and this list relies on that.
TDesignerWorkspace::TDesignerWorkspace(QWidget* parent)
    : QWidget(parent), FScrollArea(new QScrollArea(this)), FPanel(new TfrxPagePanel),
      FWorkspace(FPanel->GetWorkspace()), FHorzRuler(new TfrxRuler(Qt::Horizontal, this)),
      FVertRuler(new TfrxRuler(Qt::Vertical, this)), FCorner(new QWidget(this))
{
    // The corner takes the vertical ruler's width and the horizontal ruler's height, so both
    // rulers line up with the scroll area's edges.
    FCorner->setFixedSize(FVertRuler->sizeHint().width(), FHorzRuler->sizeHint().height());
    FScrollArea->setWidget(FPanel);
    FScrollArea->setFocusPolicy(Qt::NoFocus);
    FScrollArea->setBackgroundRole(QPalette::Dark);
    // The wheel over the page, the paper around it or the empty area.
    for (QWidget* watched :
         {static_cast<QWidget*>(FWorkspace), static_cast<QWidget*>(FPanel), FScrollArea->viewport()})
        watched->installEventFilter(this);
    // A 2 by 2 grid holds the corner and horizontal ruler on top and the vertical ruler and scroll
    // area below; zero margins and spacing keep the ruler ticks flush with the page.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FCorner, 0, 0);
    layout->addWidget(FHorzRuler, 0, 1);
    layout->addWidget(FVertRuler, 1, 0);
    layout->addWidget(FScrollArea, 1, 1);
    setFocusProxy(FWorkspace);

    connect(FWorkspace, &TfrxDesignerWorkspace::SelectionChanged, this,
            &TDesignerWorkspace::SelectionChanged);
    connect(FWorkspace, &TfrxDesignerWorkspace::Modified, this, &TDesignerWorkspace::Modified);
    connect(FWorkspace, &TfrxDesignerWorkspace::ObjectInserted, this, &TDesignerWorkspace::ObjectInserted);
    connect(FWorkspace, &TfrxDesignerWorkspace::EditRequested, this, &TDesignerWorkspace::EditRequested);
    connect(FWorkspace, &TfrxDesignerWorkspace::PositionChanged, this, &TDesignerWorkspace::PositionChanged);
    // Scrolling moves the page under the rulers, so each scroll bar change recomputes the ruler
    // origins.
    connect(FScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TDesignerWorkspace::UpdateRulers);
    connect(FScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TDesignerWorkspace::UpdateRulers);
    // Both rulers share one pair of handlers; the captured ruler tells DragGuide which orientation
    // the guide has.
    for (TfrxRuler* ruler : {FHorzRuler, FVertRuler}) {
        connect(ruler, &TfrxRuler::GuideDragged, this,
                [this, ruler](const QPoint& position) { DragGuide(ruler, position, false); });
        connect(ruler, &TfrxRuler::GuideDropped, this,
                [this, ruler](const QPoint& position) { DragGuide(ruler, position, true); });
    }
    // Lays out the panel for the still empty page and gives the rulers their first origin.
    UpdateLayout();
}

TDesignerWorkspace::~TDesignerWorkspace() = default;

void TDesignerWorkspace::SetObjects(QList<TfrxComponent*>* objects)
{
    FWorkspace->SetObjects(objects);
}
void TDesignerWorkspace::SetSelectedObjects(QList<TfrxComponent*>* selected)
{
    FWorkspace->SetSelectedObjects(selected);
}

void TDesignerWorkspace::SetPage(TfrxPage* page)
{
    FWorkspace->SetPage(page);
    UpdateLayout();
}

void TDesignerWorkspace::SetScale(double scale)
{
    FWorkspace->SetScale(scale);
    // The rulers read the scale back from the workspace, so they show the value it actually uses.
    FHorzRuler->SetScale(FWorkspace->GetScale());
    FVertRuler->SetScale(FWorkspace->GetScale());
    // A new scale changes the panel's size, so the layout and the ruler origins must follow.
    UpdateLayout();
}

void TDesignerWorkspace::SetGridType(TfrxGridType type)
{
    FWorkspace->SetGridType(type);
    FHorzRuler->SetGridType(type);
    FVertRuler->SetGridType(type);
}

void TDesignerWorkspace::SetShowGrid(bool value)
{
    FWorkspace->SetShowGrid(value);
}
void TDesignerWorkspace::SetGridAlign(bool value)
{
    FWorkspace->SetGridAlign(value);
}
void TDesignerWorkspace::SetGridStep(double x, double y)
{
    FWorkspace->SetGridStep(x, y);
}

void TDesignerWorkspace::SetShowRulers(bool value)
{
    // The corner hides along with the rulers, so the scroll area fills the whole widget.
    FHorzRuler->setVisible(value);
    FVertRuler->setVisible(value);
    FCorner->setVisible(value);
}

void TDesignerWorkspace::SetShowGuides(bool value)
{
    FWorkspace->SetShowGuides(value);
}
void TDesignerWorkspace::DeleteGuides()
{
    FWorkspace->DeleteGuides();
}

void TDesignerWorkspace::SetWorkspaceColor(const QColor& color)
{
    FWorkspace->SetColor(color);
    FPanel->update();
}

void TDesignerWorkspace::SetGridLCD(bool value)
{
    FWorkspace->SetGridLCD(value);
}

QSize TDesignerWorkspace::GetViewportSize() const
{
    // Gives the viewport size as if the scroll bars had no range, so the fit-to-page zooms do not
    // depend on whether scroll bars happen to be showing.
    return FScrollArea->maximumViewportSize();
}

QPoint TDesignerWorkspace::GetScrollPosition() const
{
    return {FScrollArea->horizontalScrollBar()->value(), FScrollArea->verticalScrollBar()->value()};
}

void TDesignerWorkspace::SetScrollPosition(const QPoint& position)
{
    FScrollArea->horizontalScrollBar()->setValue(position.x());
    FScrollArea->verticalScrollBar()->setValue(position.y());
}

void TDesignerWorkspace::UpdateView()
{
    FWorkspace->UpdateView();
    UpdateLayout();
}

void TDesignerWorkspace::DeleteObjects()
{
    FWorkspace->DeleteObjects();
}
void TDesignerWorkspace::SelectAll()
{
    FWorkspace->SelectAll();
}
void TDesignerWorkspace::CopyObjects()
{
    FWorkspace->CopyObjects();
}
void TDesignerWorkspace::CutObjects()
{
    FWorkspace->CutObjects();
}
void TDesignerWorkspace::PasteObjects()
{
    FWorkspace->PasteObjects();
}
bool TDesignerWorkspace::CanPaste() const
{
    return FWorkspace->CanPaste();
}
void TDesignerWorkspace::BringToFront()
{
    FWorkspace->BringToFront();
}
void TDesignerWorkspace::SendToBack()
{
    FWorkspace->SendToBack();
}
void TDesignerWorkspace::GroupObjects()
{
    FWorkspace->GroupObjects();
}
void TDesignerWorkspace::UngroupObjects()
{
    FWorkspace->UngroupObjects();
}
void TDesignerWorkspace::AlignObjects(TfrxAlignOperation operation)
{
    FWorkspace->AlignObjects(operation);
}
void TDesignerWorkspace::FitToGrid()
{
    FWorkspace->FitToGrid();
}
void TDesignerWorkspace::SetInsertClass(const QString& className)
{
    FWorkspace->SetInsertClass(className);
}

TfrxRuler* TDesignerWorkspace::GetRuler(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? FHorzRuler : FVertRuler;
}

void TDesignerWorkspace::UpdateLayout()
{
    FPanel->UpdateLayout();
    UpdateRulers();
}

void TDesignerWorkspace::UpdateRulers()
{
    // The workspace's top-left corner in screen coordinates, mapped into each ruler, becomes that
    // ruler's zero point; it turns negative once the page is scrolled past the ruler's start.
    const QPoint origin = FWorkspace->mapToGlobal(QPoint(0, 0));
    FHorzRuler->SetOrigin(FHorzRuler->mapFromGlobal(origin).x());
    FVertRuler->SetOrigin(FVertRuler->mapFromGlobal(origin).y());
}

void TDesignerWorkspace::DragGuide(TfrxRuler* ruler, const QPoint& globalPosition, bool drop)
{
    const Qt::Orientation orientation = ruler->GetOrientation();
    const QPoint local = FWorkspace->mapFromGlobal(globalPosition);
    // A guide dragged from the horizontal ruler is a horizontal line and is placed by its y; one
    // dragged from the vertical ruler is placed by its x.
    const int position = orientation == Qt::Horizontal ? local.y() : local.x();
    if (drop)
        FWorkspace->DropGuide(orientation, position);
    else
        FWorkspace->ShowGuideDrag(orientation, position);
}

bool TDesignerWorkspace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Angle deltas come in eighths of a degree, 120 to a notch; a touchpad can send a fraction
        // of a notch.
        const double notches = wheel->angleDelta().y() / 120.0;
        if (wheel->modifiers() & Qt::ControlModifier) {
            // The new scale is rounded to whole percents: at 100 %, one notch forward gives 1.05
            // and one notch back gives 0.95.
            const double scale = std::round((GetScale() + kWheelZoomStep * notches) * 100) / 100;
            emit ScaleChangeRequested(std::max(kMinimumWheelZoom, scale));
        } else {
            QScrollBar* bar = FScrollArea->verticalScrollBar();
            // A positive delta (wheel away from the user) scrolls up: one notch moves the bar 16
            // pixels, and half a notch moves it 8.
            bar->setValue(bar->value() - static_cast<int>(std::lround(notches * kWheelScrollStep)));
        }
        // The event is consumed in both cases, so the scroll area never adds its own wheel
        // scrolling on top.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDesignerWorkspace::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can move the page within the view, so the ruler origins are recomputed after the
    // base class has handled it.
    UpdateRulers();
}

void TDesignerWorkspace::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The origin is taken from screen coordinates, so it is recomputed once the widget is on
    // screen.
    UpdateRulers();
}
