#include "report/designer/ClipboardObjects.h"

#include "report/model/TfrxClassRegistry.h"
#include "report/model/TfrxPage.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QBuffer>

namespace {

const QString kClipboardRoot = QStringLiteral("<TfrxReportPage");

// A report or a page in the text is another document's: on a page it would be nonsense, and its objects
// would keep names of their own beside the report's.
bool maySitOnAPage(const TfrxComponent& object)
{
    return !dynamic_cast<const TfrxPage*>(&object) && !dynamic_cast<const TfrxReport*>(&object);
}

// At any depth: a report inside a memo brings its own objects along just the same.
void dropOtherDocuments(TfrxComponent& parent)
{
    const QList<TfrxComponent*> children = parent.GetObjects();
    for (TfrxComponent* child : children) {
        if (maySitOnAPage(*child))
            dropOtherDocuments(*child);
        else
            delete child;
    }
}

} // namespace

bool IsClipboardTemplate(const QString& text)
{
    const QString start = text.left(512);
    return start.trimmed().startsWith(QLatin1String("<?xml")) && start.contains(kClipboardRoot);
}

QString ObjectsToClipboardText(const QList<TfrxComponent*>& objects)
{
    TfrxReportPage holder;
    for (const TfrxComponent* object : objects) {
        if (objects.contains(object->GetParent()))
            continue;
        TfrxComponent* copy = frxClassRegistry().CreateObject(object->GetClassName(), &holder);
        if (!copy)
            continue;
        copy->AssignAll(*object);
        copy->SetName(object->GetName());
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    holder.SaveToStream(buffer);
    return QString::fromUtf8(buffer.data());
}

QList<TfrxComponent*> PasteClipboardObjects(const QString& text, TfrxComponent& page)
{
    if (!IsClipboardTemplate(text))
        return {};
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TfrxReportPage holder;
    try {
        holder.LoadFromStream(buffer);
    } catch (const std::exception&) {
        return {}; // not a template after all: nothing to paste
    }
    const TfrxReport* report = page.GetReport();
    QList<TfrxComponent*> pasted;
    dropOtherDocuments(holder);
    for (const TfrxComponent* source : holder.GetObjects()) {
        TfrxComponent* object = frxClassRegistry().DesignCreate(source->GetClassName(), &page);
        if (!object)
            continue;
        object->AssignAll(*source);
        const QString& name = source->GetName();
        if (!name.isEmpty() && (!report || !report->FindObject(name)))
            object->SetName(name);
        else
            object->CreateUniqueName();
        pasted.append(object);
    }
    return pasted;
}
