/*
 * A preview window for a prepared report: a dialog that puts a TfrxPreview between a toolbar and a
 * three-panel status bar. The constructor builds the toolbar, status bar, menus and shortcuts,
 * then connects the preview's signals. Init binds a report, applies its preview options and sets
 * which items are visible and enabled. Toolbar items are recorded in FToolbarItems in creation
 * order, so the right-click menu can mirror them and SetItemEnabled can update both together.
 * Commands run through Guarded, which turns thrown errors into an error box. frxShowPreview either
 * reuses a preview already attached to the report or opens a new form.
 */
#include "report/preview/TfrxPreviewForm.h"

#include "common/Exception.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "report/engine/TfrxCustomExportFilter.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomEngine.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportComponent.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxReportParts.h"
#include "report/model/TfrxView.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/DialogControls.h"
#include "report/preview/TfrxPageSettingsForm.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewWorkspace.h"
#include "report/preview/TfrxSearchDialog.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>
#include <memory>

namespace {

using dialogControls::text;

// Initial size before the window is centred on the primary screen.
constexpr QSize kClientSize(803, 584);
constexpr int kButtonHeight = 23;
constexpr int kToolbarBorder = 2;
// Wide enough for "100%" beside the drop-down arrow of this platform's combo boxes.
constexpr int kZoomBoxWidth = 64;
constexpr int kZoomListWidth = 100;
constexpr int kSpacerWidth = 35;
constexpr int kCancelWidth = 68;
constexpr int kFirstPanelWidth = 200;
// Indices of the last two entries added in CreateZoomBox; the six percentages take indices 0 to 5.
constexpr int kPageWidthItem = 6;
constexpr int kWholePageItem = 7;
// Each zoom button adds or subtracts this from the zoom factor, for example 1.0 becomes 1.25,
// shown as 125%.
constexpr double kZoomStep = 0.25;
// Delay before the deferred preparation in frxShowPreview runs. The form is shown or executed in
// the meantime.
constexpr int kPreparationDelayMs = 50;

// The text resource with its "%d" placeholders replaced in order.
QString textWithNumbers(const char* key, std::initializer_list<int> numbers)
{
    // Each number replaces the first "%d" still left. Extra numbers are dropped once none is left:
    // "A %d B %d" with {3, 10} gives "A 3 B 10".
    QString result = text(key);
    for (int number : numbers) {
        const qsizetype at = result.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        result.replace(at, 2, QString::number(number));
    }
    return result;
}

QString invalidIntegerMessage(const QString& value)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(value);
}

// "Description (*.ext)|*.ext" as a file-dialog name filter.
QString nameFilter(const QString& pair)
{
    // Only the part before the first '|' goes to the dialog. A string without '|' is used whole.
    return pair.section(u'|', 0, 0);
}

// The name with its extension replaced by the given one (with its dot).
QString withExtension(const QString& fileName, const QString& extension)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // QFileInfo::suffix is the text after the last dot of the file name, so "out/report.txt" with
    // ".pdf" gives "out/report.pdf", and "out/report" gives "out/report.pdf".
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + extension;
}

} // namespace

