/*
 * Runs the certprint executable as a child process with --pdf and several certificate files, then
 * reads the produced PDF back word by word to check what lands on each page. certificate() writes
 * a copy of the sample certificate with chosen fields. certprint() runs the program and returns
 * its exit code and standard-error lines. textIn() keeps only the words lying inside one memo's
 * box, placed by the fill map's positions. The tests check page count and order, that an empty
 * field stays empty on its own page only, the exit code and messages for files that cannot be
 * printed, and what --skip-invalid changes.
 */
#include "PdfWords.h"
#include "app/CertApplication.h"
#include "app/FillMap.h"
#include "app/profile/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// certprint --pdf and --print with several certificate files, run as the operator's scripts run it.
class GroupHeadlessTest : public QObject {
    Q_OBJECT

private:
    // Holds every certificate and PDF of the run. It is shared by all tests and data rows, so
    // helpers remove an old file of the same name before writing.
    QTemporaryDir folder;

    // errorLines holds standard-error lines without empty ones and without toolkit path notes;
    // exitCode is -1 when the process crashed or did not finish in time.
    struct Run {
        int exitCode;
        QStringList errorLines;
    };
    static Run certprint(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child gets the runner's environment except the platform override, so it starts with
        // its own default platform, as a script started by the operator would.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CERTPRINT_EXECUTABLE), arguments);
        // Allows 120000 ms, two minutes, per group. A timeout becomes exit code -1 with one
        // explanatory line, so the comparisons fail with a readable message instead of hanging.
        if (!process.waitForFinished(120000))
            return {-1, {QStringLiteral("certprint did not finish")}};
        QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        // The toolkit's own start-up notes are not the program's messages.
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QStandardPaths:")); });
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, lines};
    }

    // The sample certificate under another name, with the trainee and the values given.
    QString certificate(const QString& name, const QString& trainee,
                        const QList<QPair<QString, QString>>& values = {})
    {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        // An empty path is returned when the sample cannot be copied.
        if (!QFile::copy(QStringLiteral(CERTPRINT_SAMPLE), path))
            return {};
        // Owner read/write lets PrivateProfile rewrite the copy.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        PrivateProfile file(path);
        // The trainee always goes to edit_5 in the Слева section; values given for edit_5 would
        // overwrite it.
        file.writeString(QStringLiteral("Слева"), QStringLiteral("edit_5"), trainee);
        // Keys starting with edit_ or date go to the Слева section and all others, such as cmb_kpp
        // or edt_3, to the Таблица section. An empty value is written as such, which is how tests
        // clear a field.
        for (const auto& [key, value] : values)
            file.writeString(key.startsWith(QLatin1String("edit_")) || key.startsWith(QLatin1String("date"))
                                 ? QStringLiteral("Слева")
                                 : QStringLiteral("Таблица"),
                             key, value);
        // Called once, after all writes and before the path is handed to the program.
        file.updateFile();
        return path;
    }

    // The words of a page that lie in a memo's box.
    static QString textIn(const QList<PdfWord>& page, const char* memo)
    {
        // Finds the memo's entry in the fill map by comparing the C strings.
        const auto entry = std::find_if(fillMap().begin(), fillMap().end(),
                                        [&](const FillMapEntry& e) { return qstrcmp(e.name, memo) == 0; });
        // The page has 5 mm margins; one report pixel is 0.75 point.
        const double margin = 5 * 72 / 25.4;
        // Every box uses the shared memo height. The box grows by 1.5 points on each side so that
        // a word touching the edge still counts.
        const QRectF box = QRectF(margin + entry->left * 0.75, margin + entry->top * 0.75,
                                  entry->width * 0.75, kFillMemoHeight * 0.75)
                               .adjusted(-1.5, -1.5, 1.5, 1.5);
        QStringList words;
        // A word counts only when its whole box lies inside. Words are joined with single spaces
        // in the order pdfPages lists them, so an empty memo gives an empty string.
        for (const PdfWord& word : page)
            if (box.contains(word.box))
                words << word.text;
        return words.join(u' ');
    }

    static QString pageSize(const QString& pdf)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
        pdfinfo.waitForFinished();
        const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        // Returns the rest of the "Page size:" line from pdfinfo's output, trimmed. It is empty
        // when pdfinfo prints no such line, and the test only asks that it contain A5.
        return info.section(QStringLiteral("Page size:"), 1).section(u'\n', 0, 0).trimmed();
    }

