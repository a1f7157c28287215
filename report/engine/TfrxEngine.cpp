/*
 * Builds the prepared pages from the report's pages. Run clears the old pages if asked,
 * initializes, registers the source pages and runs every visible report page, twice in a double
 * pass, where the first pass only counts pages and its pages are then discarded. A guard calls
 * Finalize on every exit after the clear. A page body starts a page, outputs the page's non-band
 * objects through a null band and calls the page's manual-build handler. ShowBand prepares a band,
 * which means before-print handlers, data, text flow, stretching and shifting, then places it and
 * adds it to the pages. A guard always unprepares it afterwards. FCurY, FPage, FCurBand and
 * FFlowTargets carry state between these steps.
 */
#include "report/engine/TfrxEngine.h"

#include "common/DateValue.h"
#include "report/engine/MemoDrawing.h"
#include "report/engine/TfrxNullBand.h"
#include "report/engine/TfrxOutline.h"
#include "report/engine/TfrxPreviewPages.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxReportScriptBinding.h"
#include "report/model/TfrxStretcheable.h"
#include "report/model/TfrxView.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Report pixels per millimetre; paper sizes and margins in millimetres are multiplied by it.
constexpr double kMillimetre = 3.77953;
// An endless page reports this much free space, so no band ever forces a new page on it.
constexpr double kEndlessFreeSpace = 1000000;

QList<TfrxReportPage*> reportPages(const TfrxReport& report)
{
    QList<TfrxReportPage*> pages;
    for (TfrxComponent* child : report.GetObjects())
        if (auto* page = dynamic_cast<TfrxReportPage*>(child))
            pages.append(page);
    return pages;
}

} // namespace

TfrxEngine::TfrxEngine(TfrxReport& AReport) : TfrxCustomEngine(AReport) {}

TfrxEngine::~TfrxEngine() = default;

TfrxReportScriptBinding& TfrxEngine::Script()
{
    return FReport.GetScript();
}

bool TfrxEngine::PrepareScript()
{
    FNotifyList.clear();
    // Every picture is cached anew by the next preparation.
    for (TfrxComponent* object : FReport.GetAllObjects())
        if (auto* picture = dynamic_cast<TfrxPictureView*>(object))
            picture->SetPictureChanged(true);
    return Script().PrepareScript();
}

void TfrxEngine::ExecuteMainScript()
{
    TfsScript& script = Script().GetReportScript().GetScript();
    // An empty main script is not run.
    if (script.GetStatementCount() != 0)
        script.Execute();
}

void TfrxEngine::RunEvent(const QString& Handler, TfrxComponent* Sender)
{
    if (Handler.isEmpty())
        return;
    QList<TfsVariant> params;
    // The sender goes to the handler as its script object; without a sender the handler gets no
    // arguments.
    if (Sender)
        params.append(TfsVariant::FromObject(Script().GetScriptObject(*Sender)));
    Script().GetReportScript().GetScript().CallFunction(Handler, params);
}

void TfrxEngine::BeforePrintHandling(TfrxReportComponent& Sender)
{
    // The host's callback runs before the component's own script handler.
    if (const TfrxReport::TfrxBeforePrintEvent& host = FReport.GetOnBeforePrint())
        host(Sender);
    RunEvent(Sender.GetOnBeforePrint(), &Sender);
}

double TfrxEngine::GetPageHeight()
{
    // An endless page is as tall as its content so far plus the footers.
    if (FPage && FPage->GetEndlessHeight())
        return FooterHeight() + FCurY;
    return FPageHeight;
}

double TfrxEngine::FreeSpace()
{
    if (FPage && FPage->GetEndlessHeight())
        return kEndlessFreeSpace;
    return FPageHeight - FCurY - FooterHeight();
}

QVariant TfrxEngine::GetAggregateValue(const QString&, const QString&, TfrxBand*, int)
{
    return QVariant(); // no data bands in this system, hence nothing to aggregate
}

