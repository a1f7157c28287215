#pragma once

#include "report/designer/TfrxPropertyEditor.h"

#include <memory>
#include <vector>

class TfrxPropertyItemList;

// A row of the object inspector: its editor and, for expandable properties, the rows below it.
class TfrxPropertyItem {
public:
    TfrxPropertyItem(std::unique_ptr<TfrxPropertyEditor> editor, TfrxPropertyItemList* parent);
    ~TfrxPropertyItem();

    TfrxPropertyEditor& GetEditor() const { return *FEditor; }
    TfrxPropertyItemList* GetSubProperty() const { return FSubProperty.get(); }
    void SetSubProperty(std::unique_ptr<TfrxPropertyItemList> list);
    bool GetExpanded() const { return FExpanded; }
    void SetExpanded(bool value) { FExpanded = value; }
    TfrxPropertyItemList* GetParent() const { return FParent; }
    // The names from the top-level row down to this one, joined with "." ("Font.Name").
    QString GetPath() const;

private:
    std::unique_ptr<TfrxPropertyEditor> FEditor;
    std::unique_ptr<TfrxPropertyItemList> FSubProperty;
    bool FExpanded = false;
    TfrxPropertyItemList* FParent;
};

// The rows of one level, in the order they are shown. The inspector keeps one for the properties
// and one for the events of the selection.
class TfrxPropertyItemList {
public:
    explicit TfrxPropertyItemList(TfrxPropertyItem* parent = nullptr) : FParent(parent) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TfrxPropertyItem* At(int index) const { return FItems.at(index).get(); }
    TfrxPropertyItem* GetParent() const { return FParent; }
    TfrxPropertyItem* Add(std::unique_ptr<TfrxPropertyEditor> editor);
    void Clear() { FItems.clear(); }
    // The row at a path of names; none when it is not there.
    TfrxPropertyItem* Find(const QString& path) const;

private:
    friend class TfrxPropertyItem;

    std::vector<std::unique_ptr<TfrxPropertyItem>> FItems;
    TfrxPropertyItem* FParent;
};

// Fills the two lists with the properties that all the objects have, sorted by name: the event
// handler names in events, everything else in properties. For several objects a property stays
// only when its editor allows multiple selection.
void frxBuildPropertyLists(const QList<TfrxPersistent*>& objects, const TfrxPropertyEditorContext& context,
                           TfrxPropertyItemList& properties, TfrxPropertyItemList& events);
