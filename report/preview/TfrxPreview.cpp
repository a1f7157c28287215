/*
 * Composes the report preview from a tab bar above a splitter that holds the outline tree, a
 * thumbnail workspace and the main page workspace, plus a floating message panel. Init binds a
 * report and its prepared pages to both workspaces; RebuildPageList then lays the pages out at the
 * zoom the zoom mode gives, and SetPageNo scrolls the workspaces to the current page. While a
 * report is prepared, the engine drives InternalOnProgressStart, InternalOnProgress and
 * InternalOnProgressStop; the FRunning flag they set blocks editing and file commands and leaves
 * the thumbnails out of the layout. Load, save, export and print run between Lock and an
 * UnlockOnExit guard, whose Unlock lays the pages out again. The search text and last match live
 * in one process-wide TfrxFindState, and each control keeps the page where its search goes on.
 */
#include "report/preview/TfrxPreview.h"

#include "common/Rounding.h"
#include "report/engine/TfrxOutline.h"
#include "report/model/TfrxCustomEngine.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/InfoBox.h"
#include "report/preview/TfrxFindState.h"
#include "report/preview/TfrxPreviewTabs.h"
#include "report/preview/TfrxPreviewWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Lower bound for SetZoom and for the zoom taken from the report's options; NaN is also mapped to
// it.
constexpr double kMinZoom = 0.25;
// Ctrl+wheel stops at 0.3, above the 0.25 that SetZoom accepts: from 0.35, one step down gives
// 0.25, which is raised to 0.3.
constexpr double kMinWheelZoom = 0.3;
constexpr double kWheelZoomStep = 0.1;
// Pixels scrolled per wheel event, whatever the size of Delta.
constexpr int kWheelStep = 20;
// Subtracted, besides the scroll bar, from the workspace width and height when pages are fitted or
// laid out.
constexpr int kLayoutMargin = 26;
// Added beyond the farthest page bound so the last page edge is not flush with the scroll limit.
constexpr int kRangeMargin = 10;
// SetPosition scrolls this many pixels above the target and GetTopPosition adds them back, so the
// two give the same Top for a position one of them set.
constexpr int kTopGap = 10;
// Extra pixels scrolled past a search match so it does not sit on the view edge.
constexpr int kSearchMargin = 20;
// Pages added to the layout one by one while a report is being prepared.
constexpr int kPagesLaidOutWhilePreparing = 50;
// Item data roles of outline nodes: the 1-based page number and the Top offset passed to
// SetPosition.
constexpr int kPageNumberRole = Qt::UserRole;
constexpr int kTopRole = Qt::UserRole + 1;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int roundInt(double value)
{
    return int(roundHalfEven(value));
}

// Unlocks the preview whatever happens to the command that locked it.
class UnlockOnExit {
public:
    // Holds a reference, so the preview must outlive the guard; the guards below are all local to
    // a method of that preview.
    explicit UnlockOnExit(TfrxPreview& preview) : FPreview(preview) {}
    // Runs also during exception unwinding, so the message panel is hidden and the page layout
    // rebuilt even when a load, save, export or print throws.
    ~UnlockOnExit() { FPreview.Unlock(); }
    UnlockOnExit(const UnlockOnExit&) = delete;
    UnlockOnExit& operator=(const UnlockOnExit&) = delete;

private:
    TfrxPreview& FPreview;
};

} // namespace

// A function-local static created on first use and shared by every TfrxPreview, so the search
// text, case flag and last match carry over between controls.
TfrxFindState& frxFindState()
{
    static TfrxFindState state;
    return state;
}

// The splitter children are added in the order outline (0), thumbnail (1), workspace (2);
// UpdatePanels' three sizes and the stretch factor on index 2 rely on that order.
TfrxPreview::TfrxPreview(QWidget* AOwner)
    : QWidget(AOwner), FTabItems(std::make_unique<TfrxPreviewTabs>()),
      FOutlineColor(QApplication::palette().color(QPalette::Base))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Hidden until AddPreviewTab or UnInit finds two or more tabs.
    FTabs = new QTabBar(this);
    FTabs->setObjectName(QStringLiteral("FTabs"));
    FTabs->setFixedHeight(22);
    FTabs->setIconSize(QSize(16, 16));
    FTabs->hide();
    layout->addWidget(FTabs);

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("FSplitter"));
    FSplitter->setHandleWidth(4);
    // With collapsing off, a panel dragged narrow keeps its minimum width instead of disappearing.
    FSplitter->setChildrenCollapsible(false);
    layout->addWidget(FSplitter, 1);

    FOutline = new QTreeWidget(FSplitter);
    FOutline->setObjectName(QStringLiteral("FOutline"));
    FOutline->setHeaderHidden(true);
    FOutline->setFrameShape(QFrame::NoFrame);
    // Starts hidden; ApplyOptions shows it or the thumbnails according to the report's preview
    // options.
    FOutline->hide();
    connect(FOutline, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnOutlineClicked(item); });

    // The true flag marks this workspace as the thumbnail strip, which reports clicks through
    // thumbnailClicked.
    FThumbnail = new TfrxPreviewWorkspace(*this, true, FSplitter);
    FThumbnail->setObjectName(QStringLiteral("FThumbnail"));
    FThumbnail->hide();
    connect(FThumbnail, &TfrxPreviewWorkspace::thumbnailClicked, this,
            [this](int PageN) { OnThumbnailClicked(PageN); });

    FWorkspace = new TfrxPreviewWorkspace(*this, false, FSplitter);
    FWorkspace->setObjectName(QStringLiteral("FWorkspace"));
    // The workspace takes all extra width when the splitter grows; the side panels keep theirs.
    FSplitter->setStretchFactor(2, 1);
    // A moved handle changes the workspace width, which the page-width and whole-page zooms and
    // the page positions depend on.
    connect(FSplitter, &QSplitter::splitterMoved, this, [this] { RebuildPageList(); });

    CreateMessagePanel();
    // Giving this control focus passes it to the page workspace.
    setFocusProxy(FWorkspace);
}

