/*
 * Paints the program's icons with QPainter into transparent square images. drawIcon creates the
 * image, turns on antialiasing and scales it so every helper draws in a 32-unit square whatever
 * the pixel size. The public functions each combine two or three helpers, and later helpers paint
 * over earlier ones, so the call order is the stacking order. Helpers that translate or rotate
 * wrap their work in save and restore, so the next helper starts with the unrotated 32-unit frame;
 * the others leave their last pen and brush set.
 */
#include "tools/assetgen/Icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor kOutline(0x3A, 0x40, 0x48);
const QColor kSheet(0xFF, 0xFF, 0xFF);
const QColor kSheetEdge(0x8A, 0x93, 0x9C);
const QColor kTextLine(0xA9, 0xB4, 0xC0);

// Every icon is designed on a 32-unit square and drawn smoothly at its pixel size.
QImage drawIcon(int pixels, const std::function<void(QPainter&)>& draw)
{
    // Painting into premultiplied ARGB and converting at the end hands callers a plain ARGB32
    // image.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 64 pixels the scale is 2, so the 32-unit design fills the image; at 16 pixels it is 0.5.
    painter.scale(pixels / 32.0, pixels / 32.0);
    draw(painter);
    // The painter has to end before the image is converted and returned, since it still paints
    // into the image until then.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Round joins and caps keep thin strokes from ending in sharp corners once scaled.
QPen outlinePen(const QColor& colour = kOutline, double width = 1)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QLinearGradient verticalGradient(double top, double bottom, const QColor& from, const QColor& to)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// Draws count horizontal lines from top downward, spacing units apart; printerBody's 3 lines from
// 6.5 with spacing 2.5 fall at 6.5, 9 and 11.5.
void textLines(QPainter& painter, double left, double right, double top, int count, double spacing)
{
    painter.setPen(outlinePen(kTextLine, 1));
    for (int i = 0; i < count; ++i)
        painter.drawLine(QLineF(left, top + i * spacing, right, top + i * spacing));
}

void ruler(QPainter& painter)
{
    painter.save();
    // Moving the origin to the centre (16, 16) and rotating there lets the ruler be drawn about
    // (0, 0) and still lie diagonally across the square.
    painter.translate(16, 16);
    painter.rotate(-45);
    const QRectF body(-15, -4.5, 30, 9);
    painter.setPen(outlinePen(QColor(0x8A, 0x6A, 0x12)));
    painter.setBrush(
        verticalGradient(body.top(), body.bottom(), QColor(0xFF, 0xE0, 0x7A), QColor(0xE8, 0xB8, 0x2E)));
    painter.drawRoundedRect(body, 1, 1);
    painter.setPen(outlinePen(QColor(0x6B, 0x52, 0x0C), 0.8));
    // Thirteen ticks run from x = -13 to 13, 26/12 ≈ 2.17 units apart, hanging from the top edge;
    // even ticks are 3.5 long and odd ones 2.
    for (int i = 0; i <= 12; ++i) {
        const double x = -13 + i * 26.0 / 12;
        painter.drawLine(QLineF(x, body.top(), x, body.top() + (i % 2 == 0 ? 3.5 : 2)));
    }
    painter.restore();
}

void pencil(QPainter& painter)
{
    painter.save();
    painter.translate(16, 16);
    // Rotated the opposite way to the ruler, so in layoutIcon the two cross; the body, the grey
    // band at -12 and the rounded end at -15 lie in a row along x, and both tip triangles point to
    // x = 15.5.
    painter.rotate(45);
    painter.setPen(outlinePen());
    painter.setBrush(verticalGradient(-3, 3, QColor(0xFF, 0xB2, 0x5C), QColor(0xE0, 0x7A, 0x1E)));
    painter.drawRect(QRectF(-9, -3, 19, 6));
    painter.setBrush(QColor(0xC8, 0xCC, 0xD2));
    painter.drawRect(QRectF(-12, -3, 3, 6));
    painter.setBrush(QColor(0xF0, 0x8A, 0x9A));
    painter.drawRoundedRect(QRectF(-15, -3, 3, 6), 1.2, 1.2);
    QPainterPath wood;
    wood.moveTo(10, -3);
    wood.lineTo(15.5, 0);
    wood.lineTo(10, 3);
    wood.closeSubpath();
    painter.setBrush(QColor(0xF6, 0xD9, 0xA8));
    painter.drawPath(wood);
    QPainterPath lead;
    lead.moveTo(13.6, -1);
    // The lead shares the wood's tip at 15.5 and is drawn after it, so it stays on top.
    lead.lineTo(15.5, 0);
    lead.lineTo(13.6, 1);
    lead.closeSubpath();
    painter.setBrush(kOutline);
    painter.drawPath(lead);
    painter.restore();
}

void printerBody(QPainter& painter)
{
    // The sheet is drawn before the body, which starts at 11.5 and so covers the sheet's lower two
    // units.
    painter.setPen(outlinePen(kSheetEdge));
    painter.setBrush(kSheet);
    painter.drawRect(QRectF(9.5, 3.5, 13, 10));
    textLines(painter, 11.5, 20.5, 6.5, 3, 2.5);

    const QRectF body(2.5, 11.5, 27, 13);
    painter.setPen(outlinePen());
    painter.setBrush(
        verticalGradient(body.top(), body.bottom(), QColor(0xB9, 0xC1, 0xCA), QColor(0x5E, 0x68, 0x73)));
    painter.drawRoundedRect(body, 2.5, 2.5);
    painter.setPen(outlinePen(QColor(0xE6, 0xEA, 0xEE), 0.8));
    painter.drawLine(QLineF(5, 13, 27, 13));
    // Without a pen the lamp and the slot are filled with no outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5B, 0xD1, 0x6B));
    painter.drawEllipse(QPointF(25.5, 16), 1.3, 1.3);
    painter.setBrush(QColor(0x25, 0x2A, 0x30));
    painter.drawRect(QRectF(6.5, 19.5, 19, 2.5));
}

void printerOutput(QPainter& painter)
{
    painter.setPen(outlinePen(kSheetEdge));
    painter.setBrush(kSheet);
    // The output sheet starts at 20.5, over the body's slot at 19.5 to 22; printIcon draws it
    // after the body so it lies on top.
    painter.drawRect(QRectF(8.5, 20.5, 15, 9.5));
    textLines(painter, 10.5, 21.5, 23.5, 3, 2.3);
}

void eraser(QPainter& painter)
{
    painter.save();
    painter.translate(17, 13);
    painter.rotate(-35);
    painter.setPen(outlinePen());
    painter.setBrush(verticalGradient(-5, 5, QColor(0x7F, 0xA8, 0xE6), QColor(0x3D, 0x68, 0xB0)));
    painter.drawRoundedRect(QRectF(-3, -5, 15, 10), 2, 2);
    painter.setBrush(verticalGradient(-5, 5, QColor(0xFF, 0xA5, 0xB2), QColor(0xD9, 0x55, 0x6A)));
    // This rectangle spans -13 to -2 and the first one -3 to 12, so the two parts overlap by one
    // unit and meet without a gap.
    painter.drawRoundedRect(QRectF(-13, -5, 11, 10), 2, 2);
    painter.setPen(outlinePen(QColor(0xFF, 0xFF, 0xFF, 0xB0), 0.8));
    painter.drawLine(QLineF(-11, -3.2, 10, -3.2));
    painter.restore();
}

void sweptDust(QPainter& painter)
{
    painter.setPen(outlinePen(QColor(0x8A, 0x93, 0x9C), 1.2));
    QPainterPath swoosh(QPointF(3, 29));
    swoosh.cubicTo(QPointF(8, 25), QPointF(14, 28), QPointF(20, 25));
    painter.drawPath(swoosh);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD9, 0x55, 0x6A));
    // Crumbs are filled without outline, in the same pink as the eraser's end.
    for (const QPointF& crumb : {QPointF(5, 24.5), QPointF(8.5, 27.5), QPointF(3.5, 20.5)})
        painter.drawEllipse(crumb, 0.9, 0.9);
}

