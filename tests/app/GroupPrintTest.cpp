/*
 * Drives the group print command of the certificate window: picking several certificate files,
 * listing the ones that cannot be printed, and showing the rest in one preview. While it exists,
 * FakeGroupDialogs stands in for the file picker and the failure list. It records the folder each
 * picker opened in, every failure list and printable count, and answers with picked and
 * printOthers; FakeDialogs catches the window's other messages. init installs the template and
 * opens a fresh window for each test. runGroupPrint triggers the menu action and, from a 10 ms
 * timer, reads the preview's page count, outline and Memo5 per page before closing it. The last
 * two tests drop the fake and drive the real dialogs.
 */
#include "app/GroupPrint.h"
#include "FakeDialogs.h"
#include "app/CertApplication.h"
#include "app/CertificateTemplate.h"
#include "app/GroupDialogs.h"
#include "app/GroupFailuresDialog.h"
#include "app/TfmMain.h"
#include "app/profile/PrivateProfile.h"
#include "report/engine/TfrxOutline.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "tests/app/InstalledTemplate.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Answers the group print's dialogs from the test and records what they were asked.
class FakeGroupDialogs final : public GroupDialogs {
public:
    // Registers itself while alive; the destructor clears the registration, so resetting groupFake
    // hands the calls back to the real dialogs.
    FakeGroupDialogs() { setGroupDialogs(this); }
    ~FakeGroupDialogs() override { setGroupDialogs(nullptr); }

    // Records the folder the picker was opened in and returns whatever picked holds; the call does
    // not change picked.
    QStringList getOpenFileNames(QWidget*, const QString& folder) override
    {
        folders << folder;
        return picked;
    }
    // Records each failure list with its printable count. The returned printOthers decides whether
    // the remaining certificates reach the preview.
    bool confirmPrintOthers(QWidget*, const QStringList& lines, int printable) override
    {
        failures << lines;
        printables << printable;
        return printOthers;
    }

    QStringList picked;
    bool printOthers = true;
    QStringList folders;
    QList<QStringList> failures;
    QList<int> printables;
};

// The preview a group is shown in, as the operator sees it: its pages and its outline.
struct ShownGroup {
    // Stays -1 when no visible preview form was seen, meaning nothing was shown.
    int pages = -1;
    QStringList outline;
    QStringList trainees; // Memo5 of each page
};

// "Печать группы..." on the certificate window, with the dialogs answered by the test.
class GroupPrintTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    // Created in init and destroyed in cleanup, the window first, so the window never outlives the
    // fakes it calls.
    std::unique_ptr<FakeDialogs> fake;
    std::unique_ptr<FakeGroupDialogs> groupFake;
    std::unique_ptr<TfmMain> window;

    // The sample certificate under another name, with the trainee and the values given.
    QString certificate(const QString& name, const QString& trainee,
                        const QList<QPair<QString, QString>>& values = {})
    {
        const QString path = folder.filePath(name);
        // Names may include a subfolder, such as opened/x.vod, which is created first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        if (!QFile::copy(QStringLiteral(CERTPRINT_SAMPLE), path))
            return {};
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        PrivateProfile file(path);
        file.writeString(QStringLiteral("Слева"), QStringLiteral("edit_5"), trainee);
        for (const auto& [key, value] : values)
            file.writeString(QStringLiteral("Слева"), key, value);
        file.updateFile();
        return path;
    }
    // Returns the memo's lines joined by newlines, or "<missing>" when the page or memo is absent,
    // so a comparison fails with a readable value.
    static QString memoText(TfrxCustomPreviewPages& pages, int index, const char* memo)
    {
        TfrxReportPage* page = pages.GetPage(index);
        auto* view = page ? dynamic_cast<TfrxMemoView*>(page->FindObject(QLatin1String(memo))) : nullptr;
        return view ? view->GetMemo().join(u'\n') : QStringLiteral("<missing>");
    }
    static QStringList outlineOf(TfrxCustomPreviewPages& pages)
    {
        // LevelRoot moves to the top level before counting, so only top-level items are listed.
        // Each is given as text and 1-based page: an item at page index 0 reads "Первый p1".
        TfrxOutline& outline = *pages.GetOutline();
        outline.LevelRoot();
        QStringList items;
        for (int i = 0; i < outline.GetCount(); ++i)
            items << QStringLiteral("%1 p%2").arg(outline.GetItem(i).Text).arg(outline.GetItem(i).Page + 1);
        return items;
    }
    // Runs the command, noting what the preview shows before closing it.
    ShownGroup runGroupPrint()
    {
        ShownGroup shown;
        // The timer is local, so it can only fire while trigger() is still running, that is, while
        // the command waits on its preview. If no form ever appears, shown keeps pages at -1.
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<TfrxPreviewForm*>(widget);
                if (!form || !form->isVisible())
                    continue;
                TfrxPreview& preview = *form->GetPreview();
                shown.pages = preview.GetPageCount();
                // findItems without a recursive flag matches top-level items only, and "*" matches
                // every text.
                for (QTreeWidgetItem* item :
                     preview.GetOutlineTree()->findItems(QStringLiteral("*"), Qt::MatchWildcard))
                    shown.outline << item->text(0);
                for (int i = 0; i < shown.pages; ++i)
                    shown.trainees << memoText(*preview.GetPreviewPages(), i, "Memo5");
                // Closing the form lets trigger() return. Any later timeouts before then find no
                // visible form and record nothing.
                form->close();
            }
        });
        look.start(10);
        window->groupPrint()->action()->trigger();
        return shown;
    }