TfrxPreview::~TfrxPreview()
{
    // Detaches the report from this control before the child widgets go away, so the report is not
    // left pointing at a destroyed preview.
    ClearAllTabs();
}

void TfrxPreview::CreateOutlineMenu()
{
    FOutline->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* collapse = new QAction(frxGet(QStringLiteral("pvCollapseAll")), FOutline);
    connect(collapse, &QAction::triggered, this, [this] {
        FOutline->collapseAll();
        FWorkspace->setFocus();
    });
    auto* expand = new QAction(frxGet(QStringLiteral("pvExpandAll")), FOutline);
    connect(expand, &QAction::triggered, this, [this] {
        FOutline->expandAll();
        if (FOutline->topLevelItemCount() > 0)
            FOutline->scrollToItem(FOutline->topLevelItem(0));
        FWorkspace->setFocus();
    });
    FOutline->addActions({collapse, expand});
}

void TfrxPreview::CreateMessagePanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("FMessagePanel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    // The panel keeps this 260x75 size; ShowMessage uses the same numbers to centre it.
    panel->resize(260, 75);
    panel->hide();
    FMessagePanel = panel;

    FMessageLabel = new QLabel(panel);
    FMessageLabel->setObjectName(QStringLiteral("FMessageLabel"));
    FMessageLabel->setGeometry(4, 20, 255, 20);
    FMessageLabel->setAlignment(Qt::AlignCenter);

    FCancelButton = new QPushButton(frxGet(QStringLiteral("2")), panel);
    FCancelButton->setObjectName(QStringLiteral("FCancelButton"));
    FCancelButton->setGeometry(92, 44, 75, 25);
    FCancelButton->hide();
    // The button stays hidden here; when shown, a click asks the running report to stop, and does
    // nothing without a report.
    connect(FCancelButton, &QPushButton::clicked, this, [this] {
        if (FReport)
            FReport->SetTerminated(true);
    });
}

// ---- initialisation and tabs

bool TfrxPreview::Init(TfrxReport* aReport, TfrxCustomPreviewPages* aPrevPages)
{
    // Returns false without rebinding anything while FCalledFromPreview is set.
    if (FCalledFromPreview)
        return false;
    FReport = aReport;
    FPreviewPages = aPrevPages;
    // With a tab per report, a later Init only records the report and pages in a new tab; the
    // workspaces keep showing the pages they had.
    if (FInitialized && FEachReportInTab) {
        AddPreviewTab();
        return false;
    }
    FWorkspace->SetPreviewPages(aPrevPages);
    FThumbnail->SetPreviewPages(aPrevPages);
    if (aPrevPages)
        aPrevPages->SetOnNavigate([self = QPointer<TfrxPreview>(this)](int PageNo, double Top) {
            if (self)
                self->NavigateTo(PageNo, roundInt(Top));
        });
    // New pages make any earlier match meaningless, so the search starts over and F3 is disabled
    // until the next Find.
    TfrxFindState& find = frxFindState();
    find.Found = false;
    find.LastMatch = -1;
    FLastFoundPage = 0;
    FAllowF3 = false;

    // A repeated Init without per-report tabs reuses tab 0 and shows the new pages from the first
    // page.
    if (FInitialized) {
        TfrxPreviewTabItem& first = FTabItems->GetItem(0);
        first.Report = aReport;
        first.PreviewPages = aPrevPages;
        FTabItems->SetCurTab(0);
        FTabs->setCurrentIndex(0);
        RebuildPageList();
        RebuildOutline();
        First();
        return true;
    }
    // On the first Init the options are applied before the tab is created, so the tab records the
    // zoom and zoom mode from the options.
    ApplyOptions();
    AddPreviewTab();
    FInitialized = true;
    RebuildPageList();
    RebuildOutline();
    First();
    return true;
}

void TfrxPreview::ApplyOptions()
{
    if (!FReport)
        return;
    const TfrxPreviewOptions& options = *FReport->GetPreviewOptions();
    // In zmDefault the stored zoom is used, raised to at least 0.25; in the other modes FZoom is
    // left for RebuildPageList to compute.
    if (options.GetZoomMode() == zmDefault)
        FZoom = std::max(options.GetZoom(), kMinZoom);
    else
        FZoomMode = options.GetZoomMode();
    SetOutlineWidth(options.GetOutlineWidth());
    SetOutlineVisible(options.GetOutlineVisible());
    SetThumbnailVisible(options.GetThumbnailVisible());
}

