/*
 * Converts report components to and from XML elements. An element's name is the class, or
 * "inherited" for an ancestor object. Its attribute text holds property values, as dotted paths
 * into sub-objects, one-letter short forms or hex PropData blocks, and its child elements hold
 * child components or, for components that handle nested properties, their collections. Reading
 * walks the elements and creates or reuses objects, flagging each as loading. Reference properties
 * are only recorded as fixups and resolved by name against the owner once the whole tree is read.
 * EndLoading clears the loading flags on both success and exception, and each attribute's failure
 * becomes a collected error rather than stopping the load.
 */
#include "report/model/TfrxXMLSerializer.h"

#include "common/Exception.h"
#include "report/model/PropData.h"
#include "report/model/PropertyText.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxClassRegistry.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxPicture.h"
#include "report/model/TfrxReport.h"
#include "report/model/resources/TfrxResources.h"
#include "report/model/xml/AnsiCodePage.h"
#include "report/model/xml/TfrxInvalidXMLException.h"
#include "report/model/xml/TfrxXMLDocument.h"
#include "report/model/xml/TfrxXMLItem.h"
#include "report/model/xml/TfrxXMLReader.h"
#include "report/model/xml/XMLEscaping.h"

namespace {

bool sameText(const QString& a, QLatin1String b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBlank(QChar c)
{
    // Treats the space and every control character, tabs and line breaks included, as blank.
    return c.unicode() <= ' ';
}

QString attribute(const QString& name, const QString& value)
{
    // Starts with a space, so attributes can be concatenated directly after the element's class
    // name or a previous attribute.
    return u' ' + name + QLatin1String("=\"") + EscapeAttributeValue(value) + u'"';
}

QString cantFindClassMessage(const QString& className)
{
    return frxGet(QStringLiteral("xrCantFindClass")) + u' ' + className;
}

bool handlesNestedProperties(const TfrxComponent& object)
{
    return object.GetfrComponentStyle().contains(csHandlesNestedProperties);
}

// Calls visit(name, raw value) for each attribute of attribute text, as far as it reads as attributes.
template <class Visit> void forEachAttribute(const QString& s, Visit&& visit)
{
    // Each attribute is a name, '=' and a value between the next two quotes; anything between '='
    // and the first quote is skipped. Example: ' Left="10" Name="M1"' gives ("Left","10") then
    // ("Name","M1"). Reading stops at the first part with no '=', an empty name or an unclosed
    // quote.
    const qsizetype length = s.size();
    qsizetype at = 0;
    while (true) {
        while (at < length && isBlank(s[at]))
            ++at;
        const qsizetype equals = s.indexOf(u'=', at);
        if (equals < 0)
            break;
        qsizetype nameEnd = equals;
        while (nameEnd > at && isBlank(s[nameEnd - 1]))
            --nameEnd;
        if (nameEnd == at)
            break;
        const qsizetype open = s.indexOf(u'"', equals + 1);
        const qsizetype close = open < 0 ? -1 : s.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        visit(s.mid(at, nameEnd - at), s.mid(open + 1, close - open - 1));
        at = close + 1;
    }
}

// The name an element's attributes give its object, read the way they are applied to it. Read any
// other way, damaged attribute text ('Name=x"Memo1"') could look nameless, so that a second object
// would be created and then named like the first: two objects of one name, merged on the next load.
QString elementObjectName(const TfrxXMLItem& item)
{
    QString name;
    // When Name appears more than once, the last one that unescapes wins, matching the order in
    // which XMLToObj applies attributes.
    forEachAttribute(item.GetText(), [&name](const QString& attributeName, const QString& value) {
        if (!sameText(attributeName, QLatin1String("Name")))
            return;
        try {
            name = UnescapeAttributeValue(value);
        } catch (const Exception&) {
            // Not applied either: the object keeps the name it had.
        }
    });
    return name;
}

// Names the object and, for a picture of one of its parts, that part's property.
QString undrawablePictureMessage(const TfrxPersistent& owner, const QString& path)
{
    const auto* component = dynamic_cast<const TfrxComponent*>(&owner);
    const QString name = component ? component->GetName() : QString();
    // Example: owner Memo1 with path "Fill.Picture" gives "Memo1.Fill.Picture"; path "Picture"
    // gives just "Memo1"; a nameless owner gives only the path.
    const QString label = name.isEmpty()                     ? path
                          : path == QLatin1String("Picture") ? name
                                                             : name + u'.' + path;
    return QStringLiteral("%1: the picture cannot be drawn; its data are kept unchanged").arg(label);
}

} // namespace

TfrxXMLSerializer::TfrxXMLSerializer(QIODevice* Stream) : FStream(Stream) {}

// Add is the dotted prefix of a nested object, such as "Font.", so its properties come out as
// Font.Name and so on. Only stored properties are written.
QString TfrxXMLSerializer::ObjToXML(const TfrxPersistent& Obj, const QString& Add) const
{
    QString text;
    for (const TfrxPropertyInfo& property : Obj.GetProperties())
        if (property.IsStored(Obj))
            text += PropertyToXML(Obj, property, Add + property.GetName());
    // Memo text is written as its own Text attribute, with its lines joined, after the declared
    // properties.
    if (const auto* memo = dynamic_cast<const TfrxCustomMemoView*>(&Obj))
        text += attribute(Add + QLatin1String("Text"), joinLines(memo->GetMemo()));
    const QList<TfrxBinaryProperty> blocks = Obj.GetBinaryProperties();
    if (!blocks.isEmpty())
        // Hex digits only: nothing to escape in what may be megabytes of a picture.
        text += u' ' + Add + QLatin1String("PropData=\"") + encodePropData(blocks) + u'"';
    return text;
}

QString TfrxXMLSerializer::PropertyToXML(const TfrxPersistent& Obj, const TfrxPropertyInfo& property,
                                         const QString& name) const
{
    if (property.IsObject()) {
        // A nested object is flattened into prefixed attributes of the same element; a null one
        // writes nothing.
        const TfrxPersistent* nested = property.GetObject(Obj);
        return nested ? ObjToXML(*nested, name + u'.') : QString();
    }
    const QVariant value = property.GetValue(Obj);
    switch (property.GetKind()) {
    case pkStrings:
        return attribute(name + QLatin1String(".Text"), joinLines(value.toStringList()));
    case pkReference: {
        const auto* target = value.value<TfrxComponent*>();
        // A reference is written as the target's name and only when the target has one; reading
        // turns it back into a fixup.
        return target && !target->GetName().isEmpty() ? attribute(name, target->GetName()) : QString();
    }
    case pkFloat:
    case pkVariant:
        return attribute(name, propertyValueToText(property, value));
    case pkString:
    case pkEvent:
        // Empty strings and events are left out unless default values are being serialized.
        return value.toString().isEmpty() && !FSerializeDefaultValues ? QString()
                                                                      : attribute(name, value.toString());
    default:
        // Ordinals without a declared default are always written.
        if (property.IsDefault(Obj) && !FSerializeDefaultValues)
            return {};
        return attribute(name, propertyValueToText(property, value));
    }
}

void TfrxXMLSerializer::XMLToObj(const QString& s, TfrxPersistent& Obj)
{
    forEachAttribute(s, [&](const QString& name, const QString& value) { ApplyAttribute(Obj, name, value); });
}

void TfrxXMLSerializer::ApplyAttribute(TfrxPersistent& Obj, const QString& name, const QString& value)
{
    try {
        // Each dotted segment but the last names a sub-object; a list of strings takes ".Text".
        const QStringList segments = name.split(u'.');
        TfrxPersistent* object = &Obj;
        qsizetype at = 0;
        for (; at + 1 < segments.size(); ++at) {
            const TfrxPropertyInfo* property = object->GetProperties().Find(segments[at]);
            if (!property)
                break;
            // A string list is set only through "<list>.Text", whose value is split into lines;
            // read-only lists ignore it.
            if (property->GetKind() == pkStrings && at + 2 == segments.size() &&
                sameText(segments[at + 1], QLatin1String("Text"))) {
                if (!property->IsReadOnly())
                    property->SetValue(*object, splitLines(UnescapeAttributeValue(value)));
                return;
            }
            object = property->IsObject() ? property->GetObject(*object) : nullptr;
            if (!object)
                return;
        }
        const QString propertyName = segments.mid(at).join(u'.');
        // Single-letter short forms are tried before any property lookup.
        if (ApplyShortForm(*object, propertyName, value))
            return;
        if (sameText(propertyName, QLatin1String("PropData"))) {
            for (const TfrxBinaryProperty& block : decodePropData(value))
                object->SetBinaryProperty(block.name, block.value);
            // Blocks are stored even when the picture cannot be drawn; the error only names the
            // object and the picture's property path.
            if (const auto* picture = dynamic_cast<const TfrxPicture*>(object);
                picture && !picture->IsEmpty() && !picture->IsDrawable())
                AddError(undrawablePictureMessage(Obj, segments.mid(0, at).join(u'.')));
            return;
        }
        // The root report's name is never taken from a template.
        if (dynamic_cast<TfrxReport*>(object) && sameText(propertyName, QLatin1String("Name")))
            return;
        if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(object);
            memo && sameText(propertyName, QLatin1String("Text"))) {
            memo->SetText(MemoText(value));
            return;
        }
        ApplyProperty(*object, propertyName, value);
    } catch (const Exception& error) {
        AddError(error.message());
    } catch (const std::exception& error) {
        AddError(QString::fromLocal8Bit(error.what()));
    }
}