bool TfrxEngine::Initialize()
{
    FPrevFooterHeight = 0;
    Pages().Initialize();
    Pages().SetAddPageAction(apAdd);
    const TDateTime now = dateTimeToValue(QDateTime::currentDateTime());
    // The whole part of the value is the date and the fraction is the time of day: 12.25 splits
    // into 12 and 0.25.
    FStartDate = std::floor(now);
    FStartTime = now - std::floor(now);
    FRunning = true;
    FCurVColumn = 0;
    // Children are aligned before any band is prepared.
    for (TfrxReportPage* page : reportPages(FReport))
        page->AlignChildren();
    CheckDataSetConflicts();
    // Any error already in the report's list fails initialization, not only a data set conflict.
    return FReport.GetErrors().isEmpty();
}

void TfrxEngine::Finalize()
{
    RestoreFlowTargets();
    Pages().Finish();
    FRunning = false;
}

void TfrxEngine::CheckDataSetConflicts()
{
    TfrxComponent* reportDataSet = FReport.GetDataSet();
    if (!reportDataSet)
        return;
    for (TfrxReportPage* page : reportPages(FReport))
        if (page->GetDataSet() == reportDataSet)
            FReport.AddError(
                QStringLiteral("Cannot use the same dataset for Report.DataSet and Page.DataSet"));
}

bool TfrxEngine::Run(bool ARunDialogs, bool AClearLast, TfrxPage* APage)
{
    Q_UNUSED(ARunDialogs); // the system has no dialog pages
    // The clear happens before the guard, so a failed clear leaves Finalize uncalled.
    if (AClearLast)
        Pages().Clear();
    // From here on, Finalize runs on every return and on exceptions, including when Initialize
    // fails.
    struct Finalization {
        TfrxEngine& engine;
        ~Finalization() { engine.Finalize(); }
    } finalization{*this};
    if (!Initialize())
        return false;
    RunEvent(FReport.GetOnStartReport(), &FReport);

    for (TfrxReportPage* page : reportPages(FReport))
        if (!APage || page == APage)
            Pages().AddSourcePage(page);

    // With a single pass, the first pass is also the final one.
    FFinalPass = !GetDoublePass();
    FTotalPages = 0;
    Pages().BeginPass();
    RunReportPages(APage);
    if (GetDoublePass() && !FReport.GetTerminated()) {
        // The first pass's page count becomes the total pages that the second pass's scripts see.
        // The pages of the first pass are then cleared before running again.
        FTotalPages = Pages().GetCount();
        Pages().SetCurPage(Pages().GetCount() - 1);
        Pages().ClearFirstPassPages();
        FFinalPass = true;
        RunReportPages(APage);
    }
    RunEvent(FReport.GetOnStopReport(), &FReport);
    return true;
}

void TfrxEngine::RunReportPages(TfrxPage* APage)
{
    FFirstReportPage = true;
    for (TfrxReportPage* page : reportPages(FReport)) {
        // With APage set only that page runs; invisible pages never run.
        if ((APage && page != APage) || !page->GetVisible())
            continue;
        RunPage(*page);
        FFirstReportPage = false;
        if (FReport.GetTerminated())
            break;
    }
}

void TfrxEngine::RunPage(TfrxReportPage& Page)
{
    FPage = &Page;
    FIsFirstBand = true;
    RunEvent(Page.GetOnBeforePrint(), &Page);
    // A page's body runs PageCount times, stopping early once the report is terminated.
    for (int i = 0; i < Page.GetPageCount() && !FReport.GetTerminated(); ++i)
        RunPageBody(Page);
    RunEvent(Page.GetOnAfterPrint(), &Page);
}

void TfrxEngine::RunPageBody(TfrxReportPage& Page)
{
    // Without data bands there is no data to print, so an empty page is all there could be.
    if (!Page.GetPrintIfEmpty() || !FReport.GetEngineOptions()->GetPrintIfEmpty())
        return;
    StartPage(Page);
    OutputPageObjects(Page);
    RunEvent(Page.GetOnManualBuild(), &Page);
    FIsLastPage = true;
    // An endless page's stored size becomes the larger of its content height and its designed
    // height, plus the margins; the width keeps the designed printable width.
    if (Page.GetEndlessHeight() || Page.GetEndlessWidth())
        if (auto* store = dynamic_cast<TfrxPreviewPages*>(FPreviewPages))
            store->UpdatePageDimensions(
                &Page,
                std::max(FCurY, FPageHeight) + (Page.GetTopMargin() + Page.GetBottomMargin()) * kMillimetre,
                FPageWidth + (Page.GetLeftMargin() + Page.GetRightMargin()) * kMillimetre);
    EndPage();
    FIsLastPage = false;
}