void TfrxPreview::AddPreviewTab()
{
    TfrxPreviewTabItem item;
    if (FReport) {
        const QString& fileName = FReport->GetFileName();
        // The tab shows the file name without its directory, or the report's own name when it was
        // not loaded from a file.
        item.Name =
            fileName.isEmpty() ? FReport->GetReportOptions()->GetName() : QFileInfo(fileName).fileName();
    }
    item.Report = FReport;
    item.PreviewPages = FPreviewPages;
    item.Zoom = FZoom;
    item.ZoomMode = FZoomMode;
    FTabItems->Add(item);
    FTabs->addTab(item.Name);
    // The new tab becomes current; the bar appears only once two or more tabs exist.
    FTabItems->SetCurTab(FTabItems->GetCount() - 1);
    FTabs->setVisible(FTabItems->GetCount() > 1);
}

void TfrxPreview::UnInit(TfrxCustomPreviewPages* aPreviewPages)
{
    // Walks backwards so a deletion does not shift the indices still to visit; the tab model and
    // the bar are removed at the same index to stay in step.
    for (int i = FTabItems->GetCount() - 1; i >= 0; --i)
        if (FTabItems->GetItem(i).PreviewPages == aPreviewPages) {
            FTabItems->Delete(i);
            FTabs->removeTab(i);
        }
    FTabs->setVisible(FTabItems->GetCount() > 1);
    // With every tab gone, the next Init takes the first-time path again and reapplies the
    // options.
    if (FTabItems->GetCount() == 0)
        FInitialized = false;
}

void TfrxPreview::ClearAllTabs()
{
    // Detaches the report only if it still points at this control, so another preview that took it
    // over is not cut off.
    if (FReport && FReport->GetPreview() == this)
        FReport->SetPreview(nullptr);
    // Removes tabs from the end, always keeping the first one.
    while (FTabItems->GetCount() > 1) {
        FTabItems->Delete(FTabItems->GetCount() - 1);
        FTabs->removeTab(FTabs->count() - 1);
    }
    FTabs->hide();
}

// ---- lock, message, clear

void TfrxPreview::Lock()
{
    // Lock leaves the layout alone; the matching Unlock rebuilds it.
    FLocked = true;
    FWorkspace->SetLocked(true);
    FThumbnail->SetLocked(true);
}

void TfrxPreview::Unlock()
{
    // FLocked is cleared before RebuildPageList, which returns at once while locked.
    HideMessage();
    FLocked = false;
    FWorkspace->SetLocked(false);
    FThumbnail->SetLocked(false);
    RebuildPageList();
    FWorkspace->Repaint();
    FThumbnail->Repaint();
}

void TfrxPreview::ShowMessage(const QString& s)
{
    // Centred horizontally and a third of the way down: in an 800x600 control the panel goes to
    // (270, 175).
    FMessagePanel->move((width() - 260) / 2, (height() - 75) / 3);
    FMessageLabel->setText(s);
    FMessagePanel->show();
    // Raised above the splitter, which was created earlier and would otherwise cover it.
    FMessagePanel->raise();
    // Painted at once because the work that follows a message may block the event loop.
    FMessagePanel->repaint();
}

void TfrxPreview::HideMessage()
{
    FMessagePanel->hide();
    FCancelButton->hide();
}

void TfrxPreview::Clear()
{
    // A running preparation owns the prepared pages, so Clear does nothing until it stops.
    if (FRunning)
        return;
    // The store is cleared while locked so neither workspace paints it half cleared.
    Lock();
    if (FPreviewPages)
        FPreviewPages->Clear();
    Unlock();
    FWorkspace->GetPageList().Clear();
    FThumbnail->GetPageList().Clear();
    RebuildOutline();
    // With no pages left, the clamp in SetPageNo makes the current page 0.
    SetPageNo(1);
    FWorkspace->SetHorzRange(0);
    FWorkspace->SetVertRange(0);
    if (FThumbnail->isVisible()) {
        FThumbnail->SetHorzRange(0);
        FThumbnail->SetVertRange(0);
    }
}

// ---- layout

int TfrxPreview::GetPageCount() const
{
    return FPreviewPages ? FPreviewPages->GetCount() : 0;
}

// With no report or engine every pass counts as final, so pages are laid out while preparing.
bool TfrxPreview::FinalPass() const
{
    const TfrxCustomEngine* engine = FReport ? FReport->GetEngine() : nullptr;
    return !engine || engine->GetFinalPass();
}