bool TfrxXMLSerializer::ApplyShortForm(TfrxPersistent& object, const QString& name, const QString& value)
{
    auto* component = dynamic_cast<TfrxComponent*>(&object);
    // Only one-letter names on components count: l, t, w and h set position and size, while x
    // (escaped text) and u (memo text, ANSI-decoded in old-format files) set memo text. On a
    // non-memo x and u are still consumed, so nothing else sees them.
    if (!component || name.size() != 1)
        return false;
    auto* memo = dynamic_cast<TfrxCustomMemoView*>(component);
    switch (name.front().unicode()) {
    case 'l':
        component->SetLeft(textToFloat(value));
        return true;
    case 't':
        component->SetTop(textToFloat(value));
        return true;
    case 'w':
        component->SetWidth(textToFloat(value));
        return true;
    case 'h':
        component->SetHeight(textToFloat(value));
        return true;
    case 'x':
        if (memo)
            memo->SetText(UnescapeAttributeValue(value));
        return true;
    case 'u':
        if (memo)
            memo->SetText(MemoText(value));
        return true;
    default:
        return false;
    }
}

void TfrxXMLSerializer::ApplyProperty(TfrxPersistent& object, const QString& name, const QString& value)
{
    const TfrxPropertyInfo* property = object.GetProperties().Find(name);
    // Nested objects and string lists are reachable only through the dotted paths in
    // ApplyAttribute; read-only and unknown names are ignored without an error.
    if (!property || property->IsReadOnly() || property->IsObject() || property->GetKind() == pkStrings)
        return;
    const QString text = UnescapeAttributeValue(value);
    if (property->GetKind() == pkReference)
        FFixups.append({&object, property, text});
    else
        property->SetValue(object, propertyValueFromText(*property, text));
}