void documentPage(QPainter& painter, const QRectF& page, double fold)
{
    QPainterPath outline(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setPen(outlinePen(kSheetEdge));
    painter.setBrush(kSheet);
    painter.drawPath(outline);
    // This path is left open: its fill closes the triangle, but the pen strokes only the two inner
    // edges of the flap.
    QPainterPath corner(QPointF(page.right() - fold, page.top()));
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    painter.setBrush(QColor(0xDD, 0xE2, 0xE7));
    painter.drawPath(corner);
}

void pdfBadge(QPainter& painter)
{
    const QRectF badge(2.5, 17.5, 20, 10);
    painter.setPen(outlinePen(QColor(0x8E, 0x1B, 0x12)));
    painter.setBrush(
        verticalGradient(badge.top(), badge.bottom(), QColor(0xF0, 0x4A, 0x3A), QColor(0xC0, 0x24, 0x18)));
    painter.drawRoundedRect(badge, 1.5, 1.5);
    // If the system lacks Tahoma, Qt picks another font, so the badge lettering can differ between
    // machines.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("PDF"));
}

void certificate(QPainter& painter)
{
    const QRectF page(3.5, 2.5, 22, 27);
    painter.setPen(outlinePen(QColor(0x7E, 0x9C, 0x86)));
    painter.setBrush(QColor(0xFB, 0xF6, 0xE4));
    painter.drawRect(page);
    painter.setPen(outlinePen(QColor(0x7E, 0x9C, 0x86), 0.5));
    painter.setBrush(Qt::NoBrush);
    // The inner frame is inset by 1.5 units on every side with a thinner pen and no fill.
    painter.drawRect(page.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(outlinePen(QColor(0x7A, 0x2B, 0x27), 1.4));
    painter.drawLine(QLineF(9, 7, 20, 7));
    textLines(painter, 7, 22, 11, 4, 2.6);
}

void steeringWheel(QPainter& painter)
{
    const QPointF centre(22, 22);
    painter.setPen(Qt::NoPen);
    // A translucent disc offset by (0.6, 0.8) and wider than the rim serves as a drop shadow.
    painter.setBrush(QColor(0, 0, 0, 0x40));
    painter.drawEllipse(centre + QPointF(0.6, 0.8), 9, 9);
    QPen rim(QColor(0x2B, 0x31, 0x3A), 2.6);
    painter.setPen(rim);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 7.8, 7.8);
    painter.setPen(QPen(QColor(0x2B, 0x31, 0x3A), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(centre, centre + QPointF(-7, -1.5)));
    painter.drawLine(QLineF(centre, centre + QPointF(7, -1.5)));
    painter.drawLine(QLineF(centre, centre + QPointF(0, 7)));
    painter.setPen(outlinePen(QColor(0x2B, 0x31, 0x3A), 0.8));
    painter.setBrush(QColor(0x9A, 0xA4, 0xB0));
    painter.drawEllipse(centre, 2.6, 2.6);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x70), 0.8));
    // drawArc takes angles in sixteenths of a degree, so 60 * 16 is 60°; the highlight starts at
    // 60° and spans 60° along the upper rim.
    painter.drawArc(QRectF(centre.x() - 7.8, centre.y() - 7.8, 15.6, 15.6), 60 * 16, 60 * 16);
}

} // namespace

QImage layoutIcon()
{
    // The command-panel icons are always 32 pixels, one design unit per pixel; only programIcon
    // takes a size.
    return drawIcon(32, [](QPainter& painter) {
        ruler(painter);
        pencil(painter);
    });
}

QImage clearIcon()
{
    return drawIcon(32, [](QPainter& painter) {
        // The dust is drawn first, so the eraser covers whatever of it lies beneath.
        sweptDust(painter);
        eraser(painter);
    });
}

QImage printIcon()
{
    return drawIcon(32, [](QPainter& painter) {
        printerBody(painter);
        printerOutput(painter);
    });
}

QImage mockupIcon()
{
    return drawIcon(32, [](QPainter& painter) {
        documentPage(painter, QRectF(7.5, 2.5, 20, 27), 6);
        // The text lines start at 11, below the folded corner, and the badge drawn last overlaps
        // the page's lower left.
        textLines(painter, 11, 24, 11, 3, 3);
        pdfBadge(painter);
    });
}

QImage programIcon(int pixels)
{
    return drawIcon(pixels, [](QPainter& painter) {
        certificate(painter);
        // The wheel, centred at (22, 22), is drawn after the certificate and so covers its lower
        // right part.
        steeringWheel(painter);
    });
}
