#include "OperatorInput.h"
#include "app/CertApplication.h"
#include "app/Dialogs.h"
#include "app/TfmMain.h"
#include "app/profile/PrivateProfile.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace operatorInput;

// Answers the file dialogs from a script but shows the window's messages in the platform's own boxes,
// whose coming and going activates and deactivates the window as at a desk.
class ScriptedFiles final : public Dialogs {
public:
    ScriptedFiles() { setDialogs(this); }
    ~ScriptedFiles() override { setDialogs(nullptr); }

    QString getOpenFileName(QWidget*, const QString&) override { return nextOpen; }
    QString getSaveFileName(QWidget*, const QString&, const QString&) override { return nextSave; }
    void showMessage(QWidget* parent, const QString& text) override
    {
        platformDialogs().showMessage(parent, text);
    }
    void showError(QWidget* parent, const QString& text) override
    {
        platformDialogs().showError(parent, text);
    }
    void openDocument(const QString&) override {}

    QString nextOpen;
    QString nextSave;
};

// Reads every modal window that comes up and presses Enter in it, as an operator would; keeps the texts
// of the message boxes among them and how many of those were open at once.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer()
    {
        connect(&FTimer, &QTimer::timeout, this, &ModalAnswerer::look);
        FTimer.start(10);
    }

    QStringList boxes;
    qsizetype mostBoxesAtOnce = 0;

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == FAnswering)
            return;
        // A desktop activates a window that comes up; the offscreen platform leaves that to its user.
        if (QApplication::activeWindow() != modal) {
            modal->activateWindow();
            return;
        }
        qsizetype open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
        mostBoxesAtOnce = std::max(mostBoxesAtOnce, open);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            boxes << box->text();
        // Whatever comes up while Enter is handled is answered on a later round.
        FAnswering = modal;
        QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(modal)] { answer(modal); });
    }

    void answer(QPointer<QWidget> modal)
    {
        QWidget* owner = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        // And gives the focus back to the owner of a closed box.
        if (owner && !QApplication::activeWindow() && (!modal || !modal->isVisible()))
            owner->activateWindow();
        FAnswering = nullptr;
    }

    QTimer FTimer;
    QPointer<QWidget> FAnswering;
};

class OperatorInputTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedFiles> files;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<TfmMain> window;
    QTemporaryDir folder;

    const CertificateControls& c() const { return window->controls(); }
    QLineEdit* edit(int n) const { return c().edits[n - 1]; }
    QLineEdit* hours(int n) const { return c().hours[n - 1]; }

    // A certificate whose first line holds more than the field lets an operator type (58): a value
    // written by another program or an older version.
    QString certificateWithLongName(const QString& name)
    {
        const QString fileName = folder.filePath(QStringLiteral("long.vod"));
        QFile::remove(fileName);
        QFile::copy(QStringLiteral(CERTPRINT_SAMPLE), fileName);
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        PrivateProfile file(fileName);
        file.writeString(QStringLiteral("Слева"), QStringLiteral("edit_1"), name);
        file.updateFile();
        return fileName;
    }

    QString savedValue(const QString& section, const QString& key) const
    {
        return PrivateProfile(window->certificateFileName())
            .readString(section, key, QStringLiteral("missing"));
    }

    void openThroughTheMenu(const QString& fileName)
    {
        files->nextOpen = fileName;
        QVERIFY(chooseMenuItem(window.get(), window->openAction()));
        QCOMPARE(window->certificateFileName(), fileName);
    }

