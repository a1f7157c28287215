/*
 * Tests the certificate window's layout button, which opens the designer on the template beside
 * the executable. Each test installs a fresh writable template and builds the window, with fake
 * dialogs and a watcher for previews. A changed layout is saved in the designer, then the print
 * button prepares a preview, and the memo positions in that preview must match the saved change.
 * With no template, the designer starts a new, unsaved report. cleanup restores the template, so
 * no test's edits reach the next one.
 */
#include "FakeDialogs.h"
#include "PreviewWatcher.h"
#include "app/CertApplication.h"
#include "app/TfmMain.h"
#include "report/designer/TDesignerWorkspace.h"
#include "report/designer/TfrxDesigner.h"
#include "report/designer/TfrxDesignerForm.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "tests/app/InstalledTemplate.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The layout command of the certificate window opens the designer on the template beside the
// executable; what is saved there is what the next print prepares.
class LayoutCommandTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfmMain> window;
    std::unique_ptr<FakeDialogs> fake;
    std::unique_ptr<PreviewWatcher> previews;

    // Fills the ten edits in order, leaving the second empty, and sets both dates, so that
    // validation passes and printing reaches the preview.
    void fillCompleteCertificate()
    {
        const CertificateControls& c = window->controls();
        const char* texts[] = {
            "ЧОУ ДПО «Автошкола Дорога»", "",         "г. Тверь", "7719",        "Иванов Иван Иванович",
            "Подготовка водителей",       "Водитель", "B",        "Петров П.П.", "124/7"};
        for (int n = 1; n <= 10; ++n)
            c.edits[n - 1]->setText(QString::fromUtf8(texts[n - 1]));
        c.dates[0]->setDate(QDate(2019, 3, 5));
        c.dates[1]->setDate(QDate(2019, 6, 28));
    }
    // Presses the layout button; Script runs in the designer window and closes it.
    void layout(const std::function<void(TfrxDesignerForm&)>& Script)
    {
        bool shown = false;
        // The button opens the designer modally and click() does not return until it closes, so
        // the script runs from a zero-delay timer inside that modal loop.
        QTimer::singleShot(0, this, [&] {
            auto* form = qobject_cast<TfrxDesignerForm*>(QApplication::activeModalWidget());
            QVERIFY(form);
            QVERIFY(QTest::qWaitForWindowActive(form));
            shown = true;
            // If a check above fails, the lambda returns before shown is set, and the QVERIFY
            // after click() reports the failure.
            Script(*form);
        });
        window->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QVERIFY(shown);
    }

