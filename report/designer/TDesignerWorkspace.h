#pragma once

#include "report/designer/TfrxDesignerTypes.h"
#include "report/designer/TfrxDesignerWorkspace.h"

#include <QList>
#include <QWidget>

class QScrollArea;
class TfrxComponent;
class TfrxPage;
class TfrxPagePanel;
class TfrxRuler;

// The page area of the designer window: the current page at the zoom with its grid, on which the
// selected objects are moved and resized. The object list and the selection belong to the designer;
// the workspace changes them in place and tells the designer through its signals. It holds the
// scroll area with the page panel and the rulers, from which guides are dragged.
class TDesignerWorkspace : public QWidget {
    Q_OBJECT
public:
    explicit TDesignerWorkspace(QWidget* parent = nullptr);
    ~TDesignerWorkspace() override;

    void SetObjects(QList<TfrxComponent*>* objects);
    void SetSelectedObjects(QList<TfrxComponent*>* selected);
    void SetPage(TfrxPage* page);
    TfrxPage* GetPage() const { return FWorkspace->GetPage(); }
    void SetScale(double scale);
    double GetScale() const { return FWorkspace->GetScale(); }
    void SetGridType(TfrxGridType type);
    void SetShowGrid(bool value);
    void SetGridAlign(bool value);
    void SetGridStep(double x, double y);
    void SetShowRulers(bool value);
    void SetShowGuides(bool value);
    void DeleteGuides();
    // The workspace colour (paper and background) and the darker grid lines of the LCD option.
    void SetWorkspaceColor(const QColor& color);
    void SetGridLCD(bool value);
    // The visible part of the page area in screen pixels, for the page-width and whole-page zooms.
    QSize GetViewportSize() const;
    // Scroll position kept across undo and redo.
    QPoint GetScrollPosition() const;
    void SetScrollPosition(const QPoint& position);
    // Repaints after the objects were changed from outside (undo, inspector, toolbars).
    void UpdateView();

    // The commands of the designer's Edit menu that act on the selection.
    void DeleteObjects();
    void SelectAll();
    void CopyObjects();
    void CutObjects();
    void PasteObjects();
    bool CanPaste() const;
    void BringToFront();
    void SendToBack();
    void GroupObjects();
    void UngroupObjects();
    // The Alignment Palette.
    void AlignObjects(TfrxAlignOperation operation);
    void FitToGrid();
    // The object toolbar chose a kind to insert ("TfrxMemoView", "TfrxPictureView"); the next click or
    // drag on the page inserts it. An empty name returns to selecting.
    void SetInsertClass(const QString& className);

    // The parts, for tests and for the designer's own look.
    TfrxDesignerWorkspace* GetWorkspace() const { return FWorkspace; }
    TfrxRuler* GetRuler(Qt::Orientation orientation) const;
    QScrollArea* GetScrollArea() const { return FScrollArea; }

signals:
    void SelectionChanged();
    void Modified();
    void ObjectInserted(TfrxComponent* object);
    void EditRequested();
    void PositionChanged();
    // Ctrl + mouse wheel: the scale the operator asked for; the designer applies it (zoom box, rulers).
    void ScaleChangeRequested(double scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateLayout();
    void UpdateRulers();
    void DragGuide(TfrxRuler* ruler, const QPoint& globalPosition, bool drop);

    QScrollArea* FScrollArea;
    TfrxPagePanel* FPanel;
    TfrxDesignerWorkspace* FWorkspace;
    TfrxRuler* FHorzRuler;
    TfrxRuler* FVertRuler;
    QWidget* FCorner;
};
