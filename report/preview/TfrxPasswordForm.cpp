/*
 * Builds a fixed-size modal dialog with a question icon, a prompt, a masked line edit and two
 * buttons that accept or reject it. frxShowPasswordForm runs the dialog only when the application
 * is a widget application, parents it to the active window and returns the typed text only when
 * the dialog is accepted.
 */
#include "report/preview/TfrxPasswordForm.h"

#include "report/model/resources/TfrxResources.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TfrxPasswordForm::TfrxPasswordForm(QWidget* parent) : QDialog(parent), FPasswordE(new QLineEdit(this))
{
    setWindowTitle(frxGet(QStringLiteral("5000")));
    // Every child below is placed at fixed pixel coordinates inside this 252x92 client area, so
    // changing the size means moving the children too.
    setFixedSize(252, 92);

    auto* picture = new QLabel(this);
    picture->setGeometry(8, 8, 43, 48);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(43, 48));

    auto* prompt = new QLabel(frxGet(QStringLiteral("5001")), this);
    prompt->setGeometry(60, 8, 184, 16);
    FPasswordE->setGeometry(60, 26, 184, 21);
    FPasswordE->setEchoMode(QLineEdit::Password);

    auto* ok = new QPushButton(frxGet(QStringLiteral("1")), this);
    ok->setGeometry(88, 60, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(frxGet(QStringLiteral("2")), this);
    cancel->setGeometry(169, 60, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Centres the dialog on the primary screen's available area; with no screen the dialog keeps
    // its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FPasswordE->setFocus();
}

QString TfrxPasswordForm::GetPassword() const
{
    return FPasswordE->text();
}

std::optional<QString> frxShowPasswordForm()
{
    // A console-only QCoreApplication fails this cast, so no widget is ever created there and the
    // caller gets no password.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    TfrxPasswordForm form(QApplication::activeWindow());
    // exec blocks until OK or Cancel; closing the window counts as rejection.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.GetPassword();
}
