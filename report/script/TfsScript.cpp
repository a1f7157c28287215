/*
 * Holds a script's items in one vector sorted by key, with equal keys kept in the order they were
 * added, so a binary search finds the item added last under a name. Find searches the script, then
 * each parent, then the library. Compile checks the language and the length, compiles the joined
 * lines and adds the declared items only when the whole program compiles. Each item carries the
 * owner current in FAddedBy when it was added, and ClearItems and Clear remove items by that
 * owner.
 */
#include "report/script/TfsScript.h"

#include "report/script/PascalCompiler.h"
#include "report/script/ScriptLimits.h"
#include "report/script/ScriptMessages.h"
#include "report/script/TfsObject.h"

#include <algorithm>

namespace {
// Only its address is used, as the owner tag of the library's items.
const char kLibraryOwner = 0;

bool keyLess(const std::unique_ptr<TfsCustomVariable>& item, const QString& key)
{
    return item->GetKey() < key;
}

TfsMethodDeclaration compileHeading(const QString& declaration, TfsScript& script, bool extendedCharset)
{
    try {
        // A compile error becomes an Exception naming the declaration that failed.
        return PascalCompiler(declaration, script, extendedCharset).CompileDeclaration();
    } catch (const TfsCompileError& error) {
        throw Exception(QStringLiteral("Invalid declaration '%1': %2").arg(declaration, error.message));
    }
}
} // namespace

TfsScript::TfsScript() = default;
TfsScript::~TfsScript() = default;

const void* TfsScript::LibraryOwner()
{
    return &kLibraryOwner;
}

void TfsScript::SetParent(TfsScript* parent)
{
    // Walks up from the new parent and refuses if the chain reaches this script; a null parent
    // just detaches.
    for (const TfsScript* s = parent; s; s = s->FParent)
        if (s == this)
            throw Exception(QStringLiteral("A script cannot be its own parent"));
    FParent = parent;
}

int TfsScript::GetStatementCount() const
{
    return FStatement ? static_cast<int>(FStatement->GetCount()) : 0;
}

bool TfsScript::Compile()
{
    FErrorMsg.clear();
    FErrorPos.clear();
    if (FSyntaxType.compare(QLatin1String("PascalScript"), Qt::CaseInsensitive) != 0) {
        FErrorMsg = formatMessage(QString::fromLatin1(kSLangNotFound), FSyntaxType);
        return false;
    }
    const QString source = FLines.join(u'\n');
    try {
        // An over-long text is reported like any compile error, at position 1:1.
        if (source.size() > kMaxSourceLength)
            throw TfsCompileError{
                QStringLiteral("Program text is too long (more than %1 characters)").arg(kMaxSourceLength), 1,
                1};
        TfsCompiledProgram program = PascalCompiler(source, *this, FExtendedCharset).CompileProgram();
        // Reached only after the whole program compiled; on failure no items are added and the
        // previous main block stays.
        for (auto& item : program.items)
            AddItem(std::move(item));
        FStatement = std::move(program.main);
    } catch (const TfsCompileError& error) {
        FErrorMsg = error.message;
        FErrorPos = QStringLiteral("%1:%2").arg(error.line).arg(error.column);
    }
    return FErrorMsg.isEmpty();
}

void TfsScript::Execute()
{
    if (!FStatement)
        return;
    RunScope run;
    const StackScope stack;
    ExecContext ctx;
    TfsFrame globals; // the main block has no locals: its variables are items
    ctx.frame = &globals;
    FStatement->Execute(ctx);
}

TfsVariant TfsScript::CallFunction(const QString& name, QList<TfsVariant>& params, bool searchParents)
{
    // A name that exists but is not callable gives Null, the same as a missing one.
    auto* callable = dynamic_cast<TfsCallable*>(searchParents ? Find(name) : FindLocal(name));
    if (!callable)
        return TfsVariant::Null();
    return callable->Call(params);
}

TfsCustomVariable* TfsScript::FindLocal(const QString& name) const
{
    const QString key = TfsCustomVariable::KeyOf(name);
    // Finds the first item of the key, then steps past all equal ones; the item just before that
    // point is the one added last. For keys A, B1, B2, C and key B it returns B2.
    auto end = std::lower_bound(FItems.begin(), FItems.end(), key, keyLess);
    while (end != FItems.end() && (*end)->GetKey() == key)
        ++end;
    // The item added last wins among equal names.
    if (end == FItems.begin() || (*(end - 1))->GetKey() != key)
        return nullptr;
    return (end - 1)->get();
}