private slots:
    void init()
    {
        QVERIFY(installTemplate(QStringLiteral(CERTPRINT_TEMPLATE)));
        fake = std::make_unique<FakeDialogs>();
        previews = std::make_unique<PreviewWatcher>();
        window = std::make_unique<TfmMain>();
        window->show();
    }
    // Destroyed in the reverse order of creation: the window first, then the watcher and the fake
    // dialogs it may still use.
    void cleanup()
    {
        window.reset();
        previews.reset();
        fake.reset();
        QFile::remove(installedTemplate());
        // Puts the unmodified template back in place for the next test and for any later run.
        QFile::copy(QStringLiteral(CERTPRINT_TEMPLATE), installedTemplate());
    }

    void mainWindowOwnsTheDesignerOptions()
    {
        const TfrxDesigner* options = window->frxDesigner1();
        QVERIFY(options);
        // The window's TfrxDesigner must be the same object returned by the global
        // frxDesignerComp().
        QCOMPARE(frxDesignerComp(), options);
        QCOMPARE(options->GetDefaultFont()->GetName(), QStringLiteral("Arial"));
        QCOMPARE(options->GetDefaultFont()->GetHeight(), -13);
        QVERIFY(options->GetCloseQuery());
        QCOMPARE(options->GetTemplatesExt(), QStringLiteral("fr3"));
    }

    void layoutChangeSavedInTheDesignerIsWhatTheNextPrintShows()
    {
        QString caption;
        layout([&](TfrxDesignerForm& form) {
            caption = form.windowTitle();
            QCOMPARE(form.GetPage()->GetName(), QStringLiteral("Page1"));
            // The memo moved as the workspace moves it, then Ctrl+S.
            auto* memo = dynamic_cast<TfrxMemoView*>(form.GetReport().FindObject(QStringLiteral("Memo5")));
            QVERIFY(memo);
            // 37.7953 report units is 10 mm, at 3.77953 units per millimetre.
            memo->SetLeft(memo->GetLeft() + 37.7953);
            // Setting Left alone does not mark the report changed; the signal does, as it would
            // after dragging in the workspace, so that Ctrl+S saves.
            emit form.GetWorkspace()->Modified();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_S,
                            Qt::ControlModifier);
            form.close();
        });
        // The caption ends with the template's file name, showing that the designer opened the
        // installed file.
        QCOMPARE(caption, QStringLiteral("Orvanta - shablon.fr3"));
        // No message boxes were shown, so the save went through without an error.
        QVERIFY(fake->messages.isEmpty());

        fillCompleteCertificate();
        double printedLeft = -1;
        QString printedText;
        // Runs when the print preview opens; it reads Memo5 from the prepared first page and
        // closes the preview so that click() returns.
        previews->setAction([&](TfrxPreviewForm& form) {
            TfrxReportPage* page = form.GetReport()->GetPreviewPages()->GetPage(0);
            auto* memo =
                page ? dynamic_cast<TfrxMemoView*>(page->FindObject(QStringLiteral("Memo5"))) : nullptr;
            if (memo) {
                printedLeft = memo->GetLeft();
                printedText = memo->GetMemo().join(u'\n');
            }
            form.close();
        });
        window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(previews->shown(), 1);
        // The printed left is the template's 79.37 plus the saved 10 mm, which shows that printing
        // reads the file the designer saved.
        QCOMPARE(printedLeft, 79.37 + 37.7953);
        QCOMPARE(printedText, QStringLiteral("Иванов Иван Иванович"));
    }

    // The operator's way of fitting the layout to a printer: everything selected, moved 2 mm to the
    // right with the keyboard, saved; the next print has every memo 2 mm further right.
    void allMemosMovedByKeyboardPrintTwoMillimetresFurtherRight()
    {
        QMap<QString, double> designedLeft;
        layout([&](TfrxDesignerForm& form) {
            for (TfrxComponent* object : form.GetPage()->GetAllObjects())
                if (dynamic_cast<TfrxMemoView*>(object))
                    designedLeft[object->GetName()] = object->GetLeft();
            auto key = [](Qt::Key k, Qt::KeyboardModifiers m) {
                QTest::keyClick(QApplication::focusWidget(), k, m);
            };
            QVERIFY(QApplication::focusWidget());
            // Ctrl+A selects every object; each Ctrl+Shift+Right moves the selection 1 mm, and two
            // presses give 2 mm.
            key(Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
            key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
            key(Qt::Key_S, Qt::ControlModifier);
            form.close();
        });
        QVERIFY(fake->messages.isEmpty());
        QVERIFY(designedLeft.size() > 40);

        fillCompleteCertificate();
        QMap<QString, double> printedLeft;
        previews->setAction([&](TfrxPreviewForm& form) {
            TfrxReportPage* page = form.GetReport()->GetPreviewPages()->GetPage(0);
            for (TfrxComponent* object : page->GetAllObjects())
                if (dynamic_cast<TfrxMemoView*>(object))
                    printedLeft[object->GetName()] = object->GetLeft();
            form.close();
        });
        window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(previews->shown(), 1);
        // Comparing the name lists ensures no memo was added or lost between the designed and the
        // printed page.
        QCOMPARE(printedLeft.keys(), designedLeft.keys());
        for (const QString& name : designedLeft.keys())
            QVERIFY2(qAbs(printedLeft[name] - designedLeft[name] - 2 * 3.77953) < 1e-6, qPrintable(name));
    }

    void withoutTheTemplateTheDesignerStartsANewReport()
    {
        QFile::remove(installedTemplate());
        QStringList seen;
        layout([&](TfrxDesignerForm& form) {
            seen << form.windowTitle();
            QTabBar* tabs = form.findChild<QTabBar*>(QStringLiteral("PageTabs"));
            for (int n = 0; n < tabs->count(); ++n)
                seen << tabs->tabText(n);
            form.close();
        });
        // The designer opens with an untitled report and the Code, Data and Page1 tabs.
        QCOMPARE(seen, (QStringList{QStringLiteral("Orvanta - Untitled.fr3"), QStringLiteral("Code"),
                                    QStringLiteral("Data"), QStringLiteral("Page1")}));
        // Closing without saving must not create a template file.
        QVERIFY(!QFile::exists(installedTemplate()));
    }
};

int main(int argc, char** argv)
{
    // The designer keeps its preferences in the user's settings: a folder of this run's own.
    QTemporaryDir settings;
    // Set before the application is constructed, so the designer's preferences go to a temporary
    // folder and none are carried over between runs.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("CUPS_SERVER", "/nonexistent/layout-command-tests/cups.sock");
    CertApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    LayoutCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LayoutCommandTest.moc"
