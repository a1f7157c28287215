/*
 * Implements the workspace's commands on the selection and on guides. The selection list may hold
 * the page as a placeholder: SelectedObjects and HasObjectsSelected ignore it, and SelectOnly puts
 * it back when the list ends up empty. Commands that change the object tree refill the designer's
 * object list with ReloadObjects, repaint, and emit SelectionChanged, PositionChanged or Modified
 * as fits. Guides are stored on report pages as lists of text and parsed back into report-pixel
 * positions.
 */
#include "report/designer/TfrxDesignerWorkspace.h"

#include "report/designer/ClipboardObjects.h"
#include "report/designer/SelectionAlignment.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSet>

#include <algorithm>

namespace {

// Puts the object last in its parent's list (drawn last, on top).
void moveToEnd(TfrxComponent& object)
{
    TfrxComponent* parent = object.GetParent();
    object.SetParent(nullptr);
    object.SetParent(parent);
}

} // namespace

// ---- selection

QList<TfrxComponent*> TfrxDesignerWorkspace::SelectedObjects() const
{
    // A copy, so callers may filter it without touching the designer's list.
    QList<TfrxComponent*> result = *FSelectedObjects;
    result.removeAll(FPage);
    return result;
}

bool TfrxDesignerWorkspace::HasObjectsSelected() const
{
    return std::any_of(FSelectedObjects->cbegin(), FSelectedObjects->cend(),
                       [this](const TfrxComponent* o) { return o != FPage; });
}

void TfrxDesignerWorkspace::SelectOnly(const QList<TfrxComponent*>& objects)
{
    // Duplicates and the page are dropped; the page returns as placeholder only when a page is set
    // and nothing else remains.
    FSelectedObjects->clear();
    for (TfrxComponent* object : objects)
        if (object != FPage && !FSelectedObjects->contains(object))
            FSelectedObjects->append(object);
    if (FSelectedObjects->isEmpty() && FPage)
        FSelectedObjects->append(FPage);
}

void TfrxDesignerWorkspace::ReloadObjects()
{
    *FObjects = FPage ? FPage->GetAllObjects() : QList<TfrxComponent*>();
}

TfrxReportPage* TfrxDesignerWorkspace::GetReportPage() const
{
    return dynamic_cast<TfrxReportPage*>(FPage);
}

void TfrxDesignerWorkspace::SelectAll()
{
    if (!FPage)
        return;
    // Only the page's direct objects are selected, not their descendants.
    SelectOnly(FPage->GetObjects());
    emit SelectionChanged();
    update();
}

// ---- deleting

void TfrxDesignerWorkspace::DeleteObjects()
{
    if (!FPage || !HasObjectsSelected())
        return;
    EndInplaceEdit(false);
    QSet<TfrxComponent*> deleted;
    QString error;
    for (TfrxComponent* object : SelectedObjects()) {
        // Skips objects already taken with an earlier deleted parent, and objects restricted by
        // rfDontDelete.
        if (deleted.contains(object) || object->GetRestrictions().contains(rfDontDelete))
            continue;
        // An ancestor object stops the loop; objects deleted before it stay deleted, and the error
        // is shown after the repaint.
        if (object->GetIsAncestor()) {
            error = QStringLiteral("Could not delete ") + object->GetName() +
                    QStringLiteral(", it was introduced in the ancestor report");
            break;
        }
        deleted.insert(object);
        // Descendants are recorded so that selected children of this object are skipped later in
        // the loop.
        for (TfrxComponent* child : object->GetAllObjects())
            deleted.insert(child);
        delete object;
    }
    QList<TfrxComponent*> remaining = SelectedObjects();
    remaining.removeIf([&](TfrxComponent* o) { return deleted.contains(o); });
    SelectOnly(remaining);
    ReloadObjects();
    // Cleared because it may name a memo that was just deleted.
    FInplaceTarget = nullptr;
    FPasting = false;
    emit SelectionChanged();
    // SelectionChanged is always emitted, Modified only when something was actually deleted.
    if (!deleted.isEmpty())
        emit Modified();
    update();
    if (!error.isEmpty())
        frxErrorBox(error);
}

