/*
 * Exercises the preview form on the certificate template as prepared by the real engine. The tests
 * cover toolbar buttons and their states, the menus, the zoom and page boxes, full-screen mode,
 * the options that choose buttons, saving and opening prepared reports, page settings, search and
 * the designer hooks. init gives each test a fresh report loaded from the template, linked to a
 * new form, with error boxes collected in FErrors. Most tests then call showPrepared, which shows,
 * sizes and activates the window and prepares its one page. Controls are found by object name
 * through find, and modal dialogs are answered by whenShown from inside their own event loop.
 */
#include "report/engine/EngineRegistration.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxReportParts.h"
#include "report/preview/InfoBox.h"
#include "report/preview/RegisterPreview.h"
#include "report/preview/TfrxPageSettingsForm.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "report/preview/TfrxPreviewWorkspace.h"
#include "report/preview/TfrxSearchDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The preview window on the certificate template, prepared by the real engine, on a machine
// without printers (the virtual printer is the current one).
class PreviewFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TfrxPreviewForm> FForm;
    QTemporaryDir FFolder;
    QStringList FErrors;
    // The error-box handler that was in place before init, put back in cleanup.
    TfrxErrorBoxHandler FPreviousHandler;

    TfrxPreview& preview() { return *FForm->GetPreview(); }
    TfrxCustomPreviewPages& pages() { return *FReport->GetPreviewPages(); }
    // Looks up a child of the form by object name; when the name is missing, qFatal ends the whole
    // test run, not just the current test.
    template <class Control> Control* find(const char* name)
    {
        auto* control = FForm->findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QToolButton* button(const char* name) { return find<QToolButton>(name); }
    // Status panels are labels named StatusPanel0, StatusPanel1 and so on, and panel 0 holds the
    // "Page n of m" text.
    QString status(int panel)
    {
        return find<QLabel>(qPrintable(QStringLiteral("StatusPanel%1").arg(panel)))->text();
    }
    QString zoomBox() { return find<QComboBox>("ZoomCB")->currentText(); }

    // Window set-up and preparation as ShowReport does them, without the modal loop.
    void showPrepared()
    {
        // Init sets the form up from the report before it is shown, and the 900 × 960 size gives
        // every test the same viewport.
        FForm->Init(*FReport);
        FForm->show();
        FForm->resize(900, 960);
        // Keys reach only the widgets of the active window.
        QApplication::setActiveWindow(FForm.get());
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
        // Preparation runs in the shown preview, and the certificate must give exactly one page.
        QVERIFY(frxPrepareInPreview(preview(), false));
        QCOMPARE(preview().GetPageCount(), 1);
    }
    // Types into a box as the operator does: a click gives it the focus, and the keys go to whatever
    // widget then has the focus, which for the zoom box is not its inner line edit.
    void typeAndEnter(const char* name, const QString& text)
    {
        QWidget* box = find<QWidget>(name);
        auto* zoom = qobject_cast<QComboBox*>(box);
        QWidget* clicked = zoom ? zoom->lineEdit() : box;
        QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
        QWidget* focused = QApplication::focusWidget();
        // Fails when the click left the focus outside the box.
        QVERIFY(focused == box || box->isAncestorOf(focused));
        // Ctrl+A then Backspace clears whatever the box held, so the typed text replaces it
        // instead of being added to it.
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Backspace);
        QTest::keyClicks(focused, text);
        // Return commits the text, as the operator would.
        QTest::keyClick(focused, Qt::Key_Return);
    }
    // Answers the next modal dialog of that class, once it is shown.
    template <class Dialog> void whenShown(std::function<void(Dialog&)> answer)
    {
        // The zero-delay timer fires inside the event loop that the dialog's exec runs, so
        // whenShown must be called before the click that opens the dialog. Until a modal dialog of
        // that class is active, the timer schedules itself again.
        QTimer::singleShot(0, this, [this, answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                whenShown<Dialog>(answer);
                return;
            }
            answer(*dialog);
        });
    }
    void pageSettings(const QString& leftMargin, bool allPages)
    {
        // Fills the left margin box and picks current page or all pages before accepting; the
        // typed value reaches the page margin multiplied by ten, so "1" gives 10.0 and "2" gives
        // 20.0.
        whenShown<TfrxPageSettingsForm>([leftMargin, allPages](TfrxPageSettingsForm& dialog) {
            auto* margin = dialog.findChild<QLineEdit*>(QStringLiteral("MarginLeftE"));
            margin->setText(leftMargin);
            dialog.findChild<QRadioButton*>(QLatin1String(allPages ? "ApplyToAllRB" : "ApplyToCurRB"))
                ->click();
            dialog.accept();
        });
        // The click blocks in the dialog's loop until the scheduled answer accepts it.
        button("PageSettingsB")->click();
    }
    // Lists only the visible actions, with separators as "-", so hidden items do not shift the
    // expected list.
    QStringList rightMenuTexts(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->isVisible())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

