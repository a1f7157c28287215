/*
 * Runs the certprint executable as a child process to check how the printer offset it applies
 * shifts a PDF of the sample certificate. The offset comes from the settings file kept in a
 * temporary home folder, or from the --offset-x and --offset-y options. initTestCase prints one
 * unshifted PDF, and every shifted print is compared against it word by word. init deletes the
 * settings file before each row, so a row sees only the offset it writes itself. Bad options and a
 * broken stored value must exit with 1, print a message, and leave no PDF behind.
 */
#include "PdfWords.h"
#include "app/CertApplication.h"
#include "report/preview/PrinterOffset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// certprint --pdf with the printer's stored offset and the --offset-x/--offset-y options, run as a
// program of its own on a home folder of the test's own: the stored offset comes from the settings
// file that an earlier run (here the test) left there.
class HeadlessOffsetTest : public QObject {
    Q_OBJECT

private:
    // Serves as HOME for each child run, and its config subfolder as XDG_CONFIG_HOME, so the child
    // reads the settings file the test writes and not the user's own.
    QTemporaryDir home;

    QString configFolder() const { return home.filePath(QStringLiteral("config")); }
    QString file(const QString& name) const { return home.filePath(name); }

    struct Run {
        int exitCode;
        QString errors;
    };
    // Returns -1 when the child runs past two minutes (120000 ms) or does not end normally, so a
    // crash is never mistaken for an exit code.
    Run certprint(const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With QT_QPA_PLATFORM removed, the child picks its platform itself rather than inheriting
        // the test's.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CERTPRINT_EXECUTABLE), arguments);
        if (!process.waitForFinished(120000))
            return {-1, QStringLiteral("certprint did not finish")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardError())};
    }
    // The sample into a PDF file, with the options given.
    Run printPdf(const QString& name, const QStringList& options = {}) const
    {
        return certprint(QStringList{QStringLiteral("--pdf"), file(name), QStringLiteral(CERTPRINT_SAMPLE)} +
                         options);
    }

    // Every word of the shifted file lies (dx, dy) millimetres from its place in the plain one.
    static void verifyShift(const QString& plainFile, const QString& shiftedFile, double dx, double dy)
    {
        // Each entry pairs a word's text with a position; subtracting two positions gives how far
        // that word moved.
        const auto plain = firstPageWordCorners(plainFile);
        const auto shifted = firstPageWordCorners(shiftedFile);
        // More than 40 words guards against an empty or nearly empty page, which would pass the
        // loop without checking anything.
        QVERIFY(plain.size() > 40);
        QCOMPARE(shifted.size(), plain.size());
        // The comparison works by index, so both files must yield the same words in the same
        // order; the text check catches any mismatch.
        for (qsizetype i = 0; i < plain.size(); ++i) {
            QCOMPARE(shifted[i].first, plain[i].first);
            const QPointF moved = shifted[i].second - plain[i].second;
            // Allows 0.1 mm either way; for the "stored" row a word at x 20.0 in the plain file
            // must sit between 21.4 and 21.6.
            QVERIFY2(
                qAbs(moved.x() - dx) <= 0.1 && qAbs(moved.y() - dy) <= 0.1,
                qPrintable(
                    QStringLiteral("%1 moved %2, %3 mm").arg(plain[i].first).arg(moved.x()).arg(moved.y())));
        }
    }

    // Writes the raw strings without any parsing, so values that Write would not produce, such as
    // "zwei", reach the child as they are.
    void store(const QString& x, const QString& y)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"));
        settings.setValue(QStringLiteral("PrinterOffsets/Virtual/X"), x);
        settings.setValue(QStringLiteral("PrinterOffsets/Virtual/Y"), y);
        settings.sync();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Points this process's user settings at the same config folder the child reads, so
        // settings written here are what the child finds.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder());
        // The reference PDF has no offset, because no settings file exists yet and no options are
        // passed.
        const Run run = printPdf(QStringLiteral("plain.pdf"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    }

    // Deletes the settings file, so no stored offset carries over from one row or test to the
    // next.
    void init() { QFile::remove(configFolder() + QStringLiteral("/Orvanta.conf")); }

    void storedOffsetAndOptions_data()
    {
        // The stored offset is in tenths of a millimetre: QPoint(15, -5) is a shift of 1.5 mm
        // right and 0.5 mm up.
        QTest::addColumn<QPoint>("stored"); // tenths
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QPointF>("shift"); // mm
        QTest::newRow("stored") << QPoint(15, -5) << QStringList{} << QPointF(1.5, -0.5);
        // An option replaces the stored value for its own axis only, and a comma works as the
        // decimal sign: "+2,5" gives 2.5 mm.
        QTest::newRow("both options")
            << QPoint(15, -5) << QStringList{"--offset-x", "+2,5", "--offset-y", "-1"} << QPointF(2.5, -1);
        // Only x is overridden, so y keeps the stored -0.5 mm.
        QTest::newRow("x alone") << QPoint(15, -5) << QStringList{"--offset-x", "-3.2"}
                                 << QPointF(-3.2, -0.5);
        QTest::newRow("y alone") << QPoint(15, -5) << QStringList{"--offset-y", "0,7"} << QPointF(1.5, 0.7);
        // QPoint() stores zero on both axes, so x stays 0 and y comes from the option.
        QTest::newRow("none stored") << QPoint() << QStringList{"--offset-y", "2"} << QPointF(0, 2);
        // Explicit zeros override a non-zero stored offset, so the shifted file must match the
        // plain one.
        QTest::newRow("zero") << QPoint(15, -5) << QStringList{"--offset-x", "0", "--offset-y", "0"}
                              << QPointF(0, 0);
    }
    void storedOffsetAndOptions()
    {
        QFETCH(QPoint, stored);
        QFETCH(QStringList, options);
        QFETCH(QPointF, shift);
        // The printer is the one named "Virtual", the only printer the child knows, since main
        // points it at a print server that does not exist.
        TfrxPrinterOffsets::Write(QStringLiteral("Virtual"), {stored.x(), stored.y()});
        const Run run = printPdf(QStringLiteral("shifted.pdf"), options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        verifyShift(file(QStringLiteral("plain.pdf")), file(QStringLiteral("shifted.pdf")), shift.x(),
                    shift.y());
    }

    void badOffsetsPrintNothing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        // 20.5 mm is rejected as out of range, and the error quotes the value back exactly as it
        // was given.
        QTest::newRow("out of range") << QStringList{"--offset-x", "20,5"} << QStringLiteral("not \"20,5\"");
        QTest::newRow("bad text") << QStringList{"--offset-y", "abc"} << QStringLiteral("not \"abc\"");
        // Offsets may have at most one decimal place (steps of 0.1 mm), so 1.25 is rejected.
        QTest::newRow("too fine") << QStringList{"--offset-y", "1.25"}
                                  << QStringLiteral("at most one decimal");
        QTest::newRow("no value") << QStringList{"--offset-x"} << QStringLiteral("--offset-x needs a value");
        QTest::newRow("twice") << QStringList{"--offset-x", "1", "--offset-x", "2"}
                               << QStringLiteral("--offset-x is given twice");
    }
    void badOffsetsPrintNothing()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const Run run = printPdf(QStringLiteral("bad.pdf"), options);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // Checks that a rejected offset stops the run before any output file is created.
        QVERIFY(!QFile::exists(file(QStringLiteral("bad.pdf"))));
    }

    void aBrokenStoredOffsetPrintsNothing()
    {
        // A valid X with an unreadable Y: the run must fail, naming both the printer and the bad
        // value, rather than fall back to some default.
        store(QStringLiteral("1,5"), QStringLiteral("zwei"));
        const Run run = printPdf(QStringLiteral("broken.pdf"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("\"Virtual\"")) &&
                     run.errors.contains(QStringLiteral("zwei")),
                 qPrintable(run.errors));
        QVERIFY(!QFile::exists(file(QStringLiteral("broken.pdf"))));
    }
};

int main(int argc, char** argv)
{
    // No print server: the virtual printer is the one the program prints on.
    qputenv("CUPS_SERVER", "/nonexistent/headless-offset-tests/cups.sock");
    CertApplication application(argc, argv);
    HeadlessOffsetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HeadlessOffsetTest.moc"
