/*
 * The designer's object inspector as a widget: an object selector combo box, a tab bar with a
 * properties tab and an events tab, and a vertical splitter with the property grid above a
 * description label. The designer passes in pointers to its object list and its selection, and
 * both stay the designer's. RebuildLists turns the selection into two property item lists through
 * frxBuildPropertyLists and gives the grid the list for the current tab, with one saved grid state
 * per tab in FTabStates. A pending edit is committed before the selection or the tab changes, and
 * when focus leaves the inspector.
 */
#include "report/designer/TfrxObjectInspector.h"

#include "report/model/TfrxComponent.h"
#include "report/model/resources/TfrxResources.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A description height set below kMinSplit1Pos is replaced by this default, and kMinSplit1Pos is
// also the description label's minimum height.
constexpr int kDefaultSplit1Pos = 65;
constexpr int kMinSplit1Pos = 10;

// An object named "Memo1" of class "TfrxMemoView" gives "Memo1: TfrxMemoView".
QString selectorText(const TfrxComponent& object)
{
    return object.GetName() + QLatin1String(": ") + object.GetClassName();
}

// The description of the class that owns the property where it has one of its own.
QString propertyDescription(const TfrxPropertyEditor& editor)
{
    // The class-specific key is tried first, then the general one; for a property "Font" on an
    // object of class X, "propFont.X" is looked up before "propFont".
    const QString name = editor.GetName();
    if (!editor.GetInstances().isEmpty()) {
        const QString classKey =
            QLatin1String("prop") + name + u'.' + editor.GetInstances().first()->GetClassName();
        const QString text = frxGet(classKey);
        // The code treats a result equal to the key as "no entry", so the general description is
        // used.
        if (text != classKey)
            return text;
    }
    return frxGet(QLatin1String("prop") + name);
}

} // namespace

// The grid and the label are created as children of the splitter, so they become its panes 0 and
// 1.
TfrxObjectInspector::TfrxObjectInspector(QWidget* parent)
    : QWidget(parent), FObjectsCB(new QComboBox(this)), FTabs(new QTabBar(this)),
      FSplitter(new QSplitter(Qt::Vertical, this)), FGrid(new TfrxInspectorGrid(FSplitter)),
      FDescription(new QLabel(FSplitter))
{
    setObjectName(QStringLiteral("ObjectInspector"));
    setWindowTitle(frxGet(QStringLiteral("oiCaption")));
    // Editors hold this context by reference, so the dialogs they open get the inspector as their
    // parent.
    FContext.DialogParent = this;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FObjectsCB->setObjectName(QStringLiteral("ObjectsCB"));
    layout->addWidget(FObjectsCB);
    FTabs->setObjectName(QStringLiteral("TabsTS"));
    // Tab index 0 is properties and index 1 is events, which is the order FTab relies on in
    // ShowList.
    FTabs->addTab(frxGet(QStringLiteral("oiProp")));
    FTabs->addTab(frxGet(QStringLiteral("oiEvent")));
    FTabs->setExpanding(false);
    layout->addWidget(FTabs);
    FGrid->setObjectName(QStringLiteral("PropertyGrid"));
    FDescription->setObjectName(QStringLiteral("DescriptionL"));
    FDescription->setWordWrap(true);
    FDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FDescription->setTextFormat(Qt::RichText);
    FDescription->setFrameShape(QFrame::StyledPanel);
    FDescription->setMargin(3);
    // With setChildrenCollapsible(false), the description can never be dragged below kMinSplit1Pos
    // pixels.
    FDescription->setMinimumHeight(kMinSplit1Pos);
    FSplitter->setChildrenCollapsible(false);
    // Extra height goes to the grid; the description keeps its height when the inspector grows.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    layout->addWidget(FSplitter, 1);

    connect(FObjectsCB, &QComboBox::activated, this, &TfrxObjectInspector::ObjectPicked);
    connect(FTabs, &QTabBar::currentChanged, this, &TfrxObjectInspector::TabChanged);
    connect(FGrid, &TfrxInspectorGrid::ValueWritten, this, &TfrxObjectInspector::ValueWritten);
    connect(FGrid, &TfrxInspectorGrid::CurrentChanged, this, &TfrxObjectInspector::ShowDescription);
    // The grid reports the name column's width after a drag, so GetSplitPos returns the width the
    // user chose.
    connect(FGrid, &TfrxInspectorGrid::SplitPosChanged, this, [this](int value) { FSplitPos = value; });
    // Pane 1 is the description. Its height is remembered so PlaceDescription can restore it after
    // the inspector is resized.
    connect(FSplitter, &QSplitter::splitterMoved, this, [this] { FSplit1Pos = FSplitter->sizes().value(1); });
    // Focus changes from the whole application reach FocusChanged, which commits an edit when
    // focus leaves the inspector.
    connect(qApp, &QApplication::focusChanged, this, &TfrxObjectInspector::FocusChanged);
}

