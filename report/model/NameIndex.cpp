/*
 * Maps each case-folded name to the objects bearing it. Remove finds the bucket only by the name
 * it is given, so it must get the name the object was added under, or the object stays listed.
 */
#include "report/model/NameIndex.h"

namespace {

// The letter-case-blind comparison of names folds case, and so does the key.
QString keyOf(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

void NameIndex::Add(const QString& name, TfrxComponent* object)
{
    if (!name.isEmpty())
        FObjects[keyOf(name)].append(object);
}

void NameIndex::Remove(const QString& name, TfrxComponent* object)
{
    if (name.isEmpty())
        return;
    const auto found = FObjects.find(keyOf(name));
    if (found == FObjects.end())
        return;
    found->removeOne(object);
    // Dropping an emptied bucket keeps names that no object bears from piling up in the hash.
    if (found->isEmpty())
        FObjects.erase(found);
}

QList<TfrxComponent*> NameIndex::Find(const QString& name) const
{
    return name.isEmpty() ? QList<TfrxComponent*>() : FObjects.value(keyOf(name));
}
