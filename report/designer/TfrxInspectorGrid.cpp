/*
 * Draws and drives a property grid over a TfrxPropertyItemList. RebuildRows flattens the list into
 * FRows, where each item is followed by its expanded sub-items and carries a nesting level, and
 * FCurrent indexes that vector. One line edit, with a drop-down button and an edit button, is
 * moved over the current row by PlaceValueBox after every scroll, resize or row change. Typing
 * sets FEdited, and WriteValue sends the text through the item's editor on Enter, on a pick from
 * the list, or before the grid moves to another row, expands or collapses a row, or opens a
 * dialog. FWriting blocks a second write while an error box or a dialog holds the focus.
 */
#include "report/designer/TfrxInspectorGrid.h"

#include "common/Exception.h"
#include "report/designer/TfrxPropertyItemList.h"
#include "report/model/ReportErrors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kIndent = 12;
constexpr int kBoxSize = 9;
constexpr int kButtonWidth = 15;
// Width of the mark area at the start of the value column: clicks there toggle boolean values, and
// the value box of an owner-drawn value starts after it.
constexpr int kMarkWidth = 15;
constexpr int kMaxListRows = 8;
// Smallest column width in pixels that the split keeps, for the values and, while dragging, for
// the names.
constexpr int kMinColumn = 10;
// Pixels on either side of the split line that count as grabbing it.
constexpr int kSplitGrip = 2;

TfrxPropertyEditor& editorOf(const TfrxPropertyItem* item)
{
    return item->GetEditor();
}

// Records the path of each expanded item that has sub-properties and recurses only into those, so
// expanded rows under a collapsed parent are not saved.
void collectExpanded(const TfrxPropertyItemList& list, QStringList& paths)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TfrxPropertyItem* item = list.At(i);
        if (item->GetSubProperty() && item->GetExpanded()) {
            paths.append(item->GetPath());
            collectExpanded(*item->GetSubProperty(), paths);
        }
    }
}

} // namespace

