#pragma once

#include <QByteArray>

// A PNG file of a truecolour picture of any size, made row by row so that no image of that size is ever
// held: the rows are a gradient, so the file stays small while its pixels are many. BitDepth is 8 or 16.
QByteArray largePng(int Width, int Height, int BitDepth = 8);