TfrxObjectInspector::~TfrxObjectInspector()
{
    // Focus moves while the children go; this half-destroyed window must not hear of it.
    disconnect(qApp, nullptr, this, nullptr);
    // The grid must not outlive the rows it shows while the lists are destroyed.
    FGrid->SetList(nullptr, false);
}

// Objects and selection

void TfrxObjectInspector::SetObjects(QList<TfrxComponent*>* objects)
{
    FObjects = objects;
    FillObjects();
}

void TfrxObjectInspector::SetSelectedObjects(QList<TfrxComponent*>* selected)
{
    // Only the pointer is stored; nothing is rebuilt until UpdateSelection or UpdateProperties is
    // called.
    FSelectedObjects = selected;
}

void TfrxObjectInspector::FillObjects()
{
    // Each item carries the object pointer as its data, so ShowSelectedObject and ObjectPicked can
    // find the object again.
    FObjectsCB->clear();
    if (FObjects)
        for (TfrxComponent* object : *FObjects)
            FObjectsCB->addItem(selectorText(*object), QVariant::fromValue(static_cast<void*>(object)));
    ShowSelectedObject();
}

void TfrxObjectInspector::ShowSelectedObject()
{
    // With no selection, or with more than one object selected, the selector shows no entry.
    if (!FSelectedObjects || FSelectedObjects->size() != 1) {
        FObjectsCB->setCurrentIndex(-1);
        return;
    }
    TfrxComponent* object = FSelectedObjects->first();
    int index = FObjectsCB->findData(QVariant::fromValue(static_cast<void*>(object)));
    // A selected object that is missing from the object list is appended, so the selector can
    // still show it.
    if (index < 0) {
        FObjectsCB->addItem(selectorText(*object), QVariant::fromValue(static_cast<void*>(object)));
        index = FObjectsCB->count() - 1;
    }
    // The text is set again in case the object was renamed after its item was added.
    FObjectsCB->setItemText(index, selectorText(*object));
    FObjectsCB->setCurrentIndex(index);
}

void TfrxObjectInspector::ObjectPicked(int index)
{
    // An invalid index gives an empty QVariant and so a null pointer, and the method returns
    // without a change.
    auto* object = static_cast<TfrxComponent*>(FObjectsCB->itemData(index).value<void*>());
    if (!object || !FSelectedObjects)
        return;
    // The commit must come before the selection is replaced, so that a pending text is written to
    // the objects it was typed for.
    CommitPendingEdit();
    FSelectedObjects->clear();
    FSelectedObjects->append(object);
    UpdateSelection();
    emit SelectionChanged();
}

void TfrxObjectInspector::UpdateSelection()
{
    // A text typed for the objects selected before belongs to them, not to the new ones.
    RebuildLists(false);
    // Objects may have been inserted, deleted or renamed along with the selection.
    FillObjects();
}

void TfrxObjectInspector::UpdateProperties()
{
    // Unlike UpdateSelection, this keeps the text being typed, because the selection itself is
    // unchanged.
    RebuildLists(true);
    FillObjects();
}

