/*
 * Builds a stand-alone design workspace around a report loaded in design mode from a template, and
 * drives it with mouse and keyboard events delivered through its top-level window. The workspace
 * is given the addresses of this host's object list and selection list, so it works on those lists
 * in place and tests read them back through the host. Pointer helpers turn report-pixel positions
 * into window positions at the current scale and pass them through Send, which tracks held buttons
 * and an advancing timestamp. The workspace points into the report, so it must be destroyed first.
 */
#include "WorkspaceHost.h"

#include "report/engine/EngineRegistration.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

// Apart from each other by more than any double-click interval.
constexpr int kClickSpacing = 10000;

} // namespace

WorkspaceHost::WorkspaceHost(double scale, QSize size) : FReport(std::make_unique<TfrxReport>())
{
    frxRegisterEngine();
    FReport->LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE), true);
    FReport->SetIsDesigning(true);
    FPage = dynamic_cast<TfrxReportPage*>(FReport->FindObject(QStringLiteral("Page1")));
    // A snapshot of the page's objects at construction, but because the workspace holds its
    // address, the workspace keeps it in step afterwards: the delete test compares it with the
    // page.
    FObjects = FPage->GetAllObjects();
    // Only the page is selected at first, which is why SelectedNames gives "Page1" when nothing
    // else has been chosen.
    FSelection = {FPage};
    FHost = std::make_unique<TDesignerWorkspace>();
    FHost->SetObjects(&FObjects);
    FHost->SetSelectedObjects(&FSelection);
    FHost->SetPage(FPage);
    FHost->SetScale(scale);
    FHost->resize(size);
    // Events are delivered through the window handle, so the window is shown and activated first;
    // if it never becomes active, the constructor only warns and the test goes on.
    FHost->show();
    FHost->activateWindow();
    if (!QTest::qWaitForWindowActive(FHost.get()))
        qWarning("the workspace's window did not become active");
}

WorkspaceHost::~WorkspaceHost()
{
    // The workspace goes first: it refers to the report's objects.
    FHost.reset();
}

TfrxComponent* WorkspaceHost::Object(const QString& name) const
{
    // Gives null for a name that is not on the report; the tests rely on this to check deletions.
    return FReport->FindObject(name);
}

TfrxCustomMemoView* WorkspaceHost::Memo(const QString& name) const
{
    // Null both for a missing name and for an object that is not a memo view.
    return dynamic_cast<TfrxCustomMemoView*>(FReport->FindObject(name));
}

QStringList WorkspaceHost::SelectedNames() const
{
    // Names come in selection order, so comparisons against a list also check that order.
    QStringList names;
    for (const TfrxComponent* object : FSelection)
        names.append(object->GetName());
    return names;
}

QPoint WorkspaceHost::WindowPoint(const QPointF& report) const
{
    // Scales and rounds to the nearest pixel, then maps from the workspace surface to the window.
    // For example, at scale 1.5 the point (100.3, 20) becomes local (150, 30), since 150.45 rounds
    // to 150.
    const double scale = FHost->GetScale();
    const QPoint local(static_cast<int>(std::lround(report.x() * scale)),
                       static_cast<int>(std::lround(report.y() * scale)));
    return FHost->GetWorkspace()->mapTo(FHost->window(), local);
}

void WorkspaceHost::Send(QEvent::Type type, const QPoint& windowPosition, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers)
{
    QWindow* window = FHost->window()->windowHandle();
    // FButtons carries the held buttons into later events, so a move between a press and a release
    // reports the left button as down, which a drag needs.
    if (type == QEvent::MouseButtonPress)
        FButtons |= button;
    else if (type == QEvent::MouseButtonRelease)
        FButtons &= ~button;
    // Moves advance the clock by 1 and presses and releases by kClickSpacing, so no two clicks can
    // pair up as a double click. Click from 0 gives 1, 10001 and 20001.
    FTimestamp += type == QEvent::MouseMove ? 1 : kClickSpacing;
    qt_handleMouseEvent(window, windowPosition, window->mapToGlobal(windowPosition), FButtons, button, type,
                        modifiers, FTimestamp);
    // Pending events are handled before returning, so the workspace's response is visible to the
    // caller right away.
    QCoreApplication::processEvents();
}

void WorkspaceHost::Hover(const QPointF& at, Qt::KeyboardModifiers modifiers)
{
    Send(QEvent::MouseMove, WindowPoint(at), Qt::NoButton, modifiers);
}

void WorkspaceHost::Press(const QPointF& at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    Send(QEvent::MouseButtonPress, WindowPoint(at), button, modifiers);
}

void WorkspaceHost::MoveTo(const QPointF& at, Qt::KeyboardModifiers modifiers)
{
    Send(QEvent::MouseMove, WindowPoint(at), Qt::NoButton, modifiers);
}

void WorkspaceHost::Release(const QPointF& at, Qt::KeyboardModifiers modifiers)
{
    Send(QEvent::MouseButtonRelease, WindowPoint(at), Qt::LeftButton, modifiers);
}

void WorkspaceHost::Click(const QPointF& at, Qt::KeyboardModifiers modifiers)
{
    // Hovering first lets the workspace see the pointer arrive before the press, as a real pointer
    // would.
    Hover(at, modifiers);
    Press(at, modifiers);
    Release(at, modifiers);
}

void WorkspaceHost::Drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers)
{
    Hover(from, modifiers);
    Press(from, modifiers);
    // The middle step makes the drag a real move between the two ends: (100, 300) to (180, 330)
    // passes (140, 315).
    MoveTo((from + to) / 2, modifiers);
    MoveTo(to, modifiers);
    Release(to, modifiers);
}

void WorkspaceHost::DoubleClick(const QPointF& at)
{
    Hover(at);
    const QPoint p = WindowPoint(at);
    QWindow* window = FHost->window()->windowHandle();
    // The jump keeps the first press from pairing with an earlier click. The four events that
    // follow are then only one unit apart. FButtons is not touched here.
    FTimestamp += kClickSpacing;
    // Two presses in quick succession at one place: the window system makes the second a double click.
    for (int i = 0; i < 2; ++i) {
        qt_handleMouseEvent(window, p, window->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, ++FTimestamp);
        qt_handleMouseEvent(window, p, window->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, ++FTimestamp);
    }
    QCoreApplication::processEvents();
}

void WorkspaceHost::PressWindow(const QPoint& at)
{
    // Window pixels go straight to Send, without scale or mapping.
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, {});
}

void WorkspaceHost::MoveWindow(const QPoint& at)
{
    Send(QEvent::MouseMove, at, Qt::NoButton, {});
}

void WorkspaceHost::ReleaseWindow(const QPoint& at)
{
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, {});
}

void WorkspaceHost::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // Unlike the mouse helpers, no explicit event processing follows.
    QTest::keyClick(FHost->window()->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

void WorkspaceHost::Type(const QString& text)
{
    QWindow* window = FHost->window()->windowHandle();
    for (QChar c : text) {
        // The key code is the upper-case character code, and a newline becomes Return with text
        // "\r". Typing "a" sends key 0x41 with text "a"; no Shift modifier is sent for any
        // character.
        const int key = c == u'\n' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        const QString typed = c == u'\n' ? QStringLiteral("\r") : QString(c);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, {}, typed);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, {}, typed);
    }
    QCoreApplication::processEvents();
}

QPointF centreOf(const TfrxComponent& object)
{
    // Absolute position plus half the size: left 30.24 and width 445.98 give x = 253.23.
    return {object.GetAbsLeft() + object.GetWidth() / 2, object.GetAbsTop() + object.GetHeight() / 2};
}
