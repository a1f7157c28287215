/*
 * Checks where the program looks for the certificate template (shablon.fr3) and the PDF mock-up,
 * and where the designer's save writes the template. The constructor exports a temporary home as
 * XDG_DATA_HOME, so the user folder the tests expect lies inside it. init removes both files from
 * the user, beside-executable and share folders before every test. cleanupTestCase puts the
 * template back beside the executable. Each test places copies with putTemplate, builds a TfmMain
 * or TfrxReport under FakeDialogs, and compares the file name the report ended up with, or the
 * messages and documents FakeDialogs recorded.
 */
#include "app/DataFiles.h"
#include "FakeDialogs.h"
#include "app/CertApplication.h"
#include "app/TemplateSaving.h"
#include "app/TfmMain.h"
#include "report/model/TfrxReport.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Where the program finds its template and mock-up, and where the designer's Save puts the
// template, with a home folder of the test's own.
class DataFilesTest : public QObject {
    Q_OBJECT

private:
    // Temporary home whose path the constructor exports before any test slot runs; the folder is
    // removed when the test object is destroyed.
    QTemporaryDir home;

    static QString userFolder() { return DataFiles::userFolder(); }
    static QString besideFolder() { return QCoreApplication::applicationDirPath(); }
    static QString shareFolder()
    {
        // The share folder sits one level above the executable's folder: for a binary in /x/bin
        // this gives /x/share/certprint, with cleanPath folding the "..".
        return QDir::cleanPath(besideFolder() + QStringLiteral("/../share/certprint"));
    }
    // Maps the names used in the data rows to folders; any name other than "user" or "beside"
    // means the share folder.
    static QString folderNamed(const QString& name)
    {
        return name == QLatin1String("user")     ? userFolder()
               : name == QLatin1String("beside") ? besideFolder()
                                                 : shareFolder();
    }
    // Each test must start with no copy anywhere, or a leftover copy in an earlier folder would
    // win the lookup; removing an absent file just fails and is ignored.
    static void removeTemplates()
    {
        for (const QString& folder : {userFolder(), besideFolder(), shareFolder()}) {
            QFile::remove(folder + QStringLiteral("/shablon.fr3"));
            QFile::remove(folder + QStringLiteral("/шаблон.pdf"));
        }
    }
    // Creates the folder first, because the share folder does not exist until some test makes it.
    // Owner read/write on the copy lets a later save overwrite it and removeTemplates delete it.
    static void putTemplate(const QString& folder)
    {
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(CERTPRINT_TEMPLATE), folder + QStringLiteral("/shablon.fr3"));
        QFile::setPermissions(folder + QStringLiteral("/shablon.fr3"), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Fills the first ten edit fields and sets the second date 30 days after the first, so the
    // outcome these tests compare turns on the template lookup rather than on empty fields.
    static void fillCompleteCertificate(TfmMain& window)
    {
        const CertificateControls& c = window.controls();
        for (int n = 0; n < 10; ++n)
            c.edits[n]->setText(QStringLiteral("x"));
        c.dates[1]->setDate(c.dates[0]->date().addDays(30));
    }

private slots:
    // Runs before every test function, including each data row, so one row's copies cannot decide
    // the next row's lookup.
    void init() { removeTemplates(); }
    void cleanupTestCase()
    {
        removeTemplates();
        // The tests beside this one expect the template beside their executables.
        QFile::copy(QStringLiteral(CERTPRINT_TEMPLATE), besideFolder() + QStringLiteral("/shablon.fr3"));
        // Removes the share folder that putTemplate and mockupIsFoundTheSameWay created; the
        // beside folder is the executable's own and is left in place.
        QDir(shareFolder()).removeRecursively();
    }

    void userFolderIsTheStandardApplicationDataLocation()
    {
        // Follows from XDG_DATA_HOME and from the application name that main sets; folders() must
        // list the three places in search order: user, beside, share.
        QCOMPARE(userFolder(), home.filePath(QStringLiteral("certprint")));
        QCOMPARE(DataFiles().folders(), (QStringList{userFolder(), besideFolder(), shareFolder()}));
    }

    void firstFolderHoldingTheTemplateWins_data()
    {
        // Each row gives the folders that hold a copy and the folder whose copy must be loaded;
        // the rows drop the earlier folders one at a time.
        QTest::addColumn<QStringList>("holding");
        QTest::addColumn<QString>("found");
        QTest::newRow("all three") << QStringList{"user", "beside", "share"} << QStringLiteral("user");
        QTest::newRow("user only") << QStringList{"user"} << QStringLiteral("user");
        QTest::newRow("beside and share") << QStringList{"beside", "share"} << QStringLiteral("beside");
        QTest::newRow("share only") << QStringList{"share"} << QStringLiteral("share");
    }
    void firstFolderHoldingTheTemplateWins()
    {
        QFETCH(QStringList, holding);
        QFETCH(QString, found);
        for (const QString& name : holding)
            putTemplate(folderNamed(name));
        FakeDialogs fake;
        TfmMain window;
        fillCompleteCertificate(window);
        QCOMPARE(window.fillCertificateReport(), TfmMain::CertificateFill::Filled);
        // The report's file name shows which copy was loaded. For example, in the "beside and
        // share" row it must be the beside path, because the user folder holds nothing.
        QCOMPARE(window.frxReport1()->GetFileName(), folderNamed(found) + QStringLiteral("/shablon.fr3"));
    }

    void missingTemplateNamesEveryPlaceLooked()
    {
        FakeDialogs fake;
        TfmMain window;
        fillCompleteCertificate(window);
        // With no copy anywhere, exactly one message must contain the full path tried in each of
        // the three folders.
        QCOMPARE(window.fillCertificateReport(), TfmMain::CertificateFill::TemplateMissing);
        QCOMPARE(fake.messages.size(), 1);
        for (const QString& folder : {userFolder(), besideFolder(), shareFolder()})
            QVERIFY2(fake.messages.first().contains(folder + QStringLiteral("/shablon.fr3")),
                     qPrintable(fake.messages.first()));
    }

    void mockupIsFoundTheSameWay()
    {
        QDir().mkpath(shareFolder());
        // Only the share folder gets the mock-up, so finding it there shows that the lookup walks
        // past the empty user and beside folders.
        QFile::copy(QStringLiteral(CERTPRINT_MOCKUP), shareFolder() + QStringLiteral("/шаблон.pdf"));
        FakeDialogs fake;
        TfmMain window;
        window.mockupCommand();
        QCOMPARE(fake.openedDocuments, QStringList{shareFolder() + QStringLiteral("/шаблон.pdf")});
        QFile::remove(shareFolder() + QStringLiteral("/шаблон.pdf"));
        window.mockupCommand();
        // Once the only copy is removed, the same command must produce exactly this one message.
        QCOMPARE(fake.messages, QStringList{QStringLiteral("Файл шаблона не найден!")});
    }

    void saveTargetFollowsWritability()
    {
        const QString read = QStringLiteral("/usr/share/certprint/shablon.fr3");
        const QString user = home.filePath(QStringLiteral("target-test"));
        // saveTargetFor takes the loaded path, the user folder and a writability check. A writable
        // source is kept in place; otherwise the file name moves into the user folder, which is
        // created, as the isDir check shows.
        QCOMPARE(saveTargetFor(read, user, [](const QString&) { return true; }), read);
        QCOMPARE(saveTargetFor(read, user, [](const QString&) { return false; }),
                 user + QStringLiteral("/shablon.fr3"));
        QVERIFY(QFileInfo(user).isDir());
        // canReplaceFile is false when the folder does not exist and true for a new file in a
        // writable folder.
        QVERIFY(!canReplaceFile(QStringLiteral("/nonexistent/folder/shablon.fr3")));
        QVERIFY(canReplaceFile(home.filePath(QStringLiteral("new.fr3"))));
    }

    void designerSaveWritesBackWhereItCan()
    {
        putTemplate(besideFolder());
        const QString path = besideFolder() + QStringLiteral("/shablon.fr3");
        FakeDialogs fake;
        TfrxReport report;
        QVERIFY(report.LoadFromFile(path));
        report.GetReportOptions()->SetName(QStringLiteral("written back"));
        // The copy beside the executable is writable, so a plain save (not Save As) rewrites it in
        // place. It shows no message and leaves no copy in the user folder. Reloading the file
        // proves that the changed report name reached the disk.
        QVERIFY(saveCertificateTemplate(report, false));
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(report.GetFileName(), path);
        TfrxReport reread;
        QVERIFY(reread.LoadFromFile(path));
        QCOMPARE(reread.GetReportOptions()->GetName(), QStringLiteral("written back"));
        QVERIFY(!QFile::exists(userFolder() + QStringLiteral("/shablon.fr3")));
    }

    void designerSaveGoesToTheUserFolderWhenTheSystemCopyIsNotWritable()
    {
        putTemplate(besideFolder());
        FakeDialogs fake;
        TfrxReport report;
        QVERIFY(report.LoadFromFile(besideFolder() + QStringLiteral("/shablon.fr3")));
        // As if read from a folder the operator has no rights on.
        const QString system = QStringLiteral("/nonexistent/share/certprint/shablon.fr3");
        // A path in a folder that does not exist makes the source unwritable without changing any
        // real permissions.
        report.SetFileName(system);
        QVERIFY(saveCertificateTemplate(report, false));
        const QString target = userFolder() + QStringLiteral("/shablon.fr3");
        QVERIFY(QFile::exists(target));
        QCOMPARE(report.GetFileName(), target);
        QCOMPARE(fake.messages.size(), 1);
        // The single message must name both the location that could not be written and the
        // user-folder copy that was written instead.
        QVERIFY(fake.messages.first().contains(system));
        QVERIFY(fake.messages.first().contains(target));
        // The next print reads the operator's copy.
        TfmMain window;
        fillCompleteCertificate(window);
        QCOMPARE(window.fillCertificateReport(), TfmMain::CertificateFill::Filled);
        QCOMPARE(window.frxReport1()->GetFileName(), target);
    }

    void saveAsAsksForAName()
    {
        FakeDialogs fake;
        TfrxReport report;
        // Save As with no name preset returns false, yet records that the dialog opened in the
        // user folder.
        QVERIFY(!saveCertificateTemplate(report, true));
        QCOMPARE(fake.saveFolders, QStringList{userFolder()});
        fake.nextSave = home.filePath(QStringLiteral("mine.fr3"));
        // The report still has no file name, so a plain save goes through the same dialog and
        // writes to the name the fake returns.
        QVERIFY(saveCertificateTemplate(report, false));
        QVERIFY(QFile::exists(fake.nextSave));
        QCOMPARE(report.GetFileName(), fake.nextSave);
    }

public:
    // Runs when main builds the test object, before qExec, so every path the program derives from
    // XDG_DATA_HOME already sees the temporary home.
    DataFilesTest() { qputenv("XDG_DATA_HOME", home.path().toLocal8Bit()); }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    // The expected user folder home/certprint ends in this name, so it is set before the test
    // object exists.
    QCoreApplication::setApplicationName(QStringLiteral("certprint"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    DataFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DataFilesTest.moc"