TfrxPreviewForm::TfrxPreviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frxPreviewForm"));
    setWindowTitle(text("100"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(kClientSize);
    // Skipped when there is no primary screen; the window then keeps the platform's position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The preview must exist before CreateToolbar, whose button actions capture it. The toolbar
    // must exist before CreateMenus, which attaches the export menu to FSaveB, and before
    // BindPreview, which connects to FOutlineB and FThumbB.
    FPreview = new TfrxPreview(this);
    FPreview->setObjectName(QStringLiteral("Preview"));
    CreateToolbar();
    CreateStatusBar();
    layout->addWidget(FToolBar);
    layout->addWidget(FPreview, 1);
    layout->addWidget(FStatusBar);
    CreateMenus();
    CreateShortcuts();
    BindPreview();
    FPreview->setFocus();
}

TfrxPreviewForm::~TfrxPreviewForm() = default;

// ---- toolbar

QToolButton* TfrxPreviewForm::AddButton(const char* name, const char* captionKey, const char* hintKey,
                                        PreviewImage image, std::function<void()> action, ItemKind kind)
{
    // Every button is appended to FToolbarItems in creation order, which ExtendRightMenu relies
    // on. The status tip repeats the hint so that event() can show it in the third status panel.
    auto* button = new QToolButton(FToolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFixedHeight(kButtonHeight);
    button->setIcon(previewButtonImage(image));
    button->setText(text(captionKey));
    button->setToolTip(text(hintKey));
    button->setStatusTip(text(hintKey));
    button->setCheckable(kind == ItemKind::CheckButton);
    // A null action leaves the button without a click handler, as for SaveB, whose menu does the
    // work, and EmailB.
    if (action)
        connect(button, &QToolButton::clicked, this, [this, action] { Guarded(action); });
    FToolBar->layout()->addWidget(button);
    FToolbarItems.push_back({button, kind});
    return button;
}

QWidget* TfrxPreviewForm::AddSeparator(const char* name)
{
    auto* separator = new QFrame(FToolBar);
    separator->setObjectName(QString::fromLatin1(name));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedSize(8, kButtonHeight);
    FToolBar->layout()->addWidget(separator);
    // Separator entries mark where ExtendRightMenu adds a menu separator or stops.
    FToolbarItems.push_back({separator, ItemKind::Separator});
    return separator;
}

void TfrxPreviewForm::CreateToolbar()
{
    FToolBar = new QWidget(this);
    FToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto* row = new QHBoxLayout(FToolBar);
    row->setContentsMargins(kToolbarBorder, kToolbarBorder, kToolbarBorder, kToolbarBorder);
    row->setSpacing(0);

    TfrxPreview* p = FPreview;
    FPrintB = AddButton("PrintB", "pvPrint", "pvPrint", PreviewImage::Print, [p] { p->Print(); });
    FOpenB = AddButton("OpenB", "pvOpen", "pvOpen", PreviewImage::Open, [p] { p->LoadFromFile(); });
    // InstantPopup opens FExportPopup, which FillSaveMenu fills, on any click, because the button
    // has no action of its own.
    FSaveB = AddButton("SaveB", "pvSave", "pvSave", PreviewImage::Save, nullptr);
    FSaveB->setPopupMode(QToolButton::InstantPopup);
    // PdfB exports with the registered PDF filter; no mail filter exists, so EmailB stays hidden.
    FPdfB = AddButton("PdfB", "pvPdf", "pvPdfHint", PreviewImage::Save, [this] {
        // FPDFExport is set by ShowButtons; before Init it is null and a click does nothing.
        if (FPDFExport)
            Guarded([this] { ExportCommand(FPDFExport); });
    });
    FEmailB = AddButton("EmailB", "pvEmail", "pvEmailHint", PreviewImage::Save, nullptr);
    FFindB = AddButton("FindB", "pvFind", "pvFind", PreviewImage::Find, [p] { p->Find(); });
    FSep1 = AddSeparator("Sep1");
    FZoomPlusB = AddButton("ZoomPlusB", "pvZoomIn", "pvZoomIn", PreviewImage::ZoomIn, [this] {
        FPreview->SetZoom(FPreview->GetZoom() + kZoomStep);
        ZoomBoxChanged();
    });
    // Created between the two zoom buttons so that the box sits between them in the row.
    CreateZoomBox();
    FZoomMinusB = AddButton("ZoomMinusB", "pvZoomOut", "pvZoomOut", PreviewImage::ZoomOut, [this] {
        FPreview->SetZoom(FPreview->GetZoom() - kZoomStep);
        ZoomBoxChanged();
    });
    FFullScreenBtn = AddButton("FullScreenBtn", "pvFullScreen", "pvFullScreenHint", PreviewImage::FullScreen,
                               [this] { SwitchToFullScreen(); });
    FSep2 = AddSeparator("Sep2");
    FOutlineB = AddButton(
        "OutlineB", "pvOutline", "pvOutlineHint", PreviewImage::Outline,
        [this] { FPreview->SetOutlineVisible(FOutlineB->isChecked()); }, ItemKind::CheckButton);
    FThumbB = AddButton(
        "ThumbB", "pvThumbnails", "pvThumbnails", PreviewImage::Thumbnails,
        [this] { FPreview->SetThumbnailVisible(FThumbB->isChecked()); }, ItemKind::CheckButton);
    FPageSettingsB = AddButton("PageSettingsB", "pvPageSettings", "pvPageSettings",
                               PreviewImage::PageSettings, [p] { p->PageSetupDlg(); });
    FDesignerB = AddButton("DesignerB", "pvEdit", "pvEditHint", PreviewImage::Edit, [p] { p->Edit(); });
    // The filter opens FHiddenMenu on a right-button release over this button.
    FDesignerB->installEventFilter(this);
    FSep5 = AddSeparator("Sep5");
    FFirstB = AddButton("FirstB", "pvFirst", "pvFirstHint", PreviewImage::First, [p] { p->First(); });
    FPriorB = AddButton("PriorB", "pvPrior", "pvPriorHint", PreviewImage::Prior, [p] { p->Prior(); });
    // Created between Prior and Next so that the page box sits between them.
    CreatePageBox();
    FNextB = AddButton("NextB", "pvNext", "pvNextHint", PreviewImage::Next, [p] { p->Next(); });
    FLastB = AddButton("LastB", "pvLast", "pvLastHint", PreviewImage::Last, [p] { p->Last(); });
    // The spacer and the Cancel button go straight into the row, not into FToolbarItems.
    // ShowButtons' style loop and ExtendRightMenu therefore never touch them.
    auto* spacer = new QWidget(FToolBar);
    spacer->setObjectName(QStringLiteral("frTBPanel1"));
    spacer->setFixedSize(kSpacerWidth, kButtonHeight);
    row->addWidget(spacer);
    CreateCancelButton();
    // The stretch packs every item to the left edge.
    row->addStretch(1);
}

void TfrxPreviewForm::CreateZoomBox()
{
    // The wrapper panel lets ShowButtons hide the box by hiding FSep3.
    FSep3 = new QWidget(FToolBar);
    FSep3->setObjectName(QStringLiteral("Sep3"));
    auto* box = new QHBoxLayout(FSep3);
    box->setContentsMargins(0, 0, 0, 0);
    FZoomCB = new QComboBox(FSep3);
    FZoomCB->setObjectName(QStringLiteral("ZoomCB"));
    FZoomCB->setEditable(true);
    // Typed values are never added as items, so the indices kPageWidthItem and kWholePageItem stay
    // fixed.
    FZoomCB->setInsertPolicy(QComboBox::NoInsert);
    FZoomCB->setFixedWidth(kZoomBoxWidth);
    FZoomCB->view()->setMinimumWidth(kZoomListWidth);
    FZoomCB->setToolTip(text("pvZoom"));
    FZoomCB->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                       QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                       text("zmPageWidth"), text("zmWholePage")});
    box->addWidget(FZoomCB);
    FToolBar->layout()->addWidget(FSep3);
    FToolbarItems.push_back({FSep3, ItemKind::Panel});
    // activated fires only when an entry is picked from the list and passes its index. Typed text
    // goes through eventFilter instead.
    connect(FZoomCB, &QComboBox::activated, this,
            [this](int item) { Guarded([this, item] { ZoomBoxChanged(item); }); });
    // The box, not its line edit, has the focus and receives the keys; it hands them to the line
    // edit directly, past any event filter there.
    FZoomCB->installEventFilter(this);
}

