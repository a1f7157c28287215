#pragma once

#include "report/designer/TDesignerWorkspace.h"

#include <QEvent>
#include <QList>
#include <QPointF>

#include <memory>

class TfrxComponent;
class TfrxCustomMemoView;
class TfrxReport;
class TfrxReportPage;

// The design workspace shown on its own with the certificate template loaded, as the designer
// window hosts it: the object list is the page's objects and the selection starts with the page.
// The mouse and the keyboard reach it the way the window system delivers them, through its window.
class WorkspaceHost {
public:
    explicit WorkspaceHost(double scale = 1, QSize size = {900, 1000});
    ~WorkspaceHost();

    TfrxReport& Report() { return *FReport; }
    TfrxReportPage& Page() { return *FPage; }
    TDesignerWorkspace& Host() { return *FHost; }
    TfrxDesignerWorkspace& Surface() { return *FHost->GetWorkspace(); }
    QList<TfrxComponent*>& Objects() { return FObjects; }
    QList<TfrxComponent*>& Selection() { return FSelection; }
    TfrxComponent* Object(const QString& name) const;
    TfrxCustomMemoView* Memo(const QString& name) const;
    QStringList SelectedNames() const;

    // The window position of a point given in report pixels of the printable area.
    QPoint WindowPoint(const QPointF& report) const;
    // The pointer without a button, with a button pressed, released; positions in report pixels.
    void Hover(const QPointF& at, Qt::KeyboardModifiers modifiers = {});
    void Press(const QPointF& at, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton);
    void MoveTo(const QPointF& at, Qt::KeyboardModifiers modifiers = {});
    void Release(const QPointF& at, Qt::KeyboardModifiers modifiers = {});
    void Click(const QPointF& at, Qt::KeyboardModifiers modifiers = {});
    // Hover, press, a step half way, the end, release.
    void Drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = {});
    void DoubleClick(const QPointF& at);
    // Positions in the window's own pixels, for the parts around the workspace (rulers).
    void PressWindow(const QPoint& at);
    void MoveWindow(const QPoint& at);
    void ReleaseWindow(const QPoint& at);
    void Key(int key, Qt::KeyboardModifiers modifiers = {});
    void Type(const QString& text);

private:
    void Send(QEvent::Type type, const QPoint& windowPosition, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers);

    std::unique_ptr<TfrxReport> FReport;
    TfrxReportPage* FPage = nullptr;
    QList<TfrxComponent*> FObjects;
    QList<TfrxComponent*> FSelection;
    std::unique_ptr<TDesignerWorkspace> FHost;
    Qt::MouseButtons FButtons;
    int FTimestamp = 0;
};

// The centre of an object, in report pixels.
QPointF centreOf(const TfrxComponent& object);
