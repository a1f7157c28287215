/*
 * Drives the modal designer window through Qt Test, on a fresh temporary copy of the certificate
 * template and a settings file of its own for each test. design() queues a zero-delay timer and
 * then opens the designer, so each test's script runs inside the modal window's event loop;
 * answerBox() queues an answer to the next message box the same way. Error boxes are caught for
 * the whole run into FErrors, and the file-name dialog is replaced by a callback that logs each
 * request and answers with FNextFileName. Values are gathered inside the window and compared once
 * it has closed.
 */
#include "report/designer/RegisterDesigner.h"
#include "report/designer/TDesignerWorkspace.h"
#include "report/designer/TfrxDesigner.h"
#include "report/designer/TfrxDesignerForm.h"
#include "report/designer/TfrxDesignerWorkspace.h"
#include "report/designer/TfrxMemoEditorForm.h"
#include "report/engine/EngineRegistration.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxIniFile.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/preview/RegisterPreview.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "tests/faults/FaultInjection.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

// The designer window, opened the way the layout command opens it, on a copy of the certificate
// template and with a settings file of its own. Until the workspace moves memos, changes are made
// through the report and announced the way the workspace announces them.
class DesignerFormTest : public QObject {
    Q_OBJECT

private:
    // Holds the template copy and the settings file; recreated by init so every test starts from
    // the unchanged template.
    std::unique_ptr<QTemporaryDir> FFolder;
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TfrxDesigner> FOptions;
    // Texts of error boxes, collected by the handler installed in initTestCase instead of being
    // shown.
    QStringList FErrors;
    // The handler that was in place before the run, put back by cleanupTestCase.
    TfrxErrorBoxHandler FPreviousHandler;
    // One entry per file-name request: "save " or "open " followed by the dialog's filter.
    QStringList FAskedFileNames;

    QString templatePath() const { return FFolder->filePath(QStringLiteral("shablon.fr3")); }
    QString iniPath() const { return FFolder->filePath(QStringLiteral("designer.ini")); }
    // Returns an empty array when the file cannot be opened, so a missing file compares equal only
    // to an empty one.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void loadTemplate()
    {
        // The settings path is set before loading, so the designer reads and stores its
        // preferences in the test folder.
        FReport->SetIniFile(iniPath());
        QVERIFY(FReport->LoadFromFile(templatePath()));
    }
    TfrxMemoView* memo(const char* name) const
    {
        return dynamic_cast<TfrxMemoView*>(FReport->FindObject(QString::fromLatin1(name)));
    }
    // A missing command ends the whole run through qFatal, since every caller uses the result
    // directly.
    static QAction* command(TfrxDesignerForm& form, const char* name)
    {
        auto* action = form.findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            qFatal("no command %s", name);
        return action;
    }
    // Panels are found by object name, StatusPanel0, StatusPanel1 and so on; panel 0 shows the
    // units, as the tests read it.
    static QString status(TfrxDesignerForm& form, int panel)
    {
        return form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel))->text();
    }
    // A memo moved the way the workspace moves it: the object changes, then the workspace says so.
    void moveMemo(TfrxDesignerForm& form, const char* name, double left)
    {
        memo(name)->SetLeft(left);
        // The Modified signal is what the tests rely on to enable Undo and Save after the change.
        emit form.GetWorkspace()->Modified();
    }
    void select(TfrxDesignerForm& form, QList<TfrxComponent*> objects)
    {
        // The selection list is written directly; SelectionChanged then lets the status bar and
        // the commands follow it.
        form.GetSelectedObjects() = objects;
        emit form.GetWorkspace()->SelectionChanged();
    }
    // Keys go where the window system sends them: the focused widget, or the active window.
    static void press(TfrxDesignerForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QTest::keyClick(target, key, modifiers);
    }

    // Opens the designer on the report as the layout command does; Script runs inside the modal
    // window and ends by closing it.
    void design(const std::function<void(TfrxDesignerForm&)>& Script)
    {
        // Stays false if the timer never reached the designer, which the check after DesignReport
        // catches.
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, and DesignReport's modal loop is
        // the first one, so the lambda finds the designer as the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto* form = qobject_cast<TfrxDesignerForm*>(QApplication::activeModalWidget());
            if (!form) {
                QFAIL("the designer is not the modal window");
                return;
            }
            QVERIFY(QTest::qWaitForWindowActive(form));
            // Stands in for the file dialog: every request is logged and answered with
            // FNextFileName, which an empty value leaves as a cancelled dialog.
            form->SetOnAskFileName([this](bool save, const QString&, const QString& filter) {
                FAskedFileNames << (save ? QStringLiteral("save ") : QStringLiteral("open ")) + filter;
                return FNextFileName;
            });
            ran = true;
            // A failed QVERIFY or QCOMPARE inside Script only returns from it, so the check below
            // still closes the window and DesignReport can return.
            Script(*form);
            if (form->isVisible() && QTest::currentTestFailed()) {
                // Leave nothing modal behind a failure.
                FOptions->SetCloseQuery(false);
                form->close();
            }
        });
        // Blocks until the designer window has closed.
        FReport->DesignReport();
        QVERIFY(ran);
    }
    // Answers the next message box with Button; returns its text, caption and icon through Seen.
    void answerBox(QMessageBox::StandardButton button, QStringList* seen)
    {
        QTimer::singleShot(0, this, [button, seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // When the timer finds no message box up, "<no box>" is recorded instead, which lets
            // tests prove that no question was asked.
            if (!box) {
                *seen << QStringLiteral("<no box>");
                return;
            }
            *seen << box->windowTitle() << box->text()
                  << (box->icon() == QMessageBox::Question ? QStringLiteral("question")
                                                           : QStringLiteral("?"));
            box->button(button)->click();
        });
    }

    // The answer to the next file-name request; empty means the dialog was cancelled.
    QString FNextFileName;

