/*
 * Saves the report's template either under a name the operator picks or back to where it came
 * from, with saveTargetFor choosing the actual target. In both cases the report's file name
 * becomes the path written, so the next Save goes there.
 */
#include "app/TemplateSaving.h"

#include "app/DataFiles.h"
#include "app/Dialogs.h"
#include "report/model/TfrxReport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTemplateFilter = QStringLiteral("шаблон печати|*.fr3");

QString askTemplateName(const QString& current)
{
    // The dialog opens beside the current file, or in the user folder for a template with no file.
    // mkpath creates that folder if it does not yet exist.
    const QString folder = current.isEmpty() ? DataFiles::userFolder() : QFileInfo(current).absolutePath();
    QDir().mkpath(folder);
    return dialogs().getSaveFileName(QApplication::activeModalWidget(), folder, kTemplateFilter);
}

} // namespace

bool saveCertificateTemplate(TfrxReport& report, bool saveAs)
{
    const QString current = report.GetFileName();
    if (saveAs || current.isEmpty()) {
        const QString target = askTemplateName(current);
        // The operator cancelled: nothing is written and the file name is unchanged.
        if (target.isEmpty())
            return false;
        report.SaveToFile(target);
        report.SetFileName(target);
        return true;
    }
    const QString target = saveTargetFor(current, DataFiles::userFolder());
    report.SaveToFile(target);
    report.SetFileName(target);
    // The target differs from current only when the template went elsewhere, and the operator is
    // shown both paths.
    if (target != current)
        dialogs().showMessage(QApplication::activeModalWidget(),
                              QStringLiteral("Нет прав на запись в %1.\nШаблон сохранен в %2")
                                  .arg(QDir::toNativeSeparators(current), QDir::toNativeSeparators(target)));
    return true;
}
