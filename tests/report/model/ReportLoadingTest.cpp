/*
 * Checks how a report template is saved to and loaded from XML. A save, load and save again must
 * give the same bytes. Load errors are collected, sorted and shown according to the silent mode.
 * Damaged or non-template input still leaves a report with its data page, and a failed save leaves
 * the previous file untouched. Each test runs in the ReportLoading fixture: Russian number
 * settings, an ErrorBoxRecorder whose texts the tests check, a temporary folder and an empty
 * report. buildRichReport fills a report, saveBytes and loadBytes carry it through memory,
 * LoadFromFile and SaveToFile go through real files, and PasswordAnswer replaces the password
 * prompt within its scope.
 */
#include "TemplateTestSupport.h"

#include "common/Exception.h"
#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/PasswordPrompt.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

// A report that uses most of what templates store: collections, a memo with formats and
// highlights, frames and fills of every kind, pictures, events, Cyrillic texts.
void buildRichReport(TfrxReport& report)
{
    // Clearing first lets the same report be rebuilt in each loop round, so it starts from nothing
    // rather than from a previous build or load.
    report.Clear();
    report.GetReportOptions()->SetAuthor("Автошкола");
    // Values with many fraction digits check that floats are written with the decimal comma and
    // read back to the same text.
    report.GetReportOptions()->SetCreateDate(41982.6347830324);
    report.GetReportOptions()->SetLastChange(43656.9726099074);
    report.GetReportOptions()->GetPicture()->SetImage(smallImage());
    // Quotes, an ampersand and angle brackets in the script must be escaped on saving and restored
    // on loading.
    report.SetScriptText({"begin", "  ShowMessage('\"<&>\"');", "end."});
    report.GetPreviewOptions()->SetOutlineVisible(true);
    TfrxVariable* variable = report.GetVariables().Add();
    // The leading space must survive the round trip; the first test reads the name back with it.
    variable->SetName(" Категория");
    variable->SetValue(QString("1,5"));
    TfrxStyleItem* style = report.GetStyles().Add();
    style->SetName("Header");
    style->GetFont()->SetStyle({fsBold});
    style->SetFillType(ftGradient);

    // The data page is created before the report page, the same order a load gives, so both trees
    // list Data first.
    auto* data = new TfrxDataPage(&report);
    data->SetName("Data");
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(11);
    page->SetOrientation(poLandscape);
    page->SetLeftMargin(5.5);
    page->SetColumns(2);
    page->GetBackPicture()->SetImage(smallImage());
    // Guides are stored as strings, and the second one uses the decimal comma.
    page->SetHGuides({"10", "20,5"});

    auto* picture = new TfrxPictureView(page);
    picture->SetName("Picture1");
    // Negative bounds with long fractions check the sign and the comma in float text.
    picture->SetBounds(-28.23624, -23.67718, 593.38582677, 820.15748031);
    picture->GetPicture()->SetImage(smallImage());
    picture->SetPrintable(false);

    auto* memo = new TfrxMemoView(page);
    memo->SetName("Memo1");
    memo->SetBounds(30.23623756, 25.45668803, 445.98454, 15.11811024);
    // The CRLF splits the text into two memo lines, which the first test expects after loading.
    memo->SetText("мемо 1\r\n\"в кавычках\" & <скобки>");
    memo->GetFont()->SetName("Times New Roman");
    memo->GetFont()->SetCharset(204);
    memo->GetFrame()->SetTyp({ftLeft, ftTop});
    memo->GetFrame()->SetStyle(fsDash);
    memo->GetFrame()->GetTopLine()->SetColor(255);
    memo->SetFillType(ftGlass);
    // Two formats and two highlights are added so that the counts checked after loading are 2,
    // which a collection read as a single item would fail.
    memo->AddFormat()->SetKind(fkNumeric);
    memo->AddFormat()->SetFormatStr("dd.mm.yyyy");
    memo->AddHighlight()->SetCondition("Value > 0");
    memo->AddHighlight()->SetCondition("Value < 0");
    memo->SetOnBeforePrint("Memo1OnBeforePrint");
    // The float writer gives 0.000001 as 1E-6, so this also checks that the exponent form reads
    // back.
    memo->SetCharSpacing(0.000001);
    // The style is referred to by the name given to the style item above.
    memo->SetStyle("Header");

    auto* second = new TfrxMemoView(page);
    second->SetName("Memo2");
    second->SetBounds(1, 2, 3, 4);
    // FlowTo is written as the target's name; loading must resolve it back to the loaded Memo2
    // object.
    memo->SetFlowTo(second);
    // Memo2 uses the single DisplayFormat and Highlight accessors, besides the AddFormat and
    // AddHighlight lists used on Memo1.
    second->GetDisplayFormat()->SetDecimalSeparator(",");
    second->GetHighlight()->SetCondition("<Line> = 1");
}

