/*
 * Tests printer calibration through the PrinterCalibrationDialog, the offsets stored by
 * TfrxPrinterOffsets, the print dialog's offset caption, the window's menu and the printed test
 * sheet. QSettings is pointed at a temporary directory, so the stored offsets live there for the
 * whole run, and the tests read and reset them in turn. Offsets are held in tenths of a millimetre
 * and typed in millimetres with a decimal comma, under the Russian default locale set in main.
 * Printed output goes to PDF files in the same directory. They are checked either through word
 * positions from pdftotext or by rasterising the page at kDpi and measuring dark and grey pixels
 * in millimetre boxes.
 */
#include "CertificatePages.h"
#include "FakeDialogs.h"
#include "PdfProbe.h"

#include "app/CertApplication.h"
#include "app/FillMap.h"
#include "app/PrinterCalibrationDialog.h"
#include "app/TemplateFill.h"
#include "app/TestPrint.h"
#include "app/TfmMain.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/preview/PrinterOffset.h"
#include "report/preview/TfrxPrintDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The printer calibration: the dialog and its settings, and the test sheet printed for the cups-pdf
// queue "PDF" of the private print server into a PDF file, checked on the rendered page.
class CalibrationTest : public QObject {
    Q_OBJECT

private:
    // Holds the redirected settings and every PDF and file written during the run, and is removed
    // with the test object.
    QTemporaryDir home;
    // Rasterising resolution for page images; one millimetre is 300 / 25.4, about 11.81 pixels.
    static constexpr int kDpi = 300;

    // The printer list handed to the dialog, in this order.
    static QStringList printers() { return {QStringLiteral("NoA4"), QStringLiteral("PDF")}; }

    // Replaces the field's text the way a user would: select all, delete, then key in each
    // character. This way the dialog's own edit handling sees the input.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Characters beyond ASCII arrive as key events carrying their text, as from a keyboard layout.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Where a long ruler line lies: the row (mm from the top) with the most ink between two columns,
    // or the column with the most ink between two rows, searched within 3 mm of where it belongs.
    static double inkiestRow(const QImage& page, double fromMm, double toMm, double nearMm)
    {
        return inkiest(page, fromMm, toMm, nearMm, true);
    }
    static double inkiestColumn(const QImage& page, double fromMm, double toMm, double nearMm)
    {
        return inkiest(page, fromMm, toMm, nearMm, false);
    }
    static double inkiest(const QImage& page, double fromMm, double toMm, double nearMm, bool rows)
    {
        const double dotsPerMm = kDpi / 25.4;
        const int from = int(fromMm * dotsPerMm);
        const int to = int(toMm * dotsPerMm);
        int best = 0;
        int bestCount = -1;
        for (int line = int((nearMm - 3) * dotsPerMm); line < int((nearMm + 3) * dotsPerMm); ++line) {
            int count = 0;
            for (int along = from; along < to; ++along)
                count += qGray(rows ? page.pixel(along, line) : page.pixel(line, along)) < 128;
            if (count > bestCount) {
                bestCount = count;
                best = line;
            }
        }
        return (best + 0.5) / dotsPerMm;
    }

    // The share of mid-grey pixels (neither paper nor black ink) in a box (mm).
    static double greyShare(const QImage& page, const QRectF& box)
    {
        const double dotsPerMm = kDpi / 25.4;
        const QRect pixels(QPoint(int(box.left() * dotsPerMm), int(box.top() * dotsPerMm)),
                           QPoint(int(box.right() * dotsPerMm), int(box.bottom() * dotsPerMm)));
        int grey = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                grey += qGray(page.pixel(x, y)) > 140 && qGray(page.pixel(x, y)) < 230;
        // The pixel rectangle is inclusive on both ends, and QRect's width and height count the
        // same pixels, so the share stays between 0 and 1.
        return double(grey) / (pixels.width() * pixels.height());
    }

    // Prints the test sheet for the window's current values through the "PDF" queue, using the
    // given offset, into a file in the temporary directory, and returns that file's path.
    QString printSheet(const TfmMain& window, const TfrxPrinterOffset& offset, const QString& name)
    {
        const QString pdf = home.filePath(name);
        printTestSheet(window.controls(),
                       {QStringLiteral(CERTPRINT_TEMPLATE), QStringLiteral("PDF"), offset, pdf});
        return pdf;
    }

