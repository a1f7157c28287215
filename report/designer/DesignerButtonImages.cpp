/*
 * Paints the designer's 16-pixel toolbar pictures at run time. Each helper in the anonymous
 * namespace builds a drawing lambda and passes it to drawn, which paints it onto a transparent
 * pixmap and wraps the result in an icon. designerButtonImage maps a command name to one such
 * factory, and a few commands reuse the preview's pictures through previewButtonImage. Only the
 * table of factories is kept between calls, so every lookup paints a new icon.
 */
#include "report/designer/DesignerButtonImages.h"

#include "report/preview/PreviewButtonImages.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

// The drawings below use literal coordinates such as 2, 13 and 14 that assume this 16-pixel
// canvas, so changing the size alone would misplace them.
constexpr int kSize = 16;
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 180);

// Antialiasing stays off so that one-pixel lines and rectangle edges fall on whole pixel rows and
// columns instead of spreading over two. The transparent fill lets the toolbar background show
// around the drawing.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
    return QIcon(pixmap);
}

// Draws one character centred on the canvas in a 13-pixel serif face, with the optional styles
// used by the bold, italic and underline buttons. The text may also be a symbol such as an arrow.
// If the named family is not installed, Qt substitutes another, so the shapes may differ between
// systems.
QIcon glyph(const QString& text, bool bold = false, bool italic = false, bool underline = false,
            QColor color = kInk)
{
    return drawn([=](QPainter& p) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(13);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
    });
}

// Text lines of a horizontal alignment: each row's start and length.
QIcon textLines(Qt::Alignment align)
{
    return drawn([=](QPainter& p) {
        p.setPen(kInk);
        for (int row = 0; row < 5; ++row) {
            // Even rows are 12 pixels long, and so is every row of a justified block; odd rows are
            // 8, which gives the ragged edge that tells the alignments apart. Right alignment
            // starts an 8-pixel row at 14 − 8 = 6 so that it ends at 13; centring starts it at (16
            // − 8) / 2 = 4.
            const int length = (row % 2 == 0 || align == Qt::AlignJustify) ? 12 : 8;
            int x = 2;
            if (align == Qt::AlignRight)
                x = 14 - length;
            else if (align == Qt::AlignHCenter)
                x = (kSize - length) / 2;
            // The term row / 2 adds one extra pixel every two rows, so rows 0 to 4 land on y = 3,
            // 5, 8, 10 and 13, spanning the canvas evenly.
            p.drawLine(x, 3 + row * 2 + row / 2, x + length - 1, 3 + row * 2 + row / 2);
        }
    });
}

// A box with one line of text at the top, middle or bottom.
QIcon verticalText(int y)
{
    // y is the upper line of a two-pixel-thick bar inside a box whose edges are at 1 and 14.
    // Callers pass 4, 7 and 10, giving bars at 4–5, 7–8 and 10–11, none of which touches the box.
    return drawn([=](QPainter& p) {
        p.setPen(Qt::gray);
        p.drawRect(1, 1, 13, 13);
        p.setPen(kInk);
        p.drawLine(4, y, 11, y);
        p.drawLine(4, y + 1, 11, y + 1);
    });
}

// A dotted square with the named edges drawn solid.
QIcon frameLines(bool top, bool bottom, bool left, bool right)
{
    return drawn([=](QPainter& p) {
        // The dotted square stands for every edge. A solid two-pixel pen then overdraws only the
        // requested edges at the same coordinates 2 and 13, so with all four flags false the
        // square stays dotted.
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(2, 2, 11, 11);
        p.setPen(QPen(kInk, 2));
        if (top)
            p.drawLine(2, 2, 13, 2);
        if (bottom)
            p.drawLine(2, 13, 13, 13);
        if (left)
            p.drawLine(2, 2, 2, 13);
        if (right)
            p.drawLine(13, 2, 13, 13);
    });
}

// Two bars and the line they are aligned on.
QIcon alignBars(bool vertical, int edge)
{
    return drawn([=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // The longer bar (10) is drawn first and the shorter (6) second. Edge 0 starts both at 2.
        // Edge 1 centres them, at (16 − 10) / 2 = 3 and (16 − 6) / 2 = 5. Edge 2 starts them at 4
        // and 8, so both end at pixel 13.
        const int lengths[2] = {10, 6};
        for (int n = 0; n < 2; ++n) {
            const int length = lengths[n];
            const int start = edge == 0 ? 2 : edge == 1 ? (kSize - length) / 2 : 14 - length;
            // When vertical is set, the bars stand as columns at x = 3 and 9 and the guide line
            // below is horizontal; otherwise they lie as rows at y = 3 and 9 with a vertical
            // guide.
            if (vertical)
                p.drawRect(3 + n * 6, start, 4, length);
            else
                p.drawRect(start, 3 + n * 6, length, 4);
        }
        p.setPen(kInk);
        // The guide sits at 1 for edge 0, just before the bars' common start at 2. It sits at 7
        // for edge 1, through their middle. It sits at 14 for edge 2, just after their common last
        // pixel at 13.
        const int line = edge == 0 ? 1 : edge == 1 ? 7 : 14;
        if (vertical)
            p.drawLine(0, line, 15, line);
        else
            p.drawLine(line, 0, line, 15);
    });
}