// Returns an empty array when the file cannot be opened, so a missing file never equals the
// non-empty previous content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure ASSERT_TRUE returns only from this helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Lists only the direct children as Class:Name in their stored order, so a test checks both which
// pages exist and their sequence.
QStringList childClasses(const TfrxComponent& parent)
{
    QStringList classes;
    for (const TfrxComponent* child : parent.GetObjects())
        classes.append(child->GetClassName() + ':' + child->GetName());
    return classes;
}

// FLocale is built first and destroyed last, so the Russian number settings cover the whole life
// of the report, folder and recorder.
class ReportLoading : public ::testing::Test {
protected:
    ReportLoading() : FLocale(russianNumbers()) {}

    // Every file a test writes is placed in the temporary folder, which is removed with the
    // fixture.
    QString path(const QString& name) const { return FFolder.filePath(name); }

    ScopedLocale FLocale;
    ErrorBoxRecorder FBoxes;
    QTemporaryDir FFolder;
    TfrxReport FReport;
};

// Answers the password dialog with a fixed text, or cancels it.
class PasswordAnswer {
public:
    // Installs a prompt that counts each call and returns answer; an empty optional stands for a
    // cancelled dialog. The prompt it replaces is kept in FPrevious.
    explicit PasswordAnswer(std::optional<QString> answer)
        : FPrevious(frxSetPasswordPrompt([this, answer] {
              ++FAsked;
              return answer;
          }))
    {
    }
    // Puts back the replaced prompt, so later tests get the prompt they had before.
    ~PasswordAnswer() { frxSetPasswordPrompt(FPrevious); }
    int GetAsked() const { return FAsked; }

private:
    TfrxPasswordPrompt FPrevious;
    int FAsked = 0;
};

} // namespace

// Byte equality of the two saves is the main check: any property lost, reordered or reformatted by
// loading would show as a difference.
TEST_F(ReportLoading, ATemplateWrittenReadAndWrittenAgainIsByteIdentical)
{
    buildRichReport(FReport);
    const QByteArray first = saveBytes(FReport);
    TfrxReport loaded;
    loadBytes(loaded, first);
    EXPECT_TRUE(loaded.GetErrors().isEmpty()) << loaded.GetErrors().join('\n').toStdString();
    EXPECT_EQ(saveBytes(loaded), first);
    // A clean load shows no error box.
    EXPECT_TRUE(FBoxes.GetTexts().isEmpty());

    // Spot checks confirm that the loaded objects hold the values, beyond the text matching.
    auto* memo = dynamic_cast<TfrxMemoView*>(loaded.FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->GetMemo(), (QStringList{"мемо 1", "\"в кавычках\" & <скобки>"}));
    EXPECT_EQ(memo->GetFlowTo(), loaded.FindObject("Memo2"));
    EXPECT_EQ(memo->GetFormatCount(), 2);
    EXPECT_EQ(memo->GetHighlightCount(), 2);
    EXPECT_EQ(loaded.GetStyles().Count(), 1);
    EXPECT_EQ(loaded.GetVariables().GetItem(0)->GetName(), " Категория");
}

