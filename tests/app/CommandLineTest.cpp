/*
 * Tests the command line in two ways. parseCommandLine is called directly to check how arguments
 * choose a mode and a certificate file, and which errors they raise. The built executable is run
 * as a separate process to check what it prints and returns for help, version and an unknown
 * option. Two window tests check that opening a file from the command line matches opening it from
 * the menu, and that a missing file is reported.
 */
#include "app/CommandLine.h"
#include "FakeDialogs.h"
#include "app/CertApplication.h"
#include "app/TfmMain.h"
#include "common/Exception.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

// Lets the parsed mode be used as a column in the data-driven test.
Q_DECLARE_METATYPE(CommandLineRequest::Mode)

// The program's command line: how each mode is recognised, and what the program prints and
// returns for help, version and mistakes.
class CommandLineTest : public QObject {
    Q_OBJECT

private:
    // Exit code is -1 when the process timed out or crashed, so neither can pass for a normal
    // exit.
    struct Run {
        int exitCode;
        QString output;
        QString errors;
    };
    static Run certprint(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(CERTPRINT_EXECUTABLE), arguments);
        // Gives the process up to 60 seconds.
        if (!process.waitForFinished(60000))
            return {-1, {}, QStringLiteral("certprint did not finish")};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

private slots:
    void modes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLineRequest::Mode>("mode");
        QTest::addColumn<QString>("file");
        using Mode = CommandLineRequest::Mode;
        QTest::newRow("nothing") << QStringList{} << Mode::Window << QString();
        QTest::newRow("a certificate")
            << QStringList{QStringLiteral("ivanov.vod")} << Mode::Window << QStringLiteral("ivanov.vod");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << Mode::Help << QString();
        QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << Mode::Help << QString();
        QTest::newRow("help wins over a file")
            << QStringList{QStringLiteral("a.vod"), QStringLiteral("--help")} << Mode::Help << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << Mode::Version << QString();
        QTest::newRow("pdf") << QStringList{QStringLiteral("--pdf"), QStringLiteral("o.pdf"),
                                            QStringLiteral("a.vod")}
                             << Mode::Headless << QStringLiteral("a.vod");
        QTest::newRow("export") << QStringList{QStringLiteral("a.vod"), QStringLiteral("--export-pdf"),
                                               QStringLiteral("o.pdf")}
                                << Mode::Headless << QStringLiteral("a.vod");
        QTest::newRow("print") << QStringList{QStringLiteral("--print"), QStringLiteral("a.vod")}
                               << Mode::Headless << QStringLiteral("a.vod");
    }
    void modes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLineRequest::Mode, mode);
        QFETCH(QString, file);
        const CommandLineRequest request = parseCommandLine(arguments);
        QCOMPARE(request.mode, mode);
        // A headless run keeps its file inside request.headless, while the window, help and
        // version modes use request.certificateFile.
        const QString given = mode == CommandLineRequest::Mode::Headless ? request.headless.certificateFile
                                                                         : request.certificateFile;
        QCOMPARE(given, file);
    }

    void exportNamesItsOwnFile()
    {
        // --export-pdf fills exportPdfFile only and leaves pdfFile empty, so the two outputs stay
        // distinct.
        const CommandLineRequest request = parseCommandLine(
            {QStringLiteral("--export-pdf"), QStringLiteral("copy.pdf"), QStringLiteral("a.vod")});
        QCOMPARE(request.headless.exportPdfFile, QStringLiteral("copy.pdf"));
        QVERIFY(request.headless.pdfFile.isEmpty());
    }

    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--frobnicate")} << QStringLiteral("unknown option --frobnicate");
        QTest::newRow("unknown short option") << QStringList{QStringLiteral("-x"), QStringLiteral("a.vod")}
                                              << QStringLiteral("unknown option -x");
        QTest::newRow("two files for the window")
            << QStringList{QStringLiteral("a.vod"), QStringLiteral("b.vod")}
            << QStringLiteral("give one certificate file");
        QTest::newRow("export without a value")
            << QStringList{QStringLiteral("a.vod"), QStringLiteral("--export-pdf")}
            << QStringLiteral("--export-pdf needs a value");
        QTest::newRow("export and pdf")
            << QStringList{QStringLiteral("--export-pdf"), QStringLiteral("a.pdf"), QStringLiteral("--pdf"),
                           QStringLiteral("b.pdf"), QStringLiteral("a.vod")}
            << QStringLiteral("give one of --pdf, --export-pdf or --print");
        QTest::newRow("pdf twice") << QStringList{QStringLiteral("--pdf"), QStringLiteral("a.pdf"),
                                                  QStringLiteral("--pdf"), QStringLiteral("b.pdf")}
                                   << QStringLiteral("--pdf is given twice");
    }
    void mistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        try {
            parseCommandLine(arguments);
            QFAIL("no error");
        } catch (const Exception& error) {
            // Every error must contain its specific message and end with the full usage text.
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
            QVERIFY(error.message().endsWith(commandLineUsage()));
        }
    }

    void helpPrintsEveryModeOnStandardOutput()
    {
        const Run run = certprint({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.errors.isEmpty());
        // The help text must name every mode and option, exit with 0 and write nothing to standard
        // error.
        for (const char* mode : {"[FILE.vod]", "--pdf OUT.pdf", "--print FILE.vod", "--export-pdf OUT.pdf",
                                 "--printer NAME", "--help", "--version"})
            QVERIFY2(run.output.contains(QLatin1String(mode)), mode);
    }

    void versionPrintsNameAndVersion()
    {
        const Run run = certprint({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        // The output is exactly the name, a space, the version and a newline.
        QCOMPARE(run.output, QStringLiteral("certprint " CERTPRINT_VERSION "\n"));
    }

    void unknownOptionIsAnErrorWithTheUsage()
    {
        const Run run = certprint({QStringLiteral("--frobnicate")});
        // An unknown option exits with 1, leaves standard output empty and writes the message and
        // the usage to standard error.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.output.isEmpty());
        QVERIFY2(run.errors.contains(QStringLiteral("unknown option --frobnicate")), qPrintable(run.errors));
        QVERIFY(run.errors.contains(commandLineUsage()));
    }

    void fileArgumentOpensTheCertificateAsOpenDoes()
    {
        FakeDialogs fake;
        TfmMain byArgument;
        // One window opens the sample through the command-line path. The other opens it from the
        // Open menu, with the fake dialogs returning the sample's path. Both must end with the
        // same title, file name, ten field texts and total, and the Save action enabled.
        byArgument.openFileCommand(QStringLiteral(CERTPRINT_SAMPLE));
        fake.nextOpen = QStringLiteral(CERTPRINT_SAMPLE);
        TfmMain byMenu;
        byMenu.openAction()->trigger();
        QVERIFY(fake.errors.isEmpty());
        QCOMPARE(byArgument.windowTitle(), byMenu.windowTitle());
        QCOMPARE(byArgument.certificateFileName(), byMenu.certificateFileName());
        QVERIFY(byArgument.saveAction()->isEnabled());
        for (int n = 0; n < 10; ++n)
            QCOMPARE(byArgument.controls().edits[n]->text(), byMenu.controls().edits[n]->text());
        QCOMPARE(byArgument.controls().total()->text(), byMenu.controls().total()->text());
    }

    void missingFileArgumentIsReported()
    {
        FakeDialogs fake;
        TfmMain window;
        const QString title = window.windowTitle();
        window.openFileCommand(QStringLiteral("/nonexistent/petrov.vod"));
        // A missing file gives exactly one "file not found" error naming the path. The title is
        // unchanged and Save stays disabled.
        QCOMPARE(fake.errors, QStringList{QStringLiteral("Файл не найден: /nonexistent/petrov.vod")});
        QCOMPARE(window.windowTitle(), title);
        QVERIFY(!window.saveAction()->isEnabled());
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    // Sets the same Russian locale default as the other application tests before running them.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineTest.moc"
