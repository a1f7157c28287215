#pragma once

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QWindow>

// Input as the window system delivers it: mouse clicks and keys go to the window under the pointer or
// the window that has the focus, and the toolkit routes them from there (to the control under the
// pointer, the focused control or an open popup), moving the focus and opening popups on the way.
namespace operatorInput {

inline void clickAt(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), button, {}, widget->mapTo(window, position));
}

inline void click(QWidget* widget)
{
    clickAt(widget, widget->rect().center());
}

// Keys go to the open popup, else to the window of the control that has the focus.
inline QWindow* focusWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window()->windowHandle();
    return QGuiApplication::focusWindow();
}

inline void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(focusWindow(), key, modifiers);
}

// Latin letters, digits and punctuation, one key each.
inline void type(const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(focusWindow(), c.toLatin1());
}

// Text dragged from another program and dropped at a place of the widget: the drag enters and
// moves over the window and is dropped on it, and the window hands it to the control under the pointer.
inline void drop(QWidget* widget, QPoint position, const QString& text)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, position);
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window->windowHandle(), &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window->windowHandle(), &dropped);
}

inline QMenu* menuOf(QAction* item)
{
    return qobject_cast<QMenu*>(item->parent());
}

// Opens the item's menu by clicking its title in the menu bar: the menu pops up as its own window.
inline bool openMenuOf(QMainWindow* window, QAction* item)
{
    QMenu* menu = menuOf(item);
    QMenuBar* bar = window->menuBar();
    clickAt(bar, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitFor([menu] { return menu->isVisible(); });
}

// Clicks the item in its open menu.
inline void clickMenuItem(QAction* item)
{
    QMenu* menu = menuOf(item);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

inline bool chooseMenuItem(QMainWindow* window, QAction* item)
{
    if (!openMenuOf(window, item))
        return false;
    clickMenuItem(item);
    return QTest::qWaitFor([item] { return !menuOf(item)->isVisible(); });
}

} // namespace operatorInput