TEST_F(ReportLoading, AMissingFileLeavesTheReportEmptyOrThrowsWhenAskedTo)
{
    buildRichReport(FReport);
    // A missing file makes LoadFromFile return false and clears the report without a box.
    EXPECT_FALSE(FReport.LoadFromFile(path("shablon.fr3")));
    EXPECT_EQ(FReport.GetPagesCount(), 0);
    EXPECT_TRUE(FReport.GetFileName().isEmpty());
    EXPECT_TRUE(FBoxes.GetTexts().isEmpty());

    buildRichReport(FReport);
    // With the second argument true the same case throws, and the report is still cleared.
    EXPECT_THROW(FReport.LoadFromFile(path("shablon.fr3"), true), Exception);
    EXPECT_EQ(FReport.GetPagesCount(), 0);
}

TEST_F(ReportLoading, LoadingAFileRemembersItsName)
{
    buildRichReport(FReport);
    FReport.SaveToFile(path("shablon.fr3"));
    // Only loading sets the file name; saving leaves it as it was.
    EXPECT_TRUE(FReport.GetFileName().isEmpty()) << "saving does not change the file name";
    TfrxReport loaded;
    EXPECT_TRUE(loaded.LoadFromFile(path("shablon.fr3")));
    EXPECT_EQ(loaded.GetFileName(), path("shablon.fr3"));
    EXPECT_EQ(saveBytes(loaded), saveBytes(FReport));
}

// Loading into a report that already holds the template must replace its objects, not add to them,
// so the object count stays the same.
TEST_F(ReportLoading, LoadingTwiceGivesTheSameTree)
{
    buildRichReport(FReport);
    FReport.SaveToFile(path("shablon.fr3"));
    TfrxReport loaded;
    loaded.LoadFromFile(path("shablon.fr3"));
    const QByteArray once = saveBytes(loaded);
    const qsizetype objects = loaded.GetAllObjects().size();
    loaded.LoadFromFile(path("shablon.fr3"));
    EXPECT_EQ(loaded.GetAllObjects().size(), objects);
    EXPECT_EQ(saveBytes(loaded), once);
}

TEST_F(ReportLoading, ErrorsAreCollectedSortedAndShownOnceInOneBox)
{
    const QByteArray broken =
        pageTemplate("PaperWidth=\"wide\"",
                     "<TfrxCrossView Name=\"Cross1\"><TfrxMemoView Name=\"Inner\"/></TfrxCrossView>"
                     "<TfrxMemoView Name=\"Memo1\" HAlign=\"haMiddle\" NoSuchProperty=\"1\" Text=\"ok\"/>"
                     "<TfrxCrossView Name=\"Cross2\"/><TfrxChart Name=\"Chart1\"/>");
    writeFile(path("broken.fr3"), broken);
    EXPECT_TRUE(FReport.LoadFromFile(path("broken.fr3")));
    // One bad float, one bad enumeration value, an unknown property and unknown classes. The list
    // comes back sorted, TfrxCrossView appears once although two such elements fail, and
    // NoSuchProperty gives no error.
    const QStringList expected{"'haMiddle' is not a valid TfrxHAlign value",
                               "'wide' is not a valid floating point value", "Cannot find class TfrxChart",
                               "Cannot find class TfrxCrossView"};
    EXPECT_EQ(FReport.GetErrors(), expected);
    // All errors go into one box: a header line, then each error followed by CRLF.
    EXPECT_EQ(FBoxes.GetTexts(),
              QStringList{"The following error(s) have occured:\r\n" + expected.join("\r\n") + "\r\n"});
    EXPECT_EQ(FReport.FindObject("Inner"), nullptr) << "an unknown class is skipped with its children";
    ASSERT_NE(FReport.FindObject("Memo1"), nullptr) << "the rest of the template is loaded";
    EXPECT_EQ(dynamic_cast<TfrxMemoView*>(FReport.FindObject("Memo1"))->GetMemo(), QStringList{"ok"});
    // Only the data page and Page1 stay at the top level, the data page first.
    EXPECT_EQ(childClasses(FReport), (QStringList{"TfrxDataPage:Data", "TfrxReportPage:Page1"}));
}