// The edit box and the buttons are children of the viewport, so they share the coordinates of the
// rows; the list is a child of the grid but becomes a separate pop-up window through Qt::Popup.
TfrxInspectorGrid::TfrxInspectorGrid(QWidget* parent)
    : QAbstractScrollArea(parent), FValueEdit(new QLineEdit(viewport())),
      FDropDownButton(new QToolButton(viewport())), FEditButton(new QToolButton(viewport())),
      FDropDownList(new QListWidget(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    FValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    FValueEdit->setFrame(false);
    FValueEdit->installEventFilter(this);
    FValueEdit->hide();
    // Only typing sets FEdited. setText in ShowCurrentValue does not emit textEdited, so loading a
    // value never marks it as typed.
    connect(FValueEdit, &QLineEdit::textEdited, this, [this] { FEdited = true; });

    FDropDownButton->setObjectName(QStringLiteral("DropDownButton"));
    FDropDownButton->setArrowType(Qt::DownArrow);
    FEditButton->setObjectName(QStringLiteral("EditButton"));
    FEditButton->setText(QStringLiteral("..."));
    // With NoFocus, a click on a button does not take the focus from the value box.
    for (QToolButton* button : {FDropDownButton, FEditButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    connect(FDropDownButton, &QToolButton::clicked, this, &TfrxInspectorGrid::ShowDropDown);
    connect(FEditButton, &QToolButton::clicked, this, &TfrxInspectorGrid::RunEditAction);

    FDropDownList->setObjectName(QStringLiteral("DropDownList"));
    FDropDownList->setWindowFlags(Qt::Popup);
    // The filter gives the pop-up Enter to pick and Esc to close.
    FDropDownList->installEventFilter(this);
    FDropDownList->hide();
    connect(FDropDownList, &QListWidget::itemClicked, this, &TfrxInspectorGrid::PickFromList);
}

TfrxInspectorGrid::~TfrxInspectorGrid() = default;

// Lists and rows

void TfrxInspectorGrid::SetList(TfrxPropertyItemList* list, bool boldMainRows,
                                const TfrxInspectorGridState& state)
{
    FList = list;
    FBoldMainRows = boldMainRows;
    // The saved paths are expanded before the rows are built, so their sub-rows appear; paths that
    // the new list lacks are skipped.
    if (FList)
        for (const QString& path : state.ExpandedPaths)
            if (TfrxPropertyItem* item = FList->Find(path); item && item->GetSubProperty())
                item->SetExpanded(true);
    RebuildRows();
    int row = FindRow(state.CurrentPath);
    // When the saved current path is gone, the first row becomes current; an empty list leaves
    // FCurrent at -1.
    if (row < 0 && !FRows.empty())
        row = 0;
    FCurrent = row;
    ShowCurrentValue();
    // The typed text comes back only when the same path is current again and its editor is not
    // read-only; otherwise the value just read stays.
    if (state.Edited && FCurrent >= 0 && GetCurrentItem()->GetPath() == state.CurrentPath &&
        !editorOf(GetCurrentItem()).IsReadOnly()) {
        FValueEdit->setText(state.EditedText);
        FEdited = true;
    }
    UpdateScrollRange();
    ScrollToCurrent();
    PlaceValueBox();
    viewport()->update();
    emit CurrentChanged();
}

TfrxInspectorGridState TfrxInspectorGrid::SaveState() const
{
    TfrxInspectorGridState state;
    if (const TfrxPropertyItem* item = GetCurrentItem())
        state.CurrentPath = item->GetPath();
    if (FList)
        collectExpanded(*FList, state.ExpandedPaths);
    state.Edited = FEdited;
    if (FEdited)
        state.EditedText = FValueEdit->text();
    return state;
}

TfrxPropertyItem* TfrxInspectorGrid::GetCurrentItem() const
{
    return FCurrent >= 0 && FCurrent < GetRowCount() ? FRows[FCurrent].Item : nullptr;
}

void TfrxInspectorGrid::RebuildRows()
{
    FRows.clear();
    if (FList)
        AddRows(*FList, 0);
}

// Depth-first: an expanded Font at level 0 is followed by Font.Name and Font.Size at level 1, and
// then by the next top-level item.
void TfrxInspectorGrid::AddRows(const TfrxPropertyItemList& list, int level)
{
    for (int i = 0; i < list.Count(); ++i) {
        TfrxPropertyItem* item = list.At(i);
        FRows.push_back({item, level});
        if (item->GetSubProperty() && item->GetExpanded())
            AddRows(*item->GetSubProperty(), level + 1);
    }
}

int TfrxInspectorGrid::FindRow(const QString& path) const
{
    // An empty path never matches, so a state that was saved with no current row finds nothing.
    if (path.isEmpty())
        return -1;
    for (int row = 0; row < GetRowCount(); ++row)
        if (FRows[row].Item->GetPath() == path)
            return row;
    return -1;
}

bool TfrxInspectorGrid::IsMainRow(const Row& row) const
{
    static const QStringList kMainRows = {QStringLiteral("Name"), QStringLiteral("Left"),
                                          QStringLiteral("Top"), QStringLiteral("Width"),
                                          QStringLiteral("Height")};
    // Only top-level rows can be bold, so a sub-property named Left stays in the normal font.
    return FBoldMainRows && row.Level == 0 && kMainRows.contains(editorOf(row.Item).GetName());
}

// Geometry

void TfrxInspectorGrid::SetSplitPos(int value)
{
    FSplitPos = value;
    PlaceValueBox();
    viewport()->update();
}

int TfrxInspectorGrid::GetEffectiveSplitPos() const
{
    const int width = viewport()->width();
    // With a viewport 200 wide and FSplitPos 195, only 5 pixels are left for values, which is
    // under 10, so the split is drawn at 100. FSplitPos itself is kept, so widening the grid
    // brings it back.
    return FSplitPos <= 0 || width - FSplitPos < kMinColumn ? width / 2 : FSplitPos;
}

int TfrxInspectorGrid::GetRowHeight() const
{
    return fontMetrics().height() + 3;
}

QRect TfrxInspectorGrid::GetRowRect(int row) const
{
    const int height = GetRowHeight();
    // Rows are placed relative to the first visible row: row 7 with scroll value 5 and height 18
    // is drawn at y = 36.
    return QRect(0, (row - verticalScrollBar()->value()) * height, viewport()->width(), height);
}

int TfrxInspectorGrid::RowAt(int y) const
{
    if (y < 0)
        return -1;
    // y = 40 with height 18 and scroll value 5 gives row 7; a y past the last row gives -1.
    const int row = y / GetRowHeight() + verticalScrollBar()->value();
    return row < GetRowCount() ? row : -1;
}

int TfrxInspectorGrid::VisibleRows() const
{
    // At least 1, so paging and the scroll range still work when the viewport is shorter than one
    // row.
    return std::max(1, viewport()->height() / GetRowHeight());
}

void TfrxInspectorGrid::UpdateScrollRange()
{
    // The scroll value is the index of the first visible row: 20 rows with 8 visible give a range
    // of 0 to 12.
    verticalScrollBar()->setRange(0, std::max(0, GetRowCount() - VisibleRows()));
    verticalScrollBar()->setPageStep(VisibleRows());
}

void TfrxInspectorGrid::ScrollToCurrent()
{
    QScrollBar* bar = verticalScrollBar();
    if (FCurrent < 0)
        return;
    // Scrolls as little as needed: a row above the view becomes the first visible row, and a row
    // below it becomes the last.
    if (FCurrent < bar->value())
        bar->setValue(FCurrent);
    else if (FCurrent >= bar->value() + VisibleRows())
        bar->setValue(FCurrent - VisibleRows() + 1);
}

void TfrxInspectorGrid::PlaceValueBox()
{
    const TfrxPropertyItem* item = GetCurrentItem();
    if (!item) {
        FValueEdit->hide();
        FDropDownButton->hide();
        FEditButton->hide();
        return;
    }
    const TfrxPropertyAttributes attributes = editorOf(item).GetAttributes();
    const QRect row = GetRowRect(FCurrent);
    // Owner-drawn values keep kMarkWidth free, so the box does not cover the mark drawn there.
    const int left = GetEffectiveSplitPos() + 1 + (attributes.contains(paOwnerDraw) ? kMarkWidth : 0);
    int right = row.right() + 1;
    // Buttons are placed from right to left and the edit box takes what is left: with both shown,
    // the edit button is rightmost and the drop-down button sits to its left.
    const auto placeButton = [&](QToolButton* button, bool shown) {
        button->setVisible(shown);
        if (shown) {
            right -= kButtonWidth;
            button->setGeometry(right, row.top(), kButtonWidth, row.height() - 1);
        }
    };
    placeButton(FEditButton, attributes.contains(paDialog));
    placeButton(FDropDownButton, attributes.contains(paValueList));
    // One pixel shorter than the row, so the grid line at the bottom of the row stays visible.
    FValueEdit->setGeometry(left, row.top(), std::max(0, right - left), row.height() - 1);
    FValueEdit->show();
}

void TfrxInspectorGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
    PlaceValueBox();
}

void TfrxInspectorGrid::scrollContentsBy(int, int)
{
    // The rows are drawn from the scroll bar's value, so a scroll only has to move the value box
    // and repaint.
    PlaceValueBox();
    viewport()->update();
}

bool TfrxInspectorGrid::Owns(const QWidget* widget) const
{
    // The pop-up list is a top-level window, so isAncestorOf on the grid does not reach it and it
    // is checked on its own.
    return widget && (widget == this || isAncestorOf(widget) || widget == FDropDownList ||
                      FDropDownList->isAncestorOf(widget));
}

// Painting

void TfrxInspectorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& colors = palette();
    painter.fillRect(viewport()->rect(), colors.base());
    const int split = GetEffectiveSplitPos();
    const int first = verticalScrollBar()->value();
    // One extra row covers a last row that is only partly visible.
    const int last = std::min(GetRowCount(), first + VisibleRows() + 1);
    const QFont normal = font();
    QFont bold = normal;
    bold.setBold(true);
    for (int row = first; row < last; ++row) {
        const Row& entry = FRows[row];
        const TfrxPropertyItem* item = entry.Item;
        const QRect rect = GetRowRect(row);
        const QRect nameRect(0, rect.top(), split, rect.height());
        const bool current = row == FCurrent;
        // Only the name column is highlighted; the value column keeps the editor's drawing and the
        // value box.
        if (current)
            painter.fillRect(nameRect, colors.highlight());
        painter.setPen(current ? colors.highlightedText().color() : colors.text().color());
        const int indent = entry.Level * kIndent;
        // Plus/minus box: the horizontal stroke is always drawn, and the vertical one only when
        // the row is collapsed.
        if (item->GetSubProperty()) {
            const QRect box(indent + 2, rect.top() + (rect.height() - kBoxSize) / 2, kBoxSize - 1,
                            kBoxSize - 1);
            painter.drawRect(box);
            const QPoint centre = box.center();
            painter.drawLine(box.left() + 2, centre.y(), box.right() - 2, centre.y());
            if (!item->GetExpanded())
                painter.drawLine(centre.x(), box.top() + 2, centre.x(), box.bottom() - 2);
        }
        painter.setFont(IsMainRow(entry) ? bold : normal);
        // The name starts after the 14 pixels used for the box and is clipped 2 pixels before the
        // split.
        painter.drawText(QRect(indent + 14, rect.top(), std::max(0, split - indent - 16), rect.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, editorOf(item).GetName());
        painter.setFont(normal);
        painter.setPen(colors.text().color());
        editorOf(item).DrawValue(painter,
                                 QRect(split + 1, rect.top(), rect.width() - split - 1, rect.height()));
        painter.setPen(colors.mid().color());
        painter.drawLine(0, rect.bottom(), rect.right(), rect.bottom());
    }
    painter.setPen(colors.mid().color());
    // The split line stops at the bottom of the last drawn row instead of running down the empty
    // area.
    painter.drawLine(split, 0, split, GetRowRect(last).top());
}

// Mouse

void TfrxInspectorGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int split = GetEffectiveSplitPos();
    // The split grip is tested first, so a press within 2 pixels of the split never changes the
    // current row.
    if (std::abs(at.x() - split) <= kSplitGrip) {
        FDraggingSplit = true;
        return;
    }
    const int row = RowAt(at.y());
    if (row < 0)
        return;
    const int indent = FRows[row].Level * kIndent;
    // A press in the first kIndent pixels of the row's indent expands or collapses the row without
    // making it current.
    if (FRows[row].Item->GetSubProperty() && at.x() >= indent && at.x() < indent + kIndent &&
        at.x() < split) {
        ToggleExpanded(row);
        return;
    }
    GoToRow(row);
    // After the row change, a press in the mark area toggles a boolean; ToggleCheckBox ignores
    // other editors.
    if (at.x() > split && at.x() <= split + kMarkWidth)
        ToggleCheckBox(FCurrent);
}

void TfrxInspectorGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (FDraggingSplit) {
        const int width = viewport()->width();
        // Keeps kMinColumn on both sides; the max stops the clamp's bounds from crossing when the
        // viewport is narrower than 20 pixels.
        SetSplitPos(std::clamp(x, kMinColumn, std::max(kMinColumn, width - kMinColumn)));
        emit SplitPosChanged(FSplitPos);
        return;
    }
    viewport()->setCursor(std::abs(x - GetEffectiveSplitPos()) <= kSplitGrip ? Qt::SplitHCursor
                                                                             : Qt::ArrowCursor);
}

