#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TfrxCustomPreviewPages;

// An export filter: writes the prepared pages into a file of its own format, page by page. The
// prepared pages drive it (TfrxPreviewPages::Export): Start, ExportPage for each page, then Finish
// when every page is written, or Abort when the export stops early or fails.
class TfrxCustomExportFilter : public QObject {
    Q_OBJECT

public:
    // The text-table key of the filter's name, shown with "..." in the preview's Save menu.
    virtual QString GetDescriptionKey() const = 0;
    // The file dialog's filter, "description|pattern".
    virtual QString GetFilterText() const = 0;
    // The extension of the files it writes, with its dot.
    virtual QString GetDefaultExt() const = 0;

    const QString& GetFileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }

    // Throws an Exception when the file cannot be written.
    virtual void Start() = 0;
    virtual void ExportPage(TfrxCustomPreviewPages& Pages, int Index) = 0;
    // True when the file is complete.
    virtual bool Finish() = 0;
    // Leaves nothing behind: a file that was there before the export stays as it was.
    virtual void Abort() = 0;

private:
    QString FFileName;
};

// The registered filters, in the order of registration; the registry owns them.
const std::vector<TfrxCustomExportFilter*>& frxExportFilters();
void frxRegisterExportFilter(std::unique_ptr<TfrxCustomExportFilter> Filter);
// The registered filter that writes the given extension (".pdf"); none when there is none.
TfrxCustomExportFilter* frxExportFilterFor(const QString& Extension);
