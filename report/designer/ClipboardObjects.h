#pragma once

#include <QList>
#include <QString>

class TfrxComponent;

// The designer's clipboard holds objects as a template document whose root is a report page with the
// objects as its children. Pasting reads text from anywhere, so it is untrusted input; none of this
// needs a window.

// True when the text begins as such a document.
bool IsClipboardTemplate(const QString& text);

// The clipboard text of the objects, each with its children; a child whose parent is among the objects
// comes along with its parent only.
QString ObjectsToClipboardText(const QList<TfrxComponent*>& objects);

// Creates the objects of a clipboard text in Page, named as they were unless the report already holds
// that name, and returns them; none for text that is not such a document or holds no object a report
// knows. Reports and pages in the text are left out: only what may sit on a page is pasted.
QList<TfrxComponent*> PasteClipboardObjects(const QString& text, TfrxComponent& page);