void TfrxInspectorGrid::mouseReleaseEvent(QMouseEvent*)
{
    FDraggingSplit = false;
}

void TfrxInspectorGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = RowAt(at.y());
    if (row < 0 || event->button() != Qt::LeftButton)
        return;
    const int split = GetEffectiveSplitPos();
    const int indent = FRows[row].Level * kIndent;
    // The first click of the pair already toggled what lies under a box or a check box.
    if (at.x() > split && at.x() <= split + kMarkWidth) {
        GoToRow(row);
        ToggleCheckBox(FCurrent);
    } else if (at.x() < split && FRows[row].Item->GetSubProperty() &&
               (at.x() < indent || at.x() >= indent + kIndent)) {
        ToggleExpanded(row);
    }
}

void TfrxInspectorGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus goes on to the value box, so keys pressed at the grid reach the edit box and its
    // filter.
    if (FValueEdit->isVisible())
        FValueEdit->setFocus();
}

// Moving between rows

void TfrxInspectorGrid::GoToRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // The path is read before the commit, because a write emits ValueWritten and its listeners may
    // call SetList, which leaves the old index stale.
    const QString path = FRows[row].Item->GetPath();
    CommitPendingEdit();
    const int found = FindRow(path);
    // When the path is gone, the old index is clamped to the new number of rows.
    SetCurrentRow(found >= 0 ? found : std::min(row, GetRowCount() - 1), true);
}