QString TfrxXMLSerializer::MemoText(const QString& value) const
{
    const QString text = UnescapeAttributeValue(value);
    // Old-format documents have their memo text converted from ANSI bytes to UTF-8 text.
    return FOldFormat ? decodeAnsiAsUtf8(text) : text;
}

void TfrxXMLSerializer::AddError(const QString& message)
{
    frxAddError(FErrors, message);
}

void TfrxXMLSerializer::WriteRootComponent(const TfrxComponent& Root, bool SaveChildren, TfrxXMLItem* XMLItem,
                                           bool Streaming)
{
    // With a given item, the component is written into that item and nothing is sent to the
    // stream.
    if (XMLItem) {
        WriteItem(Root, *XMLItem, true, SaveChildren, Streaming);
        return;
    }
    TfrxXMLDocument document;
    document.SetAutoIndent(true);
    WriteItem(Root, *document.GetRoot(), true, SaveChildren, Streaming);
    document.SaveToStream(*FStream);
}

void TfrxXMLSerializer::WriteItem(const TfrxComponent& object, TfrxXMLItem& item, bool isRoot,
                                  bool saveChildren, bool streaming) const
{
    // Ancestor objects become "inherited" elements, except while streaming, where the real class
    // name is kept.
    item.SetName(object.GetIsAncestor() && !streaming ? QStringLiteral("inherited") : object.GetClassName());
    // Names are identifiers, so they need no escaping.
    item.SetText(isRoot ? ObjToXML(object)
                        : QLatin1String("Name=\"") + object.GetName() + u'"' + ObjToXML(object));
    if (FHandleNestedProperties && handlesNestedProperties(object))
        object.WriteNestedProperties(item, *this);
    if (!saveChildren)
        return;
    for (const TfrxComponent* child : object.GetObjects())
        WriteItem(*child, *item.Add(), false, true, streaming);
}

