/*
 * Runs the report designer window on one report that the caller owns. The window has a tab bar
 * over a stack holding the script editor and the page workspace, an inspector dock, toolbars and a
 * four-panel status bar. It shows one page at a time. FObjects and FSelectedObjects are shared by
 * pointer with the workspace and the inspector, which edit them in place and signal back into
 * Changed and SelectionChanged. SetModified copies the script into the report and records an undo
 * snapshot, and undo rebuilds the window from those snapshots. Execute runs a local event loop,
 * which closeEvent quits.
 */
#include "report/designer/TfrxDesignerForm.h"

#include "common/DateValue.h"
#include "common/Exception.h"
#include "report/designer/TDesignerWorkspace.h"
#include "report/designer/TfrxDesigner.h"
#include "report/designer/TfrxMemoEditorForm.h"
#include "report/designer/TfrxObjectInspector.h"
#include "report/engine/ColorConversion.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxIniFile.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxReportScriptBinding.h"
#include "report/model/resources/TfrxResources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>

#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <utility>

#include <algorithm>

namespace {

// The longest recent-file list kept; the oldest entry is dropped first.
constexpr int kMaxRecentFiles = 8;
// The first tab is the script editor's; page tabs follow in the report's page order.
constexpr int kCodeTab = 0;
// The built-in layout's object inspector width.
constexpr int kDefaultInspectorWidth = 159;
// Room that the page-width and whole-page zooms leave around the paper, in screen pixels.
constexpr int kPageWidthGap = 40;
constexpr int kWholePageGap = 20;
// 96 screen pixels per inch over 25.4 mm per inch, about 3.78 pixels per millimetre; it turns
// paper sizes into screen pixels at 100 %.
constexpr double kScreenPixelsPerMm = 96 / 25.4;
// The status bar shows this much of a memo's text.
constexpr int kStatusTextLength = 128;

// Every designer window now alive, in creation order; OpenFor searches it for a window already
// designing a given report.
QList<TfrxDesignerForm*>& openForms()
{
    static QList<TfrxDesignerForm*> forms;
    return forms;
}

QString text(const char* key)
{
    return frxGet(QString::fromLatin1(key));
}

// Returns the options' extension without its leading dot, so ".frx" gives "frx"; with no options
// object it gives "fr3".
QString templateExtension()
{
    const TfrxDesigner* options = frxDesignerComp();
    QString ext = options ? options->GetTemplatesExt() : QStringLiteral("fr3");
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

QString errorText(const std::exception& error)
{
    // The library's own exceptions carry a message; any other exception falls back to what(), read
    // as local 8-bit text.
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own ? own->message() : QString::fromLocal8Bit(error.what());
}

QString twoDecimals(double value)
{
    // Formats with exactly two decimals and the current locale's separator, as the status bar
    // shows positions.
    return QLocale().toString(value, 'f', 2);
}

} // namespace

TfrxDesignerForm::TfrxDesignerForm(TfrxReport& Report, bool PreviewDesigner, QWidget* parent)
    : QMainWindow(parent), FReport(Report), FPreviewDesigner(PreviewDesigner),
      FTemplateExt(templateExtension())
{
    setObjectName(QStringLiteral("TfrxDesignerForm"));
    // The window registers before any part is built, so OpenFor finds it as soon as it exists.
    openForms().append(this);
    CreateWindowParts();
    CreateCommands();
    CreateMenus();
    CreateStandardToolbar();
    CreateAlignmentToolbar();
    CreateTextToolbar();
    CreateFrameToolbar();
    CreateObjectToolbar();
    CreateStatusBar();
    // Preferences are read after the widgets they set up exist and before ReloadReport, so the
    // first page appears at the restored scale and units.
    ReadPreferences();
    ReloadReport();
    const TfrxDesigner* options = frxDesignerComp();
    FTemplateDir = options && !options->GetTemplateDir().isEmpty() ? options->GetTemplateDir()
                                                                   : QCoreApplication::applicationDirPath();
}

TfrxDesignerForm::~TfrxDesignerForm()
{
    openForms().removeAll(this);
}

// Compares addresses, so only the very same report object matches.
TfrxDesignerForm* TfrxDesignerForm::OpenFor(const TfrxReport& Report)
{
    for (TfrxDesignerForm* form : openForms())
        if (&form->GetReport() == &Report)
            return form;
    return nullptr;
}

void TfrxDesignerForm::Execute()
{
    // Application-modal blocks every other window while the designer's own loop runs.
    setWindowModality(Qt::ApplicationModal);
    // Without a valid stored geometry, as on the first run, the window also opens maximised.
    if (FPreferences.Maximized || !FPreferences.Geometry.isValid()) {
        // Where no window manager honours the maximised state, the window still covers the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    } else {
        setGeometry(FPreferences.Geometry);
        show();
    }
    // The operator starts on the page: arrows, Del and Enter go to the workspace.
    if (FPage)
        FWorkspace->setFocus();
    // Execute returns only when closeEvent quits this loop; FLoop lets closeEvent reach the loop
    // and is cleared afterwards, so a later close finds no loop to quit.
    QEventLoop loop;
    FLoop = &loop;
    loop.exec();
    FLoop = nullptr;
}

void TfrxDesignerForm::CreateWindowParts()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FPageTabs = new QTabBar(central);
    FPageTabs->setObjectName(QStringLiteral("PageTabs"));
    FPageTabs->setDrawBase(false);
    FPageTabs->setExpanding(false);
    layout->addWidget(FPageTabs);
    FPages = new QStackedWidget(central);
    layout->addWidget(FPages, 1);

