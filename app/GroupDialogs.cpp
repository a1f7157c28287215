#include "app/GroupDialogs.h"

#include "app/GroupFailuresDialog.h"

#include <QCollator>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The files of the toolkit's dialog in the order the operator picked them. The dialog hands its
// selection over in the order of its list, but writes the picked names into its file-name field in
// the order they were picked (or typed); where that field does not name the selection, the files go
// by name.
QStringList inPickOrder(const QFileDialog& dialog)
{
    QStringList selected = dialog.selectedFiles();
    const auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QStringList named;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    if (nameField)
        for (const QRegularExpressionMatch& name : quoted.globalMatch(nameField->text()))
            named << QFileInfo(QDir(dialog.directory()), name.captured(1)).absoluteFilePath();
    const auto sameFiles = [](QStringList a, QStringList b) {
        a.sort();
        b.sort();
        return a == b;
    };
    if (named.size() > 1 && sameFiles(named, selected))
        return named;
    QCollator byName;
    byName.setNumericMode(true);
    std::sort(selected.begin(), selected.end(), [&](const QString& a, const QString& b) {
        return byName.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    return selected;
}

class PlatformGroupDialogs final : public GroupDialogs {
public:
    QStringList getOpenFileNames(QWidget* parent, const QString& folder) override
    {
        QFileDialog dialog(parent, QStringLiteral("Печать группы"), folder,
                           QStringLiteral("файл свидетельства о профессии водителя (*.vod);;Все файлы (*)"));
        dialog.setObjectName(QStringLiteral("GroupOpenDialog"));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // The toolkit's own dialog, whose file-name field keeps the order the files were picked in.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return dialog.exec() == QDialog::Accepted ? inPickOrder(dialog) : QStringList();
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
