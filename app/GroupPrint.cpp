/*
 * Runs the group print command from the window's print menu. It picks files through the
 * replaceable group dialogs, splits them into members and failures, asks about the failures, then
 * prepares the group report under a wait cursor and shows its preview. The last group's folder is
 * stored together with the window's certificate file name at that moment, and the next dialog
 * opens there until that file name changes. A running flag stops a second run from starting while
 * preparation processes window messages.
 */
#include "app/GroupPrint.h"

#include "app/CertificateGroup.h"
#include "app/CertificateTemplate.h"
#include "app/CommandGuard.h"
#include "app/Dialogs.h"
#include "app/GroupDialogs.h"
#include "app/TfmMain.h"
#include "report/model/TfrxReport.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

namespace {

// A group of thirty takes a moment to prepare.
GroupReport::Outcome prepareWaiting(GroupReport& report, std::vector<GroupMember> members)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor whether prepare returns or throws, so a template without a
    // certificate page never leaves the wait cursor on.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return report.prepare(std::move(members));
}

} // namespace

GroupPrint::GroupPrint(TfmMain& window, QMenu& printMenu) : FWindow(window)
{
    FAction = printMenu.addAction(QStringLiteral("Печать группы..."), this,
                                  [this] { runGuarded(&FWindow, [this] { run(); }); });
    FAction->setObjectName(QStringLiteral("GroupPrintAction"));
    FAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

GroupPrint::~GroupPrint() = default;

QString GroupPrint::dialogFolder() const
{
    const QString windowFile = FWindow.certificateFileName();
    // Example: if a group was picked while the window held a.vod and the window now holds b.vod,
    // the dialog opens in b.vod's folder instead of the group's.
    if (!FGroupFolder.isEmpty() && windowFile == FWindowFileAtGroup)
        return FGroupFolder;
    return windowFile.isEmpty() ? QCoreApplication::applicationDirPath()
                                : QFileInfo(windowFile).absolutePath();
}

void GroupPrint::run()
{
    // A nested call, reached through messages processed during preparation, returns here and
    // leaves the running run to finish.
    if (FRunning)
        return;
    FRunning = true;
    const auto done = qScopeGuard([this] { FRunning = false; });

    const QStringList files = groupDialogs().getOpenFileNames(&FWindow, dialogFolder());
    if (files.isEmpty())
        return;
    // Both values are stored only after a non-empty pick, so a cancelled dialog keeps the previous
    // group folder.
    FGroupFolder = QFileInfo(files.last()).absolutePath();
    FWindowFileAtGroup = FWindow.certificateFileName();

    CertificateGroup group = checkCertificates(files, FSheet);
    if (!group.failures.empty()) {
        QStringList lines;
        for (const GroupFailure& failure : group.failures)
            lines << QFileInfo(failure.fileName).fileName() + QStringLiteral(": ") + failure.message;
        // With no members, confirmPrintOthers returns false, so the run ends once the list has
        // been shown.
        if (!groupDialogs().confirmPrintOthers(&FWindow, lines, int(group.members.size())))
            return;
    }

    switch (prepareWaiting(FGroupReport, std::move(group.members))) {
    case GroupReport::Outcome::TemplateMissing:
        dialogs().showMessage(&FWindow, templateNotFoundMessage());
        return;
    case GroupReport::Outcome::Failed:
        // Nothing more is shown here.
        return;
    case GroupReport::Outcome::Prepared:
        FGroupReport.report().ShowPreparedReport();
        return;
    }
}
