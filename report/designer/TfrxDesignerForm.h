#pragma once

#include "report/designer/DesignerPreferences.h"
#include "report/designer/DesignerUndoBuffer.h"
#include "report/designer/TfrxDesignerTypes.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

#include <functional>

class QAction;
class QComboBox;
class QEventLoop;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QToolBar;
class TDesignerWorkspace;
class TfrxComponent;
class TfrxObjectInspector;
class TfrxPage;
class TfrxReport;

// The report designer: a modal window on the caller's report object itself (no copy). It shows one
// page of the report in the workspace, or the script in the code editor, and keeps the object list
// of the current page and the selection, which the workspace and the object inspector share. Every
// change runs the modified notification, which takes a whole-report undo snapshot.
//
// In the preview-page case the window designs the one page of a report that holds a copy of a
// prepared page; that page object stays the same object throughout, and nothing is saved to a file.
//
// Commands are QActions named after the command ("SaveCmd", "UndoCmd", ...); controls carry their
// names too ("ZoomCB", "PageTabs", "CodeWindow", "StatusPanel0" …).
class TfrxDesignerForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrxDesignerForm(TfrxReport& Report, bool PreviewDesigner = false, QWidget* parent = nullptr);
    ~TfrxDesignerForm() override;

    // The designer window open on the report, if any.
    static TfrxDesignerForm* OpenFor(const TfrxReport& Report);

    // Shows the window modally and returns when it has closed.
    void Execute();

    TfrxReport& GetReport() const { return FReport; }
    bool GetPreviewDesigner() const { return FPreviewDesigner; }
    // The page shown; none while the script editor is shown.
    TfrxPage* GetPage() const { return FPage; }
    void SetPage(TfrxPage* Page);
    QList<TfrxComponent*>& GetObjects() { return FObjects; }
    QList<TfrxComponent*>& GetSelectedObjects() { return FSelectedObjects; }
    TDesignerWorkspace* GetWorkspace() const { return FWorkspace; }
    TfrxObjectInspector* GetInspector() const { return FInspector; }
    const DesignerUndoBuffer& GetUndoBuffer() const { return FUndoBuffer; }

    bool GetModified() const { return FModified; }
    // The modified notification: every change of the report ends here.
    void SetModified(bool Value);

    // Brings the window to the report: pages, tabs, script, caption, undo buffer.
    void ReloadReport();
    // Rebuilds the page tabs and shows the page at PageIndex (a report page index), or the first
    // page that is not the data page when it is -1 or out of range.
    void ReloadPages(int PageIndex);

    // True when the report was written.
    bool SaveFile(bool SaveAs, bool UseOnSaveEvent);
    void Undo();
    void Redo();
    // Open… (with an empty name the open dialog asks) and New Report, each after the close question.
    void OpenFile(const QString& FileName = QString());
    void NewReport();
    void Preview();

    double GetScale() const { return FPreferences.Scale; }
    void SetScale(double Value);
    // The zoom box: an item of its list (6 page width, 7 whole page) or, with -1, its typed text.
    void ZoomBoxChanged(int Item = -1);
    TfrxDesignerUnits GetUnits() const { return FPreferences.Units; }
    void SetUnits(TfrxDesignerUnits Value);
    // A size of 0 or less is ignored.
    void SetGridSize(TfrxDesignerUnits Units, double Value);
    bool GetShowGrid() const { return FPreferences.ShowGrid; }
    void SetShowGrid(bool Value);
    bool GetGridAlign() const { return FPreferences.GridAlign; }
    void SetGridAlign(bool Value);
    void SetShowRulers(bool Value);
    void SetShowGuides(bool Value);
    const DesignerPreferences& GetPreferences() const { return FPreferences; }

    const QStringList& GetRecentFiles() const { return FPreferences.RecentFiles; }
    void AddRecentFile(const QString& FileName);

    // The file dialogs; tests and hosts may answer them. Empty: cancelled.
    using TAskFileName = std::function<QString(bool Save, const QString& Folder, const QString& Filter)>;
    void SetOnAskFileName(TAskFileName value) { FOnAskFileName = std::move(value); }

