/*
 * Tracks the one designer options object that is active and answers restriction queries against
 * it. Creating an options object makes it the active one; destroying it clears that pointer only
 * if it is still the active one.
 */
#include "report/designer/TfrxDesigner.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The blue-grey at the far end of the toolbar docks' gradient (0x00BBGGRR).
constexpr TColor kGradientEndColor = 11982554;

TfrxDesigner* activeDesigner = nullptr;

QColor fromBGR(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

TfrxDesigner::TfrxDesigner()
{
    FGradientStart = qGuiApp ? qGuiApp->palette().color(QPalette::Base) : QColor(Qt::white);
    FGradientEnd = fromBGR(kGradientEndColor);
    activeDesigner = this;
}

TfrxDesigner::~TfrxDesigner()
{
    if (activeDesigner == this)
        activeDesigner = nullptr;
}

TfrxDesigner* frxDesignerComp()
{
    return activeDesigner;
}

bool frxDesignerAllows(TfrxDesignerRestriction restriction)
{
    return !activeDesigner || !activeDesigner->GetRestrictions().contains(restriction);
}
