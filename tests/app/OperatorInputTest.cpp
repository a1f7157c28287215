#include "OperatorInput.h"
#include "FakeDialogs.h"
#include "app/CertApplication.h"
#include "app/TfmMain.h"
#include "app/profile/PrivateProfile.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace operatorInput;

// The certificate window as an operator meets it: clicks and keys come through the window system, so
// focus changes, menus and the activation of other windows happen as they do at a desk.
class OperatorInputTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeDialogs> fake;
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
        fake->nextOpen = fileName;
        QVERIFY(chooseMenuItem(window.get(), window->openAction()));
        QCOMPARE(window->certificateFileName(), fileName);
    }

private slots:
    void init()
    {
        fake = std::make_unique<FakeDialogs>();
        window = std::make_unique<TfmMain>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        window.reset();
        fake.reset();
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
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    OperatorInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OperatorInputTest.moc"
