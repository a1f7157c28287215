#include "app/GroupDialogs.h"

#include "app/GroupFailuresDialog.h"

#include <QFileDialog>

namespace {

class PlatformGroupDialogs final : public GroupDialogs {
public:
    QStringList getOpenFileNames(QWidget* parent, const QString& folder) override
    {
        QFileDialog dialog(parent, QStringLiteral("Печать группы"), folder,
                           QStringLiteral("файл свидетельства о профессии водителя (*.vod);;Все файлы (*)"));
        dialog.setObjectName(QStringLiteral("GroupOpenDialog"));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // The toolkit's own dialog hands the files over in the order they were picked (names typed
        // in its file-name field in the order typed); the platform's may sort them its own way.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    }

    bool confirmPrintOthers(QWidget* parent, const QStringList& failures, int printable) override
    {
        GroupFailuresDialog dialog(failures, printable, parent);
        return dialog.exec() == QDialog::Accepted && printable > 0;
    }
};

GroupDialogs* gReplacement = nullptr;

} // namespace

GroupDialogs& groupDialogs()
{
    static PlatformGroupDialogs platform;
    return gReplacement ? *gReplacement : platform;
}

void setGroupDialogs(GroupDialogs* replacement)
{
    gReplacement = replacement;
}