void TfrxPreviewForm::CreatePageBox()
{
    // The children of this panel are placed by fixed geometry rather than a layout, so
    // ResizePagePanel must set the panel's width.
    FSep4 = new QWidget(FToolBar);
    FSep4->setObjectName(QStringLiteral("Sep4"));
    FSep4->setFixedHeight(kButtonHeight);
    FPageE = new QLineEdit(FSep4);
    FPageE->setObjectName(QStringLiteral("PageE"));
    FPageE->setGeometry(2, 1, 32, 21);
    FPageE->setToolTip(text("pvPageNumber"));
    // Only digits can be typed. An empty box is still accepted, and PageBoxEntered reports it as
    // an invalid integer.
    FPageE->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FPageE));
    FPageE->installEventFilter(this);
    FOfNL = new QLabel(FSep4);
    FOfNL->setObjectName(QStringLiteral("OfNL"));
    FOfNL->move(38, 4);
    FOfNL->setText(textWithNumbers("pvOf", {0}));
    FToolBar->layout()->addWidget(FSep4);
    FToolbarItems.push_back({FSep4, ItemKind::Panel});
    ResizePagePanel();
}

void TfrxPreviewForm::CreateCancelButton()
{
    // One button serves as both Close and Cancel. PreparationStarted and PreparationFinished swap
    // its caption, and CloseOrCancel decides what a click does.
    FCancelB = new QToolButton(FToolBar);
    FCancelB->setObjectName(QStringLiteral("CancelB"));
    FCancelB->setAutoRaise(true);
    FCancelB->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FCancelB->setIcon(previewButtonImage(PreviewImage::Close));
    FCancelB->setText(text("clClose"));
    FCancelB->setFixedSize(kCancelWidth, kButtonHeight);
    connect(FCancelB, &QToolButton::clicked, this, &TfrxPreviewForm::CloseOrCancel);
    FToolBar->layout()->addWidget(FCancelB);
}

