#pragma once

#include <QApplication>
#include <QTranslator>

// The application object. Any error that escapes a command reaches notify(), which shows its
// message in a modal box; the program then carries on with whatever state the command left.
// For an operator whose locale is Russian the toolkit's own texts (file dialogs, standard buttons,
// context menus of the fields) read Russian like the rest of the program.
class CertApplication : public QApplication {
public:
    CertApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator FToolkitTexts;
};
