#include "OperatorInput.h"
#include "app/CertApplication.h"
#include "app/DatePicker.h"
#include "app/Dialogs.h"
#include "app/TfmMain.h"
#include "app/profile/PrivateProfile.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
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
    QString getSaveFileName(QWidget* parent, const QString& folder, const QString& filter) override
    {
        return platformFileDialogs ? platformDialogs().getSaveFileName(parent, folder, filter) : nextSave;
    }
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
    bool platformFileDialogs = false;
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
    // Sees each window before it is answered.
    std::function<void(QWidget*)> inspect = [](QWidget*) {};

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
        inspect(modal);
        // Whatever comes up while Enter is handled is answered on a later round.
        FAnswering = modal;
        QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(modal)] { answer(modal); });
    }

    void answer(QPointer<QWidget> modal)
    {
        QWidget* owner = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        // A file dialog is cancelled, anything else confirmed.
        QTest::keyClick(modal->windowHandle(),
                        qobject_cast<QFileDialog*>(modal) ? Qt::Key_Escape : Qt::Key_Return);
        // And gives the focus back to the owner of a closed box.
        if (owner && !QApplication::activeWindow() && (!modal || !modal->isVisible()))
            owner->activateWindow();
        FAnswering = nullptr;
    }

    QTimer FTimer;
    QPointer<QWidget> FAnswering;
};