    // The script editor becomes stack index 0 and the workspace index 1, which is how SetPage
    // chooses between them.
    auto* code = new QWidget(FPages);
    auto* codeLayout = new QVBoxLayout(code);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    FLanguageCB = new QComboBox(code);
    FLanguageCB->setObjectName(QStringLiteral("LangCB"));
    FLanguageCB->addItem(QStringLiteral("PascalScript"));
    FLanguageCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    codeLayout->addWidget(FLanguageCB, 0, Qt::AlignLeft);
    FCodeWindow = new QPlainTextEdit(code);
    FCodeWindow->setObjectName(QStringLiteral("CodeWindow"));
    FCodeWindow->setLineWrapMode(QPlainTextEdit::NoWrap);
    codeLayout->addWidget(FCodeWindow, 1);
    FPages->addWidget(code);

    FWorkspace = new TDesignerWorkspace(FPages);
    FWorkspace->setObjectName(QStringLiteral("Workspace"));
    // The workspace and the inspector get pointers to the form's own lists, so all three share one
    // object list and one selection.
    FWorkspace->SetObjects(&FObjects);
    FWorkspace->SetSelectedObjects(&FSelectedObjects);
    FPages->addWidget(FWorkspace);
    setCentralWidget(central);

    auto* dock = new QDockWidget(text("dsObjectInspector"), this);
    dock->setObjectName(QStringLiteral("ObjectInspectorDock"));
    FInspector = new TfrxObjectInspector(dock);
    FInspector->setObjectName(QStringLiteral("ObjectInspector"));
    FInspector->SetObjects(&FObjects);
    FInspector->SetSelectedObjects(&FSelectedObjects);
    dock->setWidget(FInspector);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resizeDocks({dock}, {kDefaultInspectorWidth}, Qt::Horizontal);

    // Tab 0 shows the script, and tab n shows report page n - 1; a click outside every tab gives
    // -1, which neither branch takes.
    connect(FPageTabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab == kCodeTab)
            SetPage(nullptr);
        else if (tab > kCodeTab)
            SetPage(FReport.GetPages(tab - 1));
    });
    connect(FWorkspace, &TDesignerWorkspace::Modified, this, &TfrxDesignerForm::WorkspaceModified);
    connect(FWorkspace, &TDesignerWorkspace::SelectionChanged, this,
            [this] { SelectionChanged(ChangeSource::Workspace); });
    connect(FWorkspace, &TDesignerWorkspace::PositionChanged, this, &TfrxDesignerForm::UpdateStatusBar);
    connect(FWorkspace, &TDesignerWorkspace::EditRequested, this, &TfrxDesignerForm::EditSelected);
    connect(FWorkspace, &TDesignerWorkspace::ObjectInserted, this, &TfrxDesignerForm::ObjectInserted);
    connect(FWorkspace, &TDesignerWorkspace::ScaleChangeRequested, this, [this](double scale) {
        // The wheel zooms out no further than 30 %, but leaves a smaller zoom chosen in the box.
        SetScale(std::max(scale, std::min(GetScale(), kMinWheelScale)));
    });
    // Changes from the inspector name their source, so Changed does not refresh the inspector that
    // made them.
    connect(FInspector, &TfrxObjectInspector::Modified, this, [this] { Changed(ChangeSource::Inspector); });
    connect(FInspector, &TfrxObjectInspector::SelectionChanged, this,
            [this] { SelectionChanged(ChangeSource::Inspector); });
    // The commands are refreshed whenever the script editor's undo availability changes.
    connect(FCodeWindow, &QPlainTextEdit::undoAvailable, this, [this] { UpdateControls(); });
}

