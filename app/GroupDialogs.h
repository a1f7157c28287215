#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The dialogs of the group print. The command asks through this interface so that tests can
// answer them without a person present.
class GroupDialogs {
public:
    virtual ~GroupDialogs() = default;

    // The certificate files the operator picks in one dialog, in the order picked; empty when the
    // operator cancels.
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& folder) = 0;

    // Lists every file that cannot be printed ("file: message" lines). With printable certificates
    // left, true when the operator prints them; with none, the list is only shown (false).
    virtual bool confirmPrintOthers(QWidget* parent, const QStringList& failures, int printable) = 0;
};

// The dialogs in use: the platform's unless a test has put its own in place.
GroupDialogs& groupDialogs();
void setGroupDialogs(GroupDialogs* replacement);
