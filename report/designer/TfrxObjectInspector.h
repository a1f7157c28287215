#pragma once

#include "report/designer/DesignerUnits.h"
#include "report/designer/TfrxDesignerTypes.h"
#include "report/designer/TfrxInspectorGrid.h"
#include "report/designer/TfrxPropertyEditor.h"
#include "report/designer/TfrxPropertyItemList.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QSplitter;
class QTabBar;
class TfrxComponent;

// The designer's object inspector: the object selector, the property grid of the selection and the
// description area. The object list and the selection belong to the designer.
class TfrxObjectInspector : public QWidget {
    Q_OBJECT
public:
    explicit TfrxObjectInspector(QWidget* parent = nullptr);
    ~TfrxObjectInspector() override;

    // Fills the object selector.
    void SetObjects(QList<TfrxComponent*>* objects);
    void SetSelectedObjects(QList<TfrxComponent*>* selected);
    // The selection changed: rebuilds the property lists and refills the object selector from the
    // object list. After an undo, whose objects are new, set the lists again and call this.
    void UpdateSelection();
    // Re-reads every shown value after a change made elsewhere to the selected objects.
    void UpdateProperties();
    void SetUnits(TfrxDesignerUnits units);
    TfrxDesignerUnits GetUnits() const { return FContext.Units; }
    // The character cell of the character units, in report pixels.
    void SetCharCell(const TfrxCharCell& cell);
    // Writes a value typed and not yet written; the designer calls it before save, preview and close.
    void CommitPendingEdit();
    // The name column's width; 0 (or a width that leaves less than 10 pixels for the values) gives
    // half the inspector's width.
    int GetSplitPos() const { return FSplitPos; }
    void SetSplitPos(int value);
    // The description area's height; below 10 gives 65.
    int GetSplit1Pos() const { return FSplit1Pos; }
    void SetSplit1Pos(int value);

    TfrxInspectorGrid* GetGrid() const { return FGrid; }
    QComboBox* GetObjectSelector() const { return FObjectsCB; }
    QTabBar* GetTabs() const { return FTabs; }
    QLabel* GetDescription() const { return FDescription; }

signals:
    void Modified();
    void SelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillObjects();
    void ShowSelectedObject();
    void ObjectPicked(int index);
    void TabChanged(int index);
    // Builds the lists again for the current selection, keeping each tab's current row.
    void RebuildLists(bool keepState);
    TfrxPropertyItemList& CurrentList() { return FTabs && FTab == 1 ? FEvents : FProperties; }
    void ShowList();
    void ShowDescription();
    void ValueWritten();
    void FocusChanged(QWidget* old, QWidget* now);
    void PlaceDescription();

    QList<TfrxComponent*>* FObjects = nullptr;
    QList<TfrxComponent*>* FSelectedObjects = nullptr;
    int FSplitPos = 0;
    int FSplit1Pos = 65;
    TfrxPropertyEditorContext FContext;
    TfrxPropertyItemList FProperties;
    TfrxPropertyItemList FEvents;
    TfrxInspectorGridState FTabStates[2];
    int FTab = 0;
    QComboBox* FObjectsCB;
    QTabBar* FTabs;
    QSplitter* FSplitter;
    TfrxInspectorGrid* FGrid;
    QLabel* FDescription;
};