// ---- clipboard

void TfrxDesignerWorkspace::CopyObjects()
{
    const QList<TfrxComponent*> selection = SelectedObjects();
    if (!selection.isEmpty())
        QApplication::clipboard()->setText(ObjectsToClipboardText(selection));
}

void TfrxDesignerWorkspace::CutObjects()
{
    // Copies the whole selection, including objects that DeleteObjects then skips.
    CopyObjects();
    DeleteObjects();
}

bool TfrxDesignerWorkspace::CanPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Requires clipboard text that IsClipboardTemplate accepts.
    return data && data->hasText() && IsClipboardTemplate(data->text());
}

void TfrxDesignerWorkspace::PasteObjects()
{
    if (!FPage || !CanPaste())
        return;
    EndInplaceEdit(true);
    const QList<TfrxComponent*> pasted = PasteClipboardObjects(QApplication::clipboard()->text(), *FPage);
    if (pasted.isEmpty())
        return;
    ReloadObjects();
    SelectOnly(pasted);
    // The pasted objects follow the pointer until the next click drops them.
    FPasting = true;
    FOperation = dmMove;
    // Starting from the pointer's last known position makes the first mouse move shift the pasted
    // objects by the pointer's own movement.
    FLastPoint = FPointer;
    emit SelectionChanged();
    emit Modified();
    update();
}

// ---- order, groups, alignment

void TfrxDesignerWorkspace::BringToFront()
{
    QList<TfrxComponent*> objects = SelectedObjects();
    objects.removeIf([](const TfrxComponent* o) { return !mayMove(*o); });
    if (objects.isEmpty())
        return;
    // They keep their drawing order among themselves.
    const QList<TfrxComponent*> order = FPage->GetAllObjects();
    // Objects are sorted by their position in GetAllObjects; with page order A, B, C and C, A
    // selected, A and then C go last, giving B, A, C.
    std::stable_sort(objects.begin(), objects.end(),
                     [&order](const TfrxComponent* a, const TfrxComponent* b) {
                         return order.indexOf(a) < order.indexOf(b);
                     });
    for (TfrxComponent* object : objects)
        moveToEnd(*object);
    ReloadObjects();
    update();
    emit Modified();
}

void TfrxDesignerWorkspace::SendToBack()
{
    QList<TfrxComponent*> objects = SelectedObjects();
    objects.removeIf([](const TfrxComponent* o) { return !mayMove(*o); });
    if (objects.isEmpty())
        return;
    // Every other object of the same parents goes after them, in its order.
    QSet<TfrxComponent*> parents;
    for (const TfrxComponent* object : objects)
        parents.insert(object->GetParent());
    for (TfrxComponent* parent : parents) {
        // A snapshot, since moveToEnd changes the parent's list; with children A, B, C and C
        // selected, A and B go last, giving C, A, B.
        const QList<TfrxComponent*> children = parent->GetObjects();
        for (TfrxComponent* child : children)
            if (!objects.contains(child))
                moveToEnd(*child);
    }
    ReloadObjects();
    update();
    emit Modified();
}

void TfrxDesignerWorkspace::GroupObjects()
{
    const QList<TfrxComponent*> objects = SelectedObjects();
    if (objects.isEmpty())
        return;
    // Cleared first so the selected objects' old group numbers do not count as used.
    for (TfrxComponent* object : objects)
        object->SetGroupIndex(0);
    QSet<int> used;
    for (const TfrxComponent* object : FPage->GetAllObjects())
        used.insert(object->GetGroupIndex());
    // Takes the smallest positive index used by no object on the page; with 0, 1 and 3 in use it
    // picks 2.
    int index = 1;
    while (used.contains(index))
        ++index;
    for (TfrxComponent* object : objects)
        object->SetGroupIndex(index);
    emit Modified();
}

