/*
 * Keyboard handling of the designer workspace, together with in-place editing of a memo. Arrow
 * keys with modifiers move, resize or slide the selected objects, or pick another object. Tab
 * walks through a parent's children, Delete deletes, Return asks for editing, and Escape cancels a
 * paste. A key press that changes objects sets FKeyModified, and the key release turns that into a
 * single Modified signal. StartInplaceEdit and EndInplaceEdit share FInplaceEditor and
 * FEditedMemo, and while an editor exists, event no longer claims shortcut overrides for the
 * workspace.
 */
#include "report/designer/TfrxDesignerWorkspace.h"

#include "report/designer/SelectionAlignment.h"
#include "report/designer/TfrxInplaceEditor.h"
#include "report/designer/WorkspaceGeometry.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxPage.h"

#include <QKeyEvent>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Keys the workspace takes ahead of any window shortcut; Escape among them is only taken while
// pasting, as event checks.
bool isWorkspaceKey(int key)
{
    return isArrow(key) || key == Qt::Key_Tab || key == Qt::Key_Delete || key == Qt::Key_Return ||
           key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

bool TfrxDesignerWorkspace::event(QEvent* event)
{
    // The workspace's own keys win over the window's shortcuts and over focus changes by Tab.
    if (event->type() == QEvent::ShortcutOverride && !FInplaceEditor) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // firing a shortcut; outside a paste Escape is not claimed and stays with the window.
        if (isWorkspaceKey(key->key()) && (key->key() != Qt::Key_Escape || FPasting)) {
            event->accept();
            return true;
        }
    }
    // Tab goes straight to keyPressEvent because QWidget::event would otherwise use it to move
    // focus to the next widget.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void TfrxDesignerWorkspace::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Pressing Alt reruns the hover so the cursor can become the I-beam over an editable memo;
    // during a drag this is skipped because Hover resets FOperation and would end the drag.
    if (key == Qt::Key_Alt) {
        if (!FMouseDown)
            Hover(FPointer, modifiers | Qt::AltModifier);
        return;
    }
    // Without a page only the Alt handling above applies.
    if (!FPage)
        return;
    if (isArrow(key)) {
        // Only a change to objects marks the stroke; a plain arrow that merely selects another
        // object returns false.
        if (ArrowKey(key, modifiers))
            FKeyModified = true;
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        // Escape acts only while pasting; otherwise it is ignored here.
        if (FPasting) {
            FPasting = false;
            DeleteObjects();
        }
        return;
    case Qt::Key_Delete:
        DeleteObjects();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QList<TfrxComponent*> selection = SelectedObjects();
        // Editing is requested only for exactly one selected object without rfDontEdit, the same
        // rule as a double click.
        if (selection.size() == 1 && !selection.first()->GetRestrictions().contains(rfDontEdit))
            emit EditRequested();
        return;
    }
    case Qt::Key_Tab:
        SelectNextOfParent();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TfrxDesignerWorkspace::keyReleaseEvent(QKeyEvent* event)
{
    // Held keys send repeated release events; skipping them keeps FKeyModified set until the real
    // release.
    if (event->isAutoRepeat())
        return;
    // Releasing Alt drops the in-place edit cursor again, unless a drag is running.
    if (event->key() == Qt::Key_Alt && !FMouseDown)
        Hover(FPointer, event->modifiers() & ~Qt::AltModifier);
    // One modification per key stroke, however long the key was held.
    if (FKeyModified) {
        FKeyModified = false;
        emit Modified();
    }
}

// Turns the arrow into a one-step direction, e.g. Left gives dx -1 and dy 0, and picks the action
// from the modifiers: Ctrl with Shift, or Ctrl on a gtChar grid, moves by a grid step, so with
// FGridX 8 Ctrl+Shift+Right calls MoveSelection(8, 0); Ctrl alone moves one unit; Shift resizes by
// a grid step; Alt slides; no modifier selects the nearest object. The result tells keyPressEvent
// whether to mark the stroke as a modification.
bool TfrxDesignerWorkspace::ArrowKey(int key, Qt::KeyboardModifiers modifiers)
{
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (!HasObjectsSelected())
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    bool changed;
    if (ctrl && (shift || FGridType == gtChar))
        changed = MoveSelection(dx * FGridX, dy * FGridY);
    else if (ctrl)
        changed = MoveSelection(dx, dy);
    else if (shift)
        changed = ResizeSelection(dx * FGridX, dy * FGridY);
    else if (modifiers & Qt::AltModifier)
        changed = SlideSelection(dx, dy);
    else {
        SelectNearest(dx, dy);
        // Changing the selection is not a modification, so false keeps keyReleaseEvent from
        // emitting Modified.
        return false;
    }
    if (changed) {
        update();
        emit PositionChanged();
    }
    return changed;
}

bool TfrxDesignerWorkspace::MoveSelection(double dx, double dy)
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    bool changed = false;
    for (TfrxComponent* object : selection) {
        if (!mayMove(*object))
            continue;
        object->SetLeft(object->GetLeft() + dx);
        // As in ApplyMove, a child whose parent is also selected gets only the horizontal step.
        if (!selection.contains(object->GetParent()))
            object->SetTop(object->GetTop() + dy);
        changed = true;
    }
    return changed;
}

