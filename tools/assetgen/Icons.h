#pragma once

#include <QImage>

// The command panel's 32 × 32 icons and the program icon (64 × 64 in the About box, other sizes for
// the desktop's icon theme), drawn with transparency.
QImage layoutIcon();
QImage clearIcon();
QImage printIcon();
QImage mockupIcon();
QImage programIcon(int pixels = 64);
