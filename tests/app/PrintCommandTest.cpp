/*
 * Drives the certificate window's buttons against the installed template and checks what the
 * preview shows, what the printed PDF holds and what each command opens. A watcher runs a callback
 * on each preview form while its modal loop is running. Timers queued with zero delay reach modal
 * dialogs and the designer from inside their own loops. Every test installs the template again and
 * creates a fresh window, and cleanup destroys the objects in reverse order. Printed files go to a
 * temporary folder that lasts the whole run.
 */
#include "FakeDialogs.h"
#include "PreviewWatcher.h"
#include "app/CertApplication.h"
#include "app/TfmMain.h"
#include "report/model/DecodedPictureCache.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/preview/TfrxPrintDialog.h"
#include "tests/app/InstalledTemplate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The print, layout and mock-up commands of the certificate window, end to end: the real
// template beside the executable, the real engine, the preview window in its modal loop and the
// print dialog and job on the private print server's queue, printing to a file.
class PrintCommandTest : public QObject {
    Q_OBJECT

private:
    // Each object is created in init and reset in cleanup, so no test sees another test's window.
    std::unique_ptr<TfmMain> window;
    std::unique_ptr<FakeDialogs> fake;
    std::unique_ptr<PreviewWatcher> previews;
    // Kept for the whole test object, so a print's output file outlives the callback that names
    // it.
    QTemporaryDir folder;

    const CertificateControls& c() const { return window->controls(); }
    void fillCompleteCertificate()
    {
        // These texts go to edits 0 to 9 in order, and the second one is empty on purpose. Edit 4
        // holds the name that Memo5 shows.
        const char* texts[] = {
            "ЧОУ ДПО «Автошкола Дорога»", "",         "г. Тверь", "7719",        "Иванов Иван Иванович",
            "Подготовка водителей",       "Водитель", "B",        "Петров П.П.", "124/7"};
        for (int n = 1; n <= 10; ++n)
            c().edits[n - 1]->setText(QString::fromUtf8(texts[n - 1]));
        c().dates[0]->setDate(QDate(2019, 3, 5));
        c().dates[1]->setDate(QDate(2019, 6, 28));
    }
    // The click returns only after the preview's modal loop ends, so a preview action must close
    // its form or the test hangs.
    void print() { window->findChild<QPushButton*>(QStringLiteral("Button1"))->click(); }
    // The prepared memo of the page the preview shows.
    static TfrxMemoView* preparedMemo(TfrxPreviewForm& form, const char* name)
    {
        // Page 0 of the prepared pages is null when nothing was prepared, and the result is then
        // null rather than a crash.
        TfrxReportPage* page = form.GetReport()->GetPreviewPages()->GetPage(0);
        return page ? dynamic_cast<TfrxMemoView*>(page->FindObject(QLatin1String(name))) : nullptr;
    }
    static QString pdfText(const QString& fileName)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
        pdftotext.waitForFinished();
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    static QString pdfImages(const QString& fileName)
    {
        QProcess pdfimages;
        // With -list, pdfimages prints a table of the images instead of extracting them.
        pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fileName});
        pdfimages.waitForFinished();
        return QString::fromUtf8(pdfimages.readAllStandardOutput());
    }