void TfrxPreviewForm::CreateStatusBar()
{
    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("StatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    // Panel 0 shows page or pass information, panel 1 is cleared when preparation finishes, and
    // panel 2 shows toolbar hints from event().
    for (int n = 0; n < 3; ++n) {
        FStatusPanels[n] = new QLabel(FStatusBar);
        FStatusPanels[n]->setObjectName(QStringLiteral("StatusPanel%1").arg(n));
        FStatusPanels[n]->setFrameShape(QFrame::StyledPanel);
        FStatusPanels[n]->setFrameShadow(QFrame::Sunken);
        // The texts never widen the window.
        FStatusPanels[n]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // The first panel keeps its width; the other two share the rest equally.
    FStatusPanels[0]->setFixedWidth(kFirstPanelWidth);
    FStatusBar->addWidget(FStatusPanels[0]);
    FStatusBar->addWidget(FStatusPanels[1], 1);
    FStatusBar->addWidget(FStatusPanels[2], 1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The bar is 24 pixels high above 96 logical dots per inch, otherwise 19, and also 19 when
    // there is no screen.
    FStatusBar->setFixedHeight(screen && screen->logicalDotsPerInch() > 96 ? 24 : 19);
}

void TfrxPreviewForm::ResizePagePanel()
{
    FOfNL->adjustSize();
    // right() is inclusive, hence the +1, and 4 pixels of margin follow. A label at x 38 that is
    // 50 wide has right() 87, which gives a panel 92 wide.
    FSep4->setFixedWidth(FOfNL->geometry().right() + 1 + 4);
}

// ---- menus and keys

void TfrxPreviewForm::CreateMenus()
{
    FExportPopup = new QMenu(this);
    FExportPopup->setObjectName(QStringLiteral("ExportPopup"));
    // ExtendRightMenu copies this menu's actions into a submenu, so it must be filled
    // (FillSaveMenu) before that call.
    FSaveB->setMenu(FExportPopup);

    // Opened only by a right-button release over FDesignerB, through eventFilter.
    FHiddenMenu = new QMenu(this);
    FHiddenMenu->setObjectName(QStringLiteral("HiddenMenu"));
    QAction* showTemplate = FHiddenMenu->addAction(text("pvShowTemplate"));
    showTemplate->setObjectName(QStringLiteral("ShowTemplateMI"));
    connect(showTemplate, &QAction::triggered, this, [this] { Guarded([this] { ShowTemplateCommand(); }); });

    FRightMenu = new QMenu(this);
    FRightMenu->setObjectName(QStringLiteral("RightMenu"));
    FCollapseMI = FRightMenu->addAction(text("pvCollapseAll"));
    FCollapseMI->setObjectName(QStringLiteral("CollapseMI"));
    FExpandMI = FRightMenu->addAction(text("pvExpandAll"));
    FExpandMI->setObjectName(QStringLiteral("ExpandMI"));
    FDrillSeparator = FRightMenu->addSeparator();
}

void TfrxPreviewForm::CreateShortcuts()
{
    // Shortcuts see the keys before the focused control does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape cancels a running preparation; otherwise it closes the form.
    connect(escape, &QShortcut::activated, this, &TfrxPreviewForm::CloseOrCancel);
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &TfrxPreviewForm::SwitchToFullScreen);
}

void TfrxPreviewForm::BindPreview()
{
    // Page changes update the status panel and the page box. Zoom changes rewrite the zoom box
    // text.
    connect(FPreview, &TfrxPreview::pageChanged, this, &TfrxPreviewForm::UpdateStatus);
    connect(FPreview, &TfrxPreview::zoomChanged, this, &TfrxPreviewForm::UpdateZoomText);
    // A double-click only leaves full screen; it never enters it.
    connect(FPreview, &TfrxPreview::dblClick, this, [this] {
        if (FFullScreen)
            SwitchToFullScreen();
    });
    // Keeps the check buttons in step when the preview shows or hides these panes itself.
    connect(FPreview, &TfrxPreview::outlineVisibleChanged, FOutlineB, &QToolButton::setChecked);
    connect(FPreview, &TfrxPreview::thumbnailVisibleChanged, FThumbB, &QToolButton::setChecked);
    connect(FPreview, &TfrxPreview::preparationStarted, this, &TfrxPreviewForm::PreparationStarted);
    connect(FPreview, &TfrxPreview::preparationFinished, this, &TfrxPreviewForm::PreparationFinished);
    // Hands the preview the form's find, page-setup, edit, open and save commands, in that order.
    FPreview->SetCommands({[this] { FindCommand(); }, [this] { PageSetupCommand(); },
                           [this] { EditCommand(); }, [this] { OpenCommand(); }, [this] { SaveCommand(); }});
}

// ---- set-up

void TfrxPreviewForm::Init(TfrxReport& Report)
{
    // The form keeps a pointer to the report, not a copy.
    FReport = &Report;
    const TfrxPreviewOptions& options = *Report.GetPreviewOptions();
    FPreview->Init(&Report, Report.GetPreviewPages());
    if (options.GetMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    // An explicit zoom mode takes priority; only zmDefault falls back to the numeric zoom.
    if (options.GetZoomMode() != zmDefault)
        FPreview->SetZoomMode(options.GetZoomMode());
    else
        FPreview->SetZoom(options.GetZoom());
    FPreview->SetRTLPreview(options.GetRTLPreview());
    // Order matters here. ExtendRightMenu skips hidden buttons, so ShowButtons comes first. It
    // copies the export menu's current actions, so FillSaveMenu comes before it.
    // RefreshButtonStates then sets the enabled state of both buttons and their menu mirrors.
    ShowButtons();
    FillSaveMenu();
    UpdateCaption();
    ExtendRightMenu();
    RefreshButtonStates();
    UpdateStatus(FPreview->GetPageNo());
}

void TfrxPreviewForm::ShowButtons()
{
    const TfrxPreviewOptions& options = *FReport->GetPreviewOptions();
    const TfrxPreviewButtons buttons = options.GetButtons();
    // One flag governs the first separator, both zoom buttons, the zoom box panel and the
    // full-screen button.
    const bool zoom = buttons.contains(pbZoom);
    FPrintB->setVisible(buttons.contains(pbPrint));
    FOpenB->setVisible(buttons.contains(pbLoad));
    // Either permission shows the button; FillSaveMenu decides what its menu holds.
    FSaveB->setVisible(buttons.contains(pbSave) || buttons.contains(pbExport));
    // The PDF button appears only with pbExportQuick and a filter registered for ".pdf".
    FPDFExport = buttons.contains(pbExportQuick) ? frxExportFilterFor(QStringLiteral(".pdf")) : nullptr;
    FPdfB->setVisible(FPDFExport != nullptr);
    FEmailB->setVisible(false);
    FFindB->setVisible(buttons.contains(pbFind));
    FSep1->setVisible(zoom);
    FZoomPlusB->setVisible(zoom);
    FSep3->setVisible(zoom);
    FZoomMinusB->setVisible(zoom);
    FFullScreenBtn->setVisible(zoom && !buttons.contains(pbNoFullScreen));
    FOutlineB->setVisible(buttons.contains(pbOutline));
    // Thumbnails follow the same pbOutline flag as the outline.
    FThumbB->setVisible(buttons.contains(pbOutline));
    FPageSettingsB->setVisible(buttons.contains(pbPageSetup));
    FDesignerB->setVisible(buttons.contains(pbEdit));
    FSep2->setVisible(buttons.contains(pbPageSetup) || buttons.contains(pbEdit));
    const bool navigator = buttons.contains(pbNavigator);
    // The navigator flag shows or hides the separator, the four arrows and the page box together.
    for (QWidget* control : {FSep5, static_cast<QWidget*>(FFirstB), static_cast<QWidget*>(FPriorB), FSep4,
                             static_cast<QWidget*>(FNextB), static_cast<QWidget*>(FLastB)})
        control->setVisible(navigator);
    FCancelB->setVisible(!buttons.contains(pbNoClose));
    const Qt::ToolButtonStyle style =
        options.GetShowCaptions() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    // Applies to every QToolButton in FToolbarItems. FCancelB is not in that list and keeps its
    // caption beside the icon.
    for (const ToolbarItem& item : FToolbarItems)
        if (auto* button = qobject_cast<QToolButton*>(item.widget))
            button->setToolButtonStyle(style);
}

void TfrxPreviewForm::FillSaveMenu()
{
    const TfrxPreviewButtons buttons = FReport->GetPreviewOptions()->GetButtons();
    // Clearing first keeps a repeated Init from duplicating entries.
    FExportPopup->clear();
    if (buttons.contains(pbSave)) {
        QAction* save = FExportPopup->addAction(text("clFP3files") + QStringLiteral("..."));
        save->setObjectName(QStringLiteral("SaveMI"));
        connect(save, &QAction::triggered, this, [this] { Guarded([this] { FPreview->SaveToFile(); }); });
    }
    // The separator appears only when both sections are present: pbSave alone gives one item, and
    // pbExport alone gives only the filters.
    if (buttons.contains(pbSave) && buttons.contains(pbExport))
        FExportPopup->addSeparator();
    if (!buttons.contains(pbExport))
        return;
    // Each registered filter gets an item named after its description key. Its handler sets that
    // filter's file name and exports.
    for (TfrxCustomExportFilter* filter : frxExportFilters()) {
        QAction* item = FExportPopup->addAction(frxGet(filter->GetDescriptionKey()) + QStringLiteral("..."));
        item->setObjectName(filter->GetDescriptionKey() + QStringLiteral("MI"));
        connect(item, &QAction::triggered, this,
                [this, filter] { Guarded([this, filter] { ExportCommand(filter); }); });
    }
}

void TfrxPreviewForm::ExtendRightMenu()
{
    // Mirrors the toolbar up to its second separator. In creation order that means Print to Find,
    // then a menu separator at Sep1, then the zoom and full-screen buttons; the walk stops at
    // Sep2. Sep3 is a panel and is skipped.
    bool separatorAdded = false;
    for (ToolbarItem& item : FToolbarItems) {
        if (item.kind == ItemKind::Separator) {
            if (separatorAdded)
                break;
            FRightMenu->addSeparator();
            separatorAdded = true;
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(item.widget);
        // Panels, check buttons, hidden buttons and buttons without a hint are left out.
        // Visibility is read at the time of this call.
        if (!button || item.kind != ItemKind::Button || button->isHidden() || button->toolTip().isEmpty())
            continue;
        // A button with a menu, such as FSaveB, becomes a submenu that shares the same QAction
        // objects, so both run the same handlers.
        if (button->menu()) {
            QMenu* sub = FRightMenu->addMenu(button->icon(), button->toolTip());
            for (QAction* action : button->menu()->actions())
                sub->addAction(action);
            item.menuItem = sub->menuAction();
        } else {
            item.menuItem = FRightMenu->addAction(button->icon(), button->toolTip());
            // Clicking the mirror clicks the button, so the button's Guarded action runs.
            connect(item.menuItem, &QAction::triggered, button, &QToolButton::click);
        }
        // menuItem is recorded so that SetItemEnabled can keep the mirror in step later.
        item.menuItem->setEnabled(button->isEnabled());
    }
}

void TfrxPreviewForm::SetItemEnabled(QWidget* widget, bool enabled)
{
    // Also updates the right-menu mirror of the widget, if ExtendRightMenu made one.
    widget->setEnabled(enabled);
    for (const ToolbarItem& item : FToolbarItems)
        if (item.widget == widget && item.menuItem)
            item.menuItem->setEnabled(enabled);
}

void TfrxPreviewForm::RefreshButtonStates()
{
    const bool running = FPreview->GetRunning();
    // Page-dependent commands need a finished run with at least one page.
    const bool pages = !running && FPreview->GetPageCount() > 0;
    for (QWidget* button : {FPrintB, FSaveB, FPdfB, FEmailB, FFindB, FPageSettingsB})
        SetItemEnabled(button, pages);
    SetItemEnabled(FOpenB, !running);
    // Editing also needs a report whose options allow it.
    SetItemEnabled(FDesignerB, !running && FReport && FReport->GetPreviewOptions()->GetAllowEdit());
    // Expanding and collapsing act on drill-down groups, which the report objects of this system
    // do not have.
    for (QAction* drillDown : {FCollapseMI, FExpandMI, FDrillSeparator})
        drillDown->setVisible(false);
}

void TfrxPreviewForm::UpdateCaption()
{
    const QString name = FReport ? FReport->GetReportOptions()->GetName() : QString();
    // An empty or missing report name falls back to the default title resource.
    setWindowTitle(name.isEmpty() ? text("100") : name);
}

// ---- status, zoom and page boxes

void TfrxPreviewForm::UpdateStatus(int PageNo)
{
    const int count = FPreview->GetPageCount();
    const TfrxCustomEngine* engine = FReport ? FReport->GetEngine() : nullptr;
    // During a pass that is not the final one, panel 0 shows the first-pass text with the page
    // count so far. The "of N" label is left unchanged until the final pass.
    if (FPreview->GetRunning() && engine && !engine->GetFinalPass()) {
        FStatusPanels[0]->setText(text("pvFirstPass").trimmed() + u' ' + QString::number(count));
    } else {
        FStatusPanels[0]->setText(textWithNumbers("pvPageOf", {PageNo, count}));
        FOfNL->setText(textWithNumbers("pvOf", {count}));
        // The label's text may have changed width, so the panel is resized to fit it.
        ResizePagePanel();
    }
    // The page box always follows the current page, whatever the pass.
    FPageE->setText(QString::number(PageNo));
}

void TfrxPreviewForm::UpdateZoomText(double Zoom)
{
    // Rounds half to even: zoom 1.125 shows "112%" and 1.375 shows "138%".
    FZoomCB->setEditText(QString::number(roundHalfEven(Zoom * 100)) + u'%');
}

void TfrxPreviewForm::ZoomBoxChanged(int Item)
{
    FPreview->setFocus();
    // Saves the current page so that it can be restored after the zoom change; -1 clears the saved
    // value.
    FPreview->SetSavedPageNo(FPreview->GetPageNo());
    if (Item < 0)
        Item = FZoomCB->findText(FZoomCB->currentText());
    if (Item == kPageWidthItem) {
        FPreview->SetZoomMode(zmPageWidth);
    } else if (Item == kWholePageItem) {
        FPreview->SetZoomMode(zmWholePage);
    } else {
        // "150 %" becomes "150", giving zoom 1.5. Only the first '%' is replaced, then every space
        // is removed. Empty text leaves the zoom unchanged.
        QString typed = FZoomCB->currentText();
        const qsizetype percent = typed.indexOf(u'%');
        if (percent >= 0)
            typed[percent] = u' ';
        typed.remove(u' ');
        if (!typed.isEmpty()) {
            const QChar separator = QLocale().decimalPoint().at(0);
            // Both '.' and ',' become the locale's separator, so "12.5" and "12,5" both give
            // 0.125.
            typed.replace(u'.', separator).replace(u',', separator);
            try {
                FPreview->SetZoom(parseFloat(typed, separator) / 100);
            } catch (...) {
                // On a parse failure the saved page is cleared before the error reaches Guarded.
                // The deferred text update and the page restore are skipped.
                FPreview->SetSavedPageNo(-1);
                throw;
            }
        }
    }
    // The layout has already written its zoom; the box then shows it as a whole percentage.
    QTimer::singleShot(0, this, [this] { UpdateZoomText(FPreview->GetZoom()); });
    FPreview->SetPageNo(FPreview->GetSavedPageNo());
    FPreview->SetSavedPageNo(-1);
}

void TfrxPreviewForm::PageBoxEntered()
{
    bool ok = false;
    // Empty text or digits beyond the range of qlonglong fail to convert and raise the error
    // below.
    const qlonglong page = FPageE->text().toLongLong(&ok);
    if (!ok)
        throw Exception(invalidIntegerMessage(FPageE->text()));
    // Clamped before narrowing: "9999999999" becomes INT_MAX. Any further range handling is left
    // to SetPageNo.
    FPreview->SetPageNo(int(std::min<qlonglong>(page, INT_MAX)));
    FPreview->setFocus();
}

// ---- window states

void TfrxPreviewForm::SwitchToFullScreen()
{
    // Toolbar and status bar are hidden in full screen. The previous state, for example maximized,
    // is saved so that it can be restored when leaving.
    FFullScreen = !FFullScreen;
    FToolBar->setVisible(!FFullScreen);
    FStatusBar->setVisible(!FFullScreen);
    if (FFullScreen) {
        FOldState = windowState();
        setWindowState(Qt::WindowFullScreen);
    } else {
        setWindowState(FOldState);
    }
}

void TfrxPreviewForm::SetFreeOnClose(bool value)
{
    FFreeOnClose = value;
    // With WA_DeleteOnClose, Qt deletes the form once it is closed.
    setAttribute(Qt::WA_DeleteOnClose, value);
}

void TfrxPreviewForm::CloseOrCancel()
{
    // While a preparation runs, the button and Escape cancel it instead of closing.
    if (FPreview->GetRunning())
        FPreview->Cancel();
    else
        close();
}

void TfrxPreviewForm::reject()
{
    // Dialog rejection follows the same rule as CloseOrCancel.
    if (FPreview->GetRunning())
        FPreview->Cancel();
    else
        QDialog::reject();
}

void TfrxPreviewForm::closeEvent(QCloseEvent* event)
{
    if (FPreview->GetRunning()) {
        // Ignoring the event keeps the window open while preparing, including when the title-bar
        // close button is used.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrxPreviewForm::PreparationStarted()
{
    FCancelB->setText(text("clCancel"));
    RefreshButtonStates();
}

void TfrxPreviewForm::PreparationFinished()
{
    FCancelB->setText(text("clClose"));
    // Panel 1 is cleared at the end of each run.
    FStatusPanels[1]->clear();
    RefreshButtonStates();
}

// ---- events

bool TfrxPreviewForm::event(QEvent* event)
{
    // The hints of the toolbar go to the third status panel.
    if (event->type() == QEvent::StatusTip) {
        // Consumed here, so toolbar hints land in the third panel and go no further.
        FStatusPanels[2]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TfrxPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the zoom box or the page box runs its handler and is consumed. On other watched
        // objects, Enter goes to the default handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == FZoomCB)
                Guarded([this] { ZoomBoxChanged(); });
            else if (watched == FPageE)
                Guarded([this] { PageBoxEntered(); });
            else
                return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    if (watched == FDesignerB && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right-button release over the designer button opens the hidden menu at the cursor.
        FHiddenMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrxPreviewForm::wheelEvent(QWheelEvent* event)
{
    // Passes the vertical wheel delta and whether Ctrl is held to the preview, then accepts the
    // event.
    FPreview->MouseWheelScroll(event->angleDelta().y(), false,
                               event->modifiers().testFlag(Qt::ControlModifier));
    event->accept();
}

void TfrxPreviewForm::contextMenuEvent(QContextMenuEvent* event)
{
    // Right-clicks not handled by a child open the mirrored toolbar menu.
    FRightMenu->popup(event->globalPos());
}

// ---- commands

void TfrxPreviewForm::Guarded(const std::function<void()>& command)
{
    // Exception and std::exception become an error box. Any other thrown type propagates.
    try {
        command();
    } catch (const Exception& error) {
        frxErrorBox(error.message());
    } catch (const std::exception& error) {
        frxErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

QString TfrxPreviewForm::AskFileName(bool save, const QString& filter)
{
    // A caller-set hook replaces the file dialog entirely.
    if (FOnAskFileName)
        return FOnAskFileName(save, filter);
    QFileDialog dialog(this, QString(), QString(), nameFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A cancelled dialog returns an empty string, which every caller treats as "do nothing".
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TfrxPreviewForm::PreparedReportFilter()
{
    // Uses the "Description (*.ext)|*.ext" form that nameFilter expects.
    return text("clFP3files") + QStringLiteral(" (*.fp3)|*.fp3");
}

void TfrxPreviewForm::SaveCommand()
{
    const QString fileName = AskFileName(true, PreparedReportFilter());
    if (fileName.isEmpty())
        return;
    // Repaints the workspace after the file dialog closes, before the save runs.
    FPreview->GetWorkspace()->update();
    // One filter is offered, so the prepared report is never written compressed.
    FReport->GetReportOptions()->SetCompressed(false);
    // Whatever extension was typed is replaced, so "a.txt" is saved as "a.fp3".
    FPreview->SaveToFile(withExtension(fileName, QStringLiteral(".fp3")));
}

void TfrxPreviewForm::ExportCommand(TfrxCustomExportFilter* filter)
{
    const QString fileName = AskFileName(true, filter->GetFilterText());
    if (fileName.isEmpty())
        return;
    FPreview->GetWorkspace()->update();
    // The chosen name takes the filter's default extension before the export runs.
    filter->SetFileName(withExtension(fileName, filter->GetDefaultExt()));
    FPreview->Export(filter);
}

void TfrxPreviewForm::OpenCommand()
{
    const QString fileName = AskFileName(false, PreparedReportFilter());
    if (fileName.isEmpty())
        return;
    FPreview->GetWorkspace()->update();
    try {
        FPreview->LoadFromFile(fileName);
    } catch (...) {
        // On failure the page is reset to 1 and the buttons refreshed before the error propagates.
        // Only a successful load updates the caption.
        FPreview->SetPageNo(1);
        RefreshButtonStates();
        throw;
    }
    FPreview->SetPageNo(1);
    UpdateCaption();
    RefreshButtonStates();
}

void TfrxPreviewForm::FindCommand()
{
    TfrxSearchDialog dialog(this);
    // Searches only when the dialog is accepted, using its text, start-position and case settings.
    if (dialog.exec() == QDialog::Accepted)
        FPreview->FindText(dialog.GetTextToFind(), dialog.GetSearchFromBeginning(),
                           dialog.GetCaseSensitive());
}

void TfrxPreviewForm::PageSetupCommand()
{
    frxPageSetupDlg(*FPreview, this);
}

namespace {

// Every object of the page directly on it at its absolute place, and nothing bound to data, so
// that the designer shows the page as it was printed.
void flattenPage(TfrxReportPage& page)
{
    // First pass over all objects: data bindings are cleared on views. Every non-band object not
    // already on the page is moved onto it.
    for (TfrxComponent* object : page.GetAllObjects()) {
        if (auto* view = dynamic_cast<TfrxView*>(object)) {
            view->SetDataField(QString());
            view->SetDataSet(nullptr);
            view->SetRestrictions({});
        }
        if (object->GetParent() == &page || dynamic_cast<TfrxBand*>(object))
            continue;
        // The absolute position is read before SetParent changes the object's origin, then written
        // back as its left and top.
        const double left = object->GetAbsLeft();
        const double top = object->GetAbsTop();
        object->SetParent(&page);
        object->SetLeft(left);
        object->SetTop(top);
        object->SetParentFont(false);
        auto* view = dynamic_cast<TfrxView*>(object);
        // Bottom and client alignment are removed so that the objects stay where they were placed.
        if (view && (view->GetAlign() == baBottom || view->GetAlign() == baClient))
            view->SetAlign(baNone);
    }
    // Iterates a copy, since deleting a band may change the page's own list.
    const QList<TfrxComponent*> children = page.GetObjects();
    for (TfrxComponent* object : children)
        if (dynamic_cast<TfrxBand*>(object))
            delete object;
}

} // namespace

void TfrxPreviewForm::ShowTemplateCommand()
{
    const auto& design = frxReportParts().DesignReport;
    TfrxCustomPreviewPages* pages = FPreview->GetPreviewPages();
    // Does nothing without a template-design hook or prepared pages.
    if (!design || !pages)
        return;
    // Copies of the page templates of the last run: what the designer does with them cannot reach
    // the prepared report.
    TfrxReport copy;
    // Source pages that come back null are skipped. The copy is destroyed when the command
    // returns.
    for (int n = 0; n < pages->GetSourcePageCount(); ++n)
        if (const TfrxReportPage* source = pages->GetSourcePage(n)) {
            auto* page = new TfrxReportPage(&copy);
            page->AssignAll(*source);
            page->SetName(source->GetName());
        }
    design(copy);
}

void TfrxPreviewForm::EditCommand()
{
    const auto& designPage = frxReportParts().DesignPreviewPage;
    TfrxCustomPreviewPages* pages = FPreview->GetPreviewPages();
    // The page number counts from 1 and the preview pages from 0.
    const int index = FPreview->GetPageNo() - 1;
    TfrxReportPage* prepared = pages ? pages->GetPage(index) : nullptr;
    if (!designPage || !prepared)
        return;
    TfrxReport copy;
    auto* page = new TfrxReportPage(&copy);
    page->AssignAll(*prepared);
    flattenPage(*page);
    // A failure is shown (by the caller's guard) and leaves the prepared page as it was.
    if (!designPage(copy))
        return;
    // The preview is unlocked on both the success and the failure path.
    FPreview->Lock();
    try {
        pages->ModifyPage(index, page);
    } catch (...) {
        FPreview->Unlock();
        throw;
    }
    FPreview->Unlock();
}

// ---- ShowReport's window

bool frxPrepareInPreview(TfrxPreview& Preview, bool ClearLastReport)
{
    TfrxReport* report = Preview.GetReport();
    // Returns false without a report or while a run is already in progress.
    if (!report || Preview.GetRunning())
        return false;
    // The report tells its bound preview the run's start, each page and the end.
    return report->PrepareReport(ClearLastReport);
}

void frxShowPreview(TfrxReport& Report, bool Prepare)
{
    // With old-style progress the report is prepared before any window appears. A failed
    // preparation shows nothing, and a successful one is not run again.
    if (Prepare && Report.GetOldStyleProgress()) {
        if (!Report.PrepareReport(false))
            return;
        Prepare = false;
    }
    const auto prepareLater = [](TfrxPreview* preview) {
        // The preview is the timer's context object, so the preparation is dropped if the preview
        // is destroyed before the delay ends. Only Exception is turned into an error box here.
        QTimer::singleShot(kPreparationDelayMs, preview, [preview] {
            try {
                frxPrepareInPreview(*preview, false);
            } catch (const Exception& error) {
                frxErrorBox(error.message());
            }
        });
    };
    // A preview already attached to the report is reused, and no form is created.
    if (auto* attached = qobject_cast<TfrxPreview*>(Report.GetPreview())) {
        attached->Init(&Report, Report.GetPreviewPages());
        if (Prepare)
            prepareLater(attached);
        return;
    }
    auto form = std::make_unique<TfrxPreviewForm>();
    // The report is bound to the new form's preview before Init reads its options.
    Report.SetPreview(form->GetPreview());
    form->Init(Report);
    if (Prepare)
        prepareLater(form->GetPreview());
    if (Report.GetPreviewOptions()->GetModal()) {
        // Modal forms are deleted by the unique_ptr when exec returns.
        form->exec();
        return;
    }
    form->SetFreeOnClose(true);
    // Non-modal forms delete themselves on close, so ownership is released here.
    form.release()->show();
}