// FOwner is set only when still unset, so fixups resolve within the first root this serializer
// read into. EndLoading runs on both paths, including after a thrown exception.
void TfrxXMLSerializer::ReadRootComponent(TfrxComponent& Root, TfrxXMLItem* XMLItem)
{
    TfrxXMLDocument document;
    if (!XMLItem) {
        document.LoadFromStream(*FStream);
        FOldFormat = document.GetOldVersion();
        XMLItem = document.GetRoot();
        // A declaration without any element is no template either.
        if (XMLItem->GetName().isEmpty())
            throw TfrxInvalidXMLException();
    }
    if (!FOwner)
        FOwner = &Root;
    try {
        ReadItem(*XMLItem, nullptr, &Root);
        FixupReferences(FOwner);
    } catch (...) {
        EndLoading();
        throw;
    }
    EndLoading();
}

void TfrxXMLSerializer::ReadItem(TfrxXMLItem& item, TfrxComponent* parent, TfrxComponent* root)
{
    const QString& name = item.GetName();
    // Data of a host application; this program has none.
    if (sameText(name, QLatin1String("FrxCustomData")))
        return;
    if (!sameText(name, QLatin1String("inherited")) && !frxClassRegistry().IsRegistered(name)) {
        // An unknown class is recorded as an error, and the element's children are skipped with
        // it.
        AddError(cantFindClassMessage(name));
        return;
    }
    TfrxComponent* object = ObjectForItem(item, parent, root);
    if (!object)
        return;
    BeginLoading(*object);
    XMLToObj(item.GetText(), *object);
    const bool nested = FHandleNestedProperties && handlesNestedProperties(*object);
    for (int i = 0; i < item.GetCount(); ++i) {
        TfrxXMLItem& child = *item.GetItems(i);
        // Each child is offered first as a nested property; whatever the object does not claim is
        // read as a child component.
        if (!nested || !object->ReadNestedProperty(child, *this))
            ReadItem(child, object, root);
    }
}

TfrxComponent* TfrxXMLSerializer::ObjectForItem(const TfrxXMLItem& item, TfrxComponent* parent,
                                                TfrxComponent* root)
{
    // The top element always reads into the given root, whatever its name says.
    if (!parent)
        return root;
    // Names are unique within a report: a second element of the same name reads into the first's object.
    if (TfrxComponent* existing = FOwner->FindObject(elementObjectName(item)))
        return existing;
    // An "inherited" element whose name matches no existing object is dropped, together with its
    // children.
    if (sameText(item.GetName(), QLatin1String("inherited")))
        return nullptr;
    return frxClassRegistry().CreateObject(item.GetName(), parent);
}