QIcon grid(bool dots)
{
    return drawn([=](QPainter& p) {
        p.setPen(kInk);
        // Dots every 4 pixels starting at 1 form a 4 × 4 lattice at 1, 5, 9 and 13. When dots is
        // false, a blue square with edges at 5 and 13 is added so that its corners sit on lattice
        // points.
        for (int x = 1; x < kSize; x += 4)
            for (int y = 1; y < kSize; y += 4)
                p.drawPoint(x, y);
        if (!dots) {
            p.setPen(kBlue);
            p.drawRect(5, 5, 8, 8);
        }
    });
}

// Sheets of paper: two overlapping ones for a copy, one on a board for a paste.
QIcon sheets(bool board)
{
    return drawn([=](QPainter& p) {
        p.setPen(kInk);
        // Only the back shape differs: a brown board for a paste, or a white sheet up and to the
        // left for a copy. The front white sheet at (6, 5) is drawn last, so it covers part of
        // either.
        if (board) {
            p.setBrush(QColor(190, 150, 90));
            p.drawRect(2, 2, 10, 12);
        } else {
            p.setBrush(Qt::white);
            p.drawRect(2, 1, 8, 10);
        }
        p.setBrush(Qt::white);
        p.drawRect(6, 5, 8, 10);
    });
}

// A bold letter in the top 12 pixels above a 3-pixel strip of the given colour on rows 12 to 14.
// Unlike glyph, this uses the application's default font family at 11 pixels.
QIcon colorBar(const QString& text, QColor color)
{
    return drawn([=](QPainter& p) {
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRect(0, 0, kSize, 12), Qt::AlignCenter, text);
        p.fillRect(1, 12, 14, 3, color);
    });
}

} // namespace