    // Top-left corners of the words of a PDF file's first page, in millimetres, in reading order.
    static QList<QPair<QString, QPointF>> words(const QString& fileName)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
        pdftotext.waitForFinished();
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
        QList<QPair<QString, QPointF>> found;
        for (const QRegularExpressionMatch& m :
             word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())))
            found.append(
                {m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72});
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Keeps offsets written by the tests out of the real user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    }

    void invalidNumbersAreReportedAndNothingIsStored_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        // Cases: an X beyond 20 mm, a Y that is a word instead of a number, an X finer than a
        // tenth of a millimetre, and an empty X.
        QTest::newRow("out of range") << QStringLiteral("20,5") << QStringLiteral("0");
        QTest::newRow("bad text") << QStringLiteral("1") << QStringLiteral("вверх");
        QTest::newRow("too fine") << QStringLiteral("0,25") << QStringLiteral("0");
        QTest::newRow("empty") << QString() << QStringLiteral("1");
    }
    void invalidNumbersAreReportedAndNothingIsStored()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        FakeDialogs dialogs;
        TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {});
        PrinterCalibrationDialog dialog(printers(), QStringLiteral("PDF"), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        type(dialog.offsetXEdit(), x);
        type(dialog.offsetYEdit(), y);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OkB")), Qt::LeftButton);
        // Each bad entry must keep the dialog open and give exactly one message naming the allowed
        // range of −20 to 20 mm. The stored offset for "PDF" must stay zero.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral("от −20 до 20")),
                 qPrintable(dialogs.messages.first()));
        QVERIFY(TfrxPrinterOffsets::Read(QStringLiteral("PDF")).IsZero());
    }

    void okStoresEachPrintersOffsetAndCancelNothing()
    {
        FakeDialogs dialogs;
        // NoA4 starts with -10 tenths in X, so the dialog must show it as "-1" when that printer
        // is chosen.
        TfrxPrinterOffsets::Write(QStringLiteral("NoA4"), {-10, 0});
        TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {});
        {
            PrinterCalibrationDialog dialog(printers(), QStringLiteral("PDF"), {});
            QCOMPARE(dialog.printerBox()->currentText(), QStringLiteral("PDF"));
            QCOMPARE(dialog.offsetXEdit()->text(), QStringLiteral("0"));
            type(dialog.offsetXEdit(), QStringLiteral("1,5"));
            type(dialog.offsetYEdit(), QStringLiteral("-0.5"));
            dialog.printerBox()->setCurrentText(QStringLiteral("NoA4"));
            QCOMPARE(dialog.offsetXEdit()->text(), QStringLiteral("-1"));
            type(dialog.offsetYEdit(), QStringLiteral("2"));
            dialog.printerBox()->setCurrentText(QStringLiteral("PDF"));
            // Switching printers keeps each printer's typed values inside the dialog, so returning
            // to PDF shows "1,5" again. Cancelling then writes none of them.
            QCOMPARE(dialog.offsetXEdit()->text(), QStringLiteral("1,5"));
            dialog.reject();
        }
        QVERIFY(TfrxPrinterOffsets::Read(QStringLiteral("PDF")).IsZero());
        QCOMPARE(TfrxPrinterOffsets::Read(QStringLiteral("NoA4")), (TfrxPrinterOffset{-10, 0}));
        {
            PrinterCalibrationDialog dialog(printers(), QStringLiteral("PDF"), {});
            type(dialog.offsetXEdit(), QStringLiteral("1,5"));
            type(dialog.offsetYEdit(), QStringLiteral("−0,5"));
            dialog.printerBox()->setCurrentText(QStringLiteral("NoA4"));
            type(dialog.offsetYEdit(), QStringLiteral("2"));
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // Accepting writes every printer's values. PDF gets 1,5 and −0,5 mm as 15 and -5 tenths.
        // NoA4 keeps its stored X of -10 and gets its typed Y of 20.
        QCOMPARE(TfrxPrinterOffsets::Read(QStringLiteral("PDF")), (TfrxPrinterOffset{15, -5}));
        QCOMPARE(TfrxPrinterOffsets::Read(QStringLiteral("NoA4")), (TfrxPrinterOffset{-10, 20}));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A printer is not left while its fields hold something that is no offset.
    void aBadFieldKeepsThePrinter()
    {
        FakeDialogs dialogs;
        PrinterCalibrationDialog dialog(printers(), QStringLiteral("PDF"), {});
        type(dialog.offsetXEdit(), QStringLiteral("x"));
        dialog.printerBox()->setCurrentText(QStringLiteral("NoA4"));
        // The combo box snaps back to PDF, one message is shown, and the bad text is left in the
        // field for correcting.
        QCOMPARE(dialog.printerBox()->currentText(), QStringLiteral("PDF"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialog.offsetXEdit()->text(), QStringLiteral("x"));
    }

    void theTestPrintTakesTheTypedOffsetAndStoresNothing()
    {
        FakeDialogs dialogs;
        TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {});
        QStringList printed;
        PrinterCalibrationDialog dialog(
            printers(), QStringLiteral("PDF"), [&](const QString& printer, const TfrxPrinterOffset& offset) {
                printed << QStringLiteral("%1 %2 %3").arg(printer).arg(offset.TenthsX).arg(offset.TenthsY);
            });
        type(dialog.offsetXEdit(), QStringLiteral("2,5"));
        type(dialog.offsetYEdit(), QStringLiteral("-1"));
        QTest::mouseClick(dialog.testPrintButton(), Qt::LeftButton);
        type(dialog.offsetYEdit(), QStringLiteral("-100"));
        QTest::mouseClick(dialog.testPrintButton(), Qt::LeftButton);
        // Only the first click prints, passing the typed offset in tenths: 2,5 and -1 mm become 25
        // and -10. The -100 mm entry is refused with one message, and the callback is not called
        // for it.
        QCOMPARE(printed, QStringList{QStringLiteral("PDF 25 -10")});
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(TfrxPrinterOffsets::Read(QStringLiteral("PDF")).IsZero());
    }

    // The window's certificate printed through the preview's print (into a file, as the print
    // dialog's "Print to file" does) lands the stored offset away from where it lands without one;
    // the template file is not touched.
    void theWindowsPrintHonoursTheStoredOffset()
    {
        FakeDialogs dialogs;
        QFile templateFile(QStringLiteral(CERTPRINT_TEMPLATE));
        QVERIFY(templateFile.open(QIODevice::ReadOnly));
        const QByteArray templateBefore = templateFile.readAll();
        TfmMain window;
        window.openCertificate(QStringLiteral(CERTPRINT_SAMPLE));
        // Stores the offset, then rebuilds the report from the template and the window's values.
        // Printing goes without a dialog straight into the named file. A failed Print yields an
        // empty list, so the size checks fail.
        const auto print = [&](const TfrxPrinterOffset& offset, const QString& name) {
            TfrxPrinterOffsets::Write(QStringLiteral("PDF"), offset);
            TfrxReport& report = *window.frxReport1();
            report.LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE));
            fillTemplate(report, window.controls());
            report.SetShowProgress(false);
            report.PrepareReport(true);
            report.GetPrintOptions()->SetShowDialog(false);
            report.GetPrintOptions()->SetPrnOutFileName(home.filePath(name));
            return report.GetPreviewPages()->Print() ? words(home.filePath(name))
                                                     : QList<QPair<QString, QPointF>>();
        };
        const auto plain = print({}, QStringLiteral("window-plain.pdf"));
        const auto shifted = print({15, -5}, QStringLiteral("window-shifted.pdf"));
        QVERIFY(plain.size() > 40);
        QCOMPARE(shifted.size(), plain.size());
        // Words are paired by their order in the output. Each one must move 1.5 mm right and 0.5
        // mm up, give or take 0.1 mm; moving up is a negative y change in pdftotext's coordinates.
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QPointF moved = shifted[i].second - plain[i].second;
            QVERIFY2(qAbs(moved.x() - 1.5) <= 0.1 && qAbs(moved.y() + 0.5) <= 0.1,
                     qPrintable(plain[i].first));
        }
        QVERIFY(templateFile.seek(0));
        QCOMPARE(templateFile.readAll(), templateBefore);
        // Leaves PDF at zero for the tests that follow.
        TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {});
    }

    // The print dialog tells, beside the printer, how far it shifts the sheet.
    void thePrintDialogShowsTheOffset_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QString>("caption");
        // The caption uses the decimal comma, "right"/"left" for the sign of X and "up"/"down" for
        // the sign of Y. A zero part is left out, and a zero offset gives an empty caption: -200
        // tenths is "20 mm left".
        QTest::newRow("right and up") << "PDF" << QPoint(15, -5) << "Offset: 1,5 mm right, 0,5 mm up";
        QTest::newRow("down only") << "NoA4" << QPoint(0, 20) << "Offset: 2 mm down";
        QTest::newRow("left only") << "PDF" << QPoint(-200, 0) << "Offset: 20 mm left";
        QTest::newRow("none") << "PDF" << QPoint() << "";
    }
    void thePrintDialogShowsTheOffset()
    {
        QFETCH(QString, printer);
        QFETCH(QPoint, offset);
        QFETCH(QString, caption);
        TfrxPrinterOffsets::Write(QStringLiteral("PDF"), {});
        TfrxPrinterOffsets::Write(QStringLiteral("NoA4"), {});
        TfrxPrinterOffsets::Write(printer, {offset.x(), offset.y()});
        TfrxPrintDialog dialog;
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("PrintersCB"));
        // Choosing the other printer first makes the next choice a real change, since setting a
        // combo box to its current text does not signal a change.
        printers->setCurrentText(printer == QLatin1String("PDF") ? QStringLiteral("NoA4")
                                                                 : QStringLiteral("PDF"));
        printers->setCurrentText(printer);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("OffsetL"))->text(), caption);
        dialog.reject();
    }

    // The menu item opens the dialog on the system's printers with the default one chosen.
    void theMenuOpensTheDialogOnTheDefaultPrinter()
    {
        FakeDialogs dialogs;
        TfmMain window;
        QAction* action = window.calibrationAction();
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Калибровка принтера..."));
        QVERIFY(window.printAction()->parentWidget()->actions().contains(action));
        QStringList seen;
        // action->trigger() blocks while the modal dialog runs. This zero-delay timer fires inside
        // that event loop, records the title, the current printer and every listed printer, then
        // closes the dialog. If no calibration dialog is active, seen stays empty and the
        // comparison fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PrinterCalibrationDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen << dialog->windowTitle() << dialog->printerBox()->currentText();
            for (int i = 0; i < dialog->printerBox()->count(); ++i)
                seen << dialog->printerBox()->itemText(i);
            dialog->reject();
        });
        action->trigger();
        // The expected title is the menu item's text without the dots. The list shows NoA4 then
        // PDF, with PDF chosen.
        QCOMPARE(seen, (QStringList{"Калибровка принтера", "PDF", "NoA4", "PDF"}));
    }

    // The sheet laid over a blank: every box of the blank outlined where the blank has it, the
    // rulers on their lines, the watermark across, the window's values with samples for what is empty.
    void theTestSheetShowsTheBlanksBoxesAndRulers()
    {
        FakeDialogs dialogs;
        TfmMain window;
        window.openCertificate(QStringLiteral(CERTPRINT_SAMPLE));
        window.controls().edits[1]->clear(); // Edit_2: the sample value takes its place
        const QString pdf = printSheet(window, {}, QStringLiteral("test.pdf"));

        // The page image is also saved as a screenshot for inspection. The text check expects
        // exactly one page.
        const QImage page = pdfFirstPageImage(pdf, kDpi);
        QVERIFY(!page.isNull());
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        page.save(QStringLiteral(CERTPRINT_SCREENSHOTS "/test-sheet.png"));
        const QStringList texts = pdfPageTexts(pdf);
        QCOMPARE(texts.size(), 1);
        // The watermark, in see-through grey across the middle of the sheet.
        QCOMPARE_GT(greyShare(page, QRectF(64, 95, 20, 20)), 0.1);
        // The sheet must carry a name from the sample certificate and, for the cleared field, the
        // sample caption text.
        QVERIFY(texts.first().contains(QStringLiteral("Иванов")));
        QVERIFY(texts.first().contains(QStringLiteral("Образец: структурное подразделение")));
        const QList<QRectF> boxes = testsheet::blankBoxes(5, 5);
        // There is one outline box for each field of the fill map.
        QCOMPARE(boxes.size(), qsizetype(fillMap().size()));
        for (const QRectF& box : boxes) {
            // Thin strips 0.3 mm high, centred on a box's top and bottom edges and kept 0.5 mm in
            // from its sides, must each contain ink.
            const QRectF top(box.left() + 0.5, box.top() - 0.15, box.width() - 1, 0.3);
            const QRectF bottom(box.left() + 0.5, box.bottom() - 0.15, box.width() - 1, 0.3);
            QVERIFY2(inkInside(page, kDpi, top) && inkInside(page, kDpi, bottom),
                     qPrintable(QStringLiteral("no outline at %1 mm, %2 mm").arg(box.left()).arg(box.top())));
        }
        const double y = testsheet::kHorizontalRulerY, x = testsheet::kVerticalRulerX;
        QCOMPARE_LE(qAbs(inkiestRow(page, 10, 120, y) - y), 0.1);
        QCOMPARE_LE(qAbs(inkiestColumn(page, 10, 200, x) - x), 0.1);
    }

    void theTestSheetMovesByTheOffsetUnderTest()
    {
        FakeDialogs dialogs;
        TfmMain window;
        const QImage page =
            pdfFirstPageImage(printSheet(window, {15, -5}, QStringLiteral("moved.pdf")), kDpi);
        QVERIFY(!page.isNull());
        // With 1,5 mm right and 0,5 mm up, the rulers must move by the same amounts, to within 0.1
        // mm.
        const double y = testsheet::kHorizontalRulerY - 0.5, x = testsheet::kVerticalRulerX + 1.5;
        QCOMPARE_LE(qAbs(inkiestRow(page, 10, 120, y) - y), 0.1);
        QCOMPARE_LE(qAbs(inkiestColumn(page, 10, 200, x) - x), 0.1);
        for (const QRectF& box : testsheet::blankBoxes(5, 5))
            QVERIFY(inkInside(page, kDpi, QRectF(box.left() + 2, box.top() - 0.65, box.width() - 3, 0.3)));
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    // The Russian locale makes the dialog read and write offsets with a decimal comma, as the
    // tests type them.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    CalibrationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CalibrationTest.moc"