TEST_F(ReportLoading, AFileThatIsNoTemplateLeavesOnlyTheDataPage)
{
    // A binary header, a bare declaration, a mismatched closing tag, an unclosed start tag and an
    // empty file each count as one Invalid file format error.
    const QByteArray kNotTemplates[] = {
        "PK\x03\x04 compressed",
        kDeclaration,
        kDeclaration + "<TfrxReport><TfrxReportPage Name=\"Page1\"></TfrxMemoView></TfrxReport>",
        kDeclaration + "<TfrxReport Version=\"5.6.1\" <TfrxReportPage>",
        "",
    };
    for (const QByteArray& bytes : kNotTemplates) {
        // The report is rebuilt each round so it is full when the bad file arrives; loading must
        // still leave only the data page.
        buildRichReport(FReport);
        writeFile(path("bad.fr3"), bytes);
        FReport.LoadFromFile(path("bad.fr3"));
        EXPECT_EQ(FReport.GetErrors(), QStringList{"Invalid file format"}) << bytes.constData();
        EXPECT_EQ(childClasses(FReport), QStringList{"TfrxDataPage:Data"});
        // Unlike a missing file, a file that exists but does not parse is remembered by name.
        EXPECT_EQ(FReport.GetFileName(), path("bad.fr3"));
    }
    // Each failed load shows its own box.
    EXPECT_EQ(FBoxes.GetTexts().size(), std::size(kNotTemplates));
}

TEST_F(ReportLoading, TheSilentModeDecidesHowErrorsAreShown)
{
    const QByteArray broken = pageTemplate("", "<TfrxCrossView/>");
    // simSilent collects the errors without showing a box.
    FReport.GetEngineOptions()->SetNewSilentMode(simSilent);
    loadBytes(FReport, broken);
    EXPECT_EQ(FReport.GetErrors(), QStringList{"Cannot find class TfrxCrossView"});
    EXPECT_TRUE(FBoxes.GetTexts().isEmpty());

    // simReThrow throws the text the box would show, and the pages read before that remain loaded.
    FReport.GetEngineOptions()->SetNewSilentMode(simReThrow);
    try {
        loadBytes(FReport, broken);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(),
                  "The following error(s) have occured:\r\nCannot find class TfrxCrossView\r\n");
    }
    EXPECT_EQ(FReport.GetPagesCount(), 2);
    EXPECT_TRUE(FBoxes.GetTexts().isEmpty());
}

TEST_F(ReportLoading, ATemplateCannotChangeTheHostsSettingsButItsOwnOptions)
{
    // IniFile, PreviewOptions.Modal, EngineOptions.NewSilentMode and ShowProgress in the template
    // are ignored, while OutlineVisible and DoublePass are taken from it. The Version attribute
    // does not replace the report's own version.
    FReport.SetIniFile("/tmp/settings.ini");
    FReport.GetPreviewOptions()->SetModal(false);
    FReport.GetEngineOptions()->SetNewSilentMode(simSilent);
    loadBytes(FReport,
              kDeclaration +
                  "<TfrxReport IniFile=\"\\Software\\Other\" PreviewOptions.Modal=\"True\" "
                  "PreviewOptions.OutlineVisible=\"True\" EngineOptions.NewSilentMode=\"simReThrow\" "
                  "EngineOptions.DoublePass=\"True\" ShowProgress=\"False\" Version=\"4.0\"/>");
    EXPECT_EQ(FReport.GetIniFile(), "/tmp/settings.ini");
    EXPECT_FALSE(FReport.GetPreviewOptions()->GetModal());
    EXPECT_EQ(FReport.GetEngineOptions()->GetNewSilentMode(), simSilent);
    EXPECT_TRUE(FReport.GetShowProgress());
    EXPECT_TRUE(FReport.GetPreviewOptions()->GetOutlineVisible());
    EXPECT_TRUE(FReport.GetEngineOptions()->GetDoublePass());
    EXPECT_EQ(FReport.GetVersion(), "5.6.1");
}

TEST_F(ReportLoading, ADataPageIsEnsuredFirstAndAnExistingOneIsKept)
{
    // A template without a data page gets one inserted in front of its pages.
    loadBytes(FReport, pageTemplate(""));
    EXPECT_EQ(childClasses(FReport), (QStringList{"TfrxDataPage:Data", "TfrxReportPage:Page1"}));
    // A template that has its own data page keeps it in its stored place and with its stored
    // width.
    loadBytes(FReport, kDeclaration + "<TfrxReport><TfrxReportPage Name=\"Page1\"/>"
                                      "<TfrxDataPage Name=\"Data\" Width=\"500\"/></TfrxReport>");
    EXPECT_EQ(childClasses(FReport), (QStringList{"TfrxReportPage:Page1", "TfrxDataPage:Data"}));
    EXPECT_EQ(FReport.GetObjects().at(1)->GetWidth(), 500);
}