TfsCustomVariable* TfsScript::Find(const QString& name) const
{
    // The library looks up names in itself only.
    if (FIsLibrary)
        return FindLocal(name);
    const TfsScript& library = fsGlobalUnit();
    for (const TfsScript* s = this; s; s = s->FParent) {
        if (TfsCustomVariable* item = s->FindLocal(name))
            return item;
        // When the library is part of the chain it has just been searched, so it is not searched
        // again below.
        if (s == &library)
            return nullptr;
    }
    return library.FindLocal(name);
}

void TfsScript::Remove(TfsCustomVariable* item)
{
    // The vector owns the item, so removing it destroys it.
    std::erase_if(FItems, [item](const auto& held) { return held.get() == item; });
}

void TfsScript::ClearItems(const void* owner)
{
    std::erase_if(FItems, [owner](const auto& item) { return item->GetAddedBy() == owner; });
    FStatement.reset();
}

void TfsScript::Clear()
{
    // Keeps exactly the items tagged with LibraryOwner.
    std::erase_if(FItems, [](const auto& item) { return item->GetAddedBy() != LibraryOwner(); });
    FStatement.reset();
}

template <typename T> T* TfsScript::AddItem(std::unique_ptr<T> item)
{
    T* added = item.get();
    added->SetAddedBy(FAddedBy);
    const QString key = added->GetKey();
    // Inserting after the last item with an equal key keeps the vector sorted and equal keys in
    // adding order, which FindLocal relies on.
    auto at = std::lower_bound(FItems.begin(), FItems.end(), key, keyLess);
    while (at != FItems.end() && (*at)->GetKey() == key)
        ++at;
    FItems.insert(at, std::move(item));
    return added;
}

TfsTypeInfo TfsScript::TypeOf(const QString& typeName) const
{
    TfsTypeInfo type;
    // A name that is not a known type leaves the default type info, which holds any value.
    if (const auto* known = dynamic_cast<const TfsTypeVariable*>(Find(typeName)))
        type.base = known->GetBaseType();
    return type;
}

TfsVariable* TfsScript::AddObject(const QString& name, TfsObject* object)
{
    // A null object is added with the class name TObject; the trailing true marks it as a
    // constant.
    const QString className = object ? object->GetClassName() : QStringLiteral("TObject");
    return AddItem(
        std::make_unique<TfsVariable>(name, className, TfsTypeInfo{}, TfsVariant::FromObject(object), true));
}

TfsVariable* TfsScript::AddVariable(const QString& name, const QString& typeName, const TfsVariant& value)
{
    const TfsTypeInfo type = TypeOf(typeName);
    // The initial value is coerced to the type, unlike AddConst below, which stores its value as
    // given.
    return AddItem(std::make_unique<TfsVariable>(name, typeName, type, coerceToType(type, value), false));
}

TfsVariable* TfsScript::AddConst(const QString& name, const QString& typeName, const TfsVariant& value)
{
    return AddItem(std::make_unique<TfsVariable>(name, typeName, TypeOf(typeName), value, true));
}

TfsMethodHelper* TfsScript::AddMethod(const QString& declaration, TfsMethodHandler handler)
{
    return AddMethod(compileHeading(declaration, *this, FExtendedCharset), std::move(handler));
}

TfsMethodHelper* TfsScript::AddMethod(const TfsMethodDeclaration& heading, TfsMethodHandler handler)
{
    return AddItem(std::make_unique<TfsMethodHelper>(heading.name, heading.resultTypeName, heading.parameters,
                                                     heading.isFunction, heading.isMacro,
                                                     std::move(handler)));
}

TfsMethodDeclaration TfsScript::CompileHeading(const QString& declaration)
{
    // With no parent and no items, Find in this script reaches only the library, so the result is
    // the same for every script.
    TfsScript empty; // reaches the library only
    return compileHeading(declaration, empty, true);
}

TfsTypeVariable* TfsScript::AddType(const QString& name, TfsBaseType base)
{
    return AddItem(std::make_unique<TfsTypeVariable>(name, base));
}

TfsClassVariable* TfsScript::AddClass(const QString& name)
{
    return AddItem(std::make_unique<TfsClassVariable>(name));
}