bool TfrxDesignerWorkspace::ResizeSelection(double dx, double dy)
{
    bool changed = false;
    for (TfrxComponent* object : SelectedObjects()) {
        const double width = object->GetWidth() + dx, height = object->GetHeight() + dy;
        // A step that would make the width or height negative leaves that object unchanged, e.g.
        // width 3 with dx -8 gives -5 and is skipped, while the other selected objects still
        // resize.
        if (!maySize(*object) || width < 0 || height < 0)
            continue;
        object->SetWidth(width);
        object->SetHeight(height);
        changed = true;
    }
    return changed;
}

// Works on one movable object only. slideTarget receives every object except the page and bands
// and returns the new left or top, or nothing; since an arrow key makes only one of dx, dy
// nonzero, a horizontal key sets the left and a vertical one the top. Returns false when the
// target equals the old position.
bool TfrxDesignerWorkspace::SlideSelection(int dx, int dy)
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (selection.size() != 1 || !mayMove(*selection.first()))
        return false;
    TfrxComponent& object = *selection.first();
    QList<TfrxComponent*> others;
    for (TfrxComponent* candidate : *FObjects)
        if (candidate != FPage && !dynamic_cast<TfrxBand*>(candidate))
            others.append(candidate);
    const std::optional<double> position = slideTarget(others, object, dx, dy);
    if (!position)
        return false;
    const double before = dx != 0 ? object.GetLeft() : object.GetTop();
    if (dx != 0)
        object.SetLeft(*position);
    else
        object.SetTop(*position);
    return *position != before;
}

// Needs exactly one selected object; bands and the page are never candidates, and when
// nearestObject finds nothing the selection stays as it is.
void TfrxDesignerWorkspace::SelectNearest(int dx, int dy)
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (selection.size() != 1)
        return;
    QList<TfrxComponent*> candidates;
    for (TfrxComponent* candidate : *FObjects)
        if (candidate != FPage && !dynamic_cast<TfrxBand*>(candidate))
            candidates.append(candidate);
    if (TfrxComponent* nearest = nearestObject(candidates, *selection.first(), dx, dy)) {
        SelectOnly({nearest});
        emit SelectionChanged();
        update();
    }
}

// With nothing selected it takes the page's first child, from a band with children it steps down
// to the band's first child, and otherwise it goes to the next sibling, wrapping at the end, e.g.
// with 3 siblings the one at index 2 goes to (2 + 1) % 3 = 0. With several objects selected, or an
// object without a parent, nothing happens.
void TfrxDesignerWorkspace::SelectNextOfParent()
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    TfrxComponent* next = nullptr;
    if (selection.isEmpty()) {
        if (!FPage->GetObjects().isEmpty())
            next = FPage->GetObjects().first();
    } else if (selection.size() == 1) {
        TfrxComponent* current = selection.first();
        if (dynamic_cast<TfrxBand*>(current) && !current->GetObjects().isEmpty()) {
            next = current->GetObjects().first();
        } else if (TfrxComponent* parent = current->GetParent()) {
            const QList<TfrxComponent*>& siblings = parent->GetObjects();
            next = siblings.at((siblings.indexOf(current) + 1) % siblings.size());
        }
    }
    // An only child wraps to itself; skipping that case avoids a SelectionChanged without a
    // change.
    if (next && next != (selection.isEmpty() ? nullptr : selection.first())) {
        SelectOnly({next});
        emit SelectionChanged();
        update();
    }
}

// ---- in-place editing

TfrxInplaceEditor* TfrxDesignerWorkspace::GetInplaceEditor() const
{
    return FInplaceEditor;
}

// Any running edit is committed first, so at most one editor exists. The editor covers the memo's
// rectangle in screen pixels, and its starting size is kept so EndInplaceEdit can tell whether it
// grew; its Finished signal ends the edit.
void TfrxDesignerWorkspace::StartInplaceEdit(TfrxCustomMemoView& memo)
{
    EndInplaceEdit(true);
    FEditedMemo = &memo;
    FInplaceEditor = new TfrxInplaceEditor(memo, FScale, this);
    FInplaceEditor->setGeometry(ToScreen(objectRect(memo)));
    FEditStartSize = FInplaceEditor->size();
    connect(FInplaceEditor, &TfrxInplaceEditor::Finished, this, &TfrxDesignerWorkspace::EndInplaceEdit);
    FInplaceEditor->show();
    FInplaceEditor->setFocus(Qt::OtherFocusReason);
}

// Clearing FInplaceEditor and FEditedMemo before anything else makes any nested call during the
// steps below return at once.
void TfrxDesignerWorkspace::EndInplaceEdit(bool commit)
{
    TfrxInplaceEditor* editor = FInplaceEditor;
    if (!editor)
        return;
    FInplaceEditor = nullptr;
    TfrxCustomMemoView* memo = std::exchange(FEditedMemo, nullptr);
    // Size, change flag and text are read before the editor is hidden and queued for deletion.
    const QSize size = editor->size();
    const bool changed = editor->IsChanged();
    const QString text = editor->toPlainText();
    editor->hide();
    // The editor may be the one reporting its end: it goes once its event is handled.
    editor->deleteLater();
    // Focus returns to the workspace so its keys work again.
    setFocus(Qt::OtherFocusReason);
    if (!commit || !changed || !memo)
        return;
    memo->SetText(text);
    // The memo only grows: an enlarged editor's screen size plus 5 pixels is divided by FScale
    // into report units, e.g. 295 pixels at scale 1.5 gives 300 / 1.5 = 200.
    if (size.width() > FEditStartSize.width())
        memo->SetWidth((size.width() + 5) / FScale);
    if (size.height() > FEditStartSize.height())
        memo->SetHeight((size.height() + 5) / FScale);
    update();
    emit Modified();
}