TEST_F(ReportLoading, ARootOfAnotherClassStillLoadsIntoTheReport)
{
    // The class of the root element is not checked: its attributes apply to the report and its
    // children become the report's pages.
    loadBytes(FReport, kDeclaration + "<TfrxReportPage ScriptLanguage=\"C++Script\"><TfrxReportPage "
                                      "Name=\"Page1\"/></TfrxReportPage>");
    EXPECT_EQ(FReport.GetScriptLanguage(), "C++Script");
    EXPECT_EQ(childClasses(FReport), (QStringList{"TfrxDataPage:Data", "TfrxReportPage:Page1"}));
}

TEST_F(ReportLoading, ANamedPaperSizeWinsOverStoredDimensions)
{
    // PaperSize takes precedence: the stored 100 by 100 is replaced by the dimensions the test
    // expects for size 11, and the page width follows from them.
    loadBytes(FReport, pageTemplate("PaperWidth=\"100\" PaperHeight=\"100\" PaperSize=\"11\""));
    const auto* page = dynamic_cast<TfrxReportPage*>(FReport.FindObject("Page1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPaperWidth(), 148);
    EXPECT_EQ(page->GetPaperHeight(), 210);
    EXPECT_EQ(page->GetWidth(), 559);
}

TEST_F(ReportLoading, ASecondElementOfTheSameNameReadsIntoTheFirstsObject)
{
    // Names match without regard to case, so memo1 reads into the existing Memo1 and one object
    // ends up with both Left and Top.
    loadBytes(FReport, pageTemplate("", "<TfrxMemoView Name=\"Memo1\" Left=\"1\"/>"
                                        "<TfrxMemoView Name=\"memo1\" Top=\"2\"/>"));
    const TfrxComponent* page = FReport.FindObject("Page1");
    ASSERT_EQ(page->GetObjects().size(), 1);
    EXPECT_EQ(page->GetObjects().front()->GetLeft(), 1);
    EXPECT_EQ(page->GetObjects().front()->GetTop(), 2);
}

// A nested report once let such an element become a second object of the same name, which the next
// load merged into the first: saving never settled.
TEST_F(ReportLoading, AnElementWithDamagedNameTextReadsIntoTheObjectItNames)
{
    // Each name attribute is malformed, in another case or repeated; inside a nested TfrxReport
    // each still reads into Memo1 and leaves one object of that name.
    for (const char* nameText :
         {"Name=x\"Memo1\"", "Name =\"Memo1\"", "name=\"MEMO1\"", "Name=\"X\" Name=\"Memo1\""}) {
        SCOPED_TRACE(nameText);
        TfrxReport report;
        loadBytes(report,
                  pageTemplate("", "<TfrxMemoView Name=\"Memo1\" Left=\"1\"/><TfrxReport><TfrxMemoView " +
                                       QByteArray(nameText) + " Top=\"2\"/></TfrxReport>"));
        const TfrxComponent* memo = report.FindObject("Memo1");
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->GetLeft(), 1);
        EXPECT_EQ(memo->GetTop(), 2);
        const QList<TfrxComponent*> objects = report.GetAllObjects();
        EXPECT_EQ(std::ranges::count_if(objects, [](auto* object) { return object->GetName() == "Memo1"; }),
                  1);

        // The written template must reload and save to the same bytes, which a second object of
        // the same name would prevent.
        const QByteArray written = saveBytes(report);
        TfrxReport reread;
        loadBytes(reread, written);
        EXPECT_EQ(saveBytes(reread), written);
    }
}

TEST_F(ReportLoading, AProtectedTemplateOpensOnlyWithItsExactPassword)
{
    buildRichReport(FReport);
    FReport.GetReportOptions()->SetPassword("Secret");
    const QByteArray stored = saveBytes(FReport);
    // The stored attribute differs from the password as set, while the in-memory value stays as
    // given.
    EXPECT_TRUE(stored.contains(" ReportOptions.Password=\"I[Yh[j\""));
    EXPECT_EQ(FReport.GetReportOptions()->GetPassword(), "Secret");

    {
        PasswordAnswer answer(QString("Secret"));
        TfrxReport loaded;
        loadBytes(loaded, stored);
        // Loading asks the prompt exactly once, and the right answer loads both pages.
        EXPECT_EQ(answer.GetAsked(), 1);
        EXPECT_EQ(loaded.GetPagesCount(), 2);
        EXPECT_EQ(loaded.GetReportOptions()->GetPassword(), "Secret");
    }
    // An answer in the wrong case and a cancelled dialog both leave no pages and one Invalid
    // password error, each shown in its own box.
    for (const std::optional<QString>& typed : {std::optional<QString>("secret"), std::optional<QString>()}) {
        PasswordAnswer answer(typed);
        TfrxReport loaded;
        loadBytes(loaded, stored);
        EXPECT_EQ(loaded.GetPagesCount(), 0);
        EXPECT_EQ(loaded.GetErrors(), QStringList{"Invalid password"});
    }
    EXPECT_EQ(FBoxes.GetTexts(),
              QStringList(2, "The following error(s) have occured:\r\nInvalid password\r\n"));

    // When the host report already holds the same hidden password, the template opens without
    // asking; this prompt is installed only to count calls.
    PasswordAnswer unused(std::nullopt);
    TfrxReport host;
    host.GetReportOptions()->SetHiddenPassword("Secret");
    loadBytes(host, stored);
    EXPECT_EQ(unused.GetAsked(), 0);
    EXPECT_EQ(host.GetPagesCount(), 2);
}

TEST_F(ReportLoading, AWrongPasswordRaisedToTheCallerLeavesNothingLoaded)
{
    buildRichReport(FReport);
    FReport.GetReportOptions()->SetPassword("Secret");
    const QByteArray stored = saveBytes(FReport);
    PasswordAnswer answer(QString("wrong"));
    TfrxReport loaded;
    // In simReThrow a wrong password throws, and the report still holds no pages.
    loaded.GetEngineOptions()->SetNewSilentMode(simReThrow);
    EXPECT_THROW(loadBytes(loaded, stored), Exception);
    EXPECT_EQ(loaded.GetPagesCount(), 0);
}

TEST_F(ReportLoading, AFailedSaveLeavesThePreviousFileIntact)
{
    buildRichReport(FReport);
    const QByteArray previous("previous template");
    writeFile(path("shablon.fr3"), previous);

    // A missing folder and a target that is a directory both throw, and the directory is not
    // replaced.
    EXPECT_THROW(FReport.SaveToFile(path("missing/shablon.fr3")), Exception);
    QDir().mkpath(path("folder.fr3"));
    EXPECT_THROW(FReport.SaveToFile(path("folder.fr3")), Exception);
    EXPECT_TRUE(QFileInfo(path("folder.fr3")).isDir());

    // A file size limit stands for a full disk: writing stops part-way through.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored so that passing the limit makes the write fail instead of ending the
    // process; the previous limit is restored right after the save.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // 512 bytes must be smaller than the template, or the save would succeed and the check fail.
    limited.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limited);
    bool failed = false;
    try {
        FReport.SaveToFile(path("shablon.fr3"));
    } catch (const Exception&) {
        failed = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(failed);
    // The old content is still there, and no temporary file is left beside it.
    EXPECT_EQ(readFile(path("shablon.fr3")), previous);
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files), QStringList{"shablon.fr3"})
        << "no half-written file";
}