private slots:
    void initTestCase()
    {
        // Error boxes become entries in FErrors, so no modal error box can stop a test.
        FPreviousHandler = frxSetErrorBoxHandler([this](const QString& text) { FErrors << text; });
    }
    void cleanupTestCase() { frxSetErrorBoxHandler(FPreviousHandler); }

    void init()
    {
        FFolder = std::make_unique<QTemporaryDir>();
        // Each test gets a new folder; the copy is then made writable by its owner, since
        // QFile::copy carries the source's permissions over.
        QVERIFY(QFile::copy(QStringLiteral(CERTPRINT_TEMPLATE), templatePath()));
        QFile::setPermissions(templatePath(), QFile::ReadOwner | QFile::WriteOwner);
        FOptions = std::make_unique<TfrxDesigner>();
        FReport = std::make_unique<TfrxReport>();
        loadTemplate();
        FErrors.clear();
        FAskedFileNames.clear();
        FNextFileName.clear();
    }
    void cleanup()
    {
        FReport.reset();
        FOptions.reset();
        // Gives back the folder write bit that failedSaveKeepsTheWindowOpenAndTheOldFile removes,
        // so the temporary folder can be deleted.
        QFile::setPermissions(FFolder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FFolder.reset();
    }

    void opensOnTheTemplateWithTheBuiltInLayout()
    {
        // Closing with nothing changed must leave these bytes exactly as they are.
        const QByteArray before = contents(templatePath());
        QStringList seen;
        design([&](TfrxDesignerForm& form) {
            seen << form.windowTitle();
            QTabBar* tabs = form.findChild<QTabBar*>(QStringLiteral("PageTabs"));
            for (int n = 0; n < tabs->count(); ++n)
                seen << tabs->tabText(n);
            seen << tabs->tabText(tabs->currentIndex());
            seen << (form.isMaximized() ? QStringLiteral("maximized") : QStringLiteral("normal"));
            seen << status(form, 0);
            seen << form.findChild<QComboBox*>(QStringLiteral("ZoomCB"))->currentText();
            QVERIFY(command(form, "ShowGridCmd")->isChecked());
            QVERIFY(command(form, "AlignToGridCmd")->isChecked());
            QVERIFY(!command(form, "UndoCmd")->isEnabled());
            QVERIFY(!command(form, "RedoCmd")->isEnabled());
            QVERIFY(!command(form, "SaveCmd")->isEnabled());
            QVERIFY(form.isModal() || form.windowModality() == Qt::ApplicationModal);
            // Alt+X is ExitCmd's shortcut; with nothing changed the form hides at once without a
            // question.
            press(form, Qt::Key_X, Qt::AltModifier);
            QVERIFY(!form.isVisible());
        });
        // Title, the three tabs Code, Data and Page1, Page1 as the current one, the maximized
        // state, Centimeters in panel 0 and a 100% zoom.
        QCOMPARE(seen, (QStringList{QStringLiteral("Orvanta - shablon.fr3"), QStringLiteral("Code"),
                                    QStringLiteral("Data"), QStringLiteral("Page1"), QStringLiteral("Page1"),
                                    QStringLiteral("maximized"), QStringLiteral("Centimeters"),
                                    QStringLiteral("100%")}));
        // Closing without changes asks nothing and writes nothing; the preferences are stored.
        QVERIFY(FErrors.isEmpty());
        QCOMPARE(contents(templatePath()), before);
        QVERIFY(!FReport->GetModified());
        // The preferences land in section Form5.TfrxDesignerForm of the test's settings file:
        // scale 1 and the template as the single recent file.
        const TfrxIniFile store(iniPath());
        QCOMPARE(store.ReadString(QStringLiteral("Form5.TfrxDesignerForm"), QStringLiteral("Scale"), {}),
                 QStringLiteral("1"));
        QCOMPARE(
            store.ReadString(QStringLiteral("Form5.TfrxDesignerForm"), QStringLiteral("RecentFiles"), {}),
            templatePath());
    }

    void everyCommandIsPresentWithItsShortcut_data()
    {
        // One row per command: object name, shortcut text (empty for none) and whether it is
        // enabled right after the designer opens.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        const struct {
            const char* name;
            const char* shortcut;
            bool enabled;
        } commands[] = {
            {"NewCmd", "", false},
            {"NewReportCmd", "", true},
            {"NewPageCmd", "", false},
            {"NewDialogCmd", "", false},
            {"OpenCmd", "Ctrl+O", true},
            {"SaveCmd", "Ctrl+S", false},
            {"SaveAsCmd", "", true},
            {"PreviewCmd", "Ctrl+P", true},
            {"PageSettingsCmd", "", false},
            {"ExitCmd", "Alt+X", true},
            {"UndoCmd", "Ctrl+Z", false},
            {"RedoCmd", "", false},
            {"CutCmd", "Ctrl+X", false},
            {"CopyCmd", "Ctrl+C", false},
            {"PasteCmd", "Ctrl+V", false},
            {"DeleteCmd", "", false},
            {"DeletePageCmd", "", false},
            {"SelectAllCmd", "Ctrl+A", true},
            {"GroupCmd", "", false},
            {"UngroupCmd", "", false},
            {"EditCmd", "", false},
            {"FindCmd", "Ctrl+F", false},
            {"ReplaceCmd", "Ctrl+R", false},
            {"FindNextCmd", "F3", false},
            {"BringToFrontCmd", "", false},
            {"SendToBackCmd", "", false},
            {"DataCmd", "", false},
            {"VariablesCmd", "", false},
            {"StylesCmd", "", false},
            {"ReportOptionsCmd", "", false},
            {"ObjectInspectorCmd", "F11", true},
            {"DataTreeCmd", "", false},
            {"ReportTreeCmd", "", false},
            {"RulersCmd", "", true},
            {"GuidesCmd", "", true},
            {"DeleteGuidesCmd", "", true},
            {"OptionsCmd", "", true},
            {"HelpContentsCmd", "F1", false},
            {"AboutCmd", "", false},
            {"CodeCmd", "Ctrl+E", true},
        };
        for (const auto& c : commands)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromLatin1(c.shortcut)
                                  << c.enabled;
    }
    void everyCommandIsPresentWithItsShortcut()
    {
        QFETCH(QString, name);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        design([&](TfrxDesignerForm& form) {
            QAction* action = command(form, qPrintable(name));
            QCOMPARE(action->shortcut().toString(), shortcut);
            QCOMPARE(action->isEnabled(), enabled);
            // ConnectionsCmd exists but is kept hidden.
            QVERIFY(!form.findChild<QAction*>(QStringLiteral("ConnectionsCmd"))->isVisible());
            form.close();
        });
    }

    void ctrlSWritesTheTemplateInPlace()
    {
        QStringList seen;
        design([&](TfrxDesignerForm& form) {
            // Moving Memo5 enables Save; Ctrl+S then writes to the template's own path without
            // asking for a name, as the empty FAskedFileNames shows.
            moveMemo(form, "Memo5", 120);
            QVERIFY(command(form, "SaveCmd")->isEnabled());
            press(form, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!command(form, "SaveCmd")->isEnabled());
            QVERIFY(!form.GetModified());
            // If closing asked to save, this would cancel and keep the window open, which the
            // visibility check would catch; with no box the timer fires after design returns and
            // records "<no box>".
            answerBox(QMessageBox::Cancel, &seen); // must not be needed
            form.close();
            QVERIFY(!form.isVisible());
        });
        QVERIFY(FAskedFileNames.isEmpty());
        QVERIFY(FErrors.isEmpty());
        TfrxReport saved;
        QVERIFY(saved.LoadFromFile(templatePath()));
        QCOMPARE(dynamic_cast<TfrxMemoView*>(saved.FindObject(QStringLiteral("Memo5")))->GetLeft(), 120.0);
        // The saved picture still holds more than 100000 bytes of graphic data, so saving wrote it
        // along with the moved memo.
        QVERIFY(dynamic_cast<TfrxPictureView*>(saved.FindObject(QStringLiteral("Picture1")))
                    ->GetPicture()
                    ->GetGraphicData()
                    .size() > 100000);
        // The timer's answer found no box: none was shown.
        QTest::qWait(0);
        QCOMPARE(seen, QStringList{QStringLiteral("<no box>")});
    }

    void closingWithAChangeAsksToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("closed");
        // Yes writes and closes, No closes without writing, Cancel keeps the window open with the
        // change still pending.
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("No") << int(QMessageBox::No) << false << true;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false;
    }
    void closingWithAChangeAsksToSave()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        QFETCH(bool, closed);
        const QByteArray before = contents(templatePath());
        QStringList seen;
        bool visibleAfterClose = false;
        bool modifiedAfterClose = false;
        design([&](TfrxDesignerForm& form) {
            moveMemo(form, "Memo5", 120);
            answerBox(QMessageBox::StandardButton(answer), &seen);
            form.close();
            visibleAfterClose = form.isVisible();
            modifiedAfterClose = form.GetModified();
            // After Cancel the window is still up; a second close answered No ends design()
            // without writing.
            if (form.isVisible()) {
                answerBox(QMessageBox::No, &seen);
                form.close();
            }
        });
        // Only the first question is compared, since the Cancel row records a second box.
        QCOMPARE(seen.mid(0, 3),
                 (QStringList{QStringLiteral("Confirm"), QStringLiteral("Save changes to  shablon.fr3?"),
                              QStringLiteral("question")}));
        QCOMPARE(visibleAfterClose, !closed);
        if (!closed)
            QVERIFY(modifiedAfterClose);
        const QByteArray after = contents(templatePath());
        if (written) {
            QVERIFY(after != before);
            TfrxReport saved;
            QVERIFY(saved.LoadFromFile(templatePath()));
            QCOMPARE(dynamic_cast<TfrxMemoView*>(saved.FindObject(QStringLiteral("Memo5")))->GetLeft(),
                     120.0);
        } else {
            QCOMPARE(after, before);
        }
        // The report keeps the design it was closed with; Yes leaves it marked as changed.
        QCOMPARE(memo("Memo5")->GetLeft(), 120.0);
        QCOMPARE(FReport->GetModified(), answer == QMessageBox::Yes);
    }

    void saveAsMakesTheNewFileTheOneLaterSavesWrite()
    {
        const QByteArray before = contents(templatePath());
        const QString other = FFolder->filePath(QStringLiteral("other.fr3"));
        // Save As is answered with other.fr3; the answer is cleared afterwards, so a second
        // request from the later Save would be a cancelled dialog, and the single logged request
        // shows none was made.
        FNextFileName = other;
        QString caption;
        design([&](TfrxDesignerForm& form) {
            command(form, "SaveAsCmd")->trigger();
            caption = form.windowTitle();
            FNextFileName.clear();
            moveMemo(form, "Memo5", 130);
            command(form, "SaveCmd")->trigger();
            form.close();
        });
        QCOMPARE(FAskedFileNames, QStringList{QStringLiteral("save Report (*.fr3)")});
        QCOMPARE(caption, QStringLiteral("Orvanta - other.fr3"));
        // Both writes went to other.fr3; the original template keeps its bytes.
        QCOMPARE(contents(templatePath()), before);
        TfrxReport saved;
        QVERIFY(saved.LoadFromFile(other));
        QCOMPARE(dynamic_cast<TfrxMemoView*>(saved.FindObject(QStringLiteral("Memo5")))->GetLeft(), 130.0);
        QCOMPARE(FReport->GetFileName(), other);
    }

    void undoAndRedoFollowTheirRules()
    {
        QStringList seen;
        design([&](TfrxDesignerForm& form) {
            QVERIFY(!command(form, "UndoCmd")->isEnabled());
            moveMemo(form, "Memo5", 120);
            QVERIFY(command(form, "UndoCmd")->isEnabled());
            // Ctrl+Z puts Memo5 back at 79.37, where the template places it, and since only one
            // change was made, nothing is left to undo.
            press(form, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(memo("Memo5")->GetLeft(), 79.37);
            QVERIFY(!command(form, "UndoCmd")->isEnabled());
            QVERIFY(command(form, "RedoCmd")->isEnabled());
            // Undo leaves the modified flag as it was.
            QVERIFY(form.GetModified());
            command(form, "RedoCmd")->trigger();
            QCOMPARE(memo("Memo5")->GetLeft(), 120.0);
            QVERIFY(!command(form, "RedoCmd")->isEnabled());
            command(form, "UndoCmd")->trigger();
            QVERIFY(command(form, "RedoCmd")->isEnabled());
            // A new change after an undo clears the redo list.
            moveMemo(form, "Memo6", 10);
            QVERIFY(!command(form, "RedoCmd")->isEnabled());
            // After a save, an undo enables Save but leaves the report unmodified: closing asks nothing.
            command(form, "SaveCmd")->trigger();
            command(form, "UndoCmd")->trigger();
            QVERIFY(command(form, "SaveCmd")->isEnabled());
            QVERIFY(!form.GetModified());
            // Nothing may ask at close; the "<no box>" compared after design returns proves no box
            // was shown.
            answerBox(QMessageBox::Cancel, &seen);
            form.close();
            QVERIFY(!form.isVisible());
        });
        // Lets the answer timer queued before close run before seen is compared.
        QTest::qWait(0);
        QCOMPARE(seen, QStringList{QStringLiteral("<no box>")});
        QVERIFY(FErrors.isEmpty());
    }

    void saveStripsTheScriptsIndentation()
    {
        design([&](TfrxDesignerForm& form) {
            // Tab 0 is Code; with it shown no design page is current.
            form.findChild<QTabBar*>(QStringLiteral("PageTabs"))->tabBarClicked(0);
            QCOMPARE(form.GetPage(), nullptr);
            auto* code = form.findChild<QPlainTextEdit*>(QStringLiteral("CodeWindow"));
            // One line indented with spaces and one with a tab then spaces, so both kinds of
            // leading whitespace are covered.
            code->setPlainText(QStringLiteral("begin\n  Memo5.Left := 1;\n\t  Memo6.Top := 2;\nend."));
            // Editing the text alone is not relied on to enable Save, so the form is marked
            // modified by hand.
            form.SetModified(true);
            command(form, "SaveCmd")->trigger();
            QCOMPARE(code->toPlainText(), QStringLiteral("begin\nMemo5.Left := 1;\nMemo6.Top := 2;\nend."));
            form.close();
        });
        TfrxReport saved;
        QVERIFY(saved.LoadFromFile(templatePath()));
        QCOMPARE(saved.GetScriptText(),
                 (QStringList{QStringLiteral("begin"), QStringLiteral("Memo5.Left := 1;"),
                              QStringLiteral("Memo6.Top := 2;"), QStringLiteral("end.")}));
    }

    void zoomIsBounded()
    {
        QStringList shown;
        design([&](TfrxDesignerForm& form) {
            auto* zoom = form.findChild<QComboBox*>(QStringLiteral("ZoomCB"));
            // Values out of range are bounded: 5000 shows 2000% and -40 shows 30%, 0 leaves 100%,
            // "150 %" is read as 150%, and "12,5" with the Russian decimal comma is taken as
            // 12.5%.
            for (const char* typed : {"0", "5000", "-40", "150 %", "12,5"}) {
                zoom->lineEdit()->setFocus();
                zoom->lineEdit()->selectAll();
                QTest::keyClicks(zoom->lineEdit(), QString::fromLatin1(typed));
                QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
                shown << zoom->currentText();
            }
            // The box shows 13% while the scale keeps 0.125.
            QCOMPARE(form.GetWorkspace()->GetScale(), 0.125);
            // Ctrl + wheel: the workspace asks, the designer stops at 30 %.
            form.SetScale(0.4);
            // From 0.4, the requests for 0.35 and 0.30 are taken and the one for 0.25 is not, so
            // the box ends at 30%.
            emit form.GetWorkspace()->ScaleChangeRequested(0.35);
            emit form.GetWorkspace()->ScaleChangeRequested(0.30);
            emit form.GetWorkspace()->ScaleChangeRequested(0.25);
            shown << zoom->currentText();
            form.ZoomBoxChanged(7);
            const QSize area = form.GetWorkspace()->GetViewportSize();
            // The expected fit divides each viewport side less 20 pixels by the matching side of a
            // 148 × 210 mm page at 96 pixels per inch, takes the smaller and rounds to hundredths:
            // an 800 × 600 viewport gives 780 / 559.4 ≈ 1.39 and 580 / 793.7 ≈ 0.73, so 0.73.
            const double expected =
                std::min((area.width() - 20) / (148 * 96 / 25.4), (area.height() - 20) / (210 * 96 / 25.4));
            QCOMPARE(form.GetScale(), std::round(expected * 100) / 100);
            form.close();
        });
        QCOMPARE(shown, (QStringList{QStringLiteral("100%"), QStringLiteral("2000%"), QStringLiteral("30%"),
                                     QStringLiteral("150%"), QStringLiteral("13%"), QStringLiteral("30%")}));
    }

    void preferencesComeBackNextTime()
    {
        // Units, grid and scale set in the first session are stored on closing and read back when
        // the second session opens.
        design([&](TfrxDesignerForm& form) {
            form.SetUnits(duInches);
            form.SetShowGrid(false);
            form.SetScale(1.5);
            form.close();
        });
        QString units;
        QString zoom;
        bool grid = true;
        design([&](TfrxDesignerForm& form) {
            units = status(form, 0);
            zoom = form.findChild<QComboBox*>(QStringLiteral("ZoomCB"))->currentText();
            grid = command(form, "ShowGridCmd")->isChecked();
            form.close();
        });
        QCOMPARE(units, QStringLiteral("Inches"));
        QCOMPARE(zoom, QStringLiteral("150%"));
        QVERIFY(!grid);
    }

    void statusBarShowsTheSelectionInTheUnits()
    {
        QStringList seen;
        design([&](TfrxDesignerForm& form) {
            TfrxMemoView* m = memo("Memo5");
            // Bounds are in pixels at 96 per inch: 30.2362 and 37.7953 px are 0.80 and 1.00 cm,
            // 75.5906 and 18.9 px are 2.00 and 0.50 cm, shown with the Russian decimal comma.
            m->SetBounds(30.2362, 37.7953, 75.5906, 18.9);
            m->SetText(QStringLiteral("Иванов"));
            select(form, {m});
            // Panel 1 holds the position, panel 2 the size and panel 3 the selected memo's name
            // with its text.
            seen << status(form, 1) << status(form, 2) << status(form, 3);
            form.SetUnits(duPixels);
            seen << status(form, 0) << status(form, 1);
            // With only the page selected, panel 1 is empty.
            select(form, {form.GetPage()});
            seen << status(form, 1);
            form.close();
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("0,80; 1,00"), QStringLiteral("2,00; 0,50"),
                                    QStringLiteral("Memo5: Иванов"), QStringLiteral("Pixels"),
                                    QStringLiteral("30,24; 37,80"), QString()}));
    }

    void toolbarButtonAppliesToEverySelectedObjectOnce()
    {
        int snapshotsAdded = -1;
        design([&](TfrxDesignerForm& form) {
            auto* picture = dynamic_cast<TfrxPictureView*>(FReport->FindObject(QStringLiteral("Picture1")));
            // Two memos and a picture; the picture takes the frame but has no font to make bold.
            select(form, {memo("Memo5"), picture, memo("Memo6")});
            const int before = form.GetUndoBuffer().GetUndoCount();
            QVERIFY(command(form, "BoldCmd")->isEnabled());
            command(form, "BoldCmd")->trigger();
            command(form, "TextAlignCenterCmd")->trigger();
            command(form, "FrameAllCmd")->trigger();
            // Three commands over three objects add three undo snapshots: one per command, not one
            // per object.
            snapshotsAdded = form.GetUndoBuffer().GetUndoCount() - before;
            QVERIFY(command(form, "SaveCmd")->isEnabled());
            // The page alone selected: the text buttons have nothing to work on.
            select(form, {form.GetPage()});
            QVERIFY(!command(form, "BoldCmd")->isEnabled());
            // Turning the close query off lets the window close without asking about the changes.
            FOptions->SetCloseQuery(false);
            form.close();
        });
        QCOMPARE(snapshotsAdded, 3);
        for (const char* name : {"Memo5", "Memo6"}) {
            QVERIFY(memo(name)->GetFont()->GetStyle().contains(fsBold));
            QCOMPARE(memo(name)->GetHAlign(), haCenter);
            QCOMPARE(memo(name)->GetFrame()->GetTyp().bits(),
                     TfrxFrameTypes({ftLeft, ftRight, ftTop, ftBottom}).bits());
        }
        // Memo7 was not selected and keeps its font.
        QVERIFY(!memo("Memo7")->GetFont()->GetStyle().contains(fsBold));
        auto* picture = dynamic_cast<TfrxPictureView*>(FReport->FindObject(QStringLiteral("Picture1")));
        QCOMPARE(picture->GetFrame()->GetTyp().bits(),
                 TfrxFrameTypes({ftLeft, ftRight, ftTop, ftBottom}).bits());
    }

    void previewNeverChangesTheDesign()
    {
        int previews = 0;
        QByteArray before, after;
        design([&](TfrxDesignerForm& form) {
            moveMemo(form, "Memo5", 120);
            // The report's snapshot before the preview; the one taken after must match it.
            before = DesignerUndoBuffer::TakeSnapshot(*FReport).Document;
            // The preview closes once its report has been prepared.
            QTimer watcher;
            // The preview is itself modal, so it is polled every 5 ms; once it is visible the
            // polling stops and the preview is closed on the next event after its preparation
            // finishes, and previews counts that it appeared once.
            connect(&watcher, &QTimer::timeout, this, [&] {
                auto* preview = qobject_cast<TfrxPreviewForm*>(QApplication::activeModalWidget());
                if (!preview || !preview->isVisible())
                    return;
                ++previews;
                watcher.stop();
                connect(preview->GetPreview(), &TfrxPreview::preparationFinished, preview,
                        [preview] { QTimer::singleShot(0, preview, [preview] { preview->close(); }); });
            });
            watcher.start(5);
            // Ctrl+P returns only after the preview has closed.
            press(form, Qt::Key_P, Qt::ControlModifier);
            after = DesignerUndoBuffer::TakeSnapshot(*FReport).Document;
            // The designer is back on its page, index 1 after the data page, with its 49 objects,
            // and the move made before the preview is still pending.
            QCOMPARE(form.GetPage(), FReport->GetPages(1));
            QCOMPARE(form.GetObjects().size(), 49);
            QVERIFY(form.GetModified());
            FOptions->SetCloseQuery(false);
            form.close();
        });
        QCOMPARE(previews, 1);
        QCOMPARE(after, before);
        QCOMPARE(memo("Memo5")->GetLeft(), 120.0);
        QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join(u'\n')));
    }

    void withoutATemplateANewReportIsDesignedAndSaveAsksForAName()
    {
        // With the template gone, loading fails and the designer opens a new report: a data page
        // first, then Page1 with margins of 10.
        QFile::remove(templatePath());
        QVERIFY(!FReport->LoadFromFile(templatePath()));
        QStringList seen;
        design([&](TfrxDesignerForm& form) {
            seen << form.windowTitle();
            auto* page = dynamic_cast<TfrxReportPage*>(form.GetPage());
            QVERIFY(page);
            seen << page->GetName();
            QCOMPARE(page->GetLeftMargin(), 10.0);
            QCOMPARE(page->GetBottomMargin(), 10.0);
            QVERIFY(dynamic_cast<TfrxDataPage*>(FReport->GetPages(0)));
            QVERIFY(!command(form, "SaveCmd")->isEnabled());
            form.SetModified(true);
            // FNextFileName is empty, so the name request comes back empty, nothing is written and
            // the report stays modified.
            command(form, "SaveCmd")->trigger(); // the dialog is cancelled
            QVERIFY(form.GetModified());
            FOptions->SetCloseQuery(false);
            form.close();
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("Orvanta - Untitled.fr3"), QStringLiteral("Page1")}));
        QCOMPARE(FAskedFileNames, QStringList{QStringLiteral("save Report (*.fr3)")});
        QVERIFY(!QFile::exists(templatePath()));
    }

    void failedSaveKeepsTheWindowOpenAndTheOldFile()
    {
        const QByteArray before = contents(templatePath());
        bool stillModified = false;
        bool saveStillEnabled = false;
        QStringList seen;
        design([&](TfrxDesignerForm& form) {
            moveMemo(form, "Memo5", 120);
            // The owner may read and enter the folder but no longer write to it, so saving there
            // fails.
            QFile::setPermissions(FFolder->path(), QFile::ReadOwner | QFile::ExeOwner);
            {
                // An administrator may write into a read-only folder; a full disk stops him too.
                std::unique_ptr<FileSizeLimit> limit;
                // For root the permission bits do not stop the write, so a 1024-byte file size
                // limit makes it fail instead; the limit ends with this block.
                if (geteuid() == 0)
                    limit = std::make_unique<FileSizeLimit>(1024);
                press(form, Qt::Key_S, Qt::ControlModifier);
                // The close is answered Yes, the second save fails as well, and the window stays
                // open and modified.
                answerBox(QMessageBox::Yes, &seen);
                form.close();
            }
            stillModified = form.GetModified();
            saveStillEnabled = command(form, "SaveCmd")->isEnabled();
            QVERIFY(form.isVisible());
            QFile::setPermissions(FFolder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            answerBox(QMessageBox::No, &seen);
            form.close();
        });
        QVERIFY(stillModified);
        QVERIFY(saveStillEnabled);
        // One error box for Ctrl+S and one for the save tried on closing, the first beginning
        // "Cannot create file".
        QCOMPARE(FErrors.size(), 2);
        QVERIFY2(FErrors[0].startsWith(QStringLiteral("Cannot create file")), qPrintable(FErrors[0]));
        QCOMPARE(contents(templatePath()), before);
        // The failed writes left no file behind: only the template and the settings file are in
        // the folder.
        QCOMPARE(QDir(FFolder->path()).entryList(QDir::Files | QDir::Hidden).size(),
                 1 + 1); // template, settings
    }

    void recentFilesKeepTheEightNewest()
    {
        QStringList recent;
        QStringList menu;
        design([&](TfrxDesignerForm& form) {
            // Adds r1 to r10 and then r5 again: the list keeps the eight newest, r3 to r10 with r5
            // moved to the end as the latest, and the menu lists them newest first, starting with
            // r5.fr3.
            for (int n = 1; n <= 10; ++n)
                form.AddRecentFile(QStringLiteral("/reports/r%1.fr3").arg(n));
            form.AddRecentFile(QStringLiteral("/reports/r5.fr3"));
            recent = form.GetRecentFiles();
            for (QAction* item : form.findChildren<QAction*>(QStringLiteral("RecentFile")))
                menu << item->text();
            form.close();
        });
        QStringList expected;
        for (int n : {3, 4, 6, 7, 8, 9, 10, 5})
            expected << QStringLiteral("/reports/r%1.fr3").arg(n);
        QCOMPARE(recent, expected);
        QCOMPARE(menu.first(), QStringLiteral("r5.fr3"));
        QCOMPARE(menu.size(), 8);
    }

    void openLoadsAnotherTemplateAndRefusesABrokenOne()
    {
        const QString second = FFolder->filePath(QStringLiteral("second.fr3"));
        QString captionAfterBroken, captionAfterOpen;
        design([&](TfrxDesignerForm& form) {
            // A file that does not exist: loading fails with "Couldn't load file", Memo5 is still
            // there and the title keeps the old name.
            FNextFileName = FFolder->filePath(QStringLiteral("missing.fr3"));
            press(form, Qt::Key_O, Qt::ControlModifier);
            captionAfterBroken = form.windowTitle();
            QVERIFY(memo("Memo5"));
            QVERIFY(QFile::copy(templatePath(), second));
            FNextFileName = second;
            command(form, "OpenCmd")->trigger();
            captionAfterOpen = form.windowTitle();
            form.close();
        });
        QCOMPARE(FErrors, QStringList{QStringLiteral("Couldn't load file")});
        QCOMPARE(captionAfterBroken, QStringLiteral("Orvanta - shablon.fr3"));
        QCOMPARE(captionAfterOpen, QStringLiteral("Orvanta - second.fr3"));
        QCOMPARE(FReport->GetFileName(), second);
    }

    void designedPreviewPageComesBackModified()
    {
        // A report built in code with Page1 holding Memo1 at left 10, handed to DesignPreviewPage
        // instead of being loaded from a file.
        TfrxReport copy;
        copy.SetIniFile(iniPath());
        auto* page = new TfrxReportPage(&copy);
        page->SetName(QStringLiteral("Page1"));
        auto* m = new TfrxMemoView(page);
        m->SetName(QStringLiteral("Memo1"));
        m->SetBounds(10, 10, 100, 20);
        bool modified = false;
        // Runs inside the modal designer loop that DesignPreviewPage opens.
        QTimer::singleShot(0, this, [&] {
            auto* form = qobject_cast<TfrxDesignerForm*>(QApplication::activeModalWidget());
            QVERIFY(form);
            QCOMPARE(form->GetPage(), page);
            const auto left = [&copy] {
                return dynamic_cast<TfrxMemoView*>(copy.FindObject(QStringLiteral("Memo1")))->GetLeft();
            };
            m->SetLeft(50);
            emit form->GetWorkspace()->Modified();
            // Undo puts Memo1 back at 10 on the same page object, Redo moves it to 50 again, and
            // Save stays disabled for this report.
            command(*form, "UndoCmd")->trigger();
            QCOMPARE(form->GetPage(), page);
            QCOMPARE(left(), 10.0);
            command(*form, "RedoCmd")->trigger();
            QVERIFY(!command(*form, "SaveCmd")->isEnabled());
            form->close();
        });
        // Returns true for the change, leaving Memo1 at 50 on the page that was passed in.
        modified = frxReportParts().DesignPreviewPage(copy);
        QVERIFY(modified);
        QCOMPARE(copy.FindObject(QStringLiteral("Page1")), page);
        QCOMPARE(dynamic_cast<TfrxMemoView*>(copy.FindObject(QStringLiteral("Memo1")))->GetLeft(), 50.0);
    }

    // Inserting with the mouse is one change: one undo takes the new memo away, and the editor that
    // the built-in layout opens after an insertion comes up once the mouse is released.
    void mouseInsertionIsOneUndoStep()
    {
        design([&](TfrxDesignerForm& form) {
            const int objectsBefore = FReport->GetAllObjects().size();
            // The command arms memo insertion; pressing, dragging and releasing on the workspace
            // surface draws the new memo.
            command(form, "InsertMemoCmd")->trigger();
            QWidget* surface = form.GetWorkspace()->GetWorkspace();
            bool editorShown = false;
            // Queued before the mouse events: the editor opens as a modal window on release, and
            // the timer fires inside its loop to note it and reject it.
            QTimer::singleShot(0, this, [&] {
                auto* editor = qobject_cast<TfrxMemoEditorForm*>(QApplication::activeModalWidget());
                editorShown = editor != nullptr;
                if (editor)
                    editor->reject();
            });
            QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(300, 300));
            QTest::mouseMove(surface, QPoint(400, 340));
            QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(400, 340));
            QVERIFY(editorShown);
            QCOMPARE(FReport->GetAllObjects().size(), objectsBefore + 1);
            QVERIFY(form.GetModified());
            // One undo removes the inserted memo and leaves nothing more to undo.
            command(form, "UndoCmd")->trigger();
            QCOMPARE(FReport->GetAllObjects().size(), objectsBefore);
            QVERIFY(!command(form, "UndoCmd")->isEnabled());
            FOptions->SetCloseQuery(false);
            form.close();
        });
    }

    void screenshots()
    {
        // Saves two images to the screenshots folder: the designer at 100% with Memo5 selected,
        // and after ZoomBoxChanged(7).
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        design([&](TfrxDesignerForm& form) {
            form.resize(1280, 1000);
            form.SetScale(1);
            select(form, {memo("Memo5")});
            QVERIFY(form.grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/designer-100.png")));
            form.ZoomBoxChanged(7);
            QVERIFY(form.grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/designer-whole-page.png")));
            form.close();
        });
    }
};

int main(int argc, char** argv)
{
    // Nothing listens here, so the printer layer offers its virtual printer alone.
    qputenv("CUPS_SERVER", "/nonexistent/frx-designer-form-tests/cups.sock");
    QApplication application(argc, argv);
    // The Russian locale gives the decimal comma that the status and zoom checks expect.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Engine, preview and designer are registered once, before any test opens a window.
    frxRegisterEngine();
    frxRegisterPreview();
    frxRegisterDesigner();
    DesignerFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesignerFormTest.moc"