void TfrxInspectorGrid::SetCurrentRow(int row, bool focusValue)
{
    // The value is reloaded only when the row changes, so making the same row current again keeps
    // a typed text.
    const bool changed = row != FCurrent;
    FCurrent = row;
    if (changed)
        ShowCurrentValue();
    ScrollToCurrent();
    PlaceValueBox();
    viewport()->update();
    if (focusValue && FValueEdit->isVisible())
        FValueEdit->setFocus();
    if (changed)
        emit CurrentChanged();
}

void TfrxInspectorGrid::ShowCurrentValue()
{
    // Reloading the value drops any pending edit.
    FEdited = false;
    const TfrxPropertyItem* item = GetCurrentItem();
    if (!item) {
        FValueEdit->clear();
        return;
    }
    FValueEdit->setText(editorOf(item).GetValue());
    FValueEdit->setReadOnly(editorOf(item).IsReadOnly());
    FValueEdit->selectAll();
}

void TfrxInspectorGrid::ToggleExpanded(int row)
{
    const QString path = FRows[row].Item->GetPath();
    CommitPendingEdit();
    const int found = FindRow(path);
    if (found < 0)
        return;
    // The current row is found again by its path after the rebuild. If it was hidden under the
    // collapsed row, the toggled row becomes current instead.
    const QString currentPath = GetCurrentItem() ? GetCurrentItem()->GetPath() : QString();
    TfrxPropertyItem* item = FRows[found].Item;
    item->SetExpanded(!item->GetExpanded());
    RebuildRows();
    const int current = FindRow(currentPath);
    SetCurrentRow(current >= 0 ? current : found, false);
    UpdateScrollRange();
    viewport()->update();
}