void TfrxDesignerForm::CreateStatusBar()
{
    // Panels 0 to 2 show the units, the selection's position and its size; panel 3 stretches over
    // the rest for the name and memo text.
    for (int n = 0; n < 4; ++n) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(n));
        panel->setMinimumWidth(n == 3 ? 300 : 110);
        statusBar()->addWidget(panel, n == 3 ? 1 : 0);
        FStatusPanels.append(panel);
    }
}

// ---- the report in the window

TfrxComponent& TfrxDesignerForm::DesignedRoot() const
{
    // In the preview designer the first report page is the designed root that undo snapshots
    // cover; otherwise, or when there is no such page, the whole report is.
    if (FPreviewDesigner)
        for (int n = 0; n < FReport.GetPagesCount(); ++n)
            if (auto* page = dynamic_cast<TfrxReportPage*>(FReport.GetPages(n)))
                return *page;
    return FReport;
}

void TfrxDesignerForm::CreateDefaultPages(bool FromOptions)
{
    // Adds a data page first, then one report page; with FromOptions and an active options object,
    // the page and the script language follow the options, otherwise SetDefaults alone decides.
    auto* data = new TfrxDataPage(&FReport);
    data->SetName(QStringLiteral("Data"));
    auto* page = new TfrxReportPage(&FReport);
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    const TfrxDesigner* options = frxDesignerComp();
    if (!FromOptions || !options)
        return;
    page->SetOrientation(options->GetDefaultOrientation());
    page->SetPaperSize(options->GetDefaultPaperSize());
    page->SetLeftMargin(options->GetDefaultLeftMargin());
    page->SetRightMargin(options->GetDefaultRightMargin());
    page->SetTopMargin(options->GetDefaultTopMargin());
    page->SetBottomMargin(options->GetDefaultBottomMargin());
    page->SetFont(*options->GetDefaultFont());
    FReport.SetScriptLanguage(options->GetDefaultScriptLanguage());
}

void TfrxDesignerForm::ReloadReport()
{
    // A report without pages gets the default ones, so there is always a page to design; the
    // options are not applied here.
    if (FReport.GetPagesCount() == 0)
        CreateDefaultPages(false);
    FReport.CheckDataPage();
    PutScriptIntoEditor();
    ReloadPages(-1);
    // The preview designer's report is not added to the recent files.
    if (!FPreviewDesigner && !FReport.GetFileName().isEmpty())
        AddRecentFile(FReport.GetFileName());
    UpdateCaption();
    // The undo history starts over; SetModified(false) then records the loaded state as its first
    // step.
    FUndoBuffer.Clear();
    SetModified(false);
}

void TfrxDesignerForm::ReloadPages(int PageIndex)
{
    // Signals are blocked, so rebuilding the tabs fires no clicks or page switches midway.
    FPageTabs->blockSignals(true);
    while (FPageTabs->count() > 0)
        FPageTabs->removeTab(0);
    FPageTabs->addTab(text("dsCode"));
    for (int n = 0; n < FReport.GetPagesCount(); ++n) {
        const TfrxPage* page = FReport.GetPages(n);
        QString title;
        if (dynamic_cast<const TfrxDataPage*>(page))
            title = text("dsData");
        else if (page && !page->GetName().isEmpty())
            title = page->GetName();
        else
            title = text("dsPage") + QString::number(n + 1);
        // A data page gets the fixed data title and any other page its name; an unnamed third page
        // becomes the dsPage text followed by 3.
        FPageTabs->addTab(title);
    }
    FPageTabs->blockSignals(false);
    // With PageIndex -1 the first page that is not a data page is shown; a report of data pages
    // only ends with a null page, and SetPage then shows the script.
    TfrxPage* shown = PageIndex >= 0 ? FReport.GetPages(PageIndex) : nullptr;
    for (int n = 0; !shown && n < FReport.GetPagesCount(); ++n)
        if (!dynamic_cast<TfrxDataPage*>(FReport.GetPages(n)))
            shown = FReport.GetPages(n);
    SetPage(shown);
}

void TfrxDesignerForm::SetPage(TfrxPage* Page)
{
    // Switching pages rebuilds the object list from the new page and selects the page itself, so
    // the inspector starts on its properties; a null page empties both lists.
    FPage = Page;
    FObjects.clear();
    FSelectedObjects.clear();
    if (FPage) {
        FObjects = FPage->GetAllObjects();
        FSelectedObjects.append(FPage);
    }
    const int index = FPage ? FReport.GetObjects().indexOf(FPage) : -1;
    // The tab index is the page's index among the report's objects plus one for the code tab.
    FPageTabs->setCurrentIndex(FPage ? index + 1 : kCodeTab);
    FPages->setCurrentIndex(FPage ? 1 : 0);
    FWorkspace->SetPage(FPage);
    if (auto* page = dynamic_cast<TfrxReportPage*>(FPage))
        page->AlignChildren();
    FInspector->SetObjects(&FObjects);
    FInspector->UpdateSelection();
    FWorkspace->UpdateView();
    UpdateControls();
    UpdateFormatControls();
    UpdateStatusBar();
}