void TfrxEngine::StartPage(TfrxReportPage& Page)
{
    FPageWidth = (Page.GetPaperWidth() - Page.GetLeftMargin() - Page.GetRightMargin()) * kMillimetre;
    FPageHeight = (Page.GetPaperHeight() - Page.GetTopMargin() - Page.GetBottomMargin()) * kMillimetre;
    FCurX = 0;
    FCurY = 0;
    FPageCurX = 0;
    FCurColumn = 1;
    FIsFirstPage = true;
    FIsLastPage = false;
    if (TfrxOutline* outline = Pages().GetOutline())
        outline->LevelRoot();
    if (Page.GetResetPageNumbers())
        Pages().ResetLogicalPageNumber();
    // PrintOnPreviousPage continues on the last prepared page at its last Y instead of adding a
    // page.
    if (Pages().GetCount() > 0 && Page.GetPrintOnPreviousPage()) {
        Pages().SetCurPage(Pages().GetCount() - 1);
        FCurY = Pages().GetLastY();
    } else {
        AddPage();
    }
    // Only the first report page that runs marks the first prepared page.
    if (FFirstReportPage)
        Pages().SetFirstPage(Pages().GetCurPage());
    if (!Page.GetOutlineText().isEmpty())
        if (TfrxOutline* outline = Pages().GetOutline())
            outline->AddItem(Script().Calc(Page.GetOutlineText()).ToString(), 0);
}

void TfrxEngine::AddPage()
{
    FPrevFooterHeight = 0;
    Pages().AddPage(FPage);
    FCurY = 0;
    UpdatePageVariables();
}

void TfrxEngine::UpdatePageVariables()
{
    Script().SetPage(Pages().GetLogicalPageNo());
    Script().SetPageIndex(Pages().GetCurPage());
    Script().SetTotalPages(Pages().GetLogicalTotalPages());
    Script().SetEngineTotalPages(FTotalPages);
}

void TfrxEngine::NewPage()
{
    EndPage();
    AddPage();
}

void TfrxEngine::NewColumn()
{
    NewPage(); // pages of this system have one column
}

void TfrxEngine::EndPage()
{
    // FCurX is reset on every page except the last.
    if (!FIsLastPage)
        FCurX = 0;
    FCurColumn = 1;
    FIsFirstPage = false;
}

void TfrxEngine::OutputPageObjects(TfrxReportPage& Page)
{
    QList<TfrxComponent*> objects;
    for (TfrxComponent* child : Page.GetObjects())
        if (!dynamic_cast<TfrxBand*>(child))
            objects.append(child);
    // The null band adds the page height to FCurY, so the saved Y is put back and page objects
    // take no vertical space from the bands.
    const double savedY = FCurY;
    TfrxNullBand band;
    // The null band spans the whole printable area, so page objects keep their positions relative
    // to the page.
    band.SetBounds(0, 0, FPageWidth, FPageHeight);
    ShowBand(band, objects);
    FCurY = savedY;
}

void TfrxEngine::ShowBand(TfrxBand* Band)
{
    if (Band)
        ShowBand(*Band, Band->GetObjects());
}

void TfrxEngine::ShowBand(const QString& BandClassName)
{
    if (!FPage)
        return;
    // Only the first band of the page with that class name is shown; with none, nothing happens.
    for (TfrxComponent* child : FPage->GetObjects())
        if (auto* band = dynamic_cast<TfrxBand*>(child); band && band->GetClassName() == BandClassName) {
            ShowBand(band);
            return;
        }
}

