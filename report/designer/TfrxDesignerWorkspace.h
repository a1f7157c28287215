#pragma once

#include "report/designer/TfrxDesignerTypes.h"
#include "report/model/TfrxTypes.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

class QMenu;
class TfrxComponent;
class TfrxCustomMemoView;
class TfrxInplaceEditor;
class TfrxPage;
class TfrxReportPage;

// The surface on which the designer shows the current page's printable area at the zoom, with its
// grid and guides, and on which the operator selects, moves, resizes and edits the page's objects
// with the mouse and the keyboard. Coordinates of the report are report pixels from the printable
// area's top-left corner; the surface's own pixels are those times the scale. The object list and the
// selection belong to the designer; the surface changes them in place and tells it through signals.
class TfrxDesignerWorkspace : public QWidget {
    Q_OBJECT
public:
    // The operation of the mouse in progress, or prepared by the pointer's position.
    enum TfrxDesignMode1 {
        dmNone,
        dmMove,
        dmSize,
        dmSizeBand,
        dmScale,
        dmInplaceEdit,
        dmSelectionRect,
        dmInsertObject,
        dmInsertLine,
        dmMoveGuide,
        dmContainer
    };

    explicit TfrxDesignerWorkspace(QWidget* parent = nullptr);
    ~TfrxDesignerWorkspace() override;

    void SetObjects(QList<TfrxComponent*>* objects);
    void SetSelectedObjects(QList<TfrxComponent*>* selected);
    // Shows the page; its paper and margins give the surface's size.
    void SetPage(TfrxPage* page);
    TfrxPage* GetPage() const { return FPage; }
    void SetScale(double scale);
    double GetScale() const { return FScale; }
    void SetGridType(TfrxGridType type);
    TfrxGridType GetGridType() const { return FGridType; }
    void SetShowGrid(bool value);
    bool GetShowGrid() const { return FShowGrid; }
    void SetGridAlign(bool value) { FGridAlign = value; }
    bool GetGridAlign() const { return FGridAlign; }
    void SetGridStep(double x, double y);
    double GetGridX() const { return FGridX; }
    double GetGridY() const { return FGridY; }
    void SetShowGuides(bool value);
    bool GetShowGuides() const { return FShowGuides; }
    void SetColor(const QColor& color);
    QColor GetColor() const { return FColor; }
    void SetGridLCD(bool value);
    // The printable area in report pixels.
    QSizeF GetPageArea() const;
    // Re-reads the page's dimensions and repaints (after undo, the inspector or the toolbars).
    void UpdateView();
    TfrxDesignMode1 GetOperation() const { return FOperation; }
    bool IsPasting() const { return FPasting; }
    TfrxInplaceEditor* GetInplaceEditor() const;

    // Commands on the selection; each that changes the report raises Modified once.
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
    void AlignObjects(TfrxAlignOperation operation);
    void FitToGrid();
    void SetInsertClass(const QString& className);
    const QString& GetInsertClass() const { return FInsertClass; }

    // Guides: positions in report pixels from the printable area's top (horizontal guides) or left
    // (vertical guides), kept in the page's HGuides and VGuides.
    QList<double> GetGuides(Qt::Orientation orientation) const;
    void DeleteGuides();
    // A guide being dragged out of a ruler, at a position of the surface's own pixels; none ends it.
    void ShowGuideDrag(Qt::Orientation orientation, std::optional<int> position);
    // Adds the guide there, unless it lies within 3 report pixels of the edge or outside.
    void DropGuide(Qt::Orientation orientation, int position);

    // The temporary lines drawn between edges that line up while an object is dragged.
    const QList<QLineF>& GetAlignmentLines() const { return FAlignmentLines; }
    // Pixels of a size handle's square at the current scale.
    int HandleSize() const;

signals:
    void SelectionChanged();
    void Modified();
    void ObjectInserted(TfrxComponent* object);
    void EditRequested();
    void PositionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Drawing (TfrxDesignerWorkspace.cpp).
    void PaintArea(QPainter& canvas, const QRect& area);
    void DrawGrid(QPainter& canvas, const QRect& area) const;
    void DrawObjects(QPainter& canvas, const QRect& area);
    void DrawGuides(QPainter& canvas) const;
    void DrawHandles(QPainter& canvas) const;
    QRect ToScreen(const QRectF& rect) const;
    QRect SelectionScreenRect() const;
    void UpdateSize();

