#pragma once

#include <QProxyStyle>

// The style of the choice controls over the blank: the toolkit's drop-down arrow takes a fifth of a
// 72-pixel list and cut its longest item ("Не Зачтено"); here the text may run up to a narrow arrow, as
// in the platform's own lists.
class NarrowArrowStyle : public QProxyStyle {
public:
    static constexpr int kArrowWidth = 12;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};