void TfrxPreview::RebuildPageList()
{
    // A locked control keeps its old layout; Unlock rebuilds it.
    if (FLocked)
        return;
    if (GetPageCount() == 0) {
        ClearPageLists();
        return;
    }
    FAllowF3 = false;
    FWorkspace->ClearRecording();
    // The zoom is fitted to the current page; a page of zero height stops here and leaves the
    // earlier layout in place.
    const QSize size = FPreviewPages->GetPageSize(FPageNo - 1);
    if (size.height() == 0)
        return;
    const int v = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int layoutWidth = FWorkspace->width() - v - kLayoutMargin;
    // Whole page fits the height when the page is relatively taller than the control: a 794x1123
    // page in an 800x600 control gives 1.87 against 0.99, so the zoom is (workspace height - 26) /
    // 1123.
    if (FZoomMode == zmWholePage) {
        if (double(size.height()) / height() >= double(size.width()) / width())
            FZoom = double(FWorkspace->height() - kLayoutMargin) / size.height();
        else
            FZoom = double(layoutWidth) / size.width();
    } else if (FZoomMode == zmPageWidth) {
        // For a 794-pixel-wide page in an 820-pixel workspace with a 16-pixel scroll bar: (820 -
        // 16 - 26) / 794, about 0.98.
        FZoom = double(layoutWidth) / size.width();
    }
    FWorkspace->SetZoom(FZoom);
    // Thumbnails always use a fixed zoom of 0.1.
    FThumbnail->SetZoom(0.1);

    TfrxPageList& pages = FWorkspace->GetPageList();
    TfrxPageList& thumbnails = FThumbnail->GetPageList();
    pages.Clear();
    thumbnails.Clear();
    // While preparing, only the main view is laid out; the thumbnails are filled once preparation
    // stops.
    for (int i = 0; i < GetPageCount(); ++i) {
        const QSize page = FPreviewPages->GetPageSize(i);
        pages.AddPage(page.width(), page.height(), FZoom);
        if (!FRunning)
            thumbnails.AddPage(page.width(), page.height(), 0.1);
    }
    // CalcBounds positions the pages within the available width, which sets each page's offsets
    // used by scrolling and search.
    pages.CalcBounds(layoutWidth);
    if (!FRunning)
        thumbnails.CalcBounds(FThumbnail->width() - v - kLayoutMargin);
    SetScrollRanges();
    // In whole-page mode the view snaps to the current page so that page fills it.
    if (FZoomMode == zmWholePage)
        FWorkspace->ScrollToPage(FPageNo);
    // During RefreshReport the repaint waits until the report has been prepared again.
    if (!FRefreshing) {
        FWorkspace->Repaint();
        FThumbnail->Repaint();
    }
    // Emitted after every completed layout, also when the zoom did not change.
    emit zoomChanged(FZoom);
}

void TfrxPreview::ClearPageLists()
{
    FAllowF3 = false;
    // Both workspaces drop their recorded output and page lists and lose their scroll ranges, so
    // nothing of the old pages can be painted or scrolled to.
    for (TfrxPreviewWorkspace* workspace : {FWorkspace, FThumbnail}) {
        workspace->ClearRecording();
        workspace->GetPageList().Clear();
        workspace->SetHorzRange(0);
        workspace->SetVertRange(0);
    }
    FWorkspace->Repaint();
    FThumbnail->Repaint();
}

void TfrxPreview::SetScrollRanges()
{
    for (TfrxPreviewWorkspace* workspace : {FWorkspace, FThumbnail}) {
        // Each scroll range is the farthest page bound plus 10 pixels.
        const QPoint bounds = workspace->GetPageList().GetMaxBounds();
        workspace->SetHorzRange(bounds.x() + kRangeMargin);
        workspace->SetVertRange(bounds.y() + kRangeMargin);
    }
}

void TfrxPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fitted zooms and page positions depend on the size, so every resize lays out again.
    RebuildPageList();
}

// ---- current page and navigation

void TfrxPreview::SetPageNo(int value)
{
    const int count = GetPageCount();
    // Clamped to 1..count: with 5 pages, 7 gives 5 and 0 gives 1; with no pages the result is 0.
    value = std::min(std::max(value, 1), count);
    MarkCurrentPage(value);
    // A workspace with updates disabled stays where it is; OnThumbnailClicked uses this so that
    // only the main view scrolls.
    for (TfrxPreviewWorkspace* workspace : {FWorkspace, FThumbnail})
        if (!workspace->GetDisableUpdate())
            workspace->ScrollToPage(value);
    // Emitted even when the page did not change.
    emit pageChanged(FPageNo);
}

void TfrxPreview::MarkCurrentPage(int PageN)
{
    // Both views are repainted only when the page number actually changes.
    const bool changed = PageN != FPageNo;
    FPageNo = PageN;
    FWorkspace->SetPageNo(PageN);
    FThumbnail->SetPageNo(PageN);
    if (changed) {
        FWorkspace->Repaint(true);
        FThumbnail->Repaint(true);
    }
}

void TfrxPreview::First()
{
    SetPageNo(1);
}

void TfrxPreview::Next()
{
    SetPageNo(FPageNo + 1);
}

void TfrxPreview::Prior()
{
    SetPageNo(FPageNo - 1);
}

void TfrxPreview::Last()
{
    SetPageNo(GetPageCount());
}

bool TfrxPreview::PageTopMargin(int PageN, double& margin) const
{
    // False when the store lacks the page or the workspace has not laid it out yet, as happens
    // while preparing.
    const TfrxReportPage* page = FPreviewPages ? FPreviewPages->GetPage(PageN - 1) : nullptr;
    if (!page || PageN - 1 >= FWorkspace->GetPageList().GetCount())
        return false;
    margin = page->GetTopMargin();
    return true;
}

void TfrxPreview::SetPosition(int PageN, int Top)
{
    PageN = std::min(std::max(PageN, 1), GetPageCount());
    double margin = 0;
    if (!PageTopMargin(PageN, margin))
        return;
    // Top 0 means the page's very top, without the margin; otherwise the margin in mm becomes
    // pixels, Top is added and the sum is scaled: at zoom 2 with Top 100 the offset is (margin *
    // kPixelsPerMm + 100) * 2.
    const int a = Top == 0 ? 0 : roundInt((margin * kPixelsPerMm + Top) * FZoom);
    FWorkspace->SetVertPosition(FWorkspace->GetPageList().GetItem(PageN - 1).OffsetY + a - kTopGap);
}