void TfrxEngine::ShowBand(TfrxBand& Band, const QList<TfrxComponent*>& Objects)
{
    const bool nullBand = dynamic_cast<TfrxNullBand*>(&Band) != nullptr;
    // The guard runs UnprepareBand when the block is left, also when PrepareBand, paging or adding
    // the band throws.
    struct Unprepare {
        TfrxEngine& engine;
        TfrxBand& band;
        const QList<TfrxComponent*>& objects;
        ~Unprepare() { engine.UnprepareBand(band, objects); }
    };
    {
        const Unprepare unprepare{*this, Band, Objects};
        PrepareBand(Band, Objects);
        if (Band.GetVisible()) {
            if (!nullBand) {
                // The first band of a page run is placed even when it does not fit. Later bands
                // move to a new page first.
                if (FreeSpace() < Band.GetHeight() && !FIsFirstBand)
                    NewPage();
                Band.SetLeft(FCurX);
                Band.SetTop(FCurY);
            }
            // The null band's objects are children of the page, not of the band, so they are
            // handed over explicitly.
            if (nullBand)
                Pages().AddObject(&Band, Objects);
            else
                Pages().AddObject(&Band);
            FCurY += Band.GetHeight();
            FIsFirstBand = false;
        }
    }
}

void TfrxEngine::PrepareBand(TfrxBand& Band, const QList<TfrxComponent*>& Objects)
{
    FCurBand = &Band;
    FReport.SetCurObject(Band.GetName());
    Band.BeforePrint();
    BeforePrintHandling(Band);
    for (TfrxComponent* object : Objects) {
        auto* component = dynamic_cast<TfrxReportComponent*>(object);
        if (!component)
            continue;
        FReport.SetCurObject(component->GetName());
        component->BeforePrint();
        // In an invisible band each object still gets BeforePrint, but no handlers, data or text
        // flow.
        if (!Band.GetVisible())
            continue;
        BeforePrintHandling(*component);
        if (!component->GetVisible())
            continue;
        component->GetData();
        RunEvent(component->GetOnAfterData(), component);
        if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(component))
            FlowText(*memo);
    }
    // Stretching runs only after every object has its data and flowed text.
    StretchObjects(Objects);
}

namespace {

// Positions come from templates rounded to hundredths, so sums of them may miss by a rounding
// error: an object that touches another one's bottom still lies below it.
constexpr double kPlacementTolerance = 0.01;

} // namespace

// Where an object of a band was designed to be, before anything stretched or shifted.
struct TfrxEngine::DesignedPlace {
    TfrxView* FView;
    double FLeft, FTop, FRight, FBottom;

    // Below Above's bottom, with horizontal extents that overlap (touching edges do not).
    bool LiesBelow(const DesignedPlace& Above) const
    {
        // The tolerance works on both tests. A top of 49.995 still lies below a bottom of 50, and
        // extents of 0 to 100 and 100 to 200 do not overlap.
        return FTop >= Above.FBottom - kPlacementTolerance && FLeft < Above.FRight - kPlacementTolerance &&
               Above.FLeft < FRight - kPlacementTolerance;
    }
};

void TfrxEngine::StretchObjects(const QList<TfrxComponent*>& Objects)
{
    QList<DesignedPlace> places;
    bool grown = false;
    for (TfrxComponent* object : Objects) {
        auto* view = dynamic_cast<TfrxView*>(object);
        if (!view)
            continue;
        // The designed place is recorded before the memo grows.
        places.append({view, view->GetLeft(), view->GetTop(), view->GetLeft() + view->GetWidth(),
                       view->GetTop() + view->GetHeight()});
        auto* memo = dynamic_cast<TfrxCustomMemoView*>(view);
        // Only visible memos with a stretch mode grow, and only when they need more height; they
        // never shrink.
        if (!memo || !memo->GetVisible() || memo->GetStretchMode() == smDontStretch)
            continue;
        const double needed = CalcHeight(*memo);
        if (needed > memo->GetHeight()) {
            memo->SetHeight(needed);
            grown = true;
        }
    }
    if (grown)
        ShiftObjects(places);
}

