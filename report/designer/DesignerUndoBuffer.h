#pragma once

#include "report/model/TfrxPicture.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

class TfrxComponent;

// The designer's undo and redo lists. A snapshot is the whole designed tree (the report, or the one
// page of a prepared report) in the template format, written without the bytes of its pictures:
// those stay shared with the live objects and are handed back by position after a load, so that a
// snapshot of the certificate holds its memos and not the blank's picture.
class DesignerUndoBuffer {
public:
    struct Snapshot {
        QByteArray Document;
        // The graphics of the tree's pictures, in the order the tree lists them.
        std::vector<std::shared_ptr<const TfrxPicture>> Pictures;
    };

    void Clear();
    static Snapshot TakeSnapshot(TfrxComponent& Root);
    // Replaces Root's tree by the snapshot's, the pictures included.
    static void Restore(TfrxComponent& Root, const Snapshot& Snap);

    // A snapshot of Root's current state becomes the newest undo step; redo is forgotten.
    void AddUndo(TfrxComponent& Root);
    // Undo: the current state goes to redo, the state before the last change is loaded.
    bool CanUndo() const { return FUndo.size() > 1; }
    void Undo(TfrxComponent& Root);
    // Redo: the newest redo state is loaded and becomes the newest undo step again.
    bool CanRedo() const { return !FRedo.isEmpty(); }
    void Redo(TfrxComponent& Root);
    // Loads the newest undo step and drops it: the way back after something ran on the tree.
    void RestoreAndDropLast(TfrxComponent& Root);

    int GetUndoCount() const { return int(FUndo.size()); }
    int GetRedoCount() const { return int(FRedo.size()); }
    const Snapshot& GetLastUndo() const { return FUndo.last(); }

private:
    QList<Snapshot> FUndo;
    QList<Snapshot> FRedo;
};
