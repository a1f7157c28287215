#pragma once

#include <QWidget>

class TfrxDesignerWorkspace;

// The paper under the design workspace, at the same scale: drawn in the workspace colour with a dark
// grey border and its margins as a dotted light grey rectangle. The workspace lies inside the margins.
class TfrxPagePanel : public QWidget {
    Q_OBJECT
public:
    explicit TfrxPagePanel(QWidget* parent = nullptr);

    TfrxDesignerWorkspace* GetWorkspace() const { return FWorkspace; }
    // The paper's rectangle in the panel's pixels.
    QRect GetPaperRect() const;
    // Sizes the panel and places the workspace after a change of the page or the scale.
    void UpdateLayout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TfrxDesignerWorkspace* FWorkspace;
};
