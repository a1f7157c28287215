#pragma once

#include <QPlainTextEdit>

class TfrxCustomMemoView;

// The borderless text box laid over a memo for editing its text in place: the memo's font at the
// scale, its fill colour, its text selected whole. It grows while the operator types so that every
// line fits, and never shrinks. Esc ends it without changes; a click in it ends it keeping them.
class TfrxInplaceEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    TfrxInplaceEditor(const TfrxCustomMemoView& memo, double scale, QWidget* parent);

    bool IsChanged() const { return toPlainText() != FOriginalText; }

signals:
    void Finished(bool commit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Grow();

    QString FOriginalText;
    int FFontHeight;
};
