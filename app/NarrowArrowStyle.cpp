/*
 * Narrows the combo box's drop-down arrow to kArrowWidth pixels and gives the freed width to the
 * edit field. Every other control and every other part keeps the base style's rectangle.
 */
#include "app/NarrowArrowStyle.h"

#include <QStyleOptionComplex>

QRect NarrowArrowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl part, const QWidget* widget) const
{
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, part, widget);
    // Worked out left to right, whatever the direction of the text.
    const auto leftToRight = [option](QRect rect) {
        return visualRect(option->direction, option->rect, rect);
    };
    const QRect arrow = leftToRight(baseStyle()->subControlRect(control, option, SC_ComboBoxArrow, widget));
    QRect rect = leftToRight(baseStyle()->subControlRect(control, option, part, widget));
    // The base arrow's extra width moves from the arrow to the text. A 16-pixel arrow gives 4
    // pixels, and an arrow of 12 pixels or less gives 0.
    const int gained = std::max(0, arrow.width() - kArrowWidth);
    if (part == SC_ComboBoxArrow)
        rect.setLeft(rect.left() + gained);
    else
        rect.setRight(rect.right() + gained);
    // Mapping back undoes the mirroring above, so a right-to-left box gets the arrow on its left.
    return leftToRight(rect);
}