int TfrxDesignerForm::CurrentPageIndex() const
{
    return FPage ? int(FReport.GetObjects().indexOf(FPage)) : -1;
}

void TfrxDesignerForm::CopyScriptToReport()
{
    // The editor's text replaces the report's script line by line, split at each newline.
    FReport.SetScriptText(FCodeWindow->toPlainText().split(u'\n'));
}

void TfrxDesignerForm::PutScriptIntoEditor()
{
    // A language the box does not list selects the first entry.
    const int language = FLanguageCB->findText(FReport.GetScriptLanguage());
    FLanguageCB->setCurrentIndex(std::max(language, 0));
    FCodeWindow->setPlainText(FReport.GetScriptText().join(u'\n'));
}

// Used after undo, redo and preview replace the report's contents: the page at the same index and
// the old scroll position come back.
void TfrxDesignerForm::ShowReloadedReport(int PageIndex, const QPoint& ScrollPosition)
{
    PutScriptIntoEditor();
    ReloadPages(PageIndex);
    FWorkspace->SetScrollPosition(ScrollPosition);
}

QString TfrxDesignerForm::ReportDisplayName() const
{
    const QString& fileName = FReport.GetFileName();
    // An unsaved report shows as "Untitled." plus the template extension, for example
    // Untitled.fr3.
    return fileName.isEmpty() ? QStringLiteral("Untitled.") + FTemplateExt : QFileInfo(fileName).fileName();
}

void TfrxDesignerForm::UpdateCaption()
{
    setWindowTitle(QStringLiteral("Orvanta - ") + ReportDisplayName());
}

// ---- modified notification, undo and redo

void TfrxDesignerForm::SetModified(bool Value)
{
    // Every call, even with false, copies the script into the report and records an undo step of
    // the designed root, so saving and loading each add a step too.
    FModified = Value;
    CopyScriptToReport();
    FUndoBuffer.AddUndo(DesignedRoot());
    // Save stays enabled only while the design is modified; Undo turns it on by itself.
    FSaveEnabled = Value;
    UpdateControls();
}

void TfrxDesignerForm::Changed(ChangeSource Source)
{
    SetModified(true);
    // The inspector refreshes unless it made the change itself, and the workspace repaints unless
    // it made the change.
    if (Source != ChangeSource::Inspector)
        FInspector->UpdateProperties();
    if (Source == ChangeSource::Inspector) {
        // The inspector may have renamed the page itself.
        FPageTabs->setTabText(CurrentPageIndex() + 1, FPage ? FPage->GetName() : text("dsCode"));
        if (auto* page = dynamic_cast<TfrxReportPage*>(FPage))
            page->AlignChildren();
    }
    if (Source != ChangeSource::Workspace)
        FWorkspace->UpdateView();
    UpdateFormatControls();
    UpdateStatusBar();
}

void TfrxDesignerForm::SelectionChanged(ChangeSource Source)
{
    // A selection made in the workspace updates the inspector; a selection made anywhere else
    // repaints the workspace.
    if (Source == ChangeSource::Workspace)
        FInspector->UpdateSelection();
    else
        FWorkspace->UpdateView();
    UpdateControls();
    UpdateFormatControls();
    UpdateStatusBar();
}

void TfrxDesignerForm::Undo()
{
    // On the script tab, undo uses the text editor's own history, not the report snapshots.
    if (!FPage) {
        FCodeWindow->undo();
        return;
    }
    if (!FUndoBuffer.CanUndo())
        return;
    // The scroll position and page index are saved first, because ShowReloadedReport rebuilds the
    // tabs and would otherwise go back to the first page.
    const QPoint position = FWorkspace->GetScrollPosition();
    const int pageIndex = CurrentPageIndex();
    // The editor's text goes into the report before the undo buffer replaces the root;
    // ShowReloadedReport then puts the report's script back into the editor.
    CopyScriptToReport();
    FUndoBuffer.Undo(DesignedRoot());
    ShowReloadedReport(pageIndex, position);
    FSaveEnabled = true;
    UpdateControls();
}

void TfrxDesignerForm::Redo()
{
    // Redo works only with a page shown; the script editor gets no redo here.
    if (!FPage || !FUndoBuffer.CanRedo())
        return;
    const QPoint position = FWorkspace->GetScrollPosition();
    const int pageIndex = CurrentPageIndex();
    FUndoBuffer.Redo(DesignedRoot());
    ShowReloadedReport(pageIndex, position);
    UpdateControls();
}