QIcon designerButtonImage(const QString& Command)
{
    // The table holds factories rather than icons, so nothing is painted until a command is looked
    // up. The function-local static is built once, on the first call, which C++ initialises
    // thread-safely. Keys must match command names exactly, case included.
    static const QHash<QString, std::function<QIcon()>> images = {
        {QStringLiteral("NewReportCmd"), [] { return glyph(QStringLiteral("□")); }},
        {QStringLiteral("OpenCmd"), [] { return previewButtonImage(PreviewImage::Open); }},
        {QStringLiteral("SaveCmd"), [] { return previewButtonImage(PreviewImage::Save); }},
        {QStringLiteral("PreviewCmd"), [] { return previewButtonImage(PreviewImage::ZoomIn); }},
        {QStringLiteral("NewPageCmd"), [] { return glyph(QStringLiteral("+")); }},
        {QStringLiteral("NewDialogCmd"), [] { return glyph(QStringLiteral("▭")); }},
        {QStringLiteral("DeletePageCmd"), [] { return glyph(QStringLiteral("−")); }},
        {QStringLiteral("PageSettingsCmd"), [] { return previewButtonImage(PreviewImage::PageSettings); }},
        {QStringLiteral("CutCmd"), [] { return glyph(QStringLiteral("✂")); }},
        {QStringLiteral("CopyCmd"), [] { return sheets(false); }},
        {QStringLiteral("PasteCmd"), [] { return sheets(true); }},
        {QStringLiteral("UndoCmd"), [] { return glyph(QStringLiteral("↶")); }},
        {QStringLiteral("RedoCmd"), [] { return glyph(QStringLiteral("↷")); }},
        {QStringLiteral("GroupCmd"), [] { return glyph(QStringLiteral("⊞")); }},
        {QStringLiteral("UngroupCmd"), [] { return glyph(QStringLiteral("⊟")); }},
        {QStringLiteral("BoldCmd"), [] { return glyph(QStringLiteral("B"), true); }},
        {QStringLiteral("ItalicCmd"), [] { return glyph(QStringLiteral("I"), false, true); }},
        {QStringLiteral("UnderlineCmd"), [] { return glyph(QStringLiteral("U"), false, false, true); }},
        {QStringLiteral("FontCmd"), [] { return glyph(QStringLiteral("F")); }},
        {QStringLiteral("FontColorCmd"), [] { return colorBar(QStringLiteral("A"), Qt::red); }},
        {QStringLiteral("HighlightCmd"), [] { return colorBar(QStringLiteral("H"), Qt::yellow); }},
        {QStringLiteral("RotationCmd"), [] { return glyph(QStringLiteral("⟳")); }},
        {QStringLiteral("TextAlignLeftCmd"), [] { return textLines(Qt::AlignLeft); }},
        {QStringLiteral("TextAlignCenterCmd"), [] { return textLines(Qt::AlignHCenter); }},
        {QStringLiteral("TextAlignRightCmd"), [] { return textLines(Qt::AlignRight); }},
        {QStringLiteral("TextAlignBlockCmd"), [] { return textLines(Qt::AlignJustify); }},
        {QStringLiteral("TextAlignTopCmd"), [] { return verticalText(4); }},
        {QStringLiteral("TextAlignMiddleCmd"), [] { return verticalText(7); }},
        {QStringLiteral("TextAlignBottomCmd"), [] { return verticalText(10); }},
        {QStringLiteral("FrameTopCmd"), [] { return frameLines(true, false, false, false); }},
        {QStringLiteral("FrameBottomCmd"), [] { return frameLines(false, true, false, false); }},
        {QStringLiteral("FrameLeftCmd"), [] { return frameLines(false, false, true, false); }},
        {QStringLiteral("FrameRightCmd"), [] { return frameLines(false, false, false, true); }},
        {QStringLiteral("FrameAllCmd"), [] { return frameLines(true, true, true, true); }},
        {QStringLiteral("FrameNoneCmd"), [] { return frameLines(false, false, false, false); }},
        {QStringLiteral("FrameEditorCmd"), [] { return glyph(QStringLiteral("▣")); }},
        {QStringLiteral("FillColorCmd"), [] { return colorBar(QStringLiteral("▒"), Qt::yellow); }},
        {QStringLiteral("FillEditorCmd"), [] { return glyph(QStringLiteral("▩")); }},
        {QStringLiteral("FrameColorCmd"), [] { return colorBar(QStringLiteral("□"), Qt::blue); }},
        {QStringLiteral("FrameStyleCmd"), [] { return glyph(QStringLiteral("┅")); }},
        {QStringLiteral("FrameWidthCmd"), [] { return glyph(QStringLiteral("☰")); }},
        {QStringLiteral("ShowGridCmd"), [] { return grid(true); }},
        {QStringLiteral("AlignToGridCmd"), [] { return grid(false); }},
        {QStringLiteral("FitToGridCmd"), [] { return glyph(QStringLiteral("#")); }},
        {QStringLiteral("AlignLeftsCmd"), [] { return alignBars(false, 0); }},
        {QStringLiteral("AlignHorzCentersCmd"), [] { return alignBars(false, 1); }},
        {QStringLiteral("AlignRightsCmd"), [] { return alignBars(false, 2); }},
        {QStringLiteral("AlignTopsCmd"), [] { return alignBars(true, 0); }},
        {QStringLiteral("AlignVertCentersCmd"), [] { return alignBars(true, 1); }},
        {QStringLiteral("AlignBottomsCmd"), [] { return alignBars(true, 2); }},
        {QStringLiteral("SpaceHorzCmd"), [] { return glyph(QStringLiteral("⇹")); }},
        {QStringLiteral("SpaceVertCmd"), [] { return glyph(QStringLiteral("⇕")); }},
        {QStringLiteral("CenterHorzCmd"), [] { return glyph(QStringLiteral("↔")); }},
        {QStringLiteral("CenterVertCmd"), [] { return glyph(QStringLiteral("↕")); }},
        {QStringLiteral("SameWidthCmd"), [] { return glyph(QStringLiteral("W")); }},
        {QStringLiteral("SameHeightCmd"), [] { return glyph(QStringLiteral("H")); }},
        {QStringLiteral("SelectToolCmd"), [] { return glyph(QStringLiteral("➚")); }},
        {QStringLiteral("InsertMemoCmd"),
         [] { return glyph(QStringLiteral("A"), true, false, false, kBlue); }},
        {QStringLiteral("InsertPictureCmd"),
         [] { return glyph(QStringLiteral("▨"), false, false, false, kBlue); }},
    };
    // An unknown command yields a default-constructed, null QIcon instead of an error.
    const auto image = images.find(Command);
    return image != images.end() ? (*image)() : QIcon();
}