private slots:
    void init()
    {
        files = std::make_unique<ScriptedFiles>();
        answerer = std::make_unique<ModalAnswerer>();
        window = std::make_unique<TfmMain>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        answerer.reset();
        files.reset();
    }

    // Whatever an operator does in a field whose loaded text is already past its limit, a keystroke
    // or paste the limit refuses leaves the text exactly as it was; what the operator removes is gone.
    void refusedInputKeepsALongerLoadedText()
    {
        const QString name = QStringLiteral("Частное образовательное учреждение дополнительного образования");
        QVERIFY(name.size() > 58);
        const struct {
            const char* what;
            std::function<void()> keys;
            QString saved;
        } cases[] = {
            {"End, letter",
             [] {
                 key(Qt::Key_End);
                 type(QStringLiteral("x"));
             },
             name},
            {"Home, letters",
             [] {
                 key(Qt::Key_Home);
                 type(QStringLiteral("xy"));
             },
             name},
            {"End, paste",
             [] {
                 key(Qt::Key_End);
                 key(Qt::Key_V, Qt::ControlModifier);
             },
             name},
            {"End, Backspace, letter",
             [] {
                 key(Qt::Key_End);
                 key(Qt::Key_Backspace);
                 type(QStringLiteral("x"));
             },
             name.chopped(1)},
            {"select all, letter",
             [] {
                 key(Qt::Key_A, Qt::ControlModifier);
                 type(QStringLiteral("x"));
             },
             QStringLiteral("x")},
        };
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        for (const auto& test : cases) {
            openThroughTheMenu(certificateWithLongName(name));
            QCOMPARE(edit(1)->text(), name);
            click(edit(1));
            QCOMPARE(QApplication::focusWidget(), edit(1));
            test.keys();
            QVERIFY(chooseMenuItem(window.get(), window->saveAction()));
            QCOMPARE(edit(1)->text(), test.saved);
            QVERIFY2(savedValue(QStringLiteral("Слева"), QStringLiteral("edit_1")) == test.saved, test.what);
        }
    }

    // Below the limit a paste keeps as much of the pasted text as still fits.
    void pasteFillsAFieldUpToItsLimit()
    {
        click(edit(4)); // series, at most 4 characters
        type(QStringLiteral("77"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit(4)->text(), QStringLiteral("7712"));
        QCOMPARE(edit(4)->cursorPosition(), 4);
        type(QStringLiteral("9"));
        QCOMPARE(edit(4)->text(), QStringLiteral("7712"));
    }

    // The box of a failed normalisation takes the focus away from the window for a while; getting it
    // back is no leave.
    void anHoursErrorIsShownOncePerLeave()
    {
        click(hours(1));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("abc"));
        click(hours(2));
        const QString error = QStringLiteral("'abc' is not a valid floating point value");
        QCOMPARE(answerer->boxes, QStringList{error});
        QCOMPARE(answerer->mostBoxesAtOnce, 1);
        QTRY_COMPARE(QApplication::focusWidget(), hours(2));
        click(hours(3));
        QCOMPARE(answerer->boxes, (QStringList{error, error}));
    }

    // Opening a menu or another window keeps the focus in its field: the typed value stays as typed
    // until the operator moves to another control.
    void menusAndOtherWindowsAreNoLeave()
    {
        click(hours(1));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("4,44"));
        QVERIFY(openMenuOf(window.get(), window->openAction()));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!menuOf(window->openAction())->isVisible());
        QVERIFY(chooseMenuItem(window.get(), window->aboutAction())); // answered with Enter
        QTRY_COMPARE(QApplication::focusWidget(), hours(1));
        QCOMPARE(hours(1)->text(), QStringLiteral("4,44"));
        QCOMPARE(c().total()->text(), QStringLiteral("0"));
        QVERIFY(answerer->boxes.isEmpty());

        click(edit(1));
        QCOMPARE(hours(1)->text(), QStringLiteral("4,4"));
        QCOMPARE(c().total()->text(), QStringLiteral("4,4"));
    }

    // The save command writes the hours as the operator left them, the one being typed included.
    void saveWritesTheHoursAsTyped()
    {
        const QString fileName = folder.filePath(QStringLiteral("hours.vod"));
        QFile::remove(fileName);
        QVERIFY(QFile::copy(QStringLiteral(CERTPRINT_SAMPLE), fileName));
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        {
            PrivateProfile file(fileName);
            file.writeString(QStringLiteral("Таблица"), QStringLiteral("edt_2"), QStringLiteral("0,55"));
            file.updateFile();
        }
        openThroughTheMenu(fileName);
        click(hours(3));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("2,25"));
        QVERIFY(chooseMenuItem(window.get(), window->saveAction()));
        QCOMPARE(answerer->boxes, QStringList{QStringLiteral("Файл сохранен : ") + fileName});
        QCOMPARE(savedValue(QStringLiteral("Таблица"), QStringLiteral("edt_3")), QStringLiteral("2,25"));
        QCOMPARE(savedValue(QStringLiteral("Таблица"), QStringLiteral("edt_2")), QStringLiteral("0,55"));
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    OperatorInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OperatorInputTest.moc"
