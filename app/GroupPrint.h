#pragma once

#include "app/CertificateSheet.h"
#include "app/GroupReport.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class TfmMain;

// "Печать группы...": prints a whole group of certificate files at once. The operator picks the
// files in one dialog; each is checked as the print button checks the window's certificate, the
// files that fail are listed together, and the others are shown in one preview, a page each in the
// order picked, with the outline naming the trainees. Printing from the preview prints the group.
class GroupPrint : public QObject {
    Q_OBJECT

public:
    // Adds the command, with its keyboard shortcut, to the window's print menu.
    GroupPrint(TfmMain& window, QMenu& printMenu);
    ~GroupPrint() override;

    QAction* action() const { return FAction; }
    GroupReport& groupReport() { return FGroupReport; }

    void run();

private:
    // The folder of the last certificate: the group's, unless the window has opened or saved
    // another certificate since.
    QString dialogFolder() const;

    TfmMain& FWindow;
    QAction* FAction = nullptr;
    CertificateSheet FSheet;
    GroupReport FGroupReport;
    QString FGroupFolder;
    QString FWindowFileAtGroup;
    // The preparation lets window messages run; the shortcut must not start a second group then.
    bool FRunning = false;
};