// Goes down the objects in the order of their designed tops, so that an object has its final
// place before the ones below it follow it. An object follows every visible object above it
// whose bottom came down (it grew or was itself shifted) and whose horizontal extent overlaps
// its own: smAlways keeps the designed gap, smWhenOverlapped moves only as far as the bottom
// reaches into it, smDontShift stays. Only objects that moved are compared with, so a band
// without stretching costs nothing.
void TfrxEngine::ShiftObjects(QList<DesignedPlace>& Places)
{
    // A stable sort keeps objects with equal tops in band order.
    std::stable_sort(Places.begin(), Places.end(),
                     [](const DesignedPlace& a, const DesignedPlace& b) { return a.FTop < b.FTop; });
    QList<const DesignedPlace*> movedDown;
    for (const DesignedPlace& place : Places) {
        TfrxView& view = *place.FView;
        const TfrxShiftMode mode = view.GetShiftMode();
        if (mode != smDontShift) {
            double top = place.FTop;
            for (const DesignedPlace* above : movedDown) {
                if (!place.LiesBelow(*above))
                    continue;
                const double bottom = above->FView->GetTop() + above->FView->GetHeight();
                // With a designed top of 60 under an object whose bottom went from 50 to 80,
                // smAlways moves it to 90 and smWhenOverlapped to 80. Had the bottom only reached
                // 55, smWhenOverlapped would keep it at 60.
                top = std::max(top, mode == smAlways ? place.FTop + bottom - above->FBottom : bottom);
            }
            view.SetTop(top);
        }
        // Only visible objects that ended below their designed bottom push the ones under them.
        if (view.GetVisible() && view.GetTop() + view.GetHeight() > place.FBottom)
            movedDown.append(&place);
    }
}

void TfrxEngine::FlowText(TfrxCustomMemoView& Memo)
{
    TfrxCustomMemoView* target = Memo.GetFlowTo();
    if (!target || target == &Memo)
        return;
    // A target's text is saved only the first time it receives flow, so the restore brings back
    // its designed state.
    const bool known = std::any_of(FFlowTargets.begin(), FFlowTargets.end(),
                                   [target](const FlowTarget& t) { return t.FMemo.Get() == target; });
    if (!known) {
        FlowTarget original;
        original.FMemo.Set(target);
        original.FText = target->GetMemo();
        original.FAllowExpressions = target->GetAllowExpressions();
        FFlowTargets.append(original);
    }
    TfrxMemoPart part;
    InitPart(Memo, part);
    DrawPart(Memo, part);
    // The target gets the lines that the source memo's part produced, with expressions turned off
    // so the flowed text is printed as it stands.
    target->SetMemo(part.FLines);
    target->SetAllowExpressions(false);
}

void TfrxEngine::RestoreFlowTargets()
{
    // The list is emptied before the texts are restored; targets whose memo is gone are skipped.
    for (const FlowTarget& original : std::exchange(FFlowTargets, {}))
        if (TfrxCustomMemoView* memo = original.FMemo.Get()) {
            memo->SetMemo(original.FText);
            memo->SetAllowExpressions(original.FAllowExpressions);
        }
}

void TfrxEngine::UnprepareBand(TfrxBand& Band, const QList<TfrxComponent*>& Objects)
{
    // Runs while an exception may be passing: the objects must get their state back whatever
    // the script does, so errors of the after-print handlers are recorded, not raised.
    const auto guarded = [this](auto&& step) {
        try {
            step();
        } catch (const Exception& e) {
            FReport.AddError(e.message());
        }
    };
    for (TfrxComponent* object : Objects)
        if (auto* component = dynamic_cast<TfrxReportComponent*>(object)) {
            FReport.SetCurObject(component->GetName());
            // After-print handlers run only for a visible band, but AfterPrint always runs.
            if (Band.GetVisible())
                guarded([&] { RunEvent(component->GetOnAfterPrint(), component); });
            component->AfterPrint();
        }
    FReport.SetCurObject(Band.GetName());
    guarded([&] { RunEvent(Band.GetOnAfterPrint(), &Band); });
    Band.AfterPrint();
    // No band is current once unpreparing is done.
    FCurBand = nullptr;
}
