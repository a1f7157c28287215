/*
 * Supplies the Dialogs interface. PlatformDialogs answers with Qt file dialogs, message boxes and
 * the desktop's default handlers. dialogs() hands out a test's replacement once setDialogs has
 * installed one, and otherwise a single PlatformDialogs made on first use.
 */
#include "app/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

// The save dialog's filter comes as "description|pattern" pairs; the platform dialog wants
// "description (pattern)" entries.
QString toQtFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList entries;
    // Pieces are taken two at a time and an unpaired last piece is dropped:
    // "Certificates|*.vod|All|*" gives "Certificates (*.vod);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return entries.join(QStringLiteral(";;"));
}

class PlatformDialogs final : public Dialogs {
public:
    QString getOpenFileName(QWidget* parent, const QString& folder) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), folder);
    }

    QString getSaveFileName(QWidget* parent, const QString& folder, const QString& filter) override
    {
        QFileDialog dialog(parent, QString(), folder, toQtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // This dialog asks no question when the chosen file already exists.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A name typed without an extension gets the extension of the chosen filter.
        const QString pattern = filter.section(u'|', 1, 1);
        dialog.setDefaultSuffix(pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString());
        // A cancelled dialog, or one with nothing selected, gives an empty name.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    void showMessage(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void showError(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent);
        box.exec();
    }

    void openDocument(const QString& path) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

Dialogs* gReplacement = nullptr;

} // namespace

Dialogs& platformDialogs()
{
    static PlatformDialogs platform;
    return platform;
}

Dialogs& dialogs()
{
    return gReplacement ? *gReplacement : platformDialogs();
}

void setDialogs(Dialogs* replacement)
{
    // Passing nullptr brings back the platform dialogs; the replacement is not deleted here.
    gReplacement = replacement;
}

QString applicationTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