    // Mouse (TfrxDesignerWorkspaceMouse.cpp).
    QPointF ToReport(const QPointF& position) const { return position / FScale; }
    void Hover(const QPointF& point, Qt::KeyboardModifiers modifiers);
    TfrxComponent* ObjectAt(const QPointF& point) const;
    TfrxCustomMemoView* MemoAt(const QPointF& point) const;
    std::optional<int> GuideAt(const QPointF& position, Qt::Orientation& orientation) const;
    void SelectHit(TfrxComponent* hit, Qt::KeyboardModifiers modifiers);
    void StartMove();
    void StartScale();
    void DragStep(const QPointF& point, Qt::KeyboardModifiers modifiers);
    QPointF AlignStep(QPointF delta, Qt::KeyboardModifiers modifiers) const;
    QPointF SnapToGuides(QPointF delta) const;
    // Each tells whether an object changed (restrictions may hold them all).
    bool ApplyMove(const QPointF& delta);
    bool ApplySize(const QPointF& delta);
    bool ApplyScale(const QPointF& delta);
    void FinishMoveOrSize();
    void SelectInRect();
    void InsertObject();
    void UpdateAlignmentLines();
    void AutoScroll(const QPoint& position);
    void ShowContextMenu(const QPoint& globalPosition);

    // Keyboard and in-place editing (TfrxDesignerWorkspaceKeys.cpp).
    bool ArrowKey(int key, Qt::KeyboardModifiers modifiers);
    bool MoveSelection(double dx, double dy);
    bool ResizeSelection(double dx, double dy);
    bool SlideSelection(int dx, int dy);
    void SelectNearest(int dx, int dy);
    void SelectNextOfParent();
    void StartInplaceEdit(TfrxCustomMemoView& memo);
    void EndInplaceEdit(bool commit);

    // Commands (TfrxDesignerWorkspaceCommands.cpp).
    QList<TfrxComponent*> SelectedObjects() const;
    bool HasObjectsSelected() const;
    void SelectOnly(const QList<TfrxComponent*>& objects);
    void AddGroupMembers();
    void ReloadObjects();
    TfrxReportPage* GetReportPage() const;
    void SetGuides(Qt::Orientation orientation, const QList<double>& guides);

    QList<TfrxComponent*> FOwnObjects;
    QList<TfrxComponent*> FOwnSelection;
    QList<TfrxComponent*>* FObjects = &FOwnObjects;
    QList<TfrxComponent*>* FSelectedObjects = &FOwnSelection;
    TfrxPage* FPage = nullptr;
    double FScale = 1;
    bool FShowGrid = true;
    bool FGridAlign = true;
    TfrxGridType FGridType = gt1cm;
    double FGridX = 3.77953;
    double FGridY = 3.77953;
    bool FShowGuides = true;
    QColor FColor = Qt::white;
    bool FGridLCD = false;

    TfrxDesignMode1 FOperation = dmNone;
    int FSizeHandle = 0;
    bool FMouseDown = false;
    QPointF FLastPoint;
    // Where the pointer was last seen over the workspace, in report pixels.
    QPointF FPointer;
    QPointF FPressPoint;
    bool FModifyFlag = false;
    bool FKeyModified = false;
    QRectF FSelectionRect;
    QRectF FScaleRect;
    QHash<TfrxComponent*, QRectF> FScaleStart;
    QHash<TfrxComponent*, TfrxAlign> FSavedAlign;
    TfrxCustomMemoView* FInplaceTarget = nullptr;
    QPointer<TfrxInplaceEditor> FInplaceEditor;
    TfrxCustomMemoView* FEditedMemo = nullptr;
    QSize FEditStartSize;
    bool FPasting = false;
    QString FInsertClass;
    QRectF FInsertRect;
    Qt::Orientation FGuideOrientation = Qt::Horizontal;
    int FGuideIndex = -1;
    std::optional<double> FGuidePosition;
    QList<QLineF> FAlignmentLines;
    QMenu* FContextMenu = nullptr;
    QImage FBuffer;
};
