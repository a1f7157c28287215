#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// Lists the files of a group that cannot be printed, one "file: message" line each, and asks
// whether to print the others: accepted means print them. With nothing left to print it only
// informs, with an OK button.
class GroupFailuresDialog : public QDialog {
    Q_OBJECT

public:
    GroupFailuresDialog(const QStringList& failures, int printable, QWidget* parent = nullptr);

    QListWidget* failureList() const { return FList; }
    // "Печатать остальные", or OK when nothing is left to print.
    QPushButton* printButton() const { return FPrintButton; }
    // None when nothing is left to print.
    QPushButton* cancelButton() const { return FCancelButton; }

private:
    QListWidget* FList = nullptr;
    QPushButton* FPrintButton = nullptr;
    QPushButton* FCancelButton = nullptr;
};
