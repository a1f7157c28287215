/*
 * Drives a preview window over the certificate template in a program that registered the PDF
 * export filter, as a Qt Test object run from its own main. init loads the template into a new
 * report, links the report to a new preview form and routes error boxes into FErrors. cleanup
 * restores the earlier handler and destroys the form before the report. Each test shows the window
 * and prepares the report in it, then works the Save menu or the PdfB button. It checks the menu
 * items, the exported file and its image count, and the state of the window afterwards.
 */
#include "report/engine/EngineRegistration.h"
#include "report/engine/TfrxPDFExport.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxReport.h"
#include "report/preview/RegisterPreview.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "report/preview/TfrxProgress.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The preview window of a program that registered the PDF export filter: the Save menu and the
// quick-export button export the certificate, with a progress window whose Cancel stops it.
class PreviewExportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TfrxPreviewForm> FForm;
    QTemporaryDir FFolder;
    QStringList FErrors;
    TfrxErrorBoxHandler FPreviousHandler;

    // Returns null when the form has no tool button of that name, and the tests use the result
    // directly.
    QToolButton* button(const char* name) { return FForm->findChild<QToolButton*>(QLatin1String(name)); }
    void showPrepared()
    {
        FForm->Init(*FReport);
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        QVERIFY(frxPrepareInPreview(*FForm->GetPreview(), false));
        QCOMPARE(FForm->GetPreview()->GetPageCount(), 1);
    }
    // Counts the lines pdfimages -list prints, minus its two heading lines; the result is -2 when
    // the tool gives no output.
    static int imageCount(const QString& fileName)
    {
        QProcess pdfimages;
        pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fileName});
        pdfimages.waitForFinished();
        return int(QString::fromUtf8(pdfimages.readAllStandardOutput()).count(u'\n')) - 2;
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
        // Error boxes are collected instead of shown, so a test can check that none appeared; the
        // previous handler is kept for cleanup.
        FPreviousHandler = frxSetErrorBoxHandler([this](const QString& text) { FErrors << text; });
    }
    void cleanup()
    {
        frxSetErrorBoxHandler(FPreviousHandler);
        // The form is destroyed before the report that points at its preview.
        FForm.reset();
        FReport.reset();
    }

    void saveMenuAndQuickButtonOfferThePdfFilter()
    {
        showPrepared();
        // With the filter registered the Save menu holds three items: the prepared-report item, a
        // separator and the filter's PDF item.
        const QList<QAction*> items = button("SaveB")->menu()->actions();
        QCOMPARE(items.size(), 3);
        QVERIFY(items.at(1)->isSeparator());
        QCOMPARE(items.at(2)->text(), QStringLiteral("PDF file..."));
        QVERIFY(button("PdfB")->isVisible());
        QVERIFY(button("PdfB")->isEnabled());
        QCOMPARE(button("PdfB")->toolTip(), QStringLiteral("Export to PDF"));
        QVERIFY(!button("EmailB")->isVisible());
    }

    void quickExportIsHiddenWithoutItsButtonOption()
    {
        // Dropping pbExportQuick hides only the quick button, and the Save menu keeps its PDF
        // item.
        FReport->GetPreviewOptions()->SetButtons(kDefaultPreviewButtons - TfrxPreviewButtons{pbExportQuick});
        showPrepared();
        QVERIFY(!button("PdfB")->isVisible());
        QCOMPARE(button("SaveB")->menu()->actions().size(), 3);
    }

    void saveMenuExportsTheCertificateWithItsBlank()
    {
        showPrepared();
        QString askedFilter;
        const QString typed = FFolder.filePath(QStringLiteral("ivanov"));
        // The file name is returned without an extension and the export adds .pdf; the filter is
        // recorded only for save requests.
        FForm->SetOnAskFileName([&](bool save, const QString& filter) {
            askedFilter = save ? filter : QString();
            return typed;
        });
        // Index 2 is the PDF item after the separator.
        button("SaveB")->menu()->actions().at(2)->trigger();
        QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join(u'\n')));
        // The filter is passed as a description and a pattern joined by a vertical bar.
        QCOMPARE(askedFilter, QStringLiteral("PDF file (*.pdf)|*.pdf"));
        QVERIFY(QFile::exists(typed + QStringLiteral(".pdf")));
        QCOMPARE(imageCount(typed + QStringLiteral(".pdf")), 1);
        // The preview is unlocked again once the export has finished.
        QVERIFY(!FForm->GetPreview()->GetLocked());
    }

    void progressWindowCancelLeavesNoFile()
    {
        showPrepared();
        const QString fileName = FFolder.filePath(QStringLiteral("cancelled.pdf"));
        FForm->SetOnAskFileName([&](bool, const QString&) { return fileName; });
        bool progressShown = false;
        // The operator presses Cancel in the progress window while the page is exported.
        FReport->SetOnProgress([&](TfrxReport&, int type, int) {
            // Events of other types are ignored, and for type 1 any visible TfrxProgress among the
            // top-level windows gets a Cancel click, with progressShown recording that one was
            // found.
            if (type != 1)
                return;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TfrxProgress*>(window); progress && progress->isVisible()) {
                    progressShown = true;
                    QTest::mouseClick(progress->GetCancelButton(), Qt::LeftButton);
                }
        });
        button("PdfB")->click();
        QVERIFY(progressShown);
        // Cancel leaves no file and raises no error box, and the form is enabled again afterwards.
        QVERIFY(!QFile::exists(fileName));
        QVERIFY(FErrors.isEmpty());
        QVERIFY(FForm->isEnabled());
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The engine, the preview and the PDF filter are registered before any test creates a form.
    frxRegisterEngine();
    frxRegisterPreview();
    frxRegisterPDFExport();
    PreviewExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewExportTest.moc"