private slots:
    void init()
    {
        // The template is copied beside the executable before the window is created.
        QVERIFY(installTemplate(QStringLiteral(CERTPRINT_TEMPLATE)));
        fake = std::make_unique<FakeDialogs>();
        previews = std::make_unique<PreviewWatcher>();
        window = std::make_unique<TfmMain>();
        window->show();
    }
    void cleanup()
    {
        window.reset();
        previews.reset();
        fake.reset();
    }

    void validCertificateIsPreviewedOverTheBlankAndPrinted()
    {
        fillCompleteCertificate();
        const QString output = folder.filePath(QStringLiteral("certificate.prn"));
        QStringList seen;
        // The action runs inside the preview's modal loop and records modality, window state, zoom
        // text, status text and Memo5's prepared text, in that order.
        previews->setAction([&](TfrxPreviewForm& form) {
            seen << (form.isModal() ? QStringLiteral("modal") : QStringLiteral("modeless"));
            seen << ((form.windowState() & Qt::WindowMaximized) ? QStringLiteral("maximized")
                                                                : QStringLiteral("normal"));
            seen << form.findChild<QComboBox*>(QStringLiteral("ZoomCB"))->currentText();
            seen << form.findChild<QLabel*>(QStringLiteral("StatusPanel0"))->text();
            TfrxMemoView* memo = preparedMemo(form, "Memo5");
            seen << (memo ? memo->GetMemo().join(u'\n') : QStringLiteral("<no Memo5>"));

            QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
            form.grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/preview-certificate-100.png"));
            // Emitting activated directly acts like a user choosing zoom item 6, so the second
            // screenshot shows the new zoom.
            form.findChild<QComboBox*>(QStringLiteral("ZoomCB"))->activated(6);
            form.grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/preview-certificate-page-width.png"));

            // The print dialog sends the job to a file, which the virtual printer writes as PDF.
            QTimer::singleShot(0, [output] {
                auto* dialog = qobject_cast<TfrxPrintDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // Supplying the file name here means no file dialog opens while the test runs.
                dialog->SetOnAskFileName([output] { return output; });
                dialog->findChild<QCheckBox*>(QStringLiteral("FileCB"))->setChecked(true);
                dialog->accept();
            });
            form.findChild<QToolButton*>(QStringLiteral("PrintB"))->click();
            // Closing the form ends the preview's modal loop, so print() can return.
            form.close();
        });
        print();
        QCOMPARE(previews->shown(), 1);
        QVERIFY(fake->messages.isEmpty());
        QVERIFY2(previews->errors().isEmpty(), qPrintable(previews->errors().join(u'\n')));
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("modal"), QStringLiteral("maximized"), QStringLiteral("100%"),
                              QStringLiteral("Page 1 of 1"), QStringLiteral("Иванов Иван Иванович")}));
        QVERIFY(QFile::exists(output));
        const QString printed = pdfText(output);
        // "марта" comes from the March date in the Russian locale that main sets.
        for (const char* value : {"Иванов Иван Иванович", "7719", "марта", "2019", "124/7", "Петров П.П."})
            QVERIFY2(printed.contains(QString::fromUtf8(value)), value);
        // The blank's picture is seen in the preview only.
        QCOMPARE(pdfImages(output).count(u'\n'), 2);
    }

    void invalidCertificateOpensNoPreview()
    {
        fillCompleteCertificate();
        // Clearing the name makes validation fail before any preview is built.
        c().edits[4]->clear();
        print();
        QCOMPARE(fake->messages, QStringList{QStringLiteral("Введите ФИО обучающегося!")});
        QCOMPARE(previews->shown(), 0);
    }

    void missingTemplateIsNamedAndOpensNoPreview()
    {
        fillCompleteCertificate();
        // Deleting the template makes the print command fail at loading; the message must carry
        // the path in native form.
        QFile::remove(installedTemplate());
        window->printAction()->trigger();
        QCOMPARE(fake->messages.size(), 1);
        QVERIFY2(fake->messages.first().contains(QDir::toNativeSeparators(installedTemplate())),
                 qPrintable(fake->messages.first()));
        QCOMPARE(previews->shown(), 0);
    }

    void secondPrintShowsTheTemplateSavedInBetween()
    {
        fillCompleteCertificate();
        QList<double> lefts;
        // A missing Memo5 records -1, so it cannot match either expected left.
        previews->setAction([&](TfrxPreviewForm& form) {
            TfrxMemoView* memo = preparedMemo(form, "Memo5");
            lefts << (memo ? memo->GetLeft() : -1);
            form.close();
        });
        print();
        {
            // The scoped report is saved and destroyed before the second print reads the file
            // again.
            TfrxReport edited;
            QVERIFY(edited.LoadFromFile(installedTemplate()));
            auto* memo = dynamic_cast<TfrxMemoView*>(edited.FindObject(QStringLiteral("Memo5")));
            QVERIFY(memo);
            memo->SetLeft(100);
            edited.SaveToFile(installedTemplate());
        }
        print();
        QCOMPARE(previews->shown(), 2);
        QCOMPARE(lefts.size(), 2);
        // 79.37 is Memo5's left in the installed template, and 100 is the value saved in between.
        QCOMPARE(lefts[0], 79.37);
        QCOMPARE(lefts[1], 100.0);
    }

    void twoPrintsDecodeTheBlankOnce()
    {
        fillCompleteCertificate();
        // Clearing the cache and taking a baseline makes the difference count only the decodes
        // done by these two prints.
        DecodedPictureCache::Instance().Clear();
        const qint64 before = DecodedPictureCache::Instance().GetDecodeCount();
        QList<bool> blankShown;
        previews->setAction([&](TfrxPreviewForm& form) {
            TfrxReportPage* page = form.GetReport()->GetPreviewPages()->GetPage(0);
            auto* blank =
                page ? dynamic_cast<TfrxPictureView*>(page->FindObject(QStringLiteral("Picture1"))) : nullptr;
            blankShown << (blank && blank->GetPicture()->GetImage().size() == QSize(1739, 2471));
            form.close();
        });
        print();
        print();
        QCOMPARE(previews->shown(), 2);
        QCOMPARE(blankShown, (QList<bool>{true, true}));
        // A difference of one means the second print reused the decoded blank, although both
        // previews showed it at full size.
        QCOMPARE(DecodedPictureCache::Instance().GetDecodeCount() - before, 1);
    }

    void layoutCommandLoadsTheTemplate()
    {
        // The designer opens modally on the loaded template; closed unchanged, it asks nothing.
        QString designed;
        // The designer opens modally from the Button3 click, so this zero timer runs inside its
        // loop. If no modal widget is found, designed stays empty and the comparison fails.
        QTimer::singleShot(0, [&designed] {
            if (QWidget* designer = QApplication::activeModalWidget()) {
                designed = designer->windowTitle();
                designer->close();
            }
        });
        window->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
        QCOMPARE(designed, QStringLiteral("Orvanta - shablon.fr3"));
        QCOMPARE(window->frxReport1()->GetFileName(), installedTemplate());
        QVERIFY(window->frxReport1()->FindObject(QStringLiteral("Memo5")));
        QVERIFY(fake->messages.isEmpty());
        QVERIFY(fake->errors.isEmpty());
    }

    void mockupOpensTheInstalledPdf()
    {
        // The mock-up is copied beside the executable only when it is not there yet.
        const QString pdf = QCoreApplication::applicationDirPath() + QStringLiteral("/шаблон.pdf");
        if (!QFile::exists(pdf))
            QVERIFY(QFile::copy(QStringLiteral(CERTPRINT_MOCKUP), pdf));
        window->findChild<QPushButton*>(QStringLiteral("Button4"))->click();
        // The fake records the opened document instead of opening it, so the comparison checks the
        // exact path.
        QCOMPARE(fake->openedDocuments, QStringList{pdf});
        QVERIFY(fake->messages.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // ctest points CUPS_SERVER at the private print server with its cups-pdf queue. The designer
    // keeps its preferences in the user's settings: a folder of this run's own.
    QTemporaryDir settings;
    // The variable is set before the application object exists. The folder is deleted only when
    // main returns, after every test has run.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    CertApplication application(argc, argv);
    // The Russian default locale makes the fill write Russian month names such as "марта".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    PrintCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PrintCommandTest.moc"