// The certificate window as an operator meets it: clicks and keys come through the window system, so
// focus changes, menus and the activation of other windows happen as they do at a desk.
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

    // The sample certificate with one value changed.
    QString certificateWith(const QString& section, const QString& key, const QString& value)
    {
        const QString fileName = folder.filePath(QStringLiteral("certificate.vod"));
        QFile::remove(fileName);
        QFile::copy(QStringLiteral(CERTPRINT_SAMPLE), fileName);
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        PrivateProfile file(fileName);
        file.writeString(section, key, value);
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
            {"drop at the end",
             [this] { drop(edit(1), QPoint(edit(1)->width() - 3, 5), QStringLiteral("dropped")); }, name},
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
            // Written by another program or an older version: more than an operator may type (58).
            openThroughTheMenu(certificateWith(QStringLiteral("Слева"), QStringLiteral("edit_1"), name));
            QCOMPARE(edit(1)->text(), name);
            click(edit(1));
            QCOMPARE(QApplication::focusWidget(), edit(1));
            test.keys();
            QVERIFY(chooseMenuItem(window.get(), window->saveAction()));
            QCOMPARE(edit(1)->text(), test.saved);
            QVERIFY2(savedValue(QStringLiteral("Слева"), QStringLiteral("edit_1")) == test.saved, test.what);
        }
    }

    // Below the limit a paste or a drop keeps as much of its text as still fits.
    void pasteAndDropFillAFieldUpToItsLimit()
    {
        drop(edit(10), QPoint(5, 5), QString(30, u'7')); // protocol number, at most 25 characters
        QCOMPARE(edit(10)->text(), QString(25, u'7'));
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
        const QString fileName =
            certificateWith(QStringLiteral("Таблица"), QStringLiteral("edt_2"), QStringLiteral("0,55"));
        openThroughTheMenu(fileName);
        click(hours(3));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("2,25"));
        QVERIFY(chooseMenuItem(window.get(), window->saveAction()));
        QCOMPARE(answerer->boxes, QStringList{QStringLiteral("Файл сохранен : ") + fileName});
        QCOMPARE(savedValue(QStringLiteral("Таблица"), QStringLiteral("edt_3")), QStringLiteral("2,25"));
        QCOMPARE(savedValue(QStringLiteral("Таблица"), QStringLiteral("edt_2")), QStringLiteral("0,55"));
    }

    // The pickers show day, month and year, whole, at their widths over the blank, for the longest
    // month names; so does the header of their drop-down calendar.
    void datePickersShowWholeDates()
    {
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        for (QDateEdit* picker : c().dates) {
            const auto* field = picker->findChild<QLineEdit*>();
            for (int month = 1; month <= 12; ++month) {
                picker->setDate(QDate(2024, month, 28));
                const int room = field->contentsRect().width() - 4; // the line edit's own margins
                QVERIFY2(field->fontMetrics().horizontalAdvance(picker->text()) <= room,
                         qPrintable(picker->text()));
            }
        }
        QDateEdit* picker = c().dates[1]; // the narrowest
        picker->setDate(QDate(2024, 1, 15));
        QCOMPARE(picker->text(), QStringLiteral("15 января 2024 г."));
        clickAt(picker, QPoint(picker->width() - 6, picker->height() / 2)); // the drop-down button
        QCalendarWidget* calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        const QLabel* header = static_cast<DatePicker*>(picker)->calendarHeader();
        QCOMPARE(header->text(), QStringLiteral("15 января 2024 г."));
        key(Qt::Key_Right);
        QCOMPARE(header->text(), QStringLiteral("16 января 2024 г."));
        QVERIFY(header->fontMetrics().horizontalAdvance(header->text()) <= header->contentsRect().width());
        QVERIFY(calendar->window()->grab().save(
            QStringLiteral(CERTPRINT_SCREENSHOTS "/date-picker-calendar.png")));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->text(), QStringLiteral("16 января 2024 г."));
        QVERIFY(window->grab(QRect(picker->mapTo(window.get(), QPoint(-10, -10)), QSize(420, 60)))
                    .save(QStringLiteral(CERTPRINT_SCREENSHOTS "/date-pickers.png")));
    }

    // Every item of every list reads whole, in the closed list at its width and in its drop-down.
    void choiceListsShowWholeItems()
    {
        std::vector<QComboBox*> lists(c().choices.begin(), c().choices.end());
        lists.push_back(c().transmission);
        for (QComboBox* list : lists) {
            for (int i = 0; i < list->count(); ++i) {
                list->setCurrentIndex(i);
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.subControls = QStyle::SC_All;
                option.currentText = list->currentText();
                const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, list);
                QVERIFY2(list->fontMetrics().horizontalAdvance(list->currentText()) <= text.width() - 2,
                         qPrintable(list->objectName() + u' ' + list->currentText()));
            }
        }
        QComboBox* list = c().choices[0];
        list->setCurrentIndex(1);
        QVERIFY(window->grab(QRect(list->mapTo(window.get(), QPoint(-60, -40)), QSize(140, 120)))
                    .save(QStringLiteral(CERTPRINT_SCREENSHOTS "/result-lists.png")));
        click(list);
        QAbstractItemView* items = list->view();
        QTRY_VERIFY(items->isVisible());
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(items->visualRect(list->model()->index(i, 0)).width() >
                    list->fontMetrics().horizontalAdvance(list->itemText(i)));
        QVERIFY(items->window()->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/result-list-open.png")));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!items->isVisible());
    }

    // The toolkit's own windows and menus read Russian: the file dialog of the save-as command, the
    // context menu of a field.
    void toolkitTextsAreRussian()
    {
        QStringList fileDialogTexts;
        answerer->inspect = [&fileDialogTexts](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            fileDialogTexts
                << dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text()
                << dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text()
                << dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text();
            dialog->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/save-dialog.png"));
        };
        files->platformFileDialogs = true;
        QVERIFY(chooseMenuItem(window.get(), window->saveAsAction()));
        QCOMPARE(fileDialogTexts, (QStringList{"Перейти к:", "Отмена", "&Сохранить"}));
        QCOMPARE(answerer->boxes, QStringList{QStringLiteral("Файл не сохранен!")});

        clickAt(edit(1), QPoint(5, 5), Qt::RightButton);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->text();
        QVERIFY2(items.contains(QStringLiteral("В&ставить\tCtrl+V")), qPrintable(items.join(u'|')));
        QVERIFY(menu->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/field-context-menu.png")));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    OperatorInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OperatorInputTest.moc"