void TfrxPreview::NavigateTo(int PageN, int Top)
{
    SetPageNo(PageN);
    // With Top 0, SetPageNo's scroll to the page is already the target.
    if (Top != 0)
        SetPosition(PageN, Top);
}

int TfrxPreview::GetTopPosition()
{
    double margin = 0;
    if (!PageTopMargin(FPageNo, margin))
        return 0;
    const int pageTop = FWorkspace->GetPageList().GetItem(FPageNo - 1).OffsetY;
    // Inverts SetPosition: subtract the page offset, add back the 10-pixel gap, unscale and remove
    // the margin; 0 when the page is not laid out.
    return roundInt((FWorkspace->GetVertPosition() - pageTop + kTopGap) / FZoom - margin * kPixelsPerMm);
}

// ---- zoom and scrolling

void TfrxPreview::SetZoom(double value)
{
    // NaN and values below 0.25 become 0.25; the mode switches to zmDefault so the layout keeps
    // this zoom instead of refitting.
    FZoom = std::isnan(value) || value < kMinZoom ? kMinZoom : value;
    FZoomMode = zmDefault;
    RebuildPageList();
}

void TfrxPreview::SetZoomMode(TfrxZoomMode value)
{
    FZoomMode = value;
    RebuildPageList();
}

void TfrxPreview::MouseWheelScroll(int Delta, bool Horz, bool Zoom)
{
    if (Delta == 0)
        return;
    if (Zoom) {
        SetZoom(std::max(FZoom + (Delta > 0 ? kWheelZoomStep : -kWheelZoomStep), kMinWheelZoom));
        return;
    }
    // A positive delta, away from the user, scrolls up or left by 20 pixels.
    const int step = Delta > 0 ? -kWheelStep : kWheelStep;
    if (Horz)
        FWorkspace->SetHorzPosition(FWorkspace->GetHorzPosition() + step);
    else
        FWorkspace->SetVertPosition(FWorkspace->GetVertPosition() + step);
}

