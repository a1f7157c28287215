#include "report/designer/DesignerUndoBuffer.h"

#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QBuffer>

namespace {

// A picture of the tree: a picture object's, or a page's own background picture.
struct PictureSlot {
    TfrxPicture* Picture;
    TfrxPictureView* View; // none for a page's background
};

// Every picture of the tree in a fixed order.
QList<PictureSlot> picturesOf(TfrxComponent& root)
{
    QList<TfrxComponent*> objects = root.GetAllObjects();
    objects.prepend(&root);
    QList<PictureSlot> pictures;
    for (TfrxComponent* object : objects) {
        if (auto* page = dynamic_cast<TfrxReportPage*>(object))
            pictures.append({page->GetBackPicture(), nullptr});
        else if (auto* view = dynamic_cast<TfrxPictureView*>(object))
            pictures.append({view->GetPicture(), view});
    }
    return pictures;
}

// Leaves every graphic out of a write and puts everything back afterwards, also when the write
// fails. A picture object is only marked as not stored, so that nothing about it changes (an
// auto-sized one would otherwise take the size of an empty picture); a page's background has no
// such mark and is emptied for the time of the write. The graphics are kept as shared copies,
// which cost no bytes of their own.
class PicturesLeftOut {
public:
    explicit PicturesLeftOut(TfrxComponent& root) : FSlots(picturesOf(root))
    {
        for (const PictureSlot& slot : FSlots) {
            auto copy = std::make_shared<TfrxPicture>();
            copy->Assign(*slot.Picture);
            FCopies.push_back(std::move(copy));
            if (slot.View) {
                FStored.append(slot.View->GetIsPictureStored());
                slot.View->SetIsPictureStored(false);
            } else {
                FStored.append(false);
                if (!slot.Picture->IsEmpty())
                    slot.Picture->Clear();
            }
        }
    }
    ~PicturesLeftOut()
    {
        for (int n = 0; n < FSlots.size(); ++n) {
            if (FSlots[n].View)
                FSlots[n].View->SetIsPictureStored(FStored[n]);
            else if (!FCopies[n]->IsEmpty())
                FSlots[n].Picture->Assign(*FCopies[n]);
        }
    }
    PicturesLeftOut(const PicturesLeftOut&) = delete;
    PicturesLeftOut& operator=(const PicturesLeftOut&) = delete;

    std::vector<std::shared_ptr<const TfrxPicture>> Copies() const
    {
        return {FCopies.begin(), FCopies.end()};
    }

private:
    QList<PictureSlot> FSlots;
    QList<bool> FStored;
    std::vector<std::shared_ptr<TfrxPicture>> FCopies;
};

// The report is read back from its own output: no password is asked and the load's messages,
// which the designer cannot act on, are not shown.
void loadReport(TfrxReport& report, QIODevice& stream)
{
    TfrxEngineOptions& options = *report.GetEngineOptions();
    const TfrxSilentMode silentMode = options.GetNewSilentMode();
    options.SetNewSilentMode(simSilent);
    report.SetReloading(true);
    try {
        report.LoadFromStream(stream);
    } catch (...) {
        report.SetReloading(false);
        options.SetNewSilentMode(silentMode);
        throw;
    }
    report.SetReloading(false);
    options.SetNewSilentMode(silentMode);
}

} // namespace

void DesignerUndoBuffer::Clear()
{
    FUndo.clear();
    FRedo.clear();
}

DesignerUndoBuffer::Snapshot DesignerUndoBuffer::TakeSnapshot(TfrxComponent& Root)
{
    Snapshot snapshot;
    QBuffer buffer(&snapshot.Document);
    buffer.open(QIODevice::WriteOnly);
    const PicturesLeftOut leftOut(Root);
    Root.SaveToStream(buffer);
    snapshot.Pictures = leftOut.Copies();
    return snapshot;
}

void DesignerUndoBuffer::Restore(TfrxComponent& Root, const Snapshot& Snap)
{
    QBuffer buffer;
    buffer.setData(Snap.Document);
    buffer.open(QIODevice::ReadOnly);
    if (auto* report = dynamic_cast<TfrxReport*>(&Root)) {
        loadReport(*report, buffer);
    } else {
        // A designed page keeps its identity: whoever handed it in holds on to it.
        Root.Clear();
        Root.LoadFromStream(buffer);
    }
    const QList<PictureSlot> pictures = picturesOf(Root);
    for (int n = 0; n < pictures.size() && n < int(Snap.Pictures.size()); ++n) {
        if (Snap.Pictures[n]->IsEmpty())
            continue;
        // The snapshot holds the object's size already; an auto-sized picture must not change it.
        TfrxPictureView* view = pictures[n].View;
        const double width = view ? view->GetWidth() : 0;
        const double height = view ? view->GetHeight() : 0;
        pictures[n].Picture->Assign(*Snap.Pictures[n]);
        if (view) {
            view->SetWidth(width);
            view->SetHeight(height);
        }
    }
}

void DesignerUndoBuffer::AddUndo(TfrxComponent& Root)
{
    FUndo.append(TakeSnapshot(Root));
    FRedo.clear();
}

void DesignerUndoBuffer::Undo(TfrxComponent& Root)
{
    if (!CanUndo())
        return;
    FRedo.append(TakeSnapshot(Root));
    Restore(Root, FUndo.at(FUndo.size() - 2));
    FUndo.removeLast();
}

void DesignerUndoBuffer::Redo(TfrxComponent& Root)
{
    if (!CanRedo())
        return;
    Restore(Root, FRedo.last());
    FRedo.removeLast();
    FUndo.append(TakeSnapshot(Root));
}

void DesignerUndoBuffer::RestoreAndDropLast(TfrxComponent& Root)
{
    if (FUndo.isEmpty())
        return;
    Restore(Root, FUndo.last());
    FUndo.removeLast();
}
