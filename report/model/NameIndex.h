#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TfrxComponent;

// Objects by name, letter case ignored, so that a report finds an object by name without walking its
// tree: loading a template looks up every element's name, which would otherwise cost time growing
// with the square of the number of objects. Objects without a name are not kept.
class NameIndex {
public:
    void Add(const QString& name, TfrxComponent* object);
    void Remove(const QString& name, TfrxComponent* object);
    // The objects that bear the name, in no particular order.
    QList<TfrxComponent*> Find(const QString& name) const;

private:
    QHash<QString, QList<TfrxComponent*>> FObjects;
};