// ---- save, open, new report, preview

QString TfrxDesignerForm::AskFileName(bool Save, const QString& Folder, const QString& Filter)
{
    if (FOnAskFileName)
        return FOnAskFileName(Save, Folder, Filter);
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDirectory(Folder);
    dialog.setNameFilter(Filter);
    // A typed name without an extension gets the template extension.
    dialog.setDefaultSuffix(FTemplateExt);
    // Cancel gives an empty name, which every caller takes as giving up.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The filter pairs "description|pattern" as the file dialog shows them.
static QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // Parts are read two at a time, and an odd last part is dropped. "Report|*.fr3|All (*.*)|*.*"
    // gives "Report (*.fr3);;All (*.*)": a description that already has a bracket stays as it is.
    for (int n = 0; n + 1 < parts.size(); n += 2)
        filters << (parts[n].contains(u'(') ? parts[n]
                                            : parts[n] + QStringLiteral(" (") + parts[n + 1] + u')');
    return filters.join(QStringLiteral(";;"));
}

bool TfrxDesignerForm::SaveFile(bool SaveAs, bool UseOnSaveEvent)
{
    // An inspector edit still being typed is committed first, so it is saved too.
    FInspector->CommitPendingEdit();
    if (!frxDesignerAllows(drDontSaveReport) || FPreviewDesigner)
        return false;
    QStringList script = FCodeWindow->toPlainText().split(u'\n');
    for (QString& line : script)
        line.remove(QRegularExpression(QStringLiteral("^\\s+")));
    FCodeWindow->setPlainText(script.join(u'\n'));
    FReport.SetScriptText(script);
    FReport.GetReportOptions()->SetLastChange(dateTimeToValue(QDateTime::currentDateTime()));

    const TfrxDesigner* options = frxDesignerComp();
    // A save hook set by the host takes over the whole save; when it returns false, nothing is
    // marked as saved.
    if (UseOnSaveEvent && options && options->GetOnSaveReport()) {
        if (!options->GetOnSaveReport()(FReport, SaveAs))
            return false;
        AddRecentFile(FReport.GetFileName());
        UpdateCaption();
        SetModified(false);
        return true;
    }
    QString fileName = FReport.GetFileName();
    if (SaveAs || fileName.isEmpty()) {
        const QString folder = options ? options->GetSaveDir() : QString();
        fileName = AskFileName(true, folder, dialogFilter(text("dsRepFilter")));
        if (fileName.isEmpty())
            return false;
        // A file saved under a newly chosen name is written uncompressed.
        FReport.GetReportOptions()->SetCompressed(false);
    }
    // The report takes the new name only once the file is there, so that a failed "Save As" leaves
    // later saves going where they went before.
    FReport.SaveToFile(fileName);
    FReport.SetFileName(fileName);
    AddRecentFile(fileName);
    UpdateCaption();
    SetModified(false);
    return true;
}

