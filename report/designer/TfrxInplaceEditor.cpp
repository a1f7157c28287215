/*
 * Builds the borderless editor laid over a memo and ends it through the Finished signal. The
 * constructor copies the memo's lines, joined with newlines, into FOriginalText, sets the scaled
 * font and the fill and text colours, loads and selects the text, and only then connects
 * textChanged to Grow, so loading the text does not resize the box. Grow measures every line and
 * only enlarges the widget. Esc emits Finished(false) and any mouse press emits Finished(true).
 */
#include "report/designer/TfrxInplaceEditor.h"

#include "report/engine/ColorConversion.h"
#include "report/model/TfrxCustomMemoView.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace {

// The font height is taken as an absolute value, scaled, rounded and kept at one pixel or more: a
// height of -10 at scale 1.5 gives 15 px, and 10 at scale 0.04 rounds to 0 and becomes 1.
QFont scaledFont(const TfrxFont& source, double scale)
{
    QFont font(source.GetName());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::abs(source.GetHeight()) * scale))));
    const TFontStyles style = source.GetStyle();
    font.setBold(style.contains(fsBold));
    font.setItalic(style.contains(fsItalic));
    font.setUnderline(style.contains(fsUnderline));
    font.setStrikeOut(style.contains(fsStrikeOut));
    return font;
}

} // namespace

TfrxInplaceEditor::TfrxInplaceEditor(const TfrxCustomMemoView& memo, double scale, QWidget* parent)
    : QPlainTextEdit(parent), FOriginalText(memo.GetMemo().join(u'\n'))
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
    const QFont font = scaledFont(*memo.GetFont(), scale);
    // Grow allows this height plus 3 pixels for each line.
    FFontHeight = font.pixelSize();
    setFont(font);
    QPalette colors = palette();
    const TColor fill = memo.GetColor();
    colors.setColor(QPalette::Base, fill == clNone ? QColor(Qt::white) : toQColor(fill));
    colors.setColor(QPalette::Text, toQColor(memo.GetFont()->GetColor()));
    setPalette(colors);
    setPlainText(FOriginalText);
    selectAll();
    connect(this, &QPlainTextEdit::textChanged, this, &TfrxInplaceEditor::Grow);
}

void TfrxInplaceEditor::Grow()
{
    const QFontMetrics metrics(font());
    int longest = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, metrics.horizontalAdvance(block.text()));
    const int lines = document()->blockCount();
    // Each dimension only grows: two lines at 15 px need 2*(15+3)+4 = 40, so a 30 px box becomes
    // 40 px high and a 50 px box stays 50.
    resize(std::max(width(), longest + 6), std::max(height(), lines * (FFontHeight + 3) + 4));
}

void TfrxInplaceEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit Finished(false);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TfrxInplaceEditor::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, so the press ends the edit and does not move the cursor.
    emit Finished(true);
    event->accept();
}
