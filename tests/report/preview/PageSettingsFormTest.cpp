/*
 * Drives TfrxPageSettingsForm on a page that init sets to paper 11, 148 × 210 mm, with 5 mm
 * margins. The tests type into the line edits, pick papers from SizeCB and click the orientation
 * buttons. They then check the fields and, after accept or reject, the page itself. Designer units
 * come from a private ini file that useUnits writes and attaches to the report, and error boxes
 * are redirected into FErrors. init and cleanup run around every test slot, so each starts with a
 * new report, page and form; main's Russian locale makes numbers show with a decimal comma.
 */
#include "report/model/ReportErrors.h"
#include "report/model/TfrxIniFile.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/preview/TfrxPageSettingsForm.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// The page settings dialog on the certificate's A5 page, on a machine without printers: the
// current printer is the virtual one, which lists the standard papers.
class PageSettingsFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TfrxReport> FReport;
    // Created with the report as its constructor argument and never deleted here; used only while
    // FReport lives.
    TfrxReportPage* FPage = nullptr;
    std::unique_ptr<TfrxPageSettingsForm> FForm;
    // The ini file lives here, and QTemporaryDir removes the folder when the test object is
    // destroyed.
    QTemporaryDir FFolder;
    QStringList FErrors;
    // The handler in force before init, put back in cleanup so later code sees the usual error
    // boxes.
    TfrxErrorBoxHandler FPreviousHandler;

    // A missing control stops the whole run with qFatal, since no later check could mean anything
    // without it.
    template <class Control> Control* find(const char* name)
    {
        auto* control = FForm->findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QString field(const char* name) { return find<QLineEdit>(name)->text(); }
    // Selecting all first makes the key clicks replace the old text; real key events run the
    // form's edit handlers as typing would.
    void type(const char* name, const QString& text)
    {
        QLineEdit* edit = find<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the form's
    // handler for a user's choice.
    void choosePaper(int number)
    {
        QComboBox* size = find<QComboBox>("SizeCB");
        const int index = size->findData(number);
        QVERIFY(index >= 0);
        size->setCurrentIndex(index);
        emit size->activated(index);
    }
    // Units 0 show centimetres and 1 inches; 2 is shown as centimetres, as
    // inchesFollowTheDesignerUnits checks.
    void useUnits(int units)
    {
        // A settings text file of the test's own, so that the user's preferences stay untouched.
        const QString ini = FFolder.filePath(QStringLiteral("units.ini"));
        TfrxIniFile file(ini);
        file.WriteInteger(QStringLiteral("Form5.TfrxDesignerForm"), QStringLiteral("Units"), units);
        // Written to disk before the report is pointed at the file, so the form reads the new
        // value.
        file.UpdateFile();
        FReport->SetIniFile(ini);
    }
    // The form fills its fields when shown: inchesFollowTheDesignerUnits hides it, changes the
    // units and shows it again to see the new values.
    void open()
    {
        FForm->SetPage(FPage);
        FForm->SetReport(FReport.get());
        FForm->show();
    }

private slots:
    void init()
    {
        FReport = std::make_unique<TfrxReport>();
        FPage = new TfrxReportPage(FReport.get());
        FPage->SetPaperSize(11);
        // Pointers to the four setter members let one loop set each margin to 5 mm.
        for (auto setMargin : {&TfrxReportPage::SetLeftMargin, &TfrxReportPage::SetTopMargin,
                               &TfrxReportPage::SetRightMargin, &TfrxReportPage::SetBottomMargin})
            (FPage->*setMargin)(5);
        useUnits(0);
        FForm = std::make_unique<TfrxPageSettingsForm>();
        FErrors.clear();
        // The lambda captures this, so the handler must be replaced in cleanup before the test
        // object goes away.
        FPreviousHandler = frxSetErrorBoxHandler([this](const QString& text) { FErrors << text; });
    }
    void cleanup()
    {
        // The form goes before the report because it was handed raw pointers to the page and
        // report.
        frxSetErrorBoxHandler(FPreviousHandler);
        FForm.reset();
        FReport.reset();
    }

    void showsTheCertificatePageInCentimetres()
    {
        open();
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Page Settings"));
        QCOMPARE(FForm->size(), QSize(286, 359));
        // The virtual printer's papers have no names: they are shown by their sizes.
        QCOMPARE(find<QComboBox>("SizeCB")->currentData().toInt(), 11);
        QCOMPARE(find<QComboBox>("SizeCB")->currentText(), QStringLiteral("148 × 210 mm"));
        QCOMPARE(find<QComboBox>("SizeCB")->itemText(0), QStringLiteral("Custom"));
        // Whole numbers drop the decimals (21) while others keep two (14,80), with the comma of
        // the Russian locale.
        QCOMPARE(field("WidthE"), QStringLiteral("14,80"));
        QCOMPARE(field("HeightE"), QStringLiteral("21"));
        for (const char* margin : {"MarginLeftE", "MarginTopE", "MarginRightE", "MarginBottomE"})
            QCOMPARE(field(margin), QStringLiteral("0,50"));
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(FForm->findChild<QLabel*>(QStringLiteral("UnitL%1").arg(n))->text(),
                     QStringLiteral("cm"));
        QVERIFY(find<QRadioButton>("PortraitRB")->isChecked());
        QVERIFY(find<QLabel>("PortraitImg")->isVisible());
        QVERIFY(!find<QLabel>("LandscapeImg")->isVisible());
        QVERIFY(find<QRadioButton>("ApplyToCurRB")->isChecked());
        // Nothing has been applied yet; only accepting with ApplyToAllRB sets this, as
        // standardPaperOverridesTheEnteredSize shows.
        QVERIFY(!FForm->GetNeedRebuild());
    }

    void inchesFollowTheDesignerUnits()
    {
        useUnits(1);
        open();
        // 148 mm / 25.4 = 5.826... inches, shown rounded as 5,83.
        QCOMPARE(field("WidthE"), QStringLiteral("5,83"));
        QCOMPARE(find<QLabel>("UnitL4")->text(), QStringLiteral("in"));
        // Pixels and characters are shown as centimetres.
        FForm->hide();
        useUnits(2);
        FForm->show();
        QCOMPARE(field("WidthE"), QStringLiteral("14,80"));
    }

    void landscapeAsksThePrinterForThePaperTurned()
    {
        open();
        find<QRadioButton>("LandscapeRB")->click();
        QCOMPARE(field("WidthE"), QStringLiteral("21"));
        QCOMPARE(field("HeightE"), QStringLiteral("14,80"));
        // Turning the page swaps the shown width and height but leaves the printer on paper 11.
        QCOMPARE(frxPrinters()->GetPrinter()->GetPaper(), 11);
        QVERIFY(find<QLabel>("LandscapeImg")->isVisible());
        QVERIFY(!find<QLabel>("PortraitImg")->isVisible());
        find<QRadioButton>("PortraitRB")->click();
        QCOMPARE(field("WidthE"), QStringLiteral("14,80"));
    }

    void choosingAStandardPaperShowsItsSize()
    {
        open();
        // Paper 9 is 210 × 297 mm, shown in centimetres as 21 and 29,70.
        choosePaper(9);
        QCOMPARE(field("WidthE"), QStringLiteral("21"));
        QCOMPARE(field("HeightE"), QStringLiteral("29,70"));
    }

    void choosingCustomTurnsTheSizeAsEachOrientationChangeDoes()
    {
        open();
        // Typing a size moves SizeCB to index 0, the Custom entry.
        type("WidthE", QStringLiteral("10"));
        type("HeightE", QStringLiteral("15"));
        QCOMPARE(find<QComboBox>("SizeCB")->currentIndex(), 0);
        // Choosing 256 swaps the typed 10 × 15 to 15 × 10 while portrait stays checked; each later
        // radio click swaps the values again.
        choosePaper(256);
        QCOMPARE(field("WidthE"), QStringLiteral("15"));
        QCOMPARE(field("HeightE"), QStringLiteral("10"));
        find<QRadioButton>("LandscapeRB")->click();
        QCOMPARE(field("WidthE"), QStringLiteral("10"));
        QCOMPARE(field("HeightE"), QStringLiteral("15"));
        find<QRadioButton>("PortraitRB")->click();
        QCOMPARE(field("WidthE"), QStringLiteral("15"));
        QCOMPARE(field("HeightE"), QStringLiteral("10"));
    }

    // In inches the page's 5 mm margins read 0,20 and its 100 x 150 mm custom paper 3,94 x 5,91:
    // a field left alone keeps the page's exact value, only an edited one takes its text.
    void okAppliesOnlyTheFieldsThatWereEdited_data()
    {
        QTest::addColumn<QString>("edited"); // empty: nothing edited
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("millimetres");
        QTest::newRow("nothing") << ""
                                 << "" << 0.0;
        // 0,25 in × 25.4 = 6.35 mm.
        QTest::newRow("a margin") << "MarginTopE"
                                  << "0,25" << 6.35;
        // Typing the text already shown keeps the exact 5 mm, not 0.20 × 25.4 = 5.08, so only a
        // changed text counts as an edit.
        QTest::newRow("a margin retyped as shown") << "MarginLeftE"
                                                   << "0,20" << 5.0;
        // 4 in × 25.4 = 101.6 mm.
        QTest::newRow("the width") << "WidthE"
                                   << "4" << 101.6;
    }
    void okAppliesOnlyTheFieldsThatWereEdited()
    {
        QFETCH(QString, edited);
        QFETCH(QString, typed);
        QFETCH(double, millimetres);
        useUnits(1);
        FPage->SetPaperWidth(100);
        FPage->SetPaperHeight(150);
        open();
        QCOMPARE(field("MarginTopE"), QStringLiteral("0,20"));
        QCOMPARE(field("WidthE"), QStringLiteral("3,94"));
        if (!edited.isEmpty())
            type(qPrintable(edited), typed);
        FForm->accept();
        QVERIFY(FErrors.isEmpty());
        const QList<QPair<QString, double>> values = {
            {"WidthE", FPage->GetPaperWidth()},        {"HeightE", FPage->GetPaperHeight()},
            {"MarginLeftE", FPage->GetLeftMargin()},   {"MarginTopE", FPage->GetTopMargin()},
            {"MarginRightE", FPage->GetRightMargin()}, {"MarginBottomE", FPage->GetBottomMargin()}};
        const QHash<QString, double> original = {{"WidthE", 100},     {"HeightE", 150},
                                                 {"MarginLeftE", 5},  {"MarginTopE", 5},
                                                 {"MarginRightE", 5}, {"MarginBottomE", 5}};
        // Each page value must match either the edited row's millimetres or its value from before
        // the dialog opened.
        for (const auto& [name, value] : values)
            QVERIFY2(qFuzzyCompare(value, name == edited ? millimetres : original.value(name)),
                     qPrintable(QStringLiteral("%1 = %2").arg(name).arg(value)));
        // Every row, "nothing" included, ends on paper 256, the number the custom entry carries.
        QCOMPARE(FPage->GetPaperSize(), 256);
    }

    void unnamedPapersKeepTheirNumbersOnOk()
    {
        // By name, every unnamed paper would be the first one (Letter).
        open();
        FForm->accept();
        QCOMPARE(FPage->GetPaperSize(), 11);
        QCOMPARE(FPage->GetPaperWidth(), 148.0);
        QCOMPARE(FPage->GetLeftMargin(), 5.0);
    }

    void typedSizeMakesTheOkPageCustom()
    {
        open();
        // Both a dot and the locale's comma are accepted, and surrounding blanks are ignored. Here
        // 12.5 cm becomes 125 mm and 1,2 cm becomes 12 mm.
        type("WidthE", QStringLiteral("12.5"));
        type("HeightE", QStringLiteral(" 20 "));
        type("MarginLeftE", QStringLiteral("1,2"));
        QCOMPARE(find<QComboBox>("SizeCB")->currentText(), QStringLiteral("Custom"));
        FForm->accept();
        QCOMPARE(FForm->result(), int(QDialog::Accepted));
        QCOMPARE(FPage->GetPaperSize(), 256);
        QCOMPARE(FPage->GetPaperWidth(), 125.0);
        QCOMPARE(FPage->GetPaperHeight(), 200.0);
        QCOMPARE(FPage->GetLeftMargin(), 12.0);
        // The top margin was not typed into, so it keeps its 5 mm.
        QCOMPARE(FPage->GetTopMargin(), 5.0);
    }

    void standardPaperOverridesTheEnteredSize()
    {
        open();
        // Choosing 9 and then typing 30 turns SizeCB to Custom; setting index 9 back without
        // activated leaves the typed width in its field.
        choosePaper(9);
        type("WidthE", QStringLiteral("30"));
        find<QComboBox>("SizeCB")->setCurrentIndex(find<QComboBox>("SizeCB")->findData(9));
        find<QRadioButton>("ApplyToAllRB")->click();
        FForm->accept();
        // The standard paper's 210 × 297 mm wins over the typed 30, and applying to all pages asks
        // for a rebuild.
        QVERIFY(FForm->GetNeedRebuild());
        QCOMPARE(FPage->GetPaperSize(), 9);
        QCOMPARE(FPage->GetPaperWidth(), 210.0);
        QCOMPARE(FPage->GetPaperHeight(), 297.0);
    }

    void aFieldWithoutANumberChangesNothing_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("width") << "WidthE"
                               << "abc"
                               << "'abc' is not a valid floating point value";
        // The message quotes 1,2,3 without the blank, so blanks are removed before the text is
        // parsed.
        QTest::newRow("last margin") << "MarginBottomE"
                                     << "1 ,2,3"
                                     << "'1,2,3' is not a valid floating point value";
        QTest::newRow("empty") << "MarginTopE"
                               << ""
                               << "'' is not a valid floating point value";
    }
    void aFieldWithoutANumberChangesNothing()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open();
        find<QRadioButton>("LandscapeRB")->click();
        type("MarginLeftE", QStringLiteral("2"));
        // setText sets the text without key events, which is how the empty case can be set at all.
        find<QLineEdit>(qPrintable(fieldName))->setText(typed);
        FForm->accept();
        QCOMPARE(FErrors, QStringList{message});
        // Not a single field reached the page, and the dialog waits for a correction.
        QVERIFY(FForm->isVisible());
        QCOMPARE(FPage->GetOrientation(), poPortrait);
        QCOMPARE(FPage->GetLeftMargin(), 5.0);
        QCOMPARE(FPage->GetPaperWidth(), 148.0);
    }

    void orientationWithABrokenSizeSaysSo()
    {
        open();
        find<QLineEdit>("HeightE")->setText(QStringLiteral("x"));
        // With the height unreadable the error is reported and no swap takes place, so the width
        // still shows 14,80.
        find<QRadioButton>("LandscapeRB")->click();
        QCOMPARE(FErrors, QStringList{QStringLiteral("'x' is not a valid floating point value")});
        QCOMPARE(field("WidthE"), QStringLiteral("14,80"));
    }

    void cancelLeavesThePageAlone()
    {
        open();
        type("MarginLeftE", QStringLiteral("3"));
        // Rejecting drops the margin typed as 3.
        FForm->reject();
        QCOMPARE(FPage->GetLeftMargin(), 5.0);
    }

    void screenshot()
    {
        open();
        // CERTPRINT_SCREENSHOTS is a compile-time path; mkpath creates the folder when it does not
        // exist.
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        QVERIFY(FForm->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/page-settings.png")));
    }
};

int main(int argc, char** argv)
{
    // Nothing listens here, so the printer layer offers its virtual printer alone.
    qputenv("CUPS_SERVER", "/nonexistent/frx-page-settings-tests/cups.sock");
    QApplication application(argc, argv);
    // Set before any test runs, so fields show and parse numbers with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    PageSettingsFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PageSettingsFormTest.moc"