int TfrxDesignerForm::AskSaveChanges()
{
    QMessageBox box(QMessageBox::Question, text("mbConfirm"),
                    text("dsSaveChangesTo") + QLatin1Char(' ') + ReportDisplayName() + QLatin1Char('?'),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    return box.exec();
}

bool TfrxDesignerForm::ConfirmDiscard()
{
    FInspector->CommitPendingEdit();
    if (!FModified)
        return true;
    // Yes saves, through the host's hook when one is set, and allows discarding only if the save
    // worked; No discards; Cancel or closing the box keeps the design.
    switch (AskSaveChanges()) {
    case QMessageBox::Yes:
        return SaveFile(false, true);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TfrxDesignerForm::OpenFile(const QString& FileName)
{
    // The operator may still cancel in ConfirmDiscard, and then nothing is opened.
    if (!frxDesignerAllows(drDontLoadReport) || FPreviewDesigner || !ConfirmDiscard())
        return;
    QString fileName = FileName;
    if (fileName.isEmpty()) {
        const TfrxDesigner* options = frxDesignerComp();
        fileName = AskFileName(false, options ? options->GetOpenDir() : QString(),
                               dialogFilter(text("dsRepFilter")));
        if (fileName.isEmpty())
            return;
    }
    // A file that cannot be read leaves the design as it was.
    const DesignerUndoBuffer::Snapshot before = DesignerUndoBuffer::TakeSnapshot(FReport);
    const QString previousName = FReport.GetFileName();
    bool loaded = false;
    try {
        // An exception counts as a failed load, just like a false result.
        loaded = FReport.LoadFromFile(fileName, true);
    } catch (const std::exception&) {
    }
    if (!loaded) {
        // Restoring the snapshot brings back the pages, and the old file name is set again in case
        // the load attempt changed it.
        DesignerUndoBuffer::Restore(FReport, before);
        FReport.SetFileName(previousName);
        ReloadPages(-1);
        frxErrorBox(text("dsCantLoad"));
        return;
    }
    ReloadReport();
}

void TfrxDesignerForm::NewReport()
{
    if (!frxDesignerAllows(drDontCreateReport) || FPreviewDesigner || !ConfirmDiscard())
        return;
    // The file name is reset, so the first save asks for one.
    FReport.Clear();
    FReport.SetFileName(QString());
    CreateDefaultPages(true);
    ReloadReport();
}

void TfrxDesignerForm::Preview()
{
    if (!frxDesignerAllows(drDontPreviewReport))
        return;
    FInspector->CommitPendingEdit();
    // The pending edit and the script go into the report before the script is prepared, so the
    // preview runs what the operator sees.
    CopyScriptToReport();
    FReport.ClearErrors();
    // A script that fails to prepare is shown with its errors, and no preview runs.
    if (!FReport.GetScript().PrepareScript()) {
        ShowScriptError(FReport.GetErrors().join(u'\n'));
        return;
    }
    const int pageIndex = CurrentPageIndex();
    const QPoint position = FWorkspace->GetScrollPosition();
    // The report is snapshotted before it runs and restored afterwards, together with the shown
    // page and scroll position.
    const DesignerUndoBuffer::Snapshot before = DesignerUndoBuffer::TakeSnapshot(FReport);
    try {
        FReport.ShowReport(true);
    } catch (...) {
        // What the preview met it has shown; the design comes back below in any case.
    }
    DesignerUndoBuffer::Restore(FReport, before);
    ShowReloadedReport(pageIndex, position);
}

void TfrxDesignerForm::ShowScriptError(const QString& Message)
{
    SetPage(nullptr);
    const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("(\\d+):(\\d+)")).match(Message);
    if (at.hasMatch()) {
        const QTextBlock block = FCodeWindow->document()->findBlockByNumber(at.captured(1).toInt() - 1);
        if (block.isValid()) {
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                                std::clamp(at.captured(2).toInt() - 1, 0, block.length() - 1));
            FCodeWindow->setTextCursor(cursor);
        }
    }
    FCodeWindow->setFocus();
    frxErrorBox(Message);
}

// ---- zoom, units, grid

void TfrxDesignerForm::SetScale(double Value)
{
    // designerScale turns the request into the scale actually used (0 becomes 100 %, and anything
    // above 2000 % is cut), and the box shows that value.
    FPreferences.Scale = designerScale(Value);
    FWorkspace->SetScale(FPreferences.Scale);
    FZoomCB->setEditText(zoomText(FPreferences.Scale));
}

void TfrxDesignerForm::ZoomBoxChanged(int Item)
{
    const auto* page = dynamic_cast<const TfrxReportPage*>(FPage);
    const QSize area = FWorkspace->GetViewportSize();
    // With a report page shown, item 6 fits the paper's width and item 7 the whole paper. Example:
    // paper 210 mm wide is about 794 screen pixels, so a view 1034 pixels wide gives (1034 - 40) /
    // 794, about 1.25.
    if ((Item == 6 || Item == 7) && page) {
        const double width = page->GetPaperWidth() * kScreenPixelsPerMm;
        const double height = page->GetPaperHeight() * kScreenPixelsPerMm;
        double scale = (area.width() - kPageWidthGap) / width;
        if (Item == 7)
            scale =
                std::min((area.width() - kWholePageGap) / width, (area.height() - kWholePageGap) / height);
        // The scale is rounded to whole percents and kept at no less than 1 % for a view smaller
        // than the gap.
        SetScale(std::max(std::round(scale * 100) / 100, 0.01));
        return;
    }
    const QString typed = Item >= 0 ? FZoomCB->itemText(Item) : FZoomCB->currentText();
    // The box reports a typed Enter twice; the second time it shows the zoom already applied.
    if (Item < 0 && typed == zoomText(GetScale()))
        return;
    const std::optional<double> scale = parseZoomText(typed);
    // Text that is not a number keeps the zoom as it was and rewrites the box with it.
    SetScale(scale ? *scale : GetScale());
}

void TfrxDesignerForm::SetUnits(TfrxDesignerUnits Value)
{
    FPreferences.Units = Value;
    // The units decide the grid type, the grid step and the inspector's display, and the status
    // bar shows positions in them.
    FWorkspace->SetGridType(designerGridType(Value));
    FWorkspace->SetGridStep(designerGridStepX(Value, FPreferences.GridSizes),
                            designerGridStepY(Value, FPreferences.GridSizes));
    FInspector->SetUnits(Value);
    UpdateStatusBar();
}

void TfrxDesignerForm::SetGridSize(TfrxDesignerUnits Units, double Value)
{
    if (Value <= 0)
        return;
    // The index is capped at 3, the last of the four grid sizes; SetUnits then reapplies the
    // current units, so a changed step shows at once.
    FPreferences.GridSizes[std::min<int>(Units, 3)] = Value;
    SetUnits(FPreferences.Units);
}

void TfrxDesignerForm::SetShowGrid(bool Value)
{
    FPreferences.ShowGrid = Value;
    FWorkspace->SetShowGrid(Value);
    UpdateControls();
}

void TfrxDesignerForm::SetGridAlign(bool Value)
{
    FPreferences.GridAlign = Value;
    FWorkspace->SetGridAlign(Value);
    UpdateControls();
}

void TfrxDesignerForm::SetShowRulers(bool Value)
{
    FPreferences.ShowRulers = Value;
    FWorkspace->SetShowRulers(Value);
    UpdateControls();
}

void TfrxDesignerForm::SetShowGuides(bool Value)
{
    FPreferences.ShowGuides = Value;
    FWorkspace->SetShowGuides(Value);
    UpdateControls();
}

// ---- recent files and preferences

void TfrxDesignerForm::AddRecentFile(const QString& FileName)
{
    if (FileName.isEmpty())
        return;
    QStringList& recent = FPreferences.RecentFiles;
    // A reopened file moves to the end as the newest, and the list is trimmed from the front to
    // eight entries.
    recent.removeAll(FileName);
    recent.append(FileName);
    while (recent.size() > kMaxRecentFiles)
        recent.removeFirst();
    FillRecentMenu();
}

void TfrxDesignerForm::ReadPreferences()
{
    try {
        // An unreadable ini file gives default preferences rather than an error.
        FPreferences = DesignerPreferences::Read(TfrxIniFile(FReport.GetIniFile()));
    } catch (const std::exception&) {
        FPreferences = DesignerPreferences();
    }
    // A saved dock and toolbar layout is restored only when one exists, so the first run keeps the
    // built-in layout.
    if (!FPreferences.DockState.isEmpty())
        restoreState(FPreferences.DockState);
    FInspector->SetSplitPos(FPreferences.InspectorSplitPos);
    FInspector->SetSplit1Pos(FPreferences.InspectorSplit1Pos);
    // Each setter stores its value in FPreferences and applies it to the widgets.
    SetScale(FPreferences.Scale);
    SetUnits(FPreferences.Units);
    SetShowGrid(FPreferences.ShowGrid);
    SetGridAlign(FPreferences.GridAlign);
    SetShowRulers(FPreferences.ShowRulers);
    SetShowGuides(FPreferences.ShowGuides);
    FWorkspace->SetWorkspaceColor(toQColor(FPreferences.WorkspaceColor));
    FWorkspace->SetGridLCD(FPreferences.GridLCD);
    FCodeWindow->setFont(QFont(FPreferences.ScriptFontName, FPreferences.ScriptFontSize));
    FillRecentMenu();
}

void TfrxDesignerForm::WritePreferences()
{
    // The preview designer leaves the stored preferences untouched.
    if (FPreviewDesigner || FPreferences.WorkspaceColor == 0)
        return;
    FPreferences.InspectorSplitPos = FInspector->GetSplitPos();
    FPreferences.InspectorSplit1Pos = FInspector->GetSplit1Pos();
    FPreferences.Maximized = isMaximized();
    // normalGeometry keeps the size the window has when not maximised, so closing a maximised
    // window does not store the full screen as its size.
    FPreferences.Geometry = normalGeometry();
    FPreferences.DockState = saveState();
    try {
        TfrxIniFile store(FReport.GetIniFile());
        FPreferences.Write(store);
    } catch (const std::exception&) {
        // Preferences that cannot be written are the defaults next time; closing goes on.
    }
}

// ---- closing

void TfrxDesignerForm::closeEvent(QCloseEvent* event)
{
    // The pending edit and the script go into the report before deciding whether to ask.
    FInspector->CommitPendingEdit();
    CopyScriptToReport();
    const TfrxDesigner* options = frxDesignerComp();
    // The question is asked only for a modified report outside the preview designer, when close
    // queries are on (or no options object exists) and saving is not refused.
    const bool ask = FModified && !FPreviewDesigner && (!options || options->GetCloseQuery()) &&
                     frxDesignerAllows(drDontSaveReport);
    if (ask) {
        switch (AskSaveChanges()) {
        case QMessageBox::Yes: {
            bool written = false;
            try {
                written = SaveFile(false, true);
            } catch (const std::exception& error) {
                frxErrorBox(errorText(error));
            }
            SetModified(true);
            if (!written) {
                // A failed or refused save keeps the window open.
                event->ignore();
                return;
            }
            break;
        }
        case QMessageBox::No:
            SetModified(false);
            break;
        default:
            SetModified(true);
            event->ignore();
            return;
        }
    }
    WritePreferences();
    // The report learns whether the design ended up modified.
    FReport.SetModified(FModified);
    event->accept();
    emit Closed();
    // Quitting the local loop lets Execute return.
    if (FLoop)
        FLoop->quit();
}

// Runs a command and shows any std::exception in an error box, instead of letting it leave the
// event handler.
void TfrxDesignerForm::RunGuarded(const std::function<void()>& Command)
{
    try {
        Command();
    } catch (const std::exception& error) {
        frxErrorBox(errorText(error));
    }
}

// ---- selection-dependent parts

void TfrxDesignerForm::UpdateStatusBar()
{
    if (FStatusPanels.isEmpty())
        return;
    FStatusPanels[0]->setText(designerUnitName(GetUnits()));
    QList<TfrxComponent*> objects;
    // The page itself can be in the selection, as it is after a page switch, but it has no
    // position to show, so it is left out.
    for (TfrxComponent* object : FSelectedObjects)
        if (object != FPage)
            objects.append(object);
    if (objects.isEmpty()) {
        for (int n = 1; n < 4; ++n)
            FStatusPanels[n]->clear();
        return;
    }
    // The bounding box of the selection, in parent-relative pixels: objects at (10, 10) sized 20
    // by 20 and at (50, 0) sized 10 by 40 give position 10; 0 and size 50; 40 before the unit
    // conversion.
    double left = objects[0]->GetLeft(), top = objects[0]->GetTop();
    double right = left + objects[0]->GetWidth(), bottom = top + objects[0]->GetHeight();
    for (const TfrxComponent* object : objects) {
        left = std::min(left, object->GetLeft());
        top = std::min(top, object->GetTop());
        right = std::max(right, object->GetLeft() + object->GetWidth());
        bottom = std::max(bottom, object->GetTop() + object->GetHeight());
    }
    const auto pair = [this](double x, double y) {
        // For character units, horizontal values use the default cell's width and vertical values
        // its height.
        return twoDecimals(pixelsToUnits(x, GetUnits(), TfrxCharCell{}.Width)) + QStringLiteral("; ") +
               twoDecimals(pixelsToUnits(y, GetUnits(), TfrxCharCell{}.Height));
    };
    FStatusPanels[1]->setText(pair(left, top));
    FStatusPanels[2]->setText(pair(right - left, bottom - top));
    QString name;
    if (objects.size() == 1) {
        name = objects[0]->GetName();
        if (const auto* memo = dynamic_cast<const TfrxCustomMemoView*>(objects[0])) {
            // One line in the status bar: the text's line breaks are shown as blanks.
            QString shown = memo->GetText().left(kStatusTextLength);
            // Trailing breaks are removed first, so the shown text does not end in a blank.
            while (shown.endsWith(u'\n') || shown.endsWith(u'\r'))
                shown.chop(1);
            name += QStringLiteral(": ") + shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        }
    }
    FStatusPanels[3]->setText(name);
}

void TfrxDesignerForm::EditSelected()
{
    if (FSelectedObjects.size() != 1)
        return;
    auto* memo = dynamic_cast<TfrxCustomMemoView*>(FSelectedObjects[0]);
    // Only a single selected memo without rfDontEdit opens the text editor, and only an edit the
    // editor reports as made counts as a change.
    if (memo && !memo->GetRestrictions().contains(rfDontEdit) && frxEditMemoText(*memo, this))
        Changed(ChangeSource::Command);
}

void TfrxDesignerForm::ObjectInserted(TfrxComponent* Object)
{
    // After an insertion, the toolbar goes back to the select tool.
    if (QAction* select = FCommands.value(QStringLiteral("SelectToolCmd")))
        select->setChecked(true);
    // The workspace reports the insertion as its modification when the mouse is released, so the
    // insertion is one undo step; the editor waits for that.
    FInsertedObject = Object;
}

void TfrxDesignerForm::WorkspaceModified()
{
    Changed(ChangeSource::Workspace);
    // std::exchange takes the pending object and clears it, so a later modification does not open
    // the editor again.
    TfrxComponent* inserted = std::exchange(FInsertedObject, nullptr);
    // The editor opens only when the preference asks for it and the new object is the whole
    // selection.
    if (FPreferences.EditAfterInsert && inserted && FSelectedObjects == QList<TfrxComponent*>{inserted})
        EditSelected();
}
