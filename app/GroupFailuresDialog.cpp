/*
 * Builds the failure dialog: a label, the list of unprintable files, a question or a notice, and a
 * button box whose roles decide what exec returns. With printable certificates left there is an
 * accepting print button and a rejecting cancel button. With none there is one OK button, which
 * also accepts, so a caller must check the count as well as the result. The list and the buttons
 * carry object names so that findChild can reach them.
 */
#include "app/GroupFailuresDialog.h"

#include "app/Dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

GroupFailuresDialog::GroupFailuresDialog(const QStringList& failures, int printable, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GroupFailuresDialog"));
    setWindowTitle(applicationTitle());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Эти свидетельства нельзя напечатать:"), this));
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("FailureList"));
    FList->addItems(failures);
    // The width is the widest line's hint plus 40, capped at 900: a widest line of 300 gives 340,
    // one of 1000 gives 900.
    FList->setMinimumWidth(qMin(FList->sizeHintForColumn(0) + 40, 900));
    layout->addWidget(FList);
    const QString question = printable > 0
                                 ? QStringLiteral("Напечатать остальные свидетельства (%1)?").arg(printable)
                                 : QStringLiteral("Нет свидетельств, которые можно напечатать.");
    layout->addWidget(new QLabel(question, this));

    auto* buttons = new QDialogButtonBox(this);
    if (printable > 0) {
        FPrintButton = buttons->addButton(QStringLiteral("Печатать остальные"), QDialogButtonBox::AcceptRole);
        FCancelButton = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
        FCancelButton->setObjectName(QStringLiteral("CancelButton"));
    } else {
        FPrintButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    }
    // Both branches set FPrintButton, so it is never null here; FCancelButton stays null when
    // nothing is printable.
    FPrintButton->setObjectName(QStringLiteral("PrintButton"));
    FPrintButton->setDefault(true);
    // The box emits only by role, so exec returns Accepted for the print or OK button and Rejected
    // for Cancel.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
