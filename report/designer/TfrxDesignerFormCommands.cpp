// The designer window's commands: the main menu, the toolbars and the enabling of both.

#include "report/designer/DesignerButtonImages.h"
#include "report/designer/TDesignerWorkspace.h"
#include "report/designer/TfrxDesigner.h"
#include "report/designer/TfrxDesignerForm.h"
#include "report/designer/TfrxDesignerOptionsForm.h"
#include "report/designer/TfrxObjectInspector.h"
#include "report/engine/ColorConversion.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxView.h"
#include "report/model/resources/TfrxResources.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Looks up the localized caption for a Latin-1 resource key through frxGet; every command, menu
// and toolbar caption in this file goes through it.
QString text(const char* key)
{
    return frxGet(QString::fromLatin1(key));
}

// Point sizes listed in the font-size box; applySize also accepts any other positive integer typed
// into it.
const int kFontSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Angles in degrees offered by the rotation popup, each becoming one menu item.
const int kRotations[] = {0, 45, 90, 180, 270};
// Frame widths offered by the width popup, shown in the current locale's number format.
const double kFrameWidths[] = {0.1, 0.5, 1, 1.5, 2, 3, 4, 5};

// A report colour from a picked one (0x00BBGGRR).
TColor toTColor(const QColor& color)
{
    // Packs the channels low byte first, e.g. pure red (255,0,0) gives 0x0000FF and pure blue
    // (0,0,255) gives 0xFF0000; alpha is dropped.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace

// Registers a command under its object name in FCommands, which is how the menus, toolbars,
// UpdateControls and UpdateFormatControls later find it; the icon is looked up by that same name.
QAction* TfrxDesignerForm::AddCommand(const char* Name, const char* TextKey, std::function<void()> Run,
                                      const QKeySequence& Shortcut)
{
    auto* action = new QAction(text(TextKey), this);
    action->setObjectName(QString::fromLatin1(Name));
    action->setShortcut(Shortcut);
    action->setIcon(designerButtonImage(action->objectName()));
    // An empty Run leaves the action unconnected, so callers that need the checked state connect
    // to toggled or triggered themselves; otherwise each run goes through RunGuarded.
    if (Run)
        connect(action, &QAction::triggered, this, [this, Run] { RunGuarded(Run); });
    // Adding the action to the window keeps its shortcut live even when it sits in no open menu or
    // visible toolbar.
    addAction(action);
    FCommands.insert(action->objectName(), action);
    return action;
}

// A command of the menus that the designer offers but does not carry out.
QAction* TfrxDesignerForm::AddDisabled(const char* Name, const char* TextKey)
{
    // The alwaysDisabled property makes UpdateControls keep the action disabled whatever condition
    // it computes for it.
    QAction* action = AddCommand(Name, TextKey, [] {});
    action->setEnabled(false);
    action->setProperty("alwaysDisabled", true);
    return action;
}

// Must run before CreateMenus and the toolbar builders, because they fetch commands from FCommands
// by name.
void TfrxDesignerForm::CreateCommands()
{
    AddDisabled("NewCmd", "dsNew");
    AddCommand("NewReportCmd", "dsNewReport", [this] { NewReport(); });
    AddDisabled("NewPageCmd", "dsNewPage");
    AddDisabled("NewDialogCmd", "dsNewDialog");
    AddCommand(
        "OpenCmd", "dsOpen", [this] { OpenFile(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(
        "SaveCmd", "dsSave", [this] { SaveFile(false, true); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand("SaveAsCmd", "dsSaveAs", [this] { SaveFile(true, true); });
    AddCommand(
        "PreviewCmd", "dsPreview", [this] { Preview(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AddDisabled("PageSettingsCmd", "dsPageSettings");
    // FExitCmd is kept so CreateMenus can append it after the recent-files separator and
    // FillRecentMenu can insert recent files before it.
    FExitCmd = AddCommand(
        "ExitCmd", "dsExit", [this] { close(); }, QKeySequence(Qt::ALT | Qt::Key_X));

    AddCommand(
        "UndoCmd", "dsUndo", [this] { Undo(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddCommand("RedoCmd", "dsRedo", [this] { Redo(); });
    // Cut, copy and paste act on the script while the script editor is shown.
    AddCommand("CutCmd", "dsCut", [this] {
        // A null FPage is the script-editor state that CodeCmd sets, so the edit commands fall
        // through to the code window.
        FPage ? FWorkspace->CutObjects() : FCodeWindow->cut();
    })->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    AddCommand("CopyCmd", "dsCopy", [this] {
        FPage ? FWorkspace->CopyObjects() : FCodeWindow->copy();
    })->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    AddCommand("PasteCmd", "dsPaste", [this] {
        FPage ? FWorkspace->PasteObjects() : FCodeWindow->paste();
    })->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // Del and Enter belong to the workspace, which handles them itself; the menu only names them.
    AddCommand("DeleteCmd", "dsDelete", [this] {
        FWorkspace->DeleteObjects();
    })->setText(text("dsDelete") + QStringLiteral("\tDel"));
    AddDisabled("DeletePageCmd", "dsDeletePage");
    AddCommand(
        "SelectAllCmd", "dsSelectAll", [this] { FPage ? FWorkspace->SelectAll() : FCodeWindow->selectAll(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    AddCommand("GroupCmd", "dsGroup", [this] { FWorkspace->GroupObjects(); });
    AddCommand("UngroupCmd", "dsUngroup", [this] { FWorkspace->UngroupObjects(); });
    AddCommand("EditCmd", "dsEdit", [this] {
        EditSelected();
    })->setText(text("dsEdit") + QStringLiteral("\tEnter"));
    // These stay disabled but keep their shortcuts so the menu still displays them.
    AddDisabled("FindCmd", "dsFind")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    AddDisabled("ReplaceCmd", "dsReplace")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    AddDisabled("FindNextCmd", "dsFindNext")->setShortcut(QKeySequence(Qt::Key_F3));
    AddCommand("BringToFrontCmd", "dsBringToFront", [this] { FWorkspace->BringToFront(); });
    AddCommand("SendToBackCmd", "dsSendToBack", [this] { FWorkspace->SendToBack(); });

    AddDisabled("DataCmd", "dsReportData");
    AddDisabled("VariablesCmd", "dsVariables");
    AddDisabled("StylesCmd", "dsStyles");
    AddDisabled("ReportOptionsCmd", "dsReportOptions");

    AddCommand("RulersCmd", "dsRulers", [this] {
        // Toggles against the stored preference rather than the action's checked state;
        // UpdateControls then re-syncs the check mark from FPreferences.
        SetShowRulers(!FPreferences.ShowRulers);
    })->setCheckable(true);
    AddCommand("GuidesCmd", "dsGuides", [this] {
        SetShowGuides(!FPreferences.ShowGuides);
    })->setCheckable(true);
    AddCommand("DeleteGuidesCmd", "dsDeleteGuides", [this] {
        FWorkspace->DeleteGuides();
        // Deleting guides goes through Changed like other edits, so it is reported with
        // ChangeSource::Command.
        Changed(ChangeSource::Command);
    });
    AddCommand("OptionsCmd", "dsOptions", [this] { ShowOptions(); });
    QAction* connections = AddDisabled("ConnectionsCmd", "dsConnections");
    const TfrxDesigner* options = frxDesignerComp();
    // Visible only when a designer component exists and it reports standalone; it stays disabled
    // either way.
    connections->setVisible(options && options->GetStandalone());
    AddDisabled("HelpContentsCmd", "dsHelpContents")->setShortcut(QKeySequence(Qt::Key_F1));
    AddDisabled("AboutCmd", "dsAbout");
    // Setting the page to null switches to the script editor, the state the FPage checks in cut,
    // copy, paste and select-all rely on.
    AddCommand(
        "CodeCmd", "dsCode", [this] { SetPage(nullptr); }, QKeySequence(Qt::CTRL | Qt::Key_E));

    // Connected here, before the toolbars exist, which is why UpdateControls returns early while
    // FZoomCB is still null.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateControls(); });
}

void TfrxDesignerForm::CreateMenus()
{
    // An empty name stands for a separator, so the lists below mix commands and "" entries.
    const auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!*name)
                menu->addSeparator();
            else
                menu->addAction(FCommands.value(QString::fromLatin1(name)));
        }
    };
    FFileMenu = menuBar()->addMenu(text("dsFileMenu"));
    FFileMenu->setObjectName(QStringLiteral("FileMenu"));
    add(FFileMenu, {"NewCmd", "NewReportCmd", "NewPageCmd", "NewDialogCmd", "", "OpenCmd", "SaveCmd",
                    "SaveAsCmd", "", "PreviewCmd", "PageSettingsCmd"});
    // FillRecentMenu shows or hides this separator and inserts the recent files between it and
    // Exit.
    FRecentSeparator = FFileMenu->addSeparator();
    FFileMenu->addAction(FExitCmd);

    QMenu* edit = menuBar()->addMenu(text("dsEditMenu"));
    add(edit, {"UndoCmd",   "RedoCmd",         "",
               "CutCmd",    "CopyCmd",         "PasteCmd",
               "DeleteCmd", "DeletePageCmd",   "SelectAllCmd",
               "",          "GroupCmd",        "UngroupCmd",
               "",          "EditCmd",         "",
               "FindCmd",   "ReplaceCmd",      "FindNextCmd",
               "",          "BringToFrontCmd", "SendToBackCmd"});
    QMenu* report = menuBar()->addMenu(text("dsReportMenu"));
    add(report, {"DataCmd", "VariablesCmd", "StylesCmd", "ReportOptionsCmd"});
    QMenu* view = menuBar()->addMenu(text("dsViewMenu"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    // Created empty and named so AddToolbar can find it by object name; toolbars built before
    // CreateMenus would get no entry here.
    QMenu* toolbars = view->addMenu(text("dsToolbars"));
    toolbars->setObjectName(QStringLiteral("ToolbarsMenu"));
    add(view, {"RulersCmd", "GuidesCmd", "DeleteGuidesCmd", "", "OptionsCmd", "ConnectionsCmd"});
    QMenu* help = menuBar()->addMenu(text("dsHelpMenu"));
    add(help, {"HelpContentsCmd", "", "AboutCmd"});
}

QToolBar* TfrxDesignerForm::AddToolbar(const char* Name, const char* TextKey, Qt::ToolBarArea Area)
{
    auto* toolbar = new QToolBar(text(TextKey), this);
    toolbar->setObjectName(QString::fromLatin1(Name));
    toolbar->setIconSize(QSize(16, 16));
    addToolBar(Area, toolbar);
    // Each toolbar's own show/hide action is listed in the View menu's toolbar submenu when that
    // submenu exists.
    if (auto* toolbars = findChild<QMenu*>(QStringLiteral("ToolbarsMenu")))
        toolbars->addAction(toolbar->toggleViewAction());
    return toolbar;
}

void TfrxDesignerForm::CreateStandardToolbar()
{
    QToolBar* toolbar = AddToolbar("StandardTB", "dsStandardTB", Qt::TopToolBarArea);
    // The trailing empty name puts a separator between the last command and the zoom box added
    // below.
    for (const char* name : {"NewReportCmd",
                             "OpenCmd",
                             "SaveCmd",
                             "PreviewCmd",
                             "",
                             "NewPageCmd",
                             "NewDialogCmd",
                             "DeletePageCmd",
                             "PageSettingsCmd",
                             "",
                             "CutCmd",
                             "CopyCmd",
                             "PasteCmd",
                             "",
                             "UndoCmd",
                             "RedoCmd",
                             "",
                             "GroupCmd",
                             "UngroupCmd",
                             ""}) {
        if (*name)
            toolbar->addAction(FCommands.value(QString::fromLatin1(name)));
        else
            toolbar->addSeparator();
    }
    FZoomCB = new QComboBox(toolbar);
    FZoomCB->setObjectName(QStringLiteral("ZoomCB"));
    FZoomCB->setEditable(true);
    // NoInsert keeps typed zoom values from being added as new items.
    FZoomCB->setInsertPolicy(QComboBox::NoInsert);
    FZoomCB->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                       QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                       text("zmPageWidth"), text("zmWholePage")});
    FZoomCB->setMinimumContentsLength(8);
    toolbar->addWidget(FZoomCB);
    // A picked item arrives as its index; a typed value confirmed with Enter calls the overload
    // without an index.
    connect(FZoomCB, &QComboBox::activated, this, [this](int item) { ZoomBoxChanged(item); });
    connect(FZoomCB->lineEdit(), &QLineEdit::returnPressed, this, [this] { ZoomBoxChanged(); });
}

// Runs Change on each selected object of type T other than the page and calls Changed once, only
// if at least one object was reached; e.g. with only the page and a picture selected and T a memo
// type, nothing is changed and Changed is not called.
template <class T> void TfrxDesignerForm::ApplyToSelection(const std::function<void(T&)>& Change)
{
    bool reached = false;
    for (TfrxComponent* object : FSelectedObjects)
        if (auto* target = dynamic_cast<T*>(object); target && object != FPage) {
            Change(*target);
            reached = true;
        }
    if (reached)
        Changed(ChangeSource::Command);
}

void TfrxDesignerForm::ApplyFontStyle(int Style, bool On)
{
    // Adds or removes the one style flag on every selected memo, leaving its other flags as they
    // were.
    ApplyToSelection<TfrxCustomMemoView>([&](TfrxCustomMemoView& memo) {
        TFontStyles styles = memo.GetFont()->GetStyle();
        On ? styles.include(TFontStyle(Style)) : styles.exclude(TFontStyle(Style));
        memo.GetFont()->SetStyle(styles);
    });
}

void TfrxDesignerForm::ApplyFrameLines(int Lines, bool Toggle, bool On)
{
    // Lines is a bit mask of frame sides, converted back into a set here.
    const TfrxFrameTypes lines = TfrxFrameTypes::fromBits(uint64_t(Lines));
    ApplyToSelection<TfrxView>([&](TfrxView& view) {
        const TfrxFrameTypes typ = view.GetFrame()->GetTyp();
        // With Toggle false the set is replaced; with Toggle true the sides are added or removed:
        // a frame of {Top} with Lines = Left becomes {Top, Left} when On, stays {Top} when off,
        // and becomes {Left} when Toggle is false.
        view.GetFrame()->SetTyp(!Toggle ? lines : On ? typ + lines : typ - lines);
    });
}

void TfrxDesignerForm::ChooseColor(const std::function<void(int Color)>& Apply)
{
    // The dialog always starts at black; cancelling returns an invalid colour and nothing is
    // applied.
    const QColor color = QColorDialog::getColor(Qt::black, this);
    if (color.isValid())
        Apply(toTColor(color));
}

void TfrxDesignerForm::ChooseFont()
{
    // The first memo in the selection seeds the dialog; later matches are ignored by the null
    // check.
    TfrxCustomMemoView* first = nullptr;
    for (TfrxComponent* object : FSelectedObjects)
        if (!first)
            first = dynamic_cast<TfrxCustomMemoView*>(object);
    if (!first)
        return;
    const TfrxFont& current = *first->GetFont();
    // The dialog is seeded from name, size, bold and italic of that first memo only.
    QFont initial(current.GetName(), current.GetSize());
    initial.setBold(current.GetStyle().contains(fsBold));
    initial.setItalic(current.GetStyle().contains(fsItalic));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, this);
    if (!ok)
        return;
    ApplyToSelection<TfrxCustomMemoView>([&](TfrxCustomMemoView& memo) {
        TfrxFont& font = *memo.GetFont();
        font.SetName(chosen.family());
        // pointSize() is -1 for a font sized in pixels; then each memo keeps its own size.
        font.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : font.GetSize());
        // The style set is rebuilt from the dialog's four flags, replacing each memo's previous
        // styles entirely.
        TFontStyles styles;
        if (chosen.bold())
            styles.include(fsBold);
        if (chosen.italic())
            styles.include(fsItalic);
        if (chosen.underline())
            styles.include(fsUnderline);
        if (chosen.strikeOut())
            styles.include(fsStrikeOut);
        font.SetStyle(styles);
    });
}

void TfrxDesignerForm::CreateTextToolbar()
{
    // The break starts a new row, so the text toolbar sits below the standard toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    QToolBar* toolbar = AddToolbar("TextTB", "dsTextTB", Qt::TopToolBarArea);
    auto* style = new QComboBox(toolbar);
    style->setObjectName(QStringLiteral("StyleCB"));
    // The style box is added disabled and empty; nothing in this file fills or enables it.
    style->setEnabled(false);
    style->setMinimumContentsLength(10);
    toolbar->addWidget(style);
    FFontNameCB = new QComboBox(toolbar);
    FFontNameCB->setObjectName(QStringLiteral("FontNameCB"));
    FFontNameCB->setEditable(true);
    FFontNameCB->setInsertPolicy(QComboBox::NoInsert);
    FFontNameCB->addItems(QFontDatabase::families());
    FFontNameCB->setMinimumContentsLength(16);
    toolbar->addWidget(FFontNameCB);
    FFontSizeCB = new QComboBox(toolbar);
    FFontSizeCB->setObjectName(QStringLiteral("FontSizeCB"));
    FFontSizeCB->setEditable(true);
    FFontSizeCB->setInsertPolicy(QComboBox::NoInsert);
    for (int size : kFontSizes)
        FFontSizeCB->addItem(QString::number(size));
    FFontSizeCB->setMinimumContentsLength(3);
    toolbar->addWidget(FFontSizeCB);
    const auto applyName = [this] {
        const QString name = FFontNameCB->currentText().trimmed();
        // FUpdatingControls is set while UpdateFormatControls writes the selection's font into the
        // boxes, so those writes are not fed back; blank names are ignored.
        if (!FUpdatingControls && !name.isEmpty())
            ApplyToSelection<TfrxCustomMemoView>(
                [&](TfrxCustomMemoView& memo) { memo.GetFont()->SetName(name); });
    };
    connect(FFontNameCB, &QComboBox::activated, this, applyName);
    connect(FFontNameCB->lineEdit(), &QLineEdit::returnPressed, this, applyName);
    const auto applySize = [this] {
        bool ok = false;
        // "12" gives 12 and is applied; "12.5", "abc", 0 and negatives fail the check and nothing
        // changes.
        const int size = FFontSizeCB->currentText().trimmed().toInt(&ok);
        if (!FUpdatingControls && ok && size > 0)
            ApplyToSelection<TfrxCustomMemoView>(
                [&](TfrxCustomMemoView& memo) { memo.GetFont()->SetSize(size); });
    };
    connect(FFontSizeCB, &QComboBox::activated, this, applySize);
    connect(FFontSizeCB->lineEdit(), &QLineEdit::returnPressed, this, applySize);

    const auto styleCommand = [&](const char* name, const char* key, TFontStyle fontStyle) {
        // No Run is given: the action reacts to toggled instead, which carries the new checked
        // state.
        QAction* action = AddCommand(name, key, {});
        action->setCheckable(true);
        // toggled also fires when UpdateFormatControls calls setChecked; the flag stops that from
        // writing back into the selection.
        connect(action, &QAction::toggled, this, [this, fontStyle](bool on) {
            if (!FUpdatingControls)
                ApplyFontStyle(fontStyle, on);
        });
        toolbar->addAction(action);
    };
    styleCommand("BoldCmd", "dsBold", fsBold);
    styleCommand("ItalicCmd", "dsItalic", fsItalic);
    styleCommand("UnderlineCmd", "dsUnderline", fsUnderline);
    toolbar->addAction(AddCommand("FontCmd", "dsFont", [this] { ChooseFont(); }));
    toolbar->addAction(AddCommand("FontColorCmd", "dsFontColor", [this] {
        ChooseColor([this](int color) {
            ApplyToSelection<TfrxCustomMemoView>(
                [&](TfrxCustomMemoView& memo) { memo.GetFont()->SetColor(color); });
        });
    }));
    toolbar->addAction(AddDisabled("HighlightCmd", "dsHighlight"));
    QAction* rotation = AddCommand("RotationCmd", "dsRotation", {});
    auto* rotations = new QMenu(this);
    rotations->setObjectName(QStringLiteral("RotationMenu"));
    for (int angle : kRotations)
        rotations->addAction(QString::number(angle) + QChar(0x00B0), this, [this, angle] {
            ApplyToSelection<TfrxCustomMemoView>([&](TfrxCustomMemoView& memo) { memo.SetRotation(angle); });
        });
    rotation->setMenu(rotations);
    toolbar->addAction(rotation);
    // The rotation command has no Run, so its button opens the angle menu on a plain click.
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(rotation)))
        button->setPopupMode(QToolButton::InstantPopup);
    toolbar->addSeparator();

    // Each action's value is its position in the list, cast to the alignment type, so the list
    // order must match the enumeration: the third horizontal entry, TextAlignCenterCmd, applies
    // TfrxHAlign(2); the group makes the buttons exclusive.
    const auto alignGroup = [&](std::initializer_list<std::pair<const char*, const char*>> commands,
                                const std::function<void(TfrxCustomMemoView&, int)>& apply) {
        auto* group = new QActionGroup(this);
        int value = 0;
        for (const auto& [name, key] : commands) {
            QAction* action = AddCommand(name, key, {});
            action->setCheckable(true);
            group->addAction(action);
            // Connected to triggered rather than toggled, so the checks set by
            // UpdateFormatControls never apply an alignment and no guard is needed.
            connect(action, &QAction::triggered, this, [this, apply, value] {
                ApplyToSelection<TfrxCustomMemoView>([&](TfrxCustomMemoView& memo) { apply(memo, value); });
            });
            toolbar->addAction(action);
            ++value;
        }
    };
    // In the order of the alignment values: haLeft, haRight, haCenter, haBlock; vaTop, vaBottom, vaCenter.
    alignGroup({{"TextAlignLeftCmd", "dsAlignLeft"},
                {"TextAlignRightCmd", "dsAlignRight"},
                {"TextAlignCenterCmd", "dsAlignCenter"},
                {"TextAlignBlockCmd", "dsAlignBlock"}},
               [](TfrxCustomMemoView& memo, int value) { memo.SetHAlign(TfrxHAlign(value)); });
    toolbar->addSeparator();
    alignGroup({{"TextAlignTopCmd", "dsAlignTop"},
                {"TextAlignBottomCmd", "dsAlignBottom"},
                {"TextAlignMiddleCmd", "dsAlignMiddle"}},
               [](TfrxCustomMemoView& memo, int value) { memo.SetVAlign(TfrxVAlign(value)); });
}

void TfrxDesignerForm::CreateFrameToolbar()
{
    QToolBar* toolbar = AddToolbar("FrameTB", "dsFrameTB", Qt::TopToolBarArea);
    // Each side gets a checkable action; its toggled state adds or removes that single side
    // through ApplyFrameLines with Toggle set.
    const auto lineCommand = [&](const char* name, const char* key, TfrxFrameType line) {
        QAction* action = AddCommand(name, key, {});
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, line](bool on) {
            if (!FUpdatingControls)
                ApplyFrameLines(int(TfrxFrameTypes{line}.bits()), true, on);
        });
        toolbar->addAction(action);
    };
    lineCommand("FrameTopCmd", "dsFrameTop", ftTop);
    lineCommand("FrameBottomCmd", "dsFrameBottom", ftBottom);
    lineCommand("FrameLeftCmd", "dsFrameLeft", ftLeft);
    lineCommand("FrameRightCmd", "dsFrameRight", ftRight);
    toolbar->addSeparator();
    toolbar->addAction(AddCommand("FrameAllCmd", "dsFrameAll", [this] {
        // FrameAll replaces the frame with all four sides and FrameNone with the empty set,
        // whatever sides were on before.
        ApplyFrameLines(int(TfrxFrameTypes{ftLeft, ftRight, ftTop, ftBottom}.bits()), false);
    }));
    toolbar->addAction(AddCommand("FrameNoneCmd", "dsFrameNone", [this] { ApplyFrameLines(0, false); }));
    toolbar->addAction(AddDisabled("FrameEditorCmd", "dsFrameEditor"));
    toolbar->addSeparator();
    toolbar->addAction(AddCommand("FillColorCmd", "dsFillColor", [this] {
        ChooseColor(
            [this](int color) { ApplyToSelection<TfrxView>([&](TfrxView& view) { view.SetColor(color); }); });
    }));
    toolbar->addAction(AddDisabled("FillEditorCmd", "dsFillEditor"));
    toolbar->addAction(AddCommand("FrameColorCmd", "dsFrameColor", [this] {
        ChooseColor([this](int color) {
            ApplyToSelection<TfrxView>([&](TfrxView& view) { view.GetFrame()->SetColor(color); });
        });
    }));
    const auto popup = [&](const char* name, const char* key, QMenu* menu) {
        QAction* action = AddCommand(name, key, {});
        // The menu's object name is derived from the command, e.g. FrameStyleCmd gives
        // FrameStyleMenu.
        menu->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("Cmd"), QStringLiteral("Menu")));
        action->setMenu(menu);
        toolbar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);
    };
    auto* styles = new QMenu(this);
    const char* styleNames[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Double"};
    // styleNames is indexed by the frame-style value, so the loop relies on fsSolid through
    // fsDouble numbering the six names in this order from zero; the captions are not localized.
    for (int style = fsSolid; style <= fsDouble; ++style)
        styles->addAction(QString::fromLatin1(styleNames[style]), this, [this, style] {
            ApplyToSelection<TfrxView>(
                [&](TfrxView& view) { view.GetFrame()->SetStyle(TfrxFrameStyle(style)); });
        });
    popup("FrameStyleCmd", "dsFrameStyle", styles);
    auto* widths = new QMenu(this);
    for (double width : kFrameWidths)
        widths->addAction(QLocale().toString(width), this, [this, width] {
            ApplyToSelection<TfrxView>([&](TfrxView& view) { view.GetFrame()->SetWidth(width); });
        });
    popup("FrameWidthCmd", "dsFrameWidth", widths);
}

void TfrxDesignerForm::CreateAlignmentToolbar()
{
    QToolBar* toolbar = AddToolbar("AlignTB", "dsAlignTB", Qt::TopToolBarArea);
    // Grid commands toggle against the current getter value, not the action's check state, which
    // UpdateControls keeps in step.
    QAction* showGrid = AddCommand("ShowGridCmd", "dsShowGrid", [this] { SetShowGrid(!GetShowGrid()); });
    showGrid->setCheckable(true);
    QAction* alignToGrid =
        AddCommand("AlignToGridCmd", "dsAlignToGrid", [this] { SetGridAlign(!GetGridAlign()); });
    alignToGrid->setCheckable(true);
    toolbar->addAction(showGrid);
    toolbar->addAction(alignToGrid);
    toolbar->addAction(AddCommand("FitToGridCmd", "dsFitToGrid", [this] { FWorkspace->FitToGrid(); }));
    toolbar->addSeparator();
    const std::pair<const char*, TfrxAlignOperation> operations[] = {{"AlignLeftsCmd", aoLefts},
                                                                     {"AlignHorzCentersCmd", aoHorzCenters},
                                                                     {"AlignRightsCmd", aoRights},
                                                                     {"AlignTopsCmd", aoTops},
                                                                     {"AlignVertCentersCmd", aoVertCenters},
                                                                     {"AlignBottomsCmd", aoBottoms},
                                                                     {"SpaceHorzCmd", aoSpaceHorz},
                                                                     {"SpaceVertCmd", aoSpaceVert},
                                                                     {"CenterHorzCmd", aoCenterHorzInParent},
                                                                     {"CenterVertCmd", aoCenterVertInParent},
                                                                     {"SameWidthCmd", aoSameWidth},
                                                                     {"SameHeightCmd", aoSameHeight}};
    for (const auto& [name, operation] : operations) {
        // The resource key drops the trailing "Cmd" and adds "ds", e.g. AlignLeftsCmd gives
        // dsAlignLefts.
        const QByteArray key = QByteArray("ds") + QByteArray(name).chopped(3);
        toolbar->addAction(
            AddCommand(name, key.constData(), [this, op = operation] { FWorkspace->AlignObjects(op); }));
    }
    // The extra-tools toolbar has no buttons here: it is hidden, and its menu item with it.
    QToolBar* extra = AddToolbar("ExtraTB", "dsExtraTB", Qt::TopToolBarArea);
    // The toolbar is still created, so its object name exists, but it is hidden along with its
    // View-menu entry.
    extra->hide();
    extra->toggleViewAction()->setVisible(false);
}

void TfrxDesignerForm::CreateObjectToolbar()
{
    QToolBar* toolbar = AddToolbar("ObjectsTB", "dsObjectsTB", Qt::LeftToolBarArea);
    auto* group = new QActionGroup(this);
    const std::pair<const char*, const char*> tools[] = {
        {"SelectToolCmd", ""}, {"InsertMemoCmd", "TfrxMemoView"}, {"InsertPictureCmd", "TfrxPictureView"}};
    // Captions parallel tools by index, advanced through n.
    const char* keys[] = {"dsSelectTool", "obText", "obPicture"};
    int n = 0;
    for (const auto& [name, className] : tools) {
        // The select tool passes an empty class name to SetInsertClass; the others pass the class
        // to insert.
        QAction* action = AddCommand(name, keys[n++], [this, cls = QString::fromLatin1(className)] {
            FWorkspace->SetInsertClass(cls);
        });
        action->setCheckable(true);
        // The group keeps exactly one tool checked; the select tool starts checked.
        group->addAction(action);
        toolbar->addAction(action);
    }
    FCommands.value(QStringLiteral("SelectToolCmd"))->setChecked(true);

    // The tool windows close the View menu's toolbar list.
    auto* toolbars = findChild<QMenu*>(QStringLiteral("ToolbarsMenu"));
    // The object inspector dock named ObjectInspectorDock and the toolbar submenu must already
    // exist when this runs; findChild yields null otherwise and the calls below dereference it.
    QAction* inspector = findChild<QDockWidget*>(QStringLiteral("ObjectInspectorDock"))->toggleViewAction();
    inspector->setObjectName(QStringLiteral("ObjectInspectorCmd"));
    // F11 works through the window because the action is added to it below, not only to the
    // submenu.
    inspector->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(inspector);
    toolbars->addAction(inspector);
    toolbars->addAction(AddDisabled("DataTreeCmd", "dsDataTree"));
    toolbars->addAction(AddDisabled("ReportTreeCmd", "dsReportTree"));
}

void TfrxDesignerForm::FillRecentMenu()
{
    // Deleting each earlier recent-file action also removes it from the File menu before the list
    // is rebuilt.
    for (QAction* item : FRecentItems)
        delete item;
    FRecentItems.clear();
    const QStringList& recent = FPreferences.RecentFiles;
    // Shown only when the list is non-empty, this is not the preview designer and
    // frxDesignerAllows passes for the recent-files restriction.
    const bool shown = !recent.isEmpty() && !FPreviewDesigner && frxDesignerAllows(drDontShowRecentFiles);
    FRecentSeparator->setVisible(shown);
    if (!shown)
        return;
    // Walking the list backwards while inserting each item just before Exit puts the list in
    // reverse order: RecentFiles a, b, c appear as c, b, a.
    for (auto name = recent.crbegin(); name != recent.crend(); ++name) {
        auto* item = new QAction(QFileInfo(*name).fileName(), FFileMenu);
        item->setObjectName(QStringLiteral("RecentFile"));
        item->setData(*name);
        item->setToolTip(*name);
        // The path is copied into the lambda, so the item keeps opening its own file after the
        // preference list changes.
        connect(item, &QAction::triggered, this,
                [this, file = *name] { RunGuarded([this, file] { OpenFile(file); }); });
        FFileMenu->insertAction(FExitCmd, item);
        FRecentItems.append(item);
    }
    // Separates the recent files from Exit.
    FFileMenu->insertSeparator(FExitCmd);
}

void TfrxDesignerForm::UpdateControls()
{
    // Can be reached from the clipboard signal before the commands and the zoom box exist, so it
    // returns until both are built.
    if (FCommands.isEmpty() || !FZoomCB)
        return;
    const auto enable = [this](const char* name, bool on) {
        if (QAction* action = FCommands.value(QString::fromLatin1(name)))
            action->setEnabled(on && !action->property("alwaysDisabled").toBool());
    };
    const auto check = [this](const char* name, bool on) {
        if (QAction* action = FCommands.value(QString::fromLatin1(name))) {
            // The blocker suppresses toggled while the check mark is synced to the preference.
            const QSignalBlocker blocker(action);
            action->setChecked(on);
        }
    };
    // The page itself may be in the selection but does not count as a selected object.
    int selected = 0;
    for (TfrxComponent* object : FSelectedObjects)
        if (object != FPage)
            ++selected;
    const bool page = FPage != nullptr;
    const bool reportPage = dynamic_cast<TfrxReportPage*>(FPage) != nullptr;
    enable("SaveCmd", FSaveEnabled && !FPreviewDesigner && frxDesignerAllows(drDontSaveReport));
    enable("SaveAsCmd", !FPreviewDesigner && frxDesignerAllows(drDontSaveReport));
    enable("OpenCmd", !FPreviewDesigner && frxDesignerAllows(drDontLoadReport));
    enable("NewReportCmd", !FPreviewDesigner && frxDesignerAllows(drDontCreateReport));
    enable("PreviewCmd", frxDesignerAllows(drDontPreviewReport));
    // In the script editor, undo follows the editor's own history and redo stays off; on a page
    // both follow FUndoBuffer.
    enable("UndoCmd", page ? FUndoBuffer.CanUndo() : FCodeWindow->document()->isUndoAvailable());
    enable("RedoCmd", page && FUndoBuffer.CanRedo());
    // In the script editor cut, copy and paste are always enabled and act on the code window.
    enable("CutCmd", !page || selected > 0);
    enable("CopyCmd", !page || selected > 0);
    enable("PasteCmd", !page || FWorkspace->CanPaste());
    enable("DeleteCmd", page && selected > 0);
    enable("SelectAllCmd", true);
    enable("GroupCmd", page && selected > 1);
    enable("UngroupCmd", page && selected > 0);
    enable("EditCmd", page && selected == 1);
    enable("BringToFrontCmd", page && selected > 0);
    enable("SendToBackCmd", page && selected > 0);
    enable("DeleteGuidesCmd", reportPage);
    enable("FitToGridCmd", page && selected > 0);
    for (const char* name :
         {"AlignLeftsCmd", "AlignHorzCentersCmd", "AlignRightsCmd", "AlignTopsCmd", "AlignVertCentersCmd",
          "AlignBottomsCmd", "SpaceHorzCmd", "SpaceVertCmd", "SameWidthCmd", "SameHeightCmd"})
        enable(name, page && selected > 1);
    enable("CenterHorzCmd", page && selected > 0);
    enable("CenterVertCmd", page && selected > 0);
    // The insert tools, including the select tool, are enabled only on a report page whose
    // restrictions allow inserting objects.
    const bool insert = reportPage && frxDesignerAllows(drDontInsertObject);
    for (const char* name : {"SelectToolCmd", "InsertMemoCmd", "InsertPictureCmd"})
        enable(name, insert);
    check("ShowGridCmd", FPreferences.ShowGrid);
    check("AlignToGridCmd", FPreferences.GridAlign);
    check("RulersCmd", FPreferences.ShowRulers);
    check("GuidesCmd", FPreferences.ShowGuides);
}

void TfrxDesignerForm::UpdateFormatControls()
{
    // Returns until the text toolbar exists; the lookups below also need the frame toolbar's
    // commands, since value() on a missing name gives null.
    if (!FFontNameCB)
        return;
    TfrxCustomMemoView* memo = nullptr;
    TfrxView* view = nullptr;
    for (TfrxComponent* object : FSelectedObjects) {
        if (object == FPage)
            continue;
        // Takes the first memo and the first view separately, so one object can supply both.
        if (!memo)
            memo = dynamic_cast<TfrxCustomMemoView*>(object);
        if (!view)
            view = dynamic_cast<TfrxView*>(object);
    }
    // Everything between here and the reset must not return early, or the apply handlers would
    // stay muted.
    FUpdatingControls = true;
    const auto check = [this](const char* name, bool on) {
        if (QAction* action = FCommands.value(QString::fromLatin1(name)))
            action->setChecked(on);
    };
    for (const char* name :
         {"BoldCmd", "ItalicCmd", "UnderlineCmd", "FontCmd", "FontColorCmd", "RotationCmd",
          "TextAlignLeftCmd", "TextAlignRightCmd", "TextAlignCenterCmd", "TextAlignBlockCmd",
          "TextAlignTopCmd", "TextAlignBottomCmd", "TextAlignMiddleCmd"})
        FCommands.value(QString::fromLatin1(name))->setEnabled(memo);
    FFontNameCB->setEnabled(memo);
    FFontSizeCB->setEnabled(memo);
    for (const char* name :
         {"FrameTopCmd", "FrameBottomCmd", "FrameLeftCmd", "FrameRightCmd", "FrameAllCmd", "FrameNoneCmd",
          "FillColorCmd", "FrameColorCmd", "FrameStyleCmd", "FrameWidthCmd"})
        FCommands.value(QString::fromLatin1(name))->setEnabled(view);
    if (memo) {
        const TfrxFont& font = *memo->GetFont();
        FFontNameCB->setEditText(font.GetName());
        FFontSizeCB->setEditText(QString::number(font.GetSize()));
        check("BoldCmd", font.GetStyle().contains(fsBold));
        check("ItalicCmd", font.GetStyle().contains(fsItalic));
        check("UnderlineCmd", font.GetStyle().contains(fsUnderline));
        const char* hAlign[] = {"TextAlignLeftCmd", "TextAlignRightCmd", "TextAlignCenterCmd",
                                "TextAlignBlockCmd"};
        const char* vAlign[] = {"TextAlignTopCmd", "TextAlignBottomCmd", "TextAlignMiddleCmd"};
        // The alignment value indexes the command names in the same order alignGroup assigned
        // them; checking one member of the exclusive group unchecks the rest.
        check(hAlign[memo->GetHAlign()], true);
        check(vAlign[memo->GetVAlign()], true);
    }
    if (view) {
        // Frame side checks come from the first selected view only.
        const TfrxFrameTypes typ = view->GetFrame()->GetTyp();
        check("FrameTopCmd", typ.contains(ftTop));
        check("FrameBottomCmd", typ.contains(ftBottom));
        check("FrameLeftCmd", typ.contains(ftLeft));
        check("FrameRightCmd", typ.contains(ftRight));
    }
    FUpdatingControls = false;
}

void TfrxDesignerForm::ShowOptions()
{
    // The dialog edits its own copy, so cancelling leaves FPreferences untouched.
    TfrxDesignerOptionsForm dialog(FPreferences, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DesignerPreferences chosen = dialog.GetPreferences();
    // Grid sizes and the two flags are copied directly, while units, grid display and grid
    // alignment go through their setters; other preference fields keep their current values.
    FPreferences.GridSizes = chosen.GridSizes;
    FPreferences.EditAfterInsert = chosen.EditAfterInsert;
    FPreferences.UseObjectFont = chosen.UseObjectFont;
    SetUnits(chosen.Units);
    SetShowGrid(chosen.ShowGrid);
    SetGridAlign(chosen.GridAlign);
}
