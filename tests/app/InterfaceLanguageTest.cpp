/*
 * Checks that the translated interface texts in russian.frc load only under a Russian locale and
 * change how the report windows look. The first test loads the file straight into a TfrxResources.
 * It checks every built-in key: each must be translated with the same placeholders and filter
 * patterns, except the keys that are stored or compared, which must stay untranslated. The locale
 * tests go through loadInterfaceLanguage. The Russian one runs last, because the loaded texts are
 * global for the rest of the run.
 */
#include "app/InterfaceLanguage.h"
#include "app/CertApplication.h"
#include "app/DataFiles.h"
#include "report/model/TfrxReport.h"
#include "report/model/resources/BuiltinTexts.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The Russian interface of the report windows: russian.frc loaded at start under a Russian locale.
class InterfaceLanguageTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FFolder;

    static DataFiles assets() { return DataFiles({QStringLiteral(CERTPRINT_ASSETS)}); }
    // Texts that are stored or compared, and the script engine's error texts: the same in every
    // language.
    static bool keptInEnglish(const QString& key)
    {
        static const QSet<QString> kept{QStringLiteral("prDefault"),    QStringLiteral("prVirtual"),
                                        QStringLiteral("clErrorInExp"), QStringLiteral("clExprError"),
                                        QStringLiteral("clScrError"),   QStringLiteral("clUnknownVar")};
        // Besides the six listed keys, any key of S followed by a capital letter, such as
        // SIdUndeclared, counts as an engine text.
        return kept.contains(key) || QRegularExpression(QStringLiteral("^S[A-Z]")).match(key).hasMatch();
    }
    // What must survive translation: the numbers filled in and the file patterns of dialog filters.
    static QStringList markers(const QString& text)
    {
        QStringList found;
        // Matches %s and %d, and filter patterns such as "|*.fr3"; the lists are compared in
        // order, so a translation must keep both their number and their sequence.
        static const QRegularExpression marker(QStringLiteral(R"(%[sd]|\|\*\.\w+)"));
        for (const QRegularExpressionMatch& m : marker.globalMatch(text))
            found << m.captured();
        return found;
    }

private slots:
    void fileTranslatesEveryWindowTextAndKeepsTheStoredOnes()
    {
        TfrxResources file(FFolder.path());
        // Cleared first, so Get can only return texts that came from russian.frc.
        file.Clear();
        file.LoadFromFile(QStringLiteral(CERTPRINT_ASSETS "/russian.frc"));
        int translated = 0;
        for (const auto& tables : {builtinTexts(), builtinPropertyTexts()})
            for (const BuiltinText& entry : tables) {
                const QString key = QString::fromUtf8(entry.key);
                const QString english = QString::fromUtf8(entry.text);
                const QString russian = file.Get(key);
                if (keptInEnglish(key)) {
                    // For kept keys, Get must give back the key itself, which is the result the
                    // next check treats as "no text in the file".
                    QVERIFY2(russian == key, qPrintable(key));
                    continue;
                }
                QVERIFY2(russian != key, qPrintable(QStringLiteral("no Russian text for ") + key));
                QVERIFY2(markers(russian) == markers(english), qPrintable(key));
                ++translated;
            }
        // A floor on the number of translated keys, so a file that loaded nearly empty would fail.
        QVERIFY(translated > 500);
    }

    void englishLocaleKeepsTheBuiltInTexts()
    {
        // An English locale loads nothing and returns false, and the built-in text stays.
        QVERIFY(!loadInterfaceLanguage(QLocale(QLocale::English, QLocale::UnitedStates), assets()));
        QCOMPARE(frxGet(QStringLiteral("pvPrint")), QStringLiteral("Print"));
    }

    void missingOrDamagedFileKeepsTheBuiltInTexts()
    {
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        // An empty folder first, then a file cut off partway through its XML; both must fail to
        // load and leave the built-in text in place.
        QVERIFY(!loadInterfaceLanguage(russian, DataFiles({FFolder.path()})));
        QFile damaged(FFolder.filePath(QStringLiteral("russian.frc")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(
            "<?xml version=\"1.1\" encoding=\"utf-8\"?><Resources CodePage=\"1251\"><StrRes Name=\"pvPrint");
        damaged.close();
        QVERIFY(!loadInterfaceLanguage(russian, DataFiles({FFolder.path()})));
        QCOMPARE(frxGet(QStringLiteral("pvPrint")), QStringLiteral("Print"));
    }

    // Last: the texts stay Russian for the rest of the run.
    void russianLocaleShowsThePreviewInRussian()
    {
        // QtTest runs slots in the order they are declared, so the tests above see only the
        // built-in texts.
        QVERIFY(loadInterfaceLanguage(QLocale(QLocale::Russian, QLocale::Russia), assets()));
        TfrxReport report;
        // Not maximised, so the form is built at an ordinary window size.
        report.GetPreviewOptions()->SetMaximized(false);
        TfrxPreviewForm form;
        report.SetPreview(form.GetPreview());
        form.Init(report);
        QCOMPARE(form.windowTitle(), QStringLiteral("Предварительный просмотр"));
        QCOMPARE(form.findChild<QToolButton*>(QStringLiteral("PrintB"))->toolTip(), QStringLiteral("Печать"));
        QCOMPARE(form.findChild<QToolButton*>(QStringLiteral("CancelB"))->text(), QStringLiteral("Закрыть"));
        // Stored and compared texts keep their meaning.
        QCOMPARE(report.GetPrintOptions()->GetPrinter(), QStringLiteral("Default"));
        QCOMPARE(frxGet(QStringLiteral("SIdUndeclared")), QStringLiteral("Undeclared identifier: "));
    }
};

int main(int argc, char** argv)
{
    CertApplication application(argc, argv);
    InterfaceLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InterfaceLanguageTest.moc"