private slots:
    void init()
    {
        FReport = std::make_unique<TfrxReport>();
        QVERIFY(FReport->LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE)));
        FReport->GetPreviewOptions()->SetMaximized(false);
        FForm = std::make_unique<TfrxPreviewForm>();
        FReport->SetPreview(FForm->GetPreview());
        FErrors.clear();
        // Error boxes go into FErrors so that the tests can compare their texts.
        FPreviousHandler = frxSetErrorBoxHandler([this](const QString& text) { FErrors << text; });
    }
    void cleanup()
    {
        frxSetErrorBoxHandler(FPreviousHandler);
        FForm.reset();
        FReport.reset();
    }

    void certificateWindowShowsItsOnePage()
    {
        showPrepared();
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Preview"));
        // Each listed button must be shown and usable once the report is prepared.
        for (const char* name :
             {"PrintB", "OpenB", "SaveB", "FindB", "ZoomPlusB", "ZoomMinusB", "FullScreenBtn", "OutlineB",
              "ThumbB", "PageSettingsB", "DesignerB", "FirstB", "PriorB", "NextB", "LastB", "CancelB"}) {
            QVERIFY2(button(name)->isVisible(), name);
            QVERIFY2(button(name)->isEnabled(), name);
        }
        // No export filter is registered in this program, so the PDF and e-mail buttons stay
        // hidden.
        QVERIFY(!button("PdfB")->isVisible());
        QVERIFY(!button("EmailB")->isVisible());
        QCOMPARE(button("PrintB")->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(button("DesignerB")->toolTip(), QStringLiteral("Edit Page"));
        QCOMPARE(button("CancelB")->text(), QStringLiteral("Close"));
        QCOMPARE(zoomBox(), QStringLiteral("100%"));
        QCOMPARE(status(0), QStringLiteral("Page 1 of 1"));
        QCOMPARE(find<QLineEdit>("PageE")->text(), QStringLiteral("1"));
        QCOMPARE(find<QLabel>("OfNL")->text(), QStringLiteral("of 1"));
        // Panels 1 and 2 are equally wide, and panel 0 is 200 pixels wide.
        QCOMPARE(find<QLabel>("StatusPanel1")->width(), find<QLabel>("StatusPanel2")->width());
        QCOMPARE(find<QLabel>("StatusPanel0")->width(), 200);
    }

    void captionIsTheReportName()
    {
        // A report name replaces the default "Preview" caption.
        FReport->GetReportOptions()->SetName(QStringLiteral("Свидетельство"));
        showPrepared();
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Свидетельство"));
    }

    void menusHoldTheToolbarCommands()
    {
        showPrepared();
        QMenu* save = button("SaveB")->menu();
        // Without an export filter the Save menu holds only the prepared-report item and a
        // separator.
        QCOMPARE(save->actions().size(), 2);
        QCOMPARE(save->actions().at(0)->text(), QStringLiteral("Prepared Report..."));
        QVERIFY(save->actions().at(1)->isSeparator());
        const QStringList expected{QStringLiteral("Print"),    QStringLiteral("Open"),
                                   QStringLiteral("Save"),     QStringLiteral("Find"),
                                   QStringLiteral("-"),        QStringLiteral("Zoom In"),
                                   QStringLiteral("Zoom Out"), QStringLiteral("Full Screen")};
        QCOMPARE(rightMenuTexts(FForm->GetRightMenu()), expected);
        // actions() counts hidden actions too, such as Collapse all at index 0, so index 5 is not
        // Save's place in the visible list.
        QMenu* saveItems = FForm->GetRightMenu()->actions().at(5)->menu();
        QVERIFY(saveItems);
        QCOMPARE(saveItems->actions().size(), 2);
        QCOMPARE(FForm->GetRightMenu()->actions().at(0)->text(), QStringLiteral("Collapse all"));
        // Collapse all exists but is hidden for this report.
        QVERIFY(!FForm->GetRightMenu()->actions().at(0)->isVisible());
    }

    void preparationDisablesTheCommandsAndCanBeCancelled()
    {
        // There is no showPrepared here, because the checks must run while preparation is in
        // progress.
        FForm->Init(*FReport);
        FForm->show();
        QStringList seen;
        // preparationStarted is emitted from inside frxPrepareInPreview, so the handler sees the
        // window in the middle of preparation.
        connect(&preview(), &TfrxPreview::preparationStarted, this, [&] {
            // None of these commands may be enabled during preparation; any that is enabled would
            // show up in seen.
            for (const char* name : {"PrintB", "SaveB", "FindB", "PageSettingsB", "OpenB", "DesignerB"})
                if (button(name)->isEnabled())
                    seen << QString::fromLatin1(name);
            seen << button("CancelB")->text();
            // While the report is being prepared this button terminates the report instead of
            // closing the window.
            button("CancelB")->click();
            seen << (FReport->GetTerminated() ? QStringLiteral("terminated") : QStringLiteral("running"));
            // A close request is refused while the report is being prepared.
            FForm->close();
            seen << (FForm->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        });
        frxPrepareInPreview(preview(), false);
        QCOMPARE(seen, (QStringList{QStringLiteral("Cancel"), QStringLiteral("terminated"),
                                    QStringLiteral("open")}));
        // After preparation the button is Close again and the commands are enabled.
        QCOMPARE(button("CancelB")->text(), QStringLiteral("Close"));
        QVERIFY(button("OpenB")->isEnabled());
    }

    void zoomButtonsAndBox()
    {
        showPrepared();
        // One step in from 100% gives 125%.
        button("ZoomPlusB")->click();
        QCOMPARE(preview().GetZoom(), 1.25);
        QCOMPARE(zoomBox(), QStringLiteral("125%"));
        // At 25% Zoom Out leaves the zoom where it is.
        preview().SetZoom(0.25);
        button("ZoomMinusB")->click();
        QCOMPARE(preview().GetZoom(), 0.25);
        // Under the Russian default locale the comma is the decimal separator and a percent sign
        // after a space is accepted, so "87,5 %" gives 0.875, which the box later rounds to 88%.
        typeAndEnter("ZoomCB", QStringLiteral("87,5 %"));
        QCOMPARE(preview().GetZoom(), 0.875);
        // The box text is compared only after the pending events have run.
        QCoreApplication::processEvents();
        QCOMPARE(zoomBox(), QStringLiteral("88%"));
        // A dot is accepted too, and a number without a percent sign is still read as a
        // percentage: 150.5 gives 1.505.
        typeAndEnter("ZoomCB", QStringLiteral("150.5"));
        QCOMPARE(preview().GetZoom(), 1.505);
        // Text that is not a number raises one error box and keeps the zoom.
        typeAndEnter("ZoomCB", QStringLiteral("abc"));
        QCOMPARE(FErrors, QStringList{QStringLiteral("'abc' is not a valid floating point value")});
        QCOMPARE(preview().GetZoom(), 1.505);
        // A bare percent sign also leaves the zoom unchanged.
        typeAndEnter("ZoomCB", QStringLiteral("%"));
        QCOMPARE(preview().GetZoom(), 1.505);
        typeAndEnter("ZoomCB", QStringLiteral("300"));
        QCOMPARE(preview().GetZoom(), 3.0);
        QCoreApplication::processEvents();
        QCOMPARE(zoomBox(), QStringLiteral("300%"));
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        QVERIFY(FForm->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/preview-typed-zoom-300.png")));
    }

    void wholePageFitsThePageAndShowsItsPercentage()
    {
        showPrepared();
        // A 900 × 600 window cannot hold the whole page at 100%, so whole-page mode must zoom
        // below 1.
        FForm->resize(900, 600);
        QComboBox* zoom = find<QComboBox>("ZoomCB");
        // Item 7 of the zoom box selects whole-page mode, as the next check confirms.
        emit zoom->activated(7);
        QCOMPARE(preview().GetZoomMode(), zmWholePage);
        QCoreApplication::processEvents();
        // The box shows the fitted zoom as a rounded percentage; for example, 0.634 shows as 63%.
        const QString percent = QString::number(qRound(preview().GetZoom() * 100)) + u'%';
        QCOMPARE(zoomBox(), percent);
        QVERIFY(preview().GetZoom() < 1);
        QCOMPARE(preview().GetPageNo(), 1);
        // Changing the zoom mode keeps page 1 and leaves no saved page number (-1).
        QCOMPARE(preview().GetSavedPageNo(), -1);
    }

    void pageBoxGoesToTheTypedPage()
    {
        showPrepared();
        // Two blank pages make three, so there is a middle page to go to.
        preview().AddPage();
        preview().AddPage();
        QCOMPARE(preview().GetPageCount(), 3);
        typeAndEnter("PageE", QStringLiteral("2"));
        QCOMPARE(preview().GetPageNo(), 2);
        QCOMPARE(status(0), QStringLiteral("Page 2 of 3"));
        // A page number beyond the count goes to the last page, 3, without an error.
        typeAndEnter("PageE", QStringLiteral("7"));
        QCOMPARE(preview().GetPageNo(), 3);
        QVERIFY(FErrors.isEmpty());
        // An empty box is an error, reported with the integer conversion message.
        typeAndEnter("PageE", QString());
        QCOMPARE(FErrors, QStringList{QStringLiteral("'' is not a valid integer value")});
        // The box takes digits only, so the x is refused and only the 2 enters the now empty box.
        QTest::keyClicks(find<QLineEdit>("PageE"), QStringLiteral("x2"));
        QCOMPARE(find<QLineEdit>("PageE")->text(), QStringLiteral("2"));
    }

    void fullScreenHidesTheBarsUntilF11OrADoubleClick()
    {
        showPrepared();
        // F11 enters full screen, hiding the toolbar and the status bar and setting the window
        // state.
        QTest::keyClick(FForm.get(), Qt::Key_F11);
        QVERIFY(FForm->GetFullScreen());
        QVERIFY(!find<QWidget>("ToolBar")->isVisible());
        QVERIFY(!find<QStatusBar>("StatusBar")->isVisible());
        QVERIFY(FForm->windowState() & Qt::WindowFullScreen);
        // A double click in the preview leaves full screen and shows the bars again.
        emit preview().dblClick();
        QVERIFY(!FForm->GetFullScreen());
        QVERIFY(find<QWidget>("ToolBar")->isVisible());
        QVERIFY(!(FForm->windowState() & Qt::WindowFullScreen));
        // The toolbar button enters full screen, and F11 leaves it from there.
        button("FullScreenBtn")->click();
        QVERIFY(FForm->GetFullScreen());
        QTest::keyClick(FForm.get(), Qt::Key_F11);
        QVERIFY(find<QStatusBar>("StatusBar")->isVisible());
    }

    void optionsChooseTheButtons()
    {
        TfrxPreviewOptions& options = *FReport->GetPreviewOptions();
        // With editing off, the designer button is shown but disabled.
        options.SetAllowEdit(false);
        // pbNoClose hides the Close button, and removing pbZoom hides the zoom buttons together
        // with their separator Sep1.
        options.SetButtons(kDefaultPreviewButtons + TfrxPreviewButtons{pbNoClose} -
                           TfrxPreviewButtons{pbZoom});
        // Captions put the text beside each icon.
        options.SetShowCaptions(true);
        showPrepared();
        QVERIFY(button("DesignerB")->isVisible());
        QVERIFY(!button("DesignerB")->isEnabled());
        QVERIFY(!button("CancelB")->isVisible());
        QVERIFY(!button("ZoomPlusB")->isVisible());
        QVERIFY(!find<QWidget>("Sep1")->isVisible());
        QCOMPARE(button("PrintB")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(button("PrintB")->text(), QStringLiteral("Print"));
        // Esc closes the window without a Close button.
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QVERIFY(!FForm->isVisible());
    }

    void savedReportOpensAgain()
    {
        showPrepared();
        const QString typed = FFolder.filePath(QStringLiteral("certificate.txt"));
        const QString saved = FFolder.filePath(QStringLiteral("certificate.fp3"));
        FForm->SetOnAskFileName([&](bool save, const QString& filter) { return save ? typed : saved; });
        // The first Save item asks for a name with save set to true and gets certificate.txt, and
        // the file is written as certificate.fp3.
        find<QMenu>("ExportPopup")->actions().at(0)->trigger();
        QVERIFY(QFile::exists(saved));
        QVERIFY(!QFile::exists(typed));
        QVERIFY(!preview().GetLocked());

        // Clearing the pages and the report name makes the opened file the only source of the page
        // and lets the caption fall back to Preview.
        pages().Clear();
        preview().RebuildPageList();
        FReport->GetReportOptions()->SetName(QString());
        button("OpenB")->click();
        QVERIFY(FErrors.isEmpty());
        QCOMPARE(preview().GetPageCount(), 1);
        QCOMPARE(preview().GetPageNo(), 1);
        QCOMPARE(status(0), QStringLiteral("Page 1 of 1"));
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Preview"));
        // The opened page has the same paper size as the template.
        QCOMPARE(pages().GetPage(0)->GetPaperSize(), 11);
    }

    void failedOpenIsShownAndTheWindowStays()
    {
        showPrepared();
        const QString broken = FFolder.filePath(QStringLiteral("broken.fp3"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A cut-off prepared-report file that cannot be parsed.
        file.write("<preparedreport><page");
        file.close();
        FForm->SetOnAskFileName([&](bool, const QString&) { return broken; });
        button("OpenB")->click();
        // The failed open raises exactly one error box and leaves the window open and unlocked.
        QCOMPARE(FErrors.size(), 1);
        QVERIFY(FForm->isVisible());
        QVERIFY(!preview().GetLocked());
        QVERIFY(!preview().GetMessagePanel()->isVisible());

        // Nothing is left to show or to scroll to: no page of the report shown before.
        QCOMPARE(status(0), QStringLiteral("Page 0 of 0"));
        // The main workspace and the thumbnail view must both have no pages and no scroll range.
        for (TfrxPreviewWorkspace* workspace : {preview().GetWorkspace(), preview().GetThumbnail()}) {
            QCOMPARE(workspace->GetPageList().GetCount(), 0);
            QCOMPARE(workspace->GetVertRange(), 0);
            QCOMPARE(workspace->GetHorzRange(), 0);
        }
        // The view is grabbed before the screenshot, and a point a third of the way down its
        // middle must show the preview's background colour, so no page is painted.
        const QImage view = preview().GetWorkspace()->grab().toImage();
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        QVERIFY(FForm->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/preview-failed-open.png")));
        QCOMPARE(view.pixelColor(view.width() / 2, view.height() / 3), preview().GetBackColor());
    }

    void pageSettingsForTheCurrentPage()
    {
        showPrepared();
        pageSettings(QStringLiteral("1"), false);
        // A left margin of 1 in the dialog becomes 10.0 on the prepared page.
        QCOMPARE(pages().GetPage(0)->GetLeftMargin(), 10.0);
        // The template keeps its margins.
        auto* templatePage = dynamic_cast<TfrxReportPage*>(FReport->FindObject(QStringLiteral("Page1")));
        QVERIFY(templatePage);
        QCOMPARE(templatePage->GetLeftMargin(), 5.0);
        QVERIFY(!preview().GetLocked());
    }

    void pageSettingsForAllPagesPreparesAgain()
    {
        showPrepared();
        // Applying to all pages changes the template page, keeps its paper size and prepares the
        // report again, which gives one page with the new margin.
        pageSettings(QStringLiteral("2"), true);
        auto* templatePage = dynamic_cast<TfrxReportPage*>(FReport->FindObject(QStringLiteral("Page1")));
        QVERIFY(templatePage);
        QCOMPARE(templatePage->GetLeftMargin(), 20.0);
        QCOMPARE(templatePage->GetPaperSize(), 11);
        QCOMPARE(preview().GetPageCount(), 1);
        QCOMPARE(pages().GetPage(0)->GetLeftMargin(), 20.0);
        QCOMPARE(status(0), QStringLiteral("Page 1 of 1"));
        // Preparation has finished by the time the click on the page settings button returns.
        QVERIFY(!preview().GetRunning());
    }

    void searchDialogStartsWithTheLastText()
    {
        showPrepared();
        // Scheduled before the click, since the click blocks in the dialog.
        whenShown<TfrxSearchDialog>([](TfrxSearchDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("TextE"))->setText(QStringLiteral("нет такого"));
            dialog.accept();
        });
        QStringList infos;
        // Info boxes are captured only around the search, and the previous handler is put back
        // afterwards.
        const TfrxInfoBoxHandler previous = frxSetInfoBoxHandler([&](const QString& text) { infos << text; });
        button("FindB")->click();
        frxSetInfoBoxHandler(previous);
        QVERIFY(!preview().FindTextFound());
        QCOMPARE(infos, QStringList{QStringLiteral("Text not found")});
        // A new dialog starts with the last searched text, selected so that typing replaces it.
        TfrxSearchDialog next;
        QCOMPARE(next.GetTextToFind(), QStringLiteral("нет такого"));
        QVERIFY(next.findChild<QLineEdit*>(QStringLiteral("TextE"))->hasSelectedText());
    }

    void editChangesThePreparedPageOnlyWhenTheDesignerSaysSo()
    {
        showPrepared();
        const auto memoText = [this] {
            auto* memo = dynamic_cast<TfrxMemoView*>(pages().GetPage(0)->FindObject(QStringLiteral("Memo5")));
            return memo ? memo->GetMemo().join(u'\n') : QStringLiteral("<none>");
        };
        const QString before = memoText();
        // Without a designer the button does nothing.
        button("DesignerB")->click();
        QCOMPARE(memoText(), before);

        bool modified = false;
        int designed = 0;
        // The hook gets a copy of the report, and its return value decides whether the edits reach
        // the prepared page; the hook is global, so it is cleared before the checks to leave the
        // other tests without a designer.
        frxReportParts().DesignPreviewPage = [&](TfrxReport& copy) {
            ++designed;
            auto* memo = dynamic_cast<TfrxMemoView*>(copy.FindObject(QStringLiteral("Memo5")));
            if (memo)
                memo->SetText(QStringLiteral("Правка"));
            return modified;
        };
        button("DesignerB")->click();
        // The hook ran but returned false, so the prepared page is unchanged.
        QCOMPARE(memoText(), before);
        modified = true;
        button("DesignerB")->click();
        frxReportParts().DesignPreviewPage = nullptr;
        // The hook was called twice, and only the second call, which returned true, changed Memo5.
        QCOMPARE(designed, 2);
        QCOMPARE(memoText(), QStringLiteral("Правка"));
        QVERIFY(!preview().GetLocked());
        QVERIFY(FErrors.isEmpty());
    }

    void showTemplateOpensTheDesignerOnTheSourcePages()
    {
        showPrepared();
        QAction* showTemplate = FForm->findChild<QAction*>(QStringLiteral("ShowTemplateMI"));
        QVERIFY(showTemplate);
        showTemplate->trigger(); // no designer: nothing happens
        QStringList designed;
        // The hook receives a copy of the report and records its page names, and its edit of Memo5
        // changes only that copy.
        frxReportParts().DesignReport = [&](TfrxReport& copy) {
            for (int n = 0; n < copy.GetPagesCount(); ++n)
                designed << copy.GetPages(n)->GetName();
            if (auto* memo = dynamic_cast<TfrxMemoView*>(copy.FindObject(QStringLiteral("Memo5"))))
                memo->SetText(QStringLiteral("Правка"));
        };
        showTemplate->trigger();
        frxReportParts().DesignReport = nullptr;
        QCOMPARE(designed, QStringList{QStringLiteral("Page1")});
        // The source page behind the prepared page keeps its original text.
        auto* source =
            dynamic_cast<TfrxMemoView*>(pages().GetSourcePage(0)->FindObject(QStringLiteral("Memo5")));
        QVERIFY(source);
        QVERIFY(source->GetMemo().join(QString()) != QStringLiteral("Правка"));
    }

    void screenshots()
    {
        showPrepared();
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        QVERIFY(FForm->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/preview-template-100.png")));
    }
};

int main(int argc, char** argv)
{
    // Nothing listens here, so the printer layer offers its virtual printer alone.
    qputenv("CUPS_SERVER", "/nonexistent/frx-preview-form-tests/cups.sock");
    QApplication application(argc, argv);
    // The Russian locale makes the comma the decimal separator that the zoom test types.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The PDF filter is not registered here, which is why the Save menu has two items and the PDF
    // button is hidden.
    frxRegisterEngine();
    frxRegisterPreview();
    PreviewFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewFormTest.moc"