private slots:
    void everyCertificateOnItsOwnPageInTheOrderGiven()
    {
        // The files are passed as c, b, a, so page order can only follow argument order, not name
        // order.
        const QString sidorova =
            certificate(QStringLiteral("c.vod"), QStringLiteral("Сидорова Анна Сергеевна"),
                        {{QStringLiteral("edit_4"), QStringLiteral("8821")}});
        // An empty field of one certificate stays empty on its page, whatever the others hold.
        const QString petrov = certificate(
            QStringLiteral("b.vod"), QStringLiteral("Петров Пётр Петрович"),
            {{QStringLiteral("edit_2"), QString()}, {QStringLiteral("cmb_kpp"), QStringLiteral("-1")}});
        // Ivanov keeps every value of the sample, so his page shows what the sample itself holds.
        const QString ivanov = certificate(QStringLiteral("a.vod"), QStringLiteral("Иванов Иван Иванович"));
        const QString pdf = folder.filePath(QStringLiteral("group.pdf"));
        const Run run = certprint({QStringLiteral("--pdf"), pdf, sidorova, petrov, ivanov});
        // Success means exit code 0 and nothing on standard error; either failure prints the
        // collected lines.
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorLines.join(u'\n')));
        QVERIFY2(run.errorLines.isEmpty(), qPrintable(run.errorLines.join(u'\n')));
        QVERIFY(pageSize(pdf).contains(QLatin1String("A5")));

        const QList<QList<PdfWord>> pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(textIn(pages[0], "Memo5"), QStringLiteral("Сидорова Анна Сергеевна"));
        QCOMPARE(textIn(pages[1], "Memo5"), QStringLiteral("Петров Пётр Петрович"));
        QCOMPARE(textIn(pages[2], "Memo5"), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(textIn(pages[0], "Memo4"), QStringLiteral("8821"));
        // Only Sidorova's edit_4 changed, so the other two pages show the sample's own 7719.
        QCOMPARE(textIn(pages[1], "Memo4"), QStringLiteral("7719"));
        QCOMPARE(textIn(pages[2], "Memo4"), QStringLiteral("7719"));
        const QString secondRow = textIn(pages[0], "Memo2");
        QVERIFY(!secondRow.isEmpty());
        // Petrov's cleared edit_2 leaves Memo2 empty on his page only. The third page equals the
        // first, so no value carries from one page to the next.
        QCOMPARE(textIn(pages[1], "Memo2"), QString());
        QCOMPARE(textIn(pages[2], "Memo2"), secondRow);
        QVERIFY(!textIn(pages[0], "Memo42").isEmpty());
        // Setting cmb_kpp to -1 empties Memo42 on Petrov's page alone.
        QCOMPARE(textIn(pages[1], "Memo42"), QString());
        QCOMPARE(textIn(pages[2], "Memo42"), textIn(pages[0], "Memo42"));
    }

    void filesThatCannotBePrintedAreNamed_data()
    {
        QTest::addColumn<bool>("skipInvalid");
        QTest::newRow("nothing printed by default") << false;
        QTest::newRow("the others printed with --skip-invalid") << true;
    }
    // Among seven arguments, four cannot be printed: edit_9 emptied, a path that does not exist, a
    // plain text file, and a non-number in edt_3. Either way the exit code is 2, with one line per
    // bad file in argument order, each naming the path and the reason.
    void filesThatCannotBePrintedAreNamed()
    {
        QFETCH(bool, skipInvalid);
        const QString first = certificate(QStringLiteral("1.vod"), QStringLiteral("Первый"));
        const QString incomplete = certificate(QStringLiteral("2.vod"), QStringLiteral("Второй"),
                                               {{QStringLiteral("edit_9"), QString()}});
        const QString third = certificate(QStringLiteral("3.vod"), QStringLiteral("Третий"));
        const QString missing = folder.filePath(QStringLiteral("missing.vod"));
        const QString notes = folder.filePath(QStringLiteral("notes.txt"));
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some notes\n");
        text.close();
        const QString badHours = certificate(QStringLiteral("4.vod"), QStringLiteral("Четвёртый"),
                                             {{QStringLiteral("edt_3"), QStringLiteral("много")}});
        const QString fourth = certificate(QStringLiteral("5.vod"), QStringLiteral("Пятый"));

        const QString pdf = folder.filePath(QStringLiteral("some.pdf"));
        // Removed first so the existence checks below reflect this data row only; both rows write
        // to the same folder.
        QFile::remove(pdf);
        QStringList arguments{
            QStringLiteral("--pdf"), pdf, first, incomplete, third, missing, notes, badHours, fourth};
        if (skipInvalid)
            arguments << QStringLiteral("--skip-invalid");
        const Run run = certprint(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errorLines,
                 QStringList(
                     {incomplete + QStringLiteral(": Введите ФИО руководителя образовательной организации!"),
                      missing + QStringLiteral(": Не удалось прочитать файл"),
                      notes + QStringLiteral(": Файл не является файлом свидетельства"),
                      badHours + QStringLiteral(": 'много' is not a valid floating point value")}));
        // Without --skip-invalid, one bad file stops the whole run and no PDF appears.
        if (!skipInvalid) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        const QList<QList<PdfWord>> pages = pdfPages(pdf);
        // With --skip-invalid, the three good files print in argument order. The variable fourth
        // holds the fifth file, Пятый.
        QCOMPARE(pages.size(), 3);
        QCOMPARE(textIn(pages[0], "Memo5"), QStringLiteral("Первый"));
        QCOMPARE(textIn(pages[1], "Memo5"), QStringLiteral("Третий"));
        QCOMPARE(textIn(pages[2], "Memo5"), QStringLiteral("Пятый"));
    }

    void noFileThatCanBePrintedPrintsNothing()
    {
        const QString missing = folder.filePath(QStringLiteral("gone.vod"));
        const QString pdf = folder.filePath(QStringLiteral("none.pdf"));
        // Even with --skip-invalid, a run that leaves nothing to print still exits with 2 and
        // writes no PDF.
        const Run run = certprint({QStringLiteral("--pdf"), pdf, missing, QStringLiteral("--skip-invalid")});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.errorLines, QStringList{missing + QStringLiteral(": Не удалось прочитать файл")});
        QVERIFY(!QFile::exists(pdf));
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    GroupHeadlessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GroupHeadlessTest.moc"