signals:
    // The window has closed; the report keeps the design.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateWindowParts();
    void CreateCommands();
    QAction* AddCommand(const char* Name, const char* TextKey, std::function<void()> Run,
                        const QKeySequence& Shortcut = {});
    QAction* AddDisabled(const char* Name, const char* TextKey);
    void CreateMenus();
    void CreateStandardToolbar();
    void CreateTextToolbar();
    void CreateFrameToolbar();
    void CreateAlignmentToolbar();
    void CreateObjectToolbar();
    QToolBar* AddToolbar(const char* Name, const char* TextKey, Qt::ToolBarArea Area);
    void CreateStatusBar();
    void FillRecentMenu();

    // Runs a command; its errors are shown in the error box and change nothing else.
    void RunGuarded(const std::function<void()>& Command);
    // Yes, No or Cancel to "Save changes to  <name>?".
    int AskSaveChanges();
    // The close question before Open and New Report; false when the operator cancelled.
    bool ConfirmDiscard();
    QString AskFileName(bool Save, const QString& Folder, const QString& Filter);
    QString ReportDisplayName() const;
    void UpdateCaption();
    TfrxComponent& DesignedRoot() const;
    int CurrentPageIndex() const;
    void CopyScriptToReport();
    void PutScriptIntoEditor();
    // After the report was replaced by an undo step or a reload: tabs, page and scroll position back.
    void ShowReloadedReport(int PageIndex, const QPoint& ScrollPosition);
    void CreateDefaultPages(bool FromOptions);
    void ShowScriptError(const QString& Message);

    // Refreshes after a change: everything but its source.
    enum class ChangeSource { Command, Workspace, Inspector };
    void Changed(ChangeSource Source);
    void SelectionChanged(ChangeSource Source);
    void UpdateControls();
    void UpdateFormatControls();
    void UpdateStatusBar();
    void EditSelected();
    void ObjectInserted(TfrxComponent* Object);
    void WorkspaceModified();
    // The toolbars' settings: Change is applied to every selected object of the class, and the whole
    // command counts as one modification when it reached any.
    template <class T> void ApplyToSelection(const std::function<void(T&)>& Change);
    void ApplyFontStyle(int Style, bool On);
    void ApplyFrameLines(int Lines, bool Toggle, bool On = true);
    void ChooseColor(const std::function<void(int Color)>& Apply);
    void ChooseFont();
    void ShowOptions();

    void ReadPreferences();
    void WritePreferences();

    TfrxReport& FReport;
    bool FPreviewDesigner;
    // Inserted by the mouse and waiting for the end of the insertion to be edited.
    TfrxComponent* FInsertedObject = nullptr;
    TfrxPage* FPage = nullptr;
    QList<TfrxComponent*> FObjects;
    QList<TfrxComponent*> FSelectedObjects;
    bool FModified = false;
    bool FSaveEnabled = false;
    DesignerUndoBuffer FUndoBuffer;
    DesignerPreferences FPreferences;
    QString FTemplateExt;
    QString FTemplateDir;
    bool FUpdatingControls = false;
    QEventLoop* FLoop = nullptr;
    TAskFileName FOnAskFileName;

    TDesignerWorkspace* FWorkspace = nullptr;
    TfrxObjectInspector* FInspector = nullptr;
    QPlainTextEdit* FCodeWindow = nullptr;
    QComboBox* FLanguageCB = nullptr;
    QTabBar* FPageTabs = nullptr;
    QStackedWidget* FPages = nullptr;
    QComboBox* FZoomCB = nullptr;
    QComboBox* FFontNameCB = nullptr;
    QComboBox* FFontSizeCB = nullptr;
    QMenu* FFileMenu = nullptr;
    QAction* FRecentSeparator = nullptr;
    QAction* FExitCmd = nullptr;
    QList<QAction*> FRecentItems;
    QList<QLabel*> FStatusPanels;
    QHash<QString, QAction*> FCommands;
};