private slots:
    void init()
    {
        // Installed anew for each test, because missingTemplateIsNamed deletes the template and
        // templateSavedBetweenGroupsIsPrinted edits it.
        QVERIFY(installTemplate(QStringLiteral(CERTPRINT_TEMPLATE)));
        fake = std::make_unique<FakeDialogs>();
        groupFake = std::make_unique<FakeGroupDialogs>();
        window = std::make_unique<TfmMain>();
        window->show();
        // The shortcut test sends keys to this window, so it must be active first.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        // The window goes first, while the fakes it may call are still registered.
        window.reset();
        groupFake.reset();
        fake.reset();
    }

    void menuItemFollowsThePrintItemAndHasAShortcut()
    {
        QMenu* print = nullptr;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == QStringLiteral("Печать"))
                print = menu->menu();
        QVERIFY(print);
        const QList<QAction*> items = print->actions();
        const qsizetype at = items.indexOf(window->printAction());
        // The group item must sit directly after the print action in the Печать menu.
        QVERIFY(at >= 0 && at + 1 < items.size());
        QAction* group = items.at(at + 1);
        QCOMPARE(group, window->groupPrint()->action());
        QCOMPARE(group->text(), QStringLiteral("Печать группы..."));
        QCOMPARE(group->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));

        // The keys, sent to the window as the window system sends them, open the file dialog.
        QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // The shortcut alone opens the picker. With no certificate opened it starts in the
        // executable's folder, and since picked is empty no failure list appears.
        QCOMPARE(groupFake->folders, QStringList{QCoreApplication::applicationDirPath()});
        QVERIFY(groupFake->failures.isEmpty());
    }

    void fileDialogStartsInTheFolderOfTheLastCertificate()
    {
        const QString opened = certificate(QStringLiteral("opened/x.vod"), QStringLiteral("Открытый"));
        window->openCertificate(opened);
        groupFake->picked = {certificate(QStringLiteral("group/a.vod"), QStringLiteral("Групповой"))};
        runGroupPrint();
        runGroupPrint();
        window->openCertificate(certificate(QStringLiteral("later/y.vod"), QStringLiteral("Поздний")));
        groupFake->picked.clear();
        runGroupPrint();
        // Trace: the first run starts in opened; picking group/a.vod makes the second run start in
        // group; opening later/y.vod makes the third start in later.
        QCOMPARE(groupFake->folders, QStringList({folder.filePath(QStringLiteral("opened")),
                                                  folder.filePath(QStringLiteral("group")),
                                                  folder.filePath(QStringLiteral("later"))}));
    }

    void validCertificatesAreShownInOnePreviewInTheOrderPicked()
    {
        const QString sidorova = certificate(QStringLiteral("c.vod"), QStringLiteral("Сидорова Анна"));
        const QString incomplete = certificate(QStringLiteral("d.vod"), QStringLiteral("Кузнецов"),
                                               {{QStringLiteral("edit_10"), QString()}});
        const QString ivanov = certificate(QStringLiteral("a.vod"), QStringLiteral("Иванов Иван"));
        const QString petrov = certificate(QStringLiteral("b.vod"), QStringLiteral("Петров Пётр"),
                                           {{QStringLiteral("edit_2"), QString()}});
        // Order picked: c, d, a, b, then a path that does not exist. d has edit_10 cleared.
        groupFake->picked = {sidorova, incomplete, ivanov, petrov,
                             folder.filePath(QStringLiteral("gone.vod"))};

        const ShownGroup shown = runGroupPrint();
        const QStringList failures{QStringLiteral("d.vod: Введите номер протокола!"),
                                   QStringLiteral("gone.vod: Не удалось прочитать файл")};
        // One failure list, with both bad files named without their folders, and three printable
        // files.
        QCOMPARE(groupFake->failures, QList<QStringList>{failures});
        QCOMPARE(groupFake->printables, QList<int>{3});
        QCOMPARE(shown.pages, 3);
        // The preview keeps the picked order, skips the failures, and its outline lists the same
        // trainees.
        QCOMPARE(shown.trainees, QStringList({QStringLiteral("Сидорова Анна"), QStringLiteral("Иванов Иван"),
                                              QStringLiteral("Петров Пётр")}));
        QCOMPARE(shown.outline, shown.trainees);
        QVERIFY(fake->messages.isEmpty() && fake->errors.isEmpty());

        // The group report still holds its pages after the preview closes, so the outline can be
        // checked with page numbers.
        TfrxCustomPreviewPages& pages = *window->groupPrint()->groupReport().report().GetPreviewPages();
        QCOMPARE(outlineOf(pages),
                 QStringList({QStringLiteral("Сидорова Анна p1"), QStringLiteral("Иванов Иван p2"),
                              QStringLiteral("Петров Пётр p3")}));
        const QString secondRow = memoText(pages, 0, "Memo2");
        QVERIFY(!secondRow.isEmpty());
        QCOMPARE(memoText(pages, 1, "Memo2"), secondRow);
        // Petrov's edit_2 was cleared, so Memo2 on the third page is empty instead of repeating an
        // earlier certificate's row.
        QCOMPARE(memoText(pages, 2, "Memo2"), QString());
    }

    void cancellingTheFailureListPrintsNothing()
    {
        groupFake->picked = {certificate(QStringLiteral("a.vod"), QStringLiteral("Иванов")),
                             certificate(QStringLiteral("e.vod"), QString())};
        groupFake->printOthers = false;
        const ShownGroup shown = runGroupPrint();
        // An empty trainee is a failure. With printOthers false the preview never opens, even
        // though one file was valid.
        const QStringList failures{QStringLiteral("e.vod: Введите ФИО обучающегося!")};
        QCOMPARE(groupFake->failures, QList<QStringList>{failures});
        QCOMPARE(shown.pages, -1);
    }

    void missingTemplateIsNamed()
    {
        QFile::remove(installedTemplate());
        groupFake->picked = {certificate(QStringLiteral("a.vod"), QStringLiteral("Иванов"))};
        const ShownGroup shown = runGroupPrint();
        QCOMPARE(shown.pages, -1);
        // No preview and exactly one message, whose text contains the installed template's path in
        // native separators.
        QCOMPARE(fake->messages, QStringList{templateNotFoundMessage()});
        QVERIFY(templateNotFoundMessage().contains(QDir::toNativeSeparators(installedTemplate())));
    }

    // Page settings for all pages prepare the report again from the preview: the group stays whole.
    void preparingAgainGivesTheWholeGroup()
    {
        // The group report keeps its source between runs, so preparing it again must rebuild both
        // certificates, not just the last one.
        GroupReport& group = window->groupPrint()->groupReport();
        groupFake->picked = {certificate(QStringLiteral("a.vod"), QStringLiteral("Первый")),
                             certificate(QStringLiteral("b.vod"), QStringLiteral("Второй"))};
        QCOMPARE(runGroupPrint().pages, 2);
        TfrxReport& report = group.report();
        auto* page = dynamic_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
        QVERIFY(page);
        page->SetLeftMargin(20);
        // The margin change stands in for a page setting chosen in the preview.
        // PrepareReport(true) rebuilds the pages, and the result must keep both pages, the outline
        // and the new margin.
        QVERIFY(report.PrepareReport(true));
        TfrxCustomPreviewPages& pages = *report.GetPreviewPages();
        QCOMPARE(pages.GetCount(), 2);
        QCOMPARE(outlineOf(pages), QStringList({QStringLiteral("Первый p1"), QStringLiteral("Второй p2")}));
        QCOMPARE(memoText(pages, 1, "Memo5"), QStringLiteral("Второй"));
        QCOMPARE(pages.GetPage(1)->GetLeftMargin(), 20.0);
    }

    void templateSavedBetweenGroupsIsPrinted()
    {
        groupFake->picked = {certificate(QStringLiteral("a.vod"), QStringLiteral("Первый"))};
        QCOMPARE(runGroupPrint().pages, 1);
        {
            TfrxReport edited;
            QVERIFY(edited.LoadFromFile(installedTemplate()));
            dynamic_cast<TfrxMemoView*>(edited.FindObject(QStringLiteral("Memo5")))->SetLeft(11);
            edited.SaveToFile(installedTemplate());
        }
        // The second run must load the template again from disk, so Memo5 on its page sits at left
        // 11.
        QCOMPARE(runGroupPrint().pages, 1);
        TfrxCustomPreviewPages& pages = *window->groupPrint()->groupReport().report().GetPreviewPages();
        QCOMPARE(pages.GetPage(0)->FindObject(QStringLiteral("Memo5"))->GetLeft(), 11.0);
    }

    void savedGroupOpensWithItsPagesAndOutline()
    {
        groupFake->picked = {certificate(QStringLiteral("a.vod"), QStringLiteral("Первый")),
                             certificate(QStringLiteral("b.vod"), QStringLiteral("Второй"))};
        QCOMPARE(runGroupPrint().pages, 2);
        const QString saved = folder.filePath(QStringLiteral("group.fp3"));
        // Saving the prepared pages and loading them into a different report must keep the page
        // count, the outline and the memo texts.
        window->groupPrint()->groupReport().report().GetPreviewPages()->SaveToFile(saved);
        TfrxReport other;
        TfrxCustomPreviewPages& pages = *other.GetPreviewPages();
        QVERIFY(pages.LoadFromFile(saved, true));
        QCOMPARE(pages.GetCount(), 2);
        QCOMPARE(outlineOf(pages), QStringList({QStringLiteral("Первый p1"), QStringLiteral("Второй p2")}));
        QCOMPARE(memoText(pages, 0, "Memo5"), QStringLiteral("Первый"));
        QCOMPARE(memoText(pages, 1, "Memo5"), QStringLiteral("Второй"));
    }

    // The toolkit's file dialog, answered in its file-name field: the files come in the order named.
    void fileDialogKeepsTheOrderPicked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("three, not by name")
            << R"("c.vod" "a.vod" "b.vod")" << QStringList{"c.vod", "a.vod", "b.vod"};
        QTest::newRow("one") << "b.vod" << QStringList{"b.vod"};
    }
    void fileDialogKeepsTheOrderPicked()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, files);
        const QString pickFolder = folder.filePath(QStringLiteral("pick"));
        for (const char* name : {"a.vod", "b.vod", "c.vod"})
            certificate(QStringLiteral("pick/") + QLatin1String(name), QStringLiteral("Обучающийся"));
        // Without the fake, groupDialogs() calls below reach the toolkit's file dialog.
        groupFake.reset(); // the platform's dialogs
        // Fires after 100 ms, inside the modal dialog's loop, types the names into the name field,
        // and presses Return to accept.
        QTimer::singleShot(100, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* nameField =
                dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!nameField)
                return;
            QTest::keyClicks(nameField, typed);
            QTest::keyClick(nameField, Qt::Key_Return);
        });
        QStringList expected;
        for (const QString& file : files)
            expected << QDir(pickFolder).filePath(file);
        QCOMPARE(groupDialogs().getOpenFileNames(window.get(), pickFolder), expected);
    }

    // The failure list as the operator meets it: every line, then a button pressed.
    void failureListAsksWhetherToPrintTheOthers_data()
    {
        QTest::addColumn<int>("printable");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("printed");
        QTest::newRow("print the others") << 2 << "PrintButton" << true;
        QTest::newRow("cancel") << 2 << "CancelButton" << false;
        // With nothing printable, only OK is offered, and even pressing the button named
        // PrintButton must return false.
        QTest::newRow("nothing left to print") << 0 << "PrintButton" << false;
    }
    void failureListAsksWhetherToPrintTheOthers()
    {
        QFETCH(int, printable);
        QFETCH(QString, button);
        QFETCH(bool, printed);
        groupFake.reset(); // the platform's dialogs
        const QStringList lines{QStringLiteral("b.vod: Введите серию свидетельства!"),
                                QStringLiteral("x.vod: Не удалось прочитать файл")};
        QStringList listed;
        QStringList buttons;
        // Fires after 50 ms, inside the modal dialog's loop. It records every listed line and
        // button text, then clicks the button whose object name the data row gives, which closes
        // the dialog.
        QTimer::singleShot(50, this, [&] {
            auto* dialog = qobject_cast<GroupFailuresDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (int i = 0; i < dialog->failureList()->count(); ++i)
                listed << dialog->failureList()->item(i)->text();
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                buttons << b->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        QCOMPARE(groupDialogs().confirmPrintOthers(window.get(), lines, printable), printed);
        QCOMPARE(listed, lines);
        // Two buttons appear when anything is left to print, and a single OK when nothing is.
        QCOMPARE(buttons, printable > 0
                              ? QStringList({QStringLiteral("Печатать остальные"), QStringLiteral("Отмена")})
                              : QStringList{QStringLiteral("OK")});
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The report subsystem's error boxes would wait for a person.
    frxSetErrorBoxHandler([](const QString& text) { qWarning("error box: %s", qPrintable(text)); });
    GroupPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GroupPrintTest.moc"
