#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

// The modal dialog that asks for the password of a protected template.
class TfrxPasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrxPasswordForm(QWidget* parent = nullptr);

    QString GetPassword() const;

private:
    QLineEdit* FPasswordE;
};

// The dialog, shown modally where a widget application runs: the typed text, or none when it was
// cancelled or cannot be shown. The report reaches it through TfrxReportParts::AskPassword.
std::optional<QString> frxShowPasswordForm();