// The reader takes at most 64 MB in one element; a picture whose data would make one larger is refused
// on saving, by name, before the file is touched.
TEST_F(ReportLoading, APictureTooLargeToReadBackIsRefusedOnSavingByName)
{
    auto* page = new TfrxReportPage(&FReport);
    auto* picture = new TfrxPictureView(page);
    picture->SetName("Picture1");
    // 33 MB of data take two hex characters per byte, 66 MB in the attribute, which is above the
    // reader's limit; the message begins with that size.
    picture->GetPicture()->LoadGraphic(TfrxPicture::kPngClass, QByteArray(33 * 1024 * 1024, 'x'));
    const QByteArray previous("previous template");
    writeFile(path("shablon.fr3"), previous);
    try {
        FReport.SaveToFile(path("shablon.fr3"));
        ADD_FAILURE() << "saved";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.message().startsWith("Cannot save Picture1 (TfrxPictureView): it takes 66"))
            << error.message().toStdString();
    }
    EXPECT_EQ(readFile(path("shablon.fr3")), previous);
}

TEST_F(ReportLoading, DamagedTemplatesNeverBreakTheReport)
{
    buildRichReport(FReport);
    // The picture is cleared to keep the file short, so that cutting and damaging every few bytes
    // stays quick.
    FReport.GetReportOptions()->GetPicture()->Clear();
    FReport.GetEngineOptions()->SetNewSilentMode(simSilent);
    const QByteArray valid = saveBytes(FReport);
    // Cutting the saved text every 7 bytes must still leave at least one page, and the first
    // object must be the data page.
    for (qsizetype length = 0; length < valid.size(); length += 7) {
        TfrxReport loaded;
        loaded.GetEngineOptions()->SetNewSilentMode(simSilent);
        loadBytes(loaded, valid.left(length));
        ASSERT_GE(loaded.GetPagesCount(), 1) << length;
        EXPECT_NE(dynamic_cast<TfrxDataPage*>(loaded.GetObjects().front()), nullptr);
    }
    // Overwriting one byte every 13 with an XML-significant character or a zero byte must never
    // leave the report without a page.
    for (const char damage : {'<', '"', '>', '&', '.', '\0'}) {
        for (qsizetype at = 0; at < valid.size(); at += 13) {
            QByteArray bytes = valid;
            bytes[at] = damage;
            TfrxReport loaded;
            loaded.GetEngineOptions()->SetNewSilentMode(simSilent);
            loadBytes(loaded, bytes);
            ASSERT_GE(loaded.GetPagesCount(), 1);
        }
    }
}