void TfrxDesignerWorkspace::UngroupObjects()
{
    const QList<TfrxComponent*> objects = SelectedObjects();
    if (objects.isEmpty())
        return;
    for (TfrxComponent* object : objects)
        object->SetGroupIndex(0);
    emit Modified();
}

void TfrxDesignerWorkspace::AlignObjects(TfrxAlignOperation operation)
{
    // Repaints and signals only when alignObjects reports that something moved.
    if (!alignObjects(SelectedObjects(), operation, GetPageArea()))
        return;
    update();
    emit PositionChanged();
    emit Modified();
}

void TfrxDesignerWorkspace::FitToGrid()
{
    const QList<TfrxComponent*> objects = SelectedObjects();
    if (objects.isEmpty())
        return;
    // Unlike AlignObjects, PositionChanged and Modified are emitted even if nothing moved.
    fitToGrid(objects, FGridX, FGridY);
    update();
    emit PositionChanged();
    emit Modified();
}

void TfrxDesignerWorkspace::SetInsertClass(const QString& className)
{
    FInsertClass = className;
    setCursor(className.isEmpty() ? Qt::ArrowCursor : Qt::CrossCursor);
}

// ---- guides

QList<double> TfrxDesignerWorkspace::GetGuides(Qt::Orientation orientation) const
{
    QList<double> result;
    const TfrxReportPage* page = GetReportPage();
    if (!page)
        return result;
    // Each text is a copy, so replacing commas with dots accepts either decimal separator; entries
    // that do not parse are dropped.
    for (QString text : orientation == Qt::Horizontal ? page->GetHGuides() : page->GetVGuides()) {
        bool ok = false;
        const double value = text.replace(u',', u'.').trimmed().toDouble(&ok);
        if (ok)
            result.append(value);
    }
    return result;
}

void TfrxDesignerWorkspace::SetGuides(Qt::Orientation orientation, const QList<double>& guides)
{
    TfrxReportPage* page = GetReportPage();
    if (!page)
        return;
    QStringList texts;
    for (double guide : guides)
        texts.append(QString::number(guide, 'g', 15));
    if (orientation == Qt::Horizontal)
        page->SetHGuides(texts);
    else
        page->SetVGuides(texts);
    update();
}

void TfrxDesignerWorkspace::DeleteGuides()
{
    // Nothing is signalled when there were no guides.
    if (GetGuides(Qt::Horizontal).isEmpty() && GetGuides(Qt::Vertical).isEmpty())
        return;
    SetGuides(Qt::Horizontal, {});
    SetGuides(Qt::Vertical, {});
    emit Modified();
}

void TfrxDesignerWorkspace::ShowGuideDrag(Qt::Orientation orientation, std::optional<int> position)
{
    FGuideOrientation = orientation;
    FGuidePosition.reset();
    // The widget position is converted to report pixels; an empty position only clears the dragged
    // guide.
    if (position)
        FGuidePosition = *position / FScale;
    update();
}

void TfrxDesignerWorkspace::DropGuide(Qt::Orientation orientation, int position)
{
    FGuidePosition.reset();
    // At scale 2 a drop at widget pixel 5 gives 2.5, which is within 3 of the edge and is
    // discarded.
    const double value = position / FScale;
    const QSizeF area = GetPageArea();
    // Horizontal guides are measured down the printable height, vertical ones across its width.
    const double extent = orientation == Qt::Horizontal ? area.height() : area.width();
    // Dropped at the edge or outside: the operator threw it away.
    if (value <= 3 || value >= extent - 3) {
        update();
        return;
    }
    QList<double> guides = GetGuides(orientation);
    guides.append(value);
    SetGuides(orientation, guides);
    emit Modified();
}