void TfrxPreview::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Without a report the button set is empty, so F3 and the Ctrl shortcuts below do nothing.
    const TfrxPreviewButtons buttons =
        FReport ? FReport->GetPreviewOptions()->GetButtons() : TfrxPreviewButtons();
    TfrxPreviewWorkspace& w = *FWorkspace;
    switch (event->key()) {
    case Qt::Key_Up:
        w.SetVertPosition(w.GetVertPosition() - w.GetSmallChange());
        break;
    case Qt::Key_Down:
        w.SetVertPosition(w.GetVertPosition() + w.GetSmallChange());
        break;
    case Qt::Key_Left:
        w.SetHorzPosition(w.GetHorzPosition() - w.GetSmallChange());
        break;
    case Qt::Key_Right:
        w.SetHorzPosition(w.GetHorzPosition() + w.GetSmallChange());
        break;
    // Ctrl+PageUp and Ctrl+PageDown change the page; plain PageUp and PageDown scroll by the
    // workspace's large change.
    case Qt::Key_PageUp:
        if (ctrl)
            Prior();
        else
            w.SetVertPosition(w.GetVertPosition() - w.GetLargeChange());
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            Next();
        else
            w.SetVertPosition(w.GetVertPosition() + w.GetLargeChange());
        break;
    case Qt::Key_Home:
        First();
        break;
    case Qt::Key_End:
        Last();
        break;
    case Qt::Key_F3:
        if (buttons.contains(pbFind))
            FindNext();
        break;
    case Qt::Key_P:
        if (ctrl && buttons.contains(pbPrint))
            Print();
        break;
    case Qt::Key_S:
        if (ctrl && buttons.contains(pbSave))
            SaveToFile();
        break;
    case Qt::Key_F:
        if (ctrl && buttons.contains(pbFind))
            Find();
        break;
    case Qt::Key_O:
        if (ctrl && buttons.contains(pbLoad))
            LoadFromFile();
        break;
    default:
        // Keys not handled here go to QWidget and are not accepted here; every handled key is
        // accepted below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---- outline and thumbnails

bool TfrxPreview::GetOutlineVisible() const
{
    // isHidden reflects the panel's own flag, so the answer is right even before the control
    // itself is shown.
    return !FOutline->isHidden();
}

void TfrxPreview::SetOutlineVisible(bool value)
{
    const bool changed = value != GetOutlineVisible();
    // The outline and the thumbnails never show together; the panel hidden as a side effect gets
    // its own signal so its toolbar button follows.
    const bool hidesThumbnails = value && GetThumbnailVisible();
    FOutline->setVisible(value);
    if (value)
        FThumbnail->hide();
    UpdatePanels();
    emit outlineVisibleChanged(value);
    if (hidesThumbnails)
        emit thumbnailVisibleChanged(false);
    // Only a real change relayouts, since it changes the workspace width.
    if (changed)
        RebuildPageList();
}

bool TfrxPreview::GetThumbnailVisible() const
{
    return !FThumbnail->isHidden();
}

void TfrxPreview::SetThumbnailVisible(bool value)
{
    const bool changed = value != GetThumbnailVisible();
    const bool hidesOutline = value && GetOutlineVisible();
    FThumbnail->setVisible(value);
    if (value) {
        FOutline->hide();
        // The ranges come from the thumbnail list as it stands, which is empty until a layout ran
        // outside preparation.
        const QPoint bounds = FThumbnail->GetPageList().GetMaxBounds();
        FThumbnail->SetHorzRange(bounds.x() + kRangeMargin);
        FThumbnail->SetVertRange(bounds.y() + kRangeMargin);
        FThumbnail->ScrollToPage(FPageNo);
    }
    UpdatePanels();
    emit thumbnailVisibleChanged(value);
    if (hidesOutline)
        emit outlineVisibleChanged(false);
    if (changed)
        RebuildPageList();
}

void TfrxPreview::UpdatePanels()
{
    // Both side panels get the same width and the workspace the rest, at least 1 pixel; the hidden
    // side panel's size does not take space.
    const int side = FOutlineWidth;
    // The splitter shows its handle only beside a visible panel.
    FSplitter->setSizes({side, side, std::max(FSplitter->width() - side, 1)});
}

int TfrxPreview::GetOutlineWidth() const
{
    return FOutlineWidth;
}

void TfrxPreview::SetOutlineWidth(int value)
{
    FOutlineWidth = value;
    UpdatePanels();
}

void TfrxPreview::SetOutlineColor(const QColor& value)
{
    FOutlineColor = value;
    QPalette palette = FOutline->palette();
    palette.setColor(QPalette::Base, value);
    FOutline->setPalette(palette);
}

void TfrxPreview::RebuildOutline()
{
    // The tree is emptied first, so pages without an outline leave it empty.
    FOutline->clear();
    TfrxOutline* outline = FPreviewPages ? FPreviewPages->GetOutline() : nullptr;
    if (!outline)
        return;
    // Moves the outline's cursor to the root before the recursive walk.
    outline->LevelRoot();
    AddOutlineItems(FOutline->invisibleRootItem());
    if (FReport && FReport->GetPreviewOptions()->GetOutlineExpand())
        FOutline->expandAll();
    if (FOutline->topLevelItemCount() > 0)
        FOutline->scrollToItem(FOutline->topLevelItem(0));
}

// Walks the outline depth first: LevelDown(i) enters item i's children, the recursion adds them,
// and LevelUp restores the cursor for the next sibling; 0-based pages are stored 1-based.
void TfrxPreview::AddOutlineItems(QTreeWidgetItem* parent)
{
    TfrxOutline& outline = *FPreviewPages->GetOutline();
    for (int i = 0; i < outline.GetCount(); ++i) {
        const TfrxOutlineItem item = outline.GetItem(i);
        auto* node = new QTreeWidgetItem(parent, {item.Text});
        node->setData(0, kPageNumberRole, item.Page + 1);
        node->setData(0, kTopRole, item.Top);
        outline.LevelDown(i);
        AddOutlineItems(node);
        outline.LevelUp();
    }
}

void TfrxPreview::OnOutlineClicked(QTreeWidgetItem* item)
{
    // SetPosition does the scroll, then MarkCurrentPage only records the page, since SetPageNo
    // would scroll back to the page top and lose the Top offset.
    const int pageNo = item->data(0, kPageNumberRole).toInt();
    SetPosition(pageNo, item->data(0, kTopRole).toInt());
    MarkCurrentPage(pageNo);
    FWorkspace->setFocus();
}

void TfrxPreview::OnThumbnailClicked(int PageN)
{
    // Disabling updates keeps the thumbnail strip from scrolling under the mouse while the main
    // view goes to the page.
    FThumbnail->SetDisableUpdate(true);
    SetPageNo(PageN);
    FThumbnail->SetDisableUpdate(false);
}

// ---- colours and layout direction

QColor TfrxPreview::GetActiveFrameColor() const
{
    return FWorkspace->GetActiveFrameColor();
}

void TfrxPreview::SetActiveFrameColor(const QColor& value)
{
    FWorkspace->SetActiveFrameColor(value);
}

QColor TfrxPreview::GetBackColor() const
{
    return FWorkspace->GetBackColor();
}

void TfrxPreview::SetBackColor(const QColor& value)
{
    FWorkspace->SetBackColor(value);
}

QColor TfrxPreview::GetFrameColor() const
{
    return FWorkspace->GetFrameColor();
}

void TfrxPreview::SetFrameColor(const QColor& value)
{
    FWorkspace->SetFrameColor(value);
}

bool TfrxPreview::GetRTLPreview() const
{
    return FWorkspace->GetRTLLanguage();
}

void TfrxPreview::SetRTLPreview(bool value)
{
    FWorkspace->SetRTLLanguage(value);
    FThumbnail->SetRTLLanguage(value);
    FWorkspace->Repaint();
    FThumbnail->Repaint();
}

// ---- preparation inside the control

void TfrxPreview::InternalOnProgressStart(int ProgressType, int Progress)
{
    Q_UNUSED(Progress);
    // A start while running (the window and the engine may both tell it) changes nothing.
    if (ProgressType != 0 || FRefreshing || FRunning)
        return;
    // Clear is called before FRunning is set, because Clear returns at once while running.
    Clear();
    FRunning = true;
    emit preparationStarted();
}

void TfrxPreview::InternalOnProgress(int ProgressType, int Progress)
{
    // Only progress type 0 is followed.
    if (ProgressType != 0)
        return;
    // While refreshing, only the page counter is updated; RefreshReport lays out once preparation
    // ends.
    if (FRefreshing) {
        emit pageChanged(FPageNo);
        return;
    }
    const bool finalPass = FinalPass();
    const int n = Progress;
    // Only the first 50 pages of the final pass are added one by one; the rest appear when
    // InternalOnProgressStop lays out all pages.
    if (finalPass && n < kPagesLaidOutWhilePreparing && FPreviewPages && n < GetPageCount()) {
        const QSize size = FPreviewPages->GetPageSize(n);
        TfrxPageList& pages = FWorkspace->GetPageList();
        pages.AddPage(size.width(), size.height(), FZoom);
        pages.CalcBounds(FWorkspace->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                         kLayoutMargin);
    }
    // The first page restarts the view from page 1 and starts the timer read at the next page.
    if (n == 0) {
        SetPageNo(1);
        if (finalPass)
            RebuildPageList();
        FFirstPageTime = QDateTime::currentMSecsSinceEpoch();
    } else if (n == 1) {
        const qint64 t = QDateTime::currentMSecsSinceEpoch() - FFirstPageTime;
        // The time between the first and second page picks how often the counter updates: 4 ms or
        // less gives every 50th page, more than 9 ms every 5th, otherwise every 20th; 7 ms gives
        // 20.
        FTick = t <= 4 ? 50 : t > 9 ? 5 : 20;
        SetPageNo(1);
        if (finalPass)
            RebuildPageList();
    } else if (n % FTick == 0) {
        emit pageChanged(FPageNo);
        if (finalPass)
            SetScrollRanges();
    }
    // Processing events keeps the window responsive and lets a Cancel click reach the report
    // during preparation.
    QCoreApplication::processEvents();
}

void TfrxPreview::InternalOnProgressStop(int ProgressType, int Progress)
{
    Q_UNUSED(Progress);
    if (ProgressType != 0 || FRefreshing)
        return;
    // FRunning is cleared first so the layout below also builds the thumbnails.
    FRunning = false;
    emit pageChanged(FPageNo);
    SetScrollRanges();
    RebuildPageList();
    RebuildOutline();
    emit preparationFinished();
}

void TfrxPreview::RefreshReport()
{
    if (!FReport || FRunning)
        return;
    const int horz = FWorkspace->GetHorzPosition();
    const int vert = FWorkspace->GetVertPosition();
    const int pageNo = FPageNo;
    const double zoom = FZoom;
    // FRefreshing silences the progress handlers; it is cleared before an exception is rethrown so
    // later progress is not ignored.
    FRefreshing = true;
    try {
        FReport->PrepareReport(true);
    } catch (...) {
        FRefreshing = false;
        throw;
    }
    FRefreshing = false;
    // The zoom, the page (clamped to the new page count) and then, after the layout, the scroll
    // positions are restored.
    FZoom = zoom;
    FPageNo = std::min(pageNo, GetPageCount());
    RebuildPageList();
    RebuildOutline();
    FWorkspace->SetHorzPosition(horz);
    FWorkspace->SetVertPosition(vert);
}

// ---- editing the prepared pages

void TfrxPreview::AddPage()
{
    if (FRunning || !FPreviewPages)
        return;
    // The empty page goes in at the current page's 0-based index, and the current number then
    // points at it.
    FPreviewPages->AddEmptyPage(FPageNo - 1);
    RebuildPageList();
    SetPageNo(FPageNo);
}

void TfrxPreview::DeletePage()
{
    if (FRunning || !FPreviewPages)
        return;
    FPreviewPages->DeletePage(FPageNo - 1);
    // Deleting page 5 of 5 leaves 4 and moves to max(4, 1) = 4; deleting page 3 of 5 keeps 3;
    // deleting the only page gives max(0, 0) = 0.
    if (FPageNo >= GetPageCount())
        FPageNo = std::max(FPageNo - 1, std::min(1, GetPageCount()));
    RebuildPageList();
    emit pageChanged(FPageNo);
}

// ---- commands

void TfrxPreview::Print()
{
    if (FRunning || !FPreviewPages)
        return;
    // The current page is handed over for the print dialog's current-page choice.
    FPreviewPages->SetCurPreviewPage(FPageNo);
    // Print does not call Lock here, yet the guard still unlocks after printing, also when
    // printing throws.
    UnlockOnExit unlock(*this);
    FPreviewPages->Print();
}

void TfrxPreview::Edit()
{
    if (FCommands.Edit)
        FCommands.Edit();
}

void TfrxPreview::PageSetupDlg()
{
    if (!FRunning && FCommands.PageSetupDlg)
        FCommands.PageSetupDlg();
}

void TfrxPreview::Find()
{
    if (FCommands.Find)
        FCommands.Find();
    // F3 is enabled after the dialog whatever its outcome.
    FAllowF3 = true;
}

void TfrxPreview::FindNext()
{
    if (FAllowF3)
        FindNextMatch();
}

void TfrxPreview::Cancel()
{
    if (FReport)
        FReport->SetTerminated(true);
}

void TfrxPreview::LoadFromFile()
{
    if (!FRunning && FCommands.OpenDialog)
        FCommands.OpenDialog();
}

void TfrxPreview::LoadFromFile(const QString& FileName)
{
    // The lambda captures FileName by reference, which stays valid because LoadPages runs it
    // before returning.
    LoadPages([&] { FPreviewPages->LoadFromFile(FileName, false); });
}

void TfrxPreview::LoadFromStream(QIODevice& Stream)
{
    LoadPages([&] { FPreviewPages->LoadFromStream(Stream); });
}

void TfrxPreview::LoadPages(const std::function<void()>& load)
{
    if (FRunning || !FPreviewPages)
        return;
    // The guard is made right after Lock, so the message is hidden and the pages laid out again on
    // return and on throw.
    Lock();
    UnlockOnExit unlock(*this);
    ShowMessage(frxGet(QStringLiteral("clLoading")));
    // A failed load leaves the store cleared: the view shows what is left, from its first page.
    const auto showFirstPage = [this] {
        // min(1, count) gives page 1 when pages exist and 0 when none do.
        FPageNo = std::min(1, GetPageCount());
        RebuildOutline();
    };
    try {
        load();
    } catch (...) {
        showFirstPage();
        throw;
    }
    showFirstPage();
}

void TfrxPreview::SaveToFile()
{
    if (!FRunning && FCommands.SaveDialog)
        FCommands.SaveDialog();
}

void TfrxPreview::SaveToFile(const QString& FileName)
{
    if (FRunning || !FPreviewPages)
        return;
    Lock();
    UnlockOnExit unlock(*this);
    ShowMessage(frxGet(QStringLiteral("clSaving")));
    FPreviewPages->SaveToFile(FileName);
}

bool TfrxPreview::Export(QObject* Filter)
{
    if (FRunning || !FPreviewPages)
        return false;
    FPreviewPages->SetCurPreviewPage(FPageNo);
    Lock();
    UnlockOnExit unlock(*this);
    // The guard unlocks after Export returns; its result is then passed back.
    return FPreviewPages->Export(Filter);
}

// ---- text search

bool TfrxPreview::FindText(const QString& SearchString, bool FromTop, bool IsCaseSensitive)
{
    TfrxFindState& find = frxFindState();
    find.Text = SearchString;
    find.CaseSensitive = IsCaseSensitive;
    // FLastFoundPage is 0-based: 0 from the top, otherwise the current page; LastMatch -1 starts
    // at the page's first text output.
    FLastFoundPage = FromTop ? 0 : FPageNo - 1;
    find.LastMatch = -1;
    FindNextMatch();
    FAllowF3 = true;
    return find.Found;
}

bool TfrxPreview::FindTextFound() const
{
    return frxFindState().Found;
}

void TfrxPreview::FindTextClear()
{
    TfrxFindState& find = frxFindState();
    find.LastMatch = -1;
    find.Found = false;
    FLastFoundPage = 0;
    FWorkspace->Repaint();
    FThumbnail->Repaint();
}

void TfrxPreview::FindNextMatch()
{
    TfrxFindState& find = frxFindState();
    find.Found = false;
    const Qt::CaseSensitivity sensitivity = find.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty search text skips the loop and goes straight to the not-found box.
    while (!find.Text.isEmpty() && FLastFoundPage < GetPageCount()) {
        const QList<RecordedTextOut>& outputs = FWorkspace->PageTextOuts(FLastFoundPage);
        // Resumes after the last match on the same page, so repeated F3 steps through every match
        // in order.
        for (int i = find.LastMatch + 1; i < outputs.size(); ++i)
            if (outputs[i].FText.contains(find.Text, sensitivity)) {
                find.Found = true;
                find.FoundRect = outputs[i].FBounds;
                find.LastMatch = i;
                break;
            }
        if (find.Found) {
            ScrollToMatch();
            return;
        }
        // A page without a further match passes on to the next page from its first output.
        find.LastMatch = -1;
        ++FLastFoundPage;
    }
    // After a miss FLastFoundPage equals the page count, so further F3 presses show the box again
    // until FindText or FindTextClear resets it.
    frxInfoBox(frxGet(QStringLiteral("clStrNotFound")));
}

void TfrxPreview::ScrollToMatch()
{
    const QRect& match = frxFindState().FoundRect;
    TfrxPreviewWorkspace& w = *FWorkspace;
    // Returns when the found page has not been laid out in the workspace.
    if (FLastFoundPage >= w.GetPageList().GetCount())
        return;
    const TfrxPageItem& page = w.GetPageList().GetItem(FLastFoundPage);
    // The match rectangle is in unscaled page units: it is scaled by the zoom and offset by the
    // page's position in the layout.
    const int top = page.OffsetY + roundInt(match.top() * FZoom);
    const int bottom = page.OffsetY + roundInt((match.top() + match.height()) * FZoom);
    // Scrolls only when the match is not fully visible, putting its bottom 20 pixels above the
    // view's bottom edge.
    if (top < w.GetVertPosition() || bottom > w.GetVertPosition() + w.GetVertPage())
        w.SetVertPosition(bottom - w.GetVertPage() + kSearchMargin);
    const int left = page.OffsetX + roundInt(match.left() * FZoom);
    const int right = page.OffsetX + roundInt((match.left() + match.width()) * FZoom);
    // The same rule applies horizontally, bringing the right edge 20 pixels inside the view.
    if (left < w.GetHorzPosition() || right > w.GetHorzPosition() + w.GetHorzPage())
        w.SetHorzPosition(right - w.GetHorzPage() + kSearchMargin);
    w.Repaint();
    FThumbnail->Repaint();
}
