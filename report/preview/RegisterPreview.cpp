#include "report/preview/RegisterPreview.h"

#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportParts.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/ProgressWindowHook.h"
#include "report/preview/TfrxPasswordForm.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "report/preview/TfrxPrintJob.h"
#include "report/preview/printers/system/RegisterSystemPrinters.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

// Shown only where a widget application runs; a tool without windows gets the text on its error
// stream instead of waiting for a person.
void showErrorBox(const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox::critical(QApplication::activeWindow(), frxGet(QStringLiteral("mbError")), shown.trimmed());
}

bool printPages(TfrxCustomPreviewPages& pages)
{
    TfrxReport& report = pages.GetReport();
    TfrxPrintJob job(report, pages);
    // The pages are rebuilt for printing: the preview must not paint them meanwhile. Whoever
    // started the job unlocks it afterwards.
    job.SetOnLockPreview([&report] {
        if (auto* preview = qobject_cast<TfrxPreview*>(report.GetPreview())) {
            preview->Lock();
            preview->repaint();
        }
    });
    return job.Print();
}

} // namespace

void frxRegisterPreview()
{
    TfrxReportParts& parts = frxReportParts();
    parts.PrintPages = printPages;
    parts.ShowPreview = frxShowPreview;
    parts.CreateProgress = frxCreateProgressWindow;
    parts.ShowErrorBox = showErrorBox;
    parts.AskPassword = frxShowPasswordForm;
    frxRegisterSystemPrinters();
}