void TfrxXMLSerializer::BeginLoading(TfrxComponent& object)
{
    // Kept as a TfrxObjectRef, so EndLoading skips an object whose reference no longer yields it.
    object.SetIsLoading(true);
    TfrxObjectRef<TfrxComponent> reference;
    reference.Set(&object);
    FLoading.append(reference);
}

void TfrxXMLSerializer::FixupReferences(const TfrxComponent* scope)
{
    // The list is emptied before resolving. Names not found in scope leave the property unchanged,
    // and a null scope drops every fixup.
    const QList<Fixup> fixups = std::exchange(FFixups, {});
    for (const Fixup& fixup : fixups)
        if (TfrxComponent* target = scope ? scope->FindObject(fixup.name) : nullptr)
            fixup.property->SetValue(*fixup.object, QVariant::fromValue(target));
}

void TfrxXMLSerializer::EndLoading()
{
    for (const TfrxObjectRef<TfrxComponent>& reference : std::exchange(FLoading, {}))
        if (TfrxComponent* object = reference.Get())
            object->SetIsLoading(false);
}

QString TfrxXMLSerializer::WriteComponentStr(const TfrxComponent& Obj) const
{
    return Obj.GetClassName() + ObjToXML(Obj);
}

TfrxComponent* TfrxXMLSerializer::ReadComponentStr(TfrxComponent* Root, const QString& s, bool DontFixup)
{
    // Example: 'TfrxMemoView Left="1"' creates a TfrxMemoView under Root and applies 'Left="1"';
    // text with no space is just a class name, with no attributes.
    const QString text = s.trimmed();
    if (text.isEmpty())
        return nullptr;
    const qsizetype space = text.indexOf(u' ');
    const QString className = space < 0 ? text : text.left(space);
    TfrxComponent* object = frxClassRegistry().CreateObject(className, Root);
    if (!object) {
        AddError(cantFindClassMessage(className));
        return nullptr;
    }
    BeginLoading(*object);
    XMLToObj(space < 0 ? QString() : text.mid(space + 1), *object);
    // Discards every pending fixup, including any recorded before this call, so references stay
    // unset.
    if (DontFixup)
        FFixups.clear();
    else
        FixupReferences(FOwner ? FOwner : Root);
    EndLoading();
    return object;
}

void TfrxXMLSerializer::WriteComponent(const TfrxComponent& Obj)
{
    const QByteArray element = '<' + WriteComponentStr(Obj).toUtf8() + "/>";
    // A short write is reported as an exception, not as a collected error.
    if (FStream->write(element) != element.size())
        throw Exception(QStringLiteral("Stream write error"));
}

TfrxComponent* TfrxXMLSerializer::ReadComponent(TfrxComponent* Root)
{
    TfrxXMLItem item;
    {
        // The reader is scoped so it is finished with the stream before the component is built.
        TfrxXMLReader reader(*FStream);
        reader.ReadRootItem(item);
    }
    // The element is turned back into the "class attributes" text that ReadComponentStr parses.
    return ReadComponentStr(Root, item.GetName() + u' ' + item.GetText());
}

void TfrxXMLSerializer::WriteCollection(TfrxXMLItem& Parent, const QString& Name,
                                        const QList<const TfrxPersistent*>& Items) const
{
    TfrxXMLItem* collection = Parent.Add(Name);
    // Each entry becomes an "item" element whose attributes hold its properties; entries have no
    // children.
    for (const TfrxPersistent* item : Items)
        collection->Add(QStringLiteral("item"))->SetText(ObjToXML(*item));
}

void TfrxXMLSerializer::ReadCollection(const TfrxXMLItem& Collection,
                                       const std::function<TfrxPersistent*()>& AddItem)
{
    for (int i = 0; i < Collection.GetCount(); ++i) {
        const TfrxXMLItem& element = *Collection.GetItems(i);
        // Children with other names are ignored; AddItem is called once for each "item" element,
        // so each creates exactly one entry.
        if (sameText(element.GetName(), QLatin1String("item")))
            XMLToObj(element.GetText(), *AddItem());
    }
}
