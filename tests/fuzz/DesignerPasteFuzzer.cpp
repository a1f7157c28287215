// The designer's paste on untrusted text: whatever another program put on the clipboard. Text that is not
// a clipboard document pastes nothing; what is pasted lands on the page and is no report or page, every
// object of the report keeps a name of its own, the objects already there stay as they were, and the
// template saved with the pasted objects loads back without errors and with all of them. Objects copied
// from there paste again whole.

#include "ReportApplication.h"
#include "tests/fuzz/FuzzCheck.h"

#include "report/designer/ClipboardObjects.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPage.h"
#include "report/model/TfrxReport.h"

#include <QBuffer>
#include <QSet>

namespace {

// The page the operator pastes onto, with an object whose name a pasted one may want.
const QByteArray kTemplate = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"5.6.1\">"
                             "<TfrxReportPage Name=\"Page1\"><TfrxMemoView Name=\"Memo1\" Left=\"10\" "
                             "Top=\"20\" Width=\"100\" Height=\"20\" Text=\"Иванов\"/></TfrxReportPage>"
                             "</TfrxReport>";

void load(TfrxReport& report, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    report.GetEngineOptions()->SetNewSilentMode(simSilent);
    report.LoadFromStream(buffer);
    // A pasted picture whose data cannot be drawn is kept and reported as such; nothing else may be.
    for (const QString& error : report.GetErrors())
        fuzzCheck(
            error.endsWith(QStringLiteral(": the picture cannot be drawn; its data are kept unchanged")),
            "the template loads without errors");
}

QByteArray save(TfrxReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(buffer);
    return bytes;
}

void checkNames(const TfrxReport& report)
{
    QSet<QString> names;
    for (const TfrxComponent* object : report.GetAllObjects()) {
        const QString name = object->GetName().toCaseFolded();
        fuzzCheck(name.isEmpty() || !names.contains(name), "every name in the report is its own");
        names.insert(name);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startReportApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    TfrxReport report;
    load(report, kTemplate);
    TfrxComponent& page = *report.FindObject(QStringLiteral("Page1"));
    const auto* memo = dynamic_cast<const TfrxMemoView*>(report.FindObject(QStringLiteral("Memo1")));
    const QString memoText = memo->GetText();
    const qsizetype before = report.GetAllObjects().size();

    const QList<TfrxComponent*> pasted = PasteClipboardObjects(text, page);
    fuzzCheck(IsClipboardTemplate(text) || pasted.isEmpty(), "other text pastes nothing");
    for (const TfrxComponent* object : pasted) {
        fuzzCheck(object->GetParent() == &page, "a pasted object lands on the page");
        fuzzCheck(!object->GetName().isEmpty(), "a pasted object has a name");
        fuzzCheck(!dynamic_cast<const TfrxPage*>(object) && !dynamic_cast<const TfrxReport*>(object),
                  "only what may sit on a page is pasted");
    }
    fuzzCheck(report.FindObject(QStringLiteral("Memo1")) == memo && memo->GetText() == memoText,
              "the objects already there stay as they were");
    checkNames(report);
    if (pasted.isEmpty())
        return 0;

    TfrxReport reread;
    load(reread, save(report));
    fuzzCheck(reread.GetAllObjects().size() == report.GetAllObjects().size(),
              "the template saved with the pasted objects loads them all");

    TfrxReport again;
    load(again, kTemplate);
    const qsizetype copied = report.GetAllObjects().size() - before;
    PasteClipboardObjects(ObjectsToClipboardText(pasted), *again.FindObject(QStringLiteral("Page1")));
    fuzzCheck(again.GetAllObjects().size() - before == copied, "copied objects paste again whole");
    return 0;
}