// Keys in the value box

bool TfrxInspectorGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FValueEdit) {
        if (event->type() == QEvent::KeyPress)
            return HandleValueKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::MouseButtonDblClick) {
            // A double-click in the value box opens the editor's dialog and is not passed on to
            // the line edit.
            RunEditAction();
            return true;
        }
    } else if (watched == FDropDownList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem* entry = FDropDownList->currentItem())
                PickFromList(entry);
            return true;
        }
        if (key == Qt::Key_Escape) {
            FDropDownList->hide();
            FValueEdit->setFocus();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TfrxInspectorGrid::HandleValueKey(QKeyEvent* event)
{
    // Ctrl and Alt combinations go to the line edit unchanged.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter writes a typed value; with nothing typed, it opens a dialog editor instead.
        if (FEdited)
            WriteValue(FValueEdit->text());
        else if (GetCurrentItem() && editorOf(GetCurrentItem()).GetAttributes().contains(paDialog))
            RunEditAction();
        FValueEdit->selectAll();
        return true;
    case Qt::Key_Escape:
        // Esc with nothing typed is left for the line edit and its parents; with a typed text, it
        // brings back the stored value.
        if (!FEdited)
            return false;
        ShowCurrentValue();
        return true;
    case Qt::Key_Up:
        GoToRow(FCurrent - 1);
        return true;
    case Qt::Key_Down:
        GoToRow(FCurrent + 1);
        return true;
    case Qt::Key_PageUp:
        // Page keys move by one screen of rows and stop at the first or last row.
        GoToRow(std::max(0, FCurrent - VisibleRows()));
        return true;
    case Qt::Key_PageDown:
        GoToRow(std::min(GetRowCount() - 1, FCurrent + VisibleRows()));
        return true;
    default:
        return false;
    }
}

// Writing values

void TfrxInspectorGrid::CommitPendingEdit()
{
    // FWriting stops a second write while a write, an error box or a dialog is still in progress,
    // for example when a focus change calls this.
    if (FEdited && !FWriting && GetCurrentItem())
        WriteValue(FValueEdit->text());
}

