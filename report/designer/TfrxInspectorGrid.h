#pragma once

#include <QAbstractScrollArea>
#include <QStringList>

#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class TfrxPropertyItem;
class TfrxPropertyItemList;

// What the grid keeps of a list while the list is built again: the current row and the expanded
// rows by their paths, and a typed text not yet written.
struct TfrxInspectorGridState {
    QString CurrentPath;
    QStringList ExpandedPaths;
    bool Edited = false;
    QString EditedText;
};

// The object inspector's property grid: a name column and a value column, one row per property
// and per expanded sub-property. The current row carries the value box, with a drop-down button
// for value lists and an edit button for dialogs.
class TfrxInspectorGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TfrxInspectorGrid(QWidget* parent = nullptr);
    ~TfrxInspectorGrid() override;

    // Shows a list (none: empty) in the state saved from an earlier one: the rows at the saved
    // paths expanded, the saved current row current (else the first row), a typed text still in
    // the value box. Bold marks the main rows of the Properties list. The grid must be given
    // no list before the list it shows is destroyed.
    void SetList(TfrxPropertyItemList* list, bool boldMainRows, const TfrxInspectorGridState& state = {});
    TfrxInspectorGridState SaveState() const;
    TfrxPropertyItem* GetCurrentItem() const;

    // Writes a typed value that was not written yet.
    void CommitPendingEdit();

    // The name column's width as set; zero or a width that leaves less than 10 pixels for the
    // values gives half the grid's width.
    void SetSplitPos(int value);
    int GetSplitPos() const { return FSplitPos; }
    int GetEffectiveSplitPos() const;
    int GetRowHeight() const;
    int GetRowCount() const { return static_cast<int>(FRows.size()); }
    TfrxPropertyItem* GetItem(int row) const { return FRows.at(row).Item; }
    // The row of the item at a path of names ("Font.Name"); -1 when it is not shown.
    int FindRow(const QString& path) const;
    // Where a row is drawn, in viewport coordinates.
    QRect GetRowRect(int row) const;
    int GetCurrentRow() const { return FCurrent; }
    QLineEdit* GetValueEdit() const { return FValueEdit; }
    QListWidget* GetDropDownList() const { return FDropDownList; }
    // Whether a widget belongs to the grid, its pop-up list included.
    bool Owns(const QWidget* widget) const;

signals:
    // A value was written to the objects; the lists must be built again since nested objects
    // (fills) may have been replaced.
    void ValueWritten();
    void CurrentChanged();
    void SplitPosChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        TfrxPropertyItem* Item;
        int Level;
    };

    void RebuildRows();
    void AddRows(const TfrxPropertyItemList& list, int level);
    int RowAt(int y) const;
    int VisibleRows() const;
    // Commits the pending edit, then makes the row current (found again by its path, since a
    // write rebuilds the rows).
    void GoToRow(int row);
    void SetCurrentRow(int row, bool focusValue);
    void ShowCurrentValue();
    void PlaceValueBox();
    void UpdateScrollRange();
    void ScrollToCurrent();
    void ToggleExpanded(int row);
    bool HandleValueKey(QKeyEvent* event);
    bool WriteValue(const QString& text);
    void RunEditAction();
    void ToggleCheckBox(int row);
    void ShowDropDown();
    void PickFromList(QListWidgetItem* entry);
    void ShowError(const QString& message);
    bool IsMainRow(const Row& row) const;

    TfrxPropertyItemList* FList = nullptr;
    bool FBoldMainRows = false;
    std::vector<Row> FRows;
    int FCurrent = -1;
    int FSplitPos = 0;
    bool FDraggingSplit = false;
    bool FEdited = false;
    bool FWriting = false;
    QLineEdit* FValueEdit;
    QToolButton* FDropDownButton;
    QToolButton* FEditButton;
    QListWidget* FDropDownList;
};