TEST_F(ReportLoading, ElementsNestedTooDeeplyAreRefused)
{
    QByteArray nested;
    // 300 nested elements are more than the reader accepts; the whole file is refused rather than
    // read in part.
    for (int i = 0; i < 300; ++i)
        nested += "<TfrxMemoView>";
    loadBytes(FReport, pageTemplate("", nested));
    EXPECT_EQ(FReport.GetErrors(), QStringList{"Invalid file format"});
    EXPECT_EQ(childClasses(FReport), QStringList{"TfrxDataPage:Data"});
}

TEST_F(ReportLoading, ObjectsInUnexpectedPlacesLoadWithoutHarm)
{
    // A memo at report level, a page inside a memo, a nested TfrxReport and a memo named like its
    // page all load without errors.
    loadBytes(FReport, kDeclaration + "<TfrxReport><TfrxMemoView Name=\"Loose\"/>"
                                      "<TfrxReportPage Name=\"Page1\"><TfrxMemoView Name=\"Memo1\">"
                                      "<TfrxReportPage Name=\"Inner\"/></TfrxMemoView>"
                                      "<TfrxReport Name=\"Nested\"><TfrxMemoView Name=\"Deep\"/></TfrxReport>"
                                      "<TfrxMemoView Name=\"Page1\" Left=\"3\"/>"
                                      "</TfrxReportPage></TfrxReport>");
    EXPECT_TRUE(FReport.GetErrors().isEmpty()) << FReport.GetErrors().join('\n').toStdString();
    for (const char* name : {"Loose", "Memo1", "Inner", "Deep"})
        EXPECT_NE(FReport.FindObject(name), nullptr) << name;
    // The name Page1 still finds the page, not the memo that repeats the name.
    EXPECT_EQ(FReport.FindObject("Page1")->GetClassName(), "TfrxReportPage");
    // Loading a plain template afterwards must remove all of these objects.
    loadBytes(FReport, pageTemplate(""));
    EXPECT_EQ(childClasses(FReport), (QStringList{"TfrxDataPage:Data", "TfrxReportPage:Page1"}));
}