bool TfrxInspectorGrid::WriteValue(const QString& text)
{
    TfrxPropertyItem* item = GetCurrentItem();
    if (!item || FWriting)
        return false;
    FWriting = true;
    // FEdited is cleared before SetValue, so an event during the write does not commit the same
    // text again.
    FEdited = false;
    QString error;
    try {
        editorOf(item).SetValue(text);
    } catch (const Exception& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // After a failure the stored value is shown again, then the message; ValueWritten is not
    // emitted.
    if (!error.isEmpty()) {
        ShowCurrentValue();
        ShowError(error);
        FWriting = false;
        return false;
    }
    // FWriting is cleared before the signal, so listeners can rebuild the list or write again.
    FWriting = false;
    emit ValueWritten();
    ShowCurrentValue();
    viewport()->update();
    return true;
}

void TfrxInspectorGrid::ShowError(const QString& message)
{
    const bool writing = FWriting;
    // The box takes the focus; leaving the inspector must not write the restored text again.
    FWriting = true;
    frxErrorBox(message);
    // The earlier flag is restored rather than false, because WriteValue calls this while FWriting
    // is still set.
    FWriting = writing;
}

void TfrxInspectorGrid::RunEditAction()
{
    // A typed text is written first, so the dialog starts from it.
    CommitPendingEdit();
    TfrxPropertyItem* item = GetCurrentItem();
    if (!item || FWriting)
        return;
    FWriting = true;
    bool changed = false;
    QString error;
    try {
        changed = editorOf(item).Edit();
    } catch (const Exception& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Cleared before ShowError, which sets its own guard and restores this value afterwards.
    FWriting = false;
    if (!error.isEmpty())
        ShowError(error);
    else if (changed)
        emit ValueWritten();
    ShowCurrentValue();
    viewport()->update();
    // The focus goes back to the value box after the dialog closes.
    FValueEdit->setFocus();
}

void TfrxInspectorGrid::ToggleCheckBox(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // Only boolean editors toggle; a mark click on any other editor does nothing.
    auto* editor = dynamic_cast<TfrxBooleanProperty*>(&editorOf(FRows[row].Item));
    if (!editor)
        return;
    try {
        editor->Toggle();
    } catch (const Exception& e) {
        ShowError(e.message());
        return;
    }
    emit ValueWritten();
    ShowCurrentValue();
    viewport()->update();
}

// The drop-down list

void TfrxInspectorGrid::ShowDropDown()
{
    const TfrxPropertyItem* item = GetCurrentItem();
    if (!item)
        return;
    const TfrxPropertyEditor& editor = editorOf(item);
    const QStringList values = editor.GetSortedValues();
    // An editor with no values shows no list.
    if (values.isEmpty())
        return;
    FDropDownList->clear();
    for (const QString& value : values)
        new QListWidgetItem(editor.GetValueIcon(value), value, FDropDownList);
    // The current value is selected; a value missing from the list gives indexOf -1, so the first
    // entry is selected.
    FDropDownList->setCurrentRow(std::max<int>(0, values.indexOf(editor.GetValue())));
    const int frame = FDropDownList->frameWidth() * 2;
    // 20 values show 8 rows and reserve a scroll bar's width; 3 values show 3 rows with no scroll
    // bar.
    const int rows = std::min<int>(values.size(), kMaxListRows);
    const int scrollBar =
        values.size() > kMaxListRows ? FDropDownList->verticalScrollBar()->sizeHint().width() : 0;
    const int valueColumn = viewport()->width() - GetEffectiveSplitPos() - 1;
    // The list is at least as wide as the value column, and wider when its longest entry needs
    // more.
    const int width = std::max(valueColumn, FDropDownList->sizeHintForColumn(0) + frame + scrollBar);
    const QRect row = GetRowRect(FCurrent);
    // Global coordinates, because the pop-up is a top-level window: it opens just under the
    // current row, at the start of the value column.
    const QPoint origin = viewport()->mapToGlobal(QPoint(GetEffectiveSplitPos() + 1, row.bottom() + 1));
    FDropDownList->setGeometry(QRect(origin, QSize(width, rows * FDropDownList->sizeHintForRow(0) + frame)));
    FDropDownList->show();
    FDropDownList->setFocus();
}

void TfrxInspectorGrid::PickFromList(QListWidgetItem* entry)
{
    FDropDownList->hide();
    FValueEdit->setFocus();
    const TfrxPropertyItem* item = GetCurrentItem();
    // Picking the value that is already set writes nothing.
    if (!entry || !item || entry->text() == editorOf(item).GetValue())
        return;
    FValueEdit->setText(entry->text());
    WriteValue(entry->text());
}