void TfrxObjectInspector::RebuildLists(bool keepPending)
{
    // The current tab's state is saved so the rebuilt list can be shown at the same row.
    FTabStates[FTab] = FGrid->SaveState();
    if (!keepPending)
        FTabStates[FTab].Edited = false;
    // The grid is detached first because its rows point into FProperties and FEvents, which are
    // about to be rebuilt.
    FGrid->SetList(nullptr, false);
    QList<TfrxPersistent*> objects;
    if (FSelectedObjects)
        for (TfrxComponent* object : *FSelectedObjects)
            objects.append(object);
    frxBuildPropertyLists(objects, FContext, FProperties, FEvents);
    ShowList();
}

void TfrxObjectInspector::ShowList()
{
    // Tab 1 shows the events list and any other tab shows the properties list, each with that
    // tab's own saved state.
    FGrid->SetList(FTab == 1 ? &FEvents : &FProperties, FTab == 0, FTabStates[FTab]);
}

void TfrxObjectInspector::TabChanged(int index)
{
    // The commit and the saved state belong to the tab being left, so returning to that tab
    // restores its row.
    FGrid->CommitPendingEdit();
    FTabStates[FTab] = FGrid->SaveState();
    FTab = index;
    ShowList();
}

// Values

void TfrxObjectInspector::SetUnits(TfrxDesignerUnits units)
{
    FContext.Units = units;
    // The lists are rebuilt so values are shown in the new units, and a pending text is dropped.
    RebuildLists(false);
}

void TfrxObjectInspector::SetCharCell(const TfrxCharCell& cell)
{
    FContext.CharCell = cell;
    RebuildLists(false);
}

void TfrxObjectInspector::CommitPendingEdit()
{
    FGrid->CommitPendingEdit();
}

void TfrxObjectInspector::ValueWritten()
{
    // A write can change other rows, and it can change the object's name, so the lists and the
    // selector text are both refreshed.
    RebuildLists(true);
    ShowSelectedObject();
    emit Modified();
}

void TfrxObjectInspector::FocusChanged(QWidget* old, QWidget* now)
{
    const auto inside = [this](const QWidget* widget) {
        // A widget counts as inside when it is the inspector, one of its descendants, or a widget
        // the grid reports through Owns.
        return widget && (widget == this || isAncestorOf(widget) || FGrid->Owns(widget));
    };
    // Only a move from inside to outside commits; focus moving within the inspector does nothing.
    if (inside(old) && !inside(now))
        CommitPendingEdit();
}

void TfrxObjectInspector::ShowDescription()
{
    const TfrxPropertyItem* item = FGrid->GetCurrentItem();
    if (!item) {
        FDescription->clear();
        return;
    }
    const TfrxPropertyEditor& editor = item->GetEditor();
    // Both parts are HTML-escaped because the label renders rich text; the name is shown in bold
    // above the description.
    FDescription->setText(
        QStringLiteral("<b>%1</b><br>%2")
            .arg(editor.GetName().toHtmlEscaped(), propertyDescription(editor).toHtmlEscaped()));
}

// Layout

void TfrxObjectInspector::SetSplitPos(int value)
{
    FSplitPos = value;
    FGrid->SetSplitPos(value);
}

void TfrxObjectInspector::SetSplit1Pos(int value)
{
    // For example, 5 becomes 65, while 10 is kept.
    FSplit1Pos = value < kMinSplit1Pos ? kDefaultSplit1Pos : value;
    PlaceDescription();
}

void TfrxObjectInspector::PlaceDescription()
{
    const int total = FSplitter->height();
    // With a splitter height of 300 and FSplit1Pos of 65, the sizes are {235, 65}; std::max keeps
    // the grid's size from going negative when the splitter is shorter than the description.
    FSplitter->setSizes({std::max(0, total - FSplit1Pos), FSplit1Pos});
}

void TfrxObjectInspector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The splitter's real height is known only after a resize or a show, so the description is
    // placed again at those points.
    PlaceDescription();
}

void TfrxObjectInspector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaceDescription();
}
