/*
 * Implements the base node of the report tree: parent and child links, names, bounds, font
 * inheritance, copying and streaming. Two name indexes are kept in step with the tree: FTreeNames
 * of each report above the object, and FNamedComponentNames of the naming owner, fixed at
 * construction, which covers every object created under it. Reparenting and destruction take a
 * subtree out of the reports above before its links change, and reparenting puts it into the new
 * reports after. Copying builds the whole tree first, then points references at objects of this
 * report by name.
 */
#include "report/model/TfrxComponent.h"

#include "report/model/TfrxClassRegistry.h"
#include "report/model/TfrxPage.h"
#include "report/model/TfrxPropertyTable.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxXMLSerializer.h"
#include "report/model/ViewAlignment.h"
#include "report/model/resources/TfrxResources.h"

#include <algorithm>

namespace {

bool isIdentifierStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// Names are written into templates without escaping, so only ASCII identifiers are accepted.
bool isValidIdentifier(const QString& name)
{
    if (name.isEmpty() || !isIdentifierStart(name.front()))
        return false;
    for (QChar c : name)
        if (!isIdentifierStart(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TfrxComponent::TfrxComponent(TfrxComponent* AOwner)
    : FFont(std::make_unique<TfrxFont>()), FLifeToken(std::make_shared<char>())
{
    // Any change to this object's own font ends its following of the parent font, through
    // FontChanged.
    FFont->SetOnChange([this] { FontChanged(); });
    if (!AOwner)
        return;
    // The naming owner is chosen once here and stays when the object is later moved elsewhere; the
    // design flag comes from that report, or from the owner when it has none.
    FNamingOwner = AOwner->GetReport();
    if (FNamingOwner)
        FNamingOwner->FNamedComponents.insert(this);
    FIsDesigning = (FNamingOwner ? static_cast<TfrxComponent*>(FNamingOwner) : AOwner)->FIsDesigning;
    // FParentFont starts true, so joining the owner also copies the owner's font.
    SetParent(AOwner);
}

TfrxComponent::~TfrxComponent()
{
    // Unindexing runs while the parent links still reach the reports; once FParent is cleared they
    // could not be found.
    for (TfrxReport* report : EnclosingReports())
        report->UnindexSubtree(*this);
    // Children are destroyed from the last, so the one going is found from the end.
    if (FParent)
        FParent->FObjects.removeAt(FParent->FObjects.lastIndexOf(this));
    FParent = nullptr;
    if (FNamingOwner) {
        FNamingOwner->FNamedComponents.remove(this);
        FNamingOwner->FNamedComponentNames.Remove(FName, this);
    }
    // Each child's destructor takes itself out of this object's list, which has already left its
    // parent.
    DeleteChildren();
}

const TfrxPropertyList& TfrxComponent::ClassProperties()
{
    using C = TfrxComponent;
    static const TfrxPropertyList list = TfrxPropertyTable<C>()
                                             .String("Name", &C::GetName, &C::SetName)
                                             .TypeName("TComponentName")
                                             .NeverStored()
                                             .Integer("Tag", &C::GetTag, &C::SetTag)
                                             .Default(0)
                                             .Build();
    return list;
}

void TfrxComponent::SetName(const QString& AName)
{
    // The check runs first, so a rename differing only in case leaves the name and every index
    // untouched.
    if (sameName(AName, FName))
        return;
    if (!AName.isEmpty()) {
        if (const TfrxReport* report = GetReport()) {
            // The report's lookup refuses a name that any object under it bears; the object's own
            // name was let through by the first check.
            if (report->FindObject(AName))
                throw EDuplicateName(frxGet(QStringLiteral("prDupl")));
            if (FIsAncestor)
                throw Exception(formatMessage(frxGet(QStringLiteral("clCantRen")), FName));
        }
        if (!isValidIdentifier(AName))
            throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(AName));
        // The owner's index also finds objects it created that no longer sit in its tree.
        if (FNamingOwner)
            for (const TfrxComponent* other : FNamingOwner->FNamedComponentNames.Find(AName))
                if (other != this)
                    throw EComponentError(QStringLiteral("A component named %1 already exists").arg(AName));
    }
    // Indexes change only after every check passed, so a throw leaves the old name in all of them.
    for (TfrxReport* report : EnclosingReports()) {
        report->FTreeNames.Remove(FName, this);
        report->FTreeNames.Add(AName, this);
    }
    if (FNamingOwner) {
        FNamingOwner->FNamedComponentNames.Remove(FName, this);
        FNamingOwner->FNamedComponentNames.Add(AName, this);
    }
    FName = AName;
}

bool TfrxComponent::IsNameTaken(const QString& AName) const
{
    // Without a report, only the parent's subtree is searched.
    const TfrxComponent* scope = GetReport() ? GetReport() : FParent;
    if (scope && scope->FindObject(AName))
        return true;
    return FNamingOwner && !FNamingOwner->FNamedComponentNames.Find(AName).isEmpty();
}

void TfrxComponent::CreateUniqueName()
{
    const QString base = GetBaseName();
    int number = 1;
    // E.g. a class named TfrxLineView has base Line; with Line1 and Line2 taken the object becomes
    // Line3.
    while (IsNameTaken(base + QString::number(number)))
        ++number;
    SetName(base + QString::number(number));
}

QString TfrxComponent::GetBaseName() const
{
    // remove drops every occurrence, not only a prefix or suffix.
    QString base = GetClassName();
    base.remove(QLatin1String("Tfrx"));
    base.remove(QLatin1String("View"));
    return base;
}

QString TfrxComponent::GetDescription() const
{
    return GetClassName();
}

void TfrxComponent::SetLeft(double value)
{
    // Outside design mode the value is always taken, whatever the restrictions.
    if (!FIsDesigning || !FRestrictions.contains(rfDontMove))
        FLeft = value;
}

void TfrxComponent::SetTop(double value)
{
    if (!FIsDesigning || !FRestrictions.contains(rfDontMove))
        FTop = value;
}

void TfrxComponent::SetWidth(double value)
{
    if (!FIsDesigning || !FRestrictions.contains(rfDontSize))
        FWidth = value;
}

void TfrxComponent::SetHeight(double value)
{
    if (!FIsDesigning || !FRestrictions.contains(rfDontSize))
        FHeight = value;
}

void TfrxComponent::SetBounds(double ALeft, double ATop, double AWidth, double AHeight)
{
    SetLeft(ALeft);
    SetTop(ATop);
    SetWidth(AWidth);
    SetHeight(AHeight);
}

double TfrxComponent::GetAbsLeft() const
{
    // Offsets are summed up to the root: Left 10 in a parent at 20 inside a root at 5 gives 35.
    return FParent ? FLeft + FParent->GetAbsLeft() : FLeft;
}

double TfrxComponent::GetAbsTop() const
{
    return FParent ? FTop + FParent->GetAbsTop() : FTop;
}

void TfrxComponent::SetParent(TfrxComponent* AParent)
{
    if (FParent != AParent) {
        // Walking up from the new parent catches a cycle before any link changes.
        for (const TfrxComponent* p = AParent; p; p = p->FParent)
            if (p == this)
                throw Exception(QStringLiteral("An object cannot be placed inside itself"));
        // The subtree leaves the old reports' indexes before the link changes and enters the new
        // ones after, since each set of reports is found through FParent.
        for (TfrxReport* report : EnclosingReports())
            report->UnindexSubtree(*this);
        if (FParent)
            FParent->FObjects.removeOne(this);
        if (AParent)
            AParent->FObjects.append(this);
        FParent = AParent;
        for (TfrxReport* report : EnclosingReports())
            report->IndexSubtree(*this);
    }
    // Runs also when the parent is unchanged, so setting the same parent again copies a followed
    // font anew.
    if (FParent)
        SetParentFont(FParentFont);
}

QList<TfrxComponent*> TfrxComponent::GetAllObjects() const
{
    QList<TfrxComponent*> result;
    for (TfrxComponent* child : FObjects) {
        result.append(child);
        result.append(child->GetAllObjects());
    }
    return result;
}

TfrxComponent* TfrxComponent::FindObject(const QString& AName) const
{
    if (AName.isEmpty())
        return nullptr;
    for (TfrxComponent* child : FObjects) {
        if (sameName(child->FName, AName))
            return child;
        if (TfrxComponent* found = child->FindObject(AName))
            return found;
    }
    return nullptr;
}

TfrxReport* TfrxComponent::GetReport() const
{
    // The walk starts at the object itself, so a report returns itself.
    for (const TfrxComponent* c = this; c; c = c->FParent)
        if (auto* report = dynamic_cast<const TfrxReport*>(c))
            return const_cast<TfrxReport*>(report);
    return nullptr;
}

QList<TfrxReport*> TfrxComponent::EnclosingReports() const
{
    QList<TfrxReport*> reports;
    // Starting at the parent keeps a report out of its own list; only reports above it appear.
    for (const TfrxComponent* c = FParent; c; c = c->FParent)
        if (auto* report = dynamic_cast<const TfrxReport*>(c))
            reports.append(const_cast<TfrxReport*>(report));
    return reports;
}

TfrxPage* TfrxComponent::GetPage() const
{
    for (const TfrxComponent* c = this; c; c = c->FParent)
        if (auto* page = dynamic_cast<const TfrxPage*>(c))
            return const_cast<TfrxPage*>(page);
    return nullptr;
}

void TfrxComponent::SetParentFont(bool value)
{
    if (value && FParent)
        FFont->Assign(*FParent->FFont);
    // Set after the Assign, so that a change notice from it, which would run FontChanged and clear
    // the flag, cannot undo the requested value.
    FParentFont = value;
}

void TfrxComponent::FontChanged()
{
    // Children still following this object copy its new font.
    FParentFont = false;
    for (TfrxComponent* child : FObjects)
        if (child->FParentFont)
            child->SetParentFont(true);
}

void TfrxComponent::SetIsDesigning(bool value)
{
    FIsDesigning = value;
    for (TfrxComponent* child : FObjects)
        child->SetIsDesigning(value);
}

void TfrxComponent::Clear()
{
    // A copy is walked because deleting a child removes it from FObjects.
    for (TfrxComponent* child : QList<TfrxComponent*>(FObjects)) {
        if (child->FIsAncestor)
            child->Clear();
        else
            delete child;
    }
}

void TfrxComponent::DeleteChildren()
{
    // Every deleted child leaves FObjects in its destructor, so the loop ends; taking the last one
    // each time lets lastIndexOf find it at once.
    while (!FObjects.isEmpty())
        delete FObjects.last();
}

void TfrxComponent::MoveChild(TfrxComponent* child, int index)
{
    const qsizetype from = FObjects.indexOf(child);
    if (from >= 0)
        FObjects.move(from, std::clamp<qsizetype>(index, 0, FObjects.size() - 1));
}

void TfrxComponent::AlignChildren()
{
    alignChildViews(*this);
}

void TfrxComponent::Assign(const TfrxComponent& Source)
{
    if (&Source == this)
        return;
    // Qualified so that a subclass's own Clear is not run here.
    TfrxComponent::Clear();
    AssignProperties(Source);
    // No children were copied, so only this object's references need remapping.
    RemapForeignReferences();
}

void TfrxComponent::AssignAll(const TfrxComponent& Source)
{
    if (&Source == this)
        return;
    CopyTree(Source);
    // References are resolved once the whole tree exists, so that they may point at copies.
    RemapForeignReferences();
    for (TfrxComponent* object : GetAllObjects())
        object->RemapForeignReferences();
}

void TfrxComponent::AssignProperties(const TfrxComponent& Source)
{
    frxCopyProperties(*this, Source);
}

void TfrxComponent::CopyTree(const TfrxComponent& Source)
{
    TfrxComponent::Clear();
    AssignProperties(Source);
    for (const TfrxComponent* child : Source.FObjects) {
        // Each copy is made through the class registry by class name and becomes this object's
        // last child; a class the registry cannot make is skipped with its whole subtree.
        TfrxComponent* copy = frxClassRegistry().CreateObject(child->GetClassName(), this);
        if (!copy)
            continue;
        try {
            copy->SetName(child->FName);
        } catch (const Exception&) {
            // The name belongs to another object of this report; the copy stays unnamed.
        }
        copy->CopyTree(*child);
    }
}

void TfrxComponent::SaveToStream(QIODevice& Stream, bool SaveChildren, bool SaveDefaultValues, bool Streaming)
{
    TfrxXMLSerializer serializer(&Stream);
    serializer.SetSerializeDefaultValues(SaveDefaultValues);
    serializer.WriteRootComponent(*this, SaveChildren, nullptr, Streaming);
}

void TfrxComponent::LoadFromStream(QIODevice& Stream)
{
    TfrxXMLSerializer serializer(&Stream);
    serializer.SetOwner(GetReport());
    serializer.ReadRootComponent(*this);
    // Without a report the serializer's errors are dropped.
    if (TfrxReport* report = GetReport())
        for (const QString& error : serializer.GetErrors())
            report->AddError(error);
}

void TfrxComponent::RemapForeignReferences()
{
    const TfrxReport* report = GetReport();
    for (const TfrxPropertyInfo& property : GetProperties()) {
        if (property.GetKind() != pkReference || property.IsReadOnly())
            continue;
        auto* target = property.GetValue(*this).value<TfrxComponent*>();
        // A target outside this object's report is replaced by the object of the same name in this
        // report, or by none when no such object exists or this object has no report.
        if (target && target->GetReport() != report) {
            TfrxComponent* local = report ? report->FindObject(target->FName) : nullptr;
            property.SetValue(*this, QVariant::fromValue(local));
        }
    }
}
