/*
 * Builds and searches the object inspector's tree of rows. frxBuildPropertyLists clears both
 * lists. For a non-empty selection, buildList takes the first object's properties sorted by name,
 * keeps those every object shares, gets an editor from frxCreatePropertyEditor and files the row
 * under events or properties. Expandable rows get a sub-list from buildSubList, filled recursively
 * for nested objects. Items own their editors and sub-lists, lists own their items, and their
 * back-pointers let GetPath walk up while Find walks down by name.
 */
#include "report/designer/TfrxPropertyItemList.h"

#include "report/designer/TfrxRegisteredEditors.h"

#include <algorithm>

TfrxPropertyItem::TfrxPropertyItem(std::unique_ptr<TfrxPropertyEditor> editor, TfrxPropertyItemList* parent)
    : FEditor(std::move(editor)), FParent(parent)
{
}

TfrxPropertyItem::~TfrxPropertyItem() = default;

void TfrxPropertyItem::SetSubProperty(std::unique_ptr<TfrxPropertyItemList> list)
{
    FSubProperty = std::move(list);
    // Setting the sub-list's back-pointer lets GetPath of its rows reach this item; buildSubList
    // creates its lists without a parent.
    if (FSubProperty)
        FSubProperty->FParent = this;
}

QString TfrxPropertyItem::GetPath() const
{
    // A top-level row's list has no parent item, so its path is its bare name; a nested row adds
    // its owner's path first, e.g. Name under Font gives "Font.Name".
    const TfrxPropertyItem* owner = FParent ? FParent->GetParent() : nullptr;
    return owner ? owner->GetPath() + u'.' + FEditor->GetName() : FEditor->GetName();
}

TfrxPropertyItem* TfrxPropertyItemList::Add(std::unique_ptr<TfrxPropertyEditor> editor)
{
    FItems.push_back(std::make_unique<TfrxPropertyItem>(std::move(editor), this));
    return FItems.back().get();
}

TfrxPropertyItem* TfrxPropertyItemList::Find(const QString& path) const
{
    const QString head = path.section(u'.', 0, 0);
    const QString rest = path.section(u'.', 1);
    for (const auto& item : FItems) {
        if (item->GetEditor().GetName() != head)
            continue;
        if (rest.isEmpty())
            return item.get();
        // Only the first row named head is tried: if it has no sub-list or rest is not found below
        // it, the search returns null without trying later rows.
        return item->GetSubProperty() ? item->GetSubProperty()->Find(rest) : nullptr;
    }
    return nullptr;
}

namespace {

bool isEvent(const TfrxPropertyInfo& property)
{
    const QString& type = property.GetTypeName();
    // Events are told apart by type name alone, whatever the property's kind.
    return type.startsWith(QLatin1String("Tfrx")) && type.endsWith(QLatin1String("Event"));
}

bool sharedByAll(const TfrxPropertyInfo& property, const QList<TfrxPersistent*>& objects)
{
    for (const TfrxPersistent* object : objects) {
        // One object without a property of the same name, kind and type name drops it for the
        // whole selection.
        const TfrxPropertyInfo* own = object->GetProperties().Find(property.GetName());
        if (!own || own->GetName() != property.GetName() || own->GetKind() != property.GetKind() ||
            own->GetTypeName() != property.GetTypeName())
            return false;
    }
    return true;
}

// The nested objects behind the property, one per object; none unless all exist and are of one
// class.
QList<TfrxPersistent*> nestedObjects(const TfrxPropertyInfo& property, const QList<TfrxPersistent*>& objects)
{
    QList<TfrxPersistent*> nested;
    for (TfrxPersistent* object : objects) {
        // Relies on every object having the property, which buildList checks with sharedByAll
        // before it creates the editor.
        TfrxPersistent* inner = object->GetProperties().Find(property.GetName())->GetObject(*object);
        if (!inner || (!nested.isEmpty() && inner->GetClassName() != nested.first()->GetClassName()))
            return {};
        nested.append(inner);
    }
    return nested;
}

void buildList(const QList<TfrxPersistent*>& objects, const TfrxPropertyEditorContext& context,
               TfrxPropertyItemList& properties, TfrxPropertyItemList* events);

std::unique_ptr<TfrxPropertyItemList> buildSubList(const TfrxPropertyEditor& editor,
                                                   const TfrxPropertyEditorContext& context)
{
    auto list = std::make_unique<TfrxPropertyItemList>();
    const TfrxPropertyInfo& property = editor.GetProperty();
    if (property.GetKind() == pkSet) {
        // One child row per value name of the set, at most 64.
        for (int element = 0; element < property.GetValueNames().size() && element < 64; ++element)
            list->Add(
                std::make_unique<TfrxSetElementProperty>(property, editor.GetInstances(), context, element));
    } else if (property.IsObject()) {
        const QList<TfrxPersistent*> nested = nestedObjects(property, editor.GetInstances());
        if (!nested.isEmpty())
            buildList(nested, context, *list, nullptr);
    }
    return list;
}

void buildList(const QList<TfrxPersistent*>& objects, const TfrxPropertyEditorContext& context,
               TfrxPropertyItemList& properties, TfrxPropertyItemList* events)
{
    std::vector<const TfrxPropertyInfo*> sorted;
    for (const TfrxPropertyInfo& property : objects.first()->GetProperties())
        sorted.push_back(&property);
    // Sorting ignores case; the stable sort keeps the first object's order among names that differ
    // only in case.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TfrxPropertyInfo* a, const TfrxPropertyInfo* b) {
        return a->GetName().compare(b->GetName(), Qt::CaseInsensitive) < 0;
    });
    for (const TfrxPropertyInfo* property : sorted) {
        if (!sharedByAll(*property, objects))
            continue;
        std::unique_ptr<TfrxPropertyEditor> editor = frxCreatePropertyEditor(*property, objects, context);
        // With several objects only editors that declare paMultiSelect remain, so
        // TfrxNameProperty, whose attributes are empty, drops out of a multiple selection.
        if (!editor || (objects.size() > 1 && !editor->GetAttributes().contains(paMultiSelect)))
            continue;
        std::unique_ptr<TfrxPropertyItemList> subList;
        if (editor->GetAttributes().contains(paSubProperties)) {
            subList = buildSubList(*editor, context);
            // A class without properties of its own has nothing to show.
            if (subList->Count() == 0)
                continue;
        }
        // Only the top-level call passes an events list; nested calls pass null, so their event
        // properties stay among the properties.
        TfrxPropertyItemList& target = events && isEvent(*property) ? *events : properties;
        TfrxPropertyItem* item = target.Add(std::move(editor));
        if (subList)
            item->SetSubProperty(std::move(subList));
    }
}

} // namespace

void frxBuildPropertyLists(const QList<TfrxPersistent*>& objects, const TfrxPropertyEditorContext& context,
                           TfrxPropertyItemList& properties, TfrxPropertyItemList& events)
{
    // Emptying both lists first leaves the inspector blank for an empty selection, and buildList,
    // which reads objects.first(), never sees one.
    properties.Clear();
    events.Clear();
    if (!objects.isEmpty())
        buildList(objects, context, properties, &events);
}
