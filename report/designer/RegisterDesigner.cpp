#include "report/designer/RegisterDesigner.h"

#include "report/designer/TfrxDesignerForm.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportParts.h"

#include <QCoreApplication>

namespace {

// True when the design was modified when the window closed.
bool designModally(TfrxReport& report, bool previewPage)
{
    // One designer per report: a second request while it is open changes nothing.
    if (TfrxDesignerForm::OpenFor(report))
        return false;
    report.SetModified(false);
    bool modified = false;
    {
        TfrxDesignerForm form(report, previewPage);
        form.Execute();
        modified = form.GetModified();
    }
    QCoreApplication::processEvents();
    return modified;
}

} // namespace

void frxRegisterDesigner()
{
    TfrxReportParts& parts = frxReportParts();
    parts.DesignReport = [](TfrxReport& report) { designModally(report, false); };
    parts.DesignPreviewPage = [](TfrxReport& report) { return designModally(report, true); };
}
