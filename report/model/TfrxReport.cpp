/*
 * Builds and tears down the report root. The constructor links the engine and the prepared pages
 * from the registered parts to each other, and the destructor removes them before the children. A
 * name index of the report's tree is kept in step through IndexSubtree and UnindexSubtree as
 * subtrees enter and leave, and FindObject answers from it. The rest declares the stored
 * properties, resets settings, adds a data page where none exists and passes expressions and
 * errors to their helpers.
 */
#include "report/model/TfrxReport.h"

#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomEngine.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxDataPage.h"
#include "report/model/TfrxPropertyTable.h"
#include "report/model/TfrxReportParts.h"
#include "report/model/TfrxReportScriptBinding.h"
#include "report/model/resources/TfrxResources.h"

#include <algorithm>

TfrxReport::TfrxReport(TfrxComponent* AOwner)
    : TfrxComponent(AOwner), FScript(std::make_unique<TfrxReportScriptBinding>(*this))
{
    IncludeComponentStyle(csHandlesNestedProperties);
    // Inside the constructor this runs TfrxReport::Clear even for a derived class, and it sets the
    // script language, script text and system variables, which the members leave empty.
    Clear();
    const TfrxReportParts& parts = frxReportParts();
    // Either factory may be missing; the engine and the prepared pages are linked both ways only
    // when both exist.
    if (parts.CreatePreviewPages)
        FPreviewPages = parts.CreatePreviewPages(*this);
    if (parts.CreateEngine)
        FEngine = parts.CreateEngine(*this);
    if (FEngine && FPreviewPages) {
        FEngine->SetPreviewPages(FPreviewPages.get());
        FPreviewPages->SetEngine(FEngine.get());
    }
}

TfrxReport::~TfrxReport()
{
    // The store's copies point at the template objects.
    FEngine.reset();
    // Reset after the engine, which was given a pointer to these pages in the constructor.
    FPreviewPages.reset();
    // The children unregister from FNamedComponents, which must still exist.
    DeleteChildren();
    // What is left in FNamedComponents after the children are gone lies outside the tree; clearing
    // its naming owner keeps it from pointing at this destroyed report.
    for (TfrxComponent* outside : FNamedComponents)
        outside->FNamingOwner = nullptr;
}

TfrxComponent* TfrxReport::FindObject(const QString& AName) const
{
    // The index gives every object of that name; an empty list gives null below.
    const QList<TfrxComponent*> found = FTreeNames.Find(AName);
    // Naming keeps names unique within a report; objects brought in from elsewhere may still share
    // one, and then the first in depth-first order wins, as the walk finds it.
    return found.size() > 1 ? TfrxComponent::FindObject(AName) : found.value(0, nullptr);
}

void TfrxReport::IndexSubtree(TfrxComponent& Root)
{
    // Each object is indexed under the name it has now, duplicates included, beside its own
    // pointer.
    FTreeNames.Add(Root.FName, &Root);
    for (TfrxComponent* child : Root.FObjects)
        IndexSubtree(*child);
}

void TfrxReport::UnindexSubtree(TfrxComponent& Root)
{
    // Removal matches name and pointer, so it must run while the objects still carry the names
    // they were indexed under.
    FTreeNames.Remove(Root.FName, &Root);
    for (TfrxComponent* child : Root.FObjects)
        UnindexSubtree(*child);
}

const TfrxPropertyList& TfrxReport::ClassProperties()
{
    using R = TfrxReport;
    // Built once, on the first call, on top of TfrxComponent's list.
    static const TfrxPropertyList list =
        TfrxPropertyTable<R>(TfrxComponent::ClassProperties())
            .String("Version", &R::GetVersion, &R::SetVersion)
            .String("ParentReport", &R::GetParentReport, &R::SetParentReport)
            .Reference("DataSet", "TfrxDataSet", &R::GetDataSet, &R::SetDataSet)
            .String("DataSetName", &R::GetDataSetName, &R::SetDataSetName)
            .Boolean("DotMatrixReport", &R::GetDotMatrixReport, &R::SetDotMatrixReport)
            .Boolean("CaseSensitiveExpressions", &R::GetCaseSensitiveExpressions,
                     &R::SetCaseSensitiveExpressions)
            .Default(false)
            .Object(pkObject, "EngineOptions", "TfrxEngineOptions", &R::GetEngineOptions)
            .String("IniFile", &R::GetIniFile, &R::SetIniFile)
            .Boolean("OldStyleProgress", &R::GetOldStyleProgress, &R::SetOldStyleProgress)
            .Default(false)
            .Object(pkObject, "PreviewOptions", "TfrxPreviewOptions", &R::GetPreviewOptions)
            .Object(pkObject, "PrintOptions", "TfrxPrintOptions", &R::GetPrintOptions)
            .Object(pkObject, "ReportOptions", "TfrxReportOptions", &R::GetReportOptions)
            .String("ScriptLanguage", &R::GetScriptLanguage, &R::SetScriptLanguage)
            .Strings("ScriptText", &R::GetScriptText, &R::SetScriptText)
            .Boolean("ShowProgress", &R::GetShowProgress, &R::SetShowProgress)
            .Default(true)
            .Boolean("StoreInDFM", &R::GetStoreInDFM, &R::SetStoreInDFM)
            .Default(true)
            .Event("OnRunDialogs", &R::GetOnRunDialogs, &R::SetOnRunDialogs)
            .Event("OnStartReport", &R::GetOnStartReport, &R::SetOnStartReport)
            .Event("OnStopReport", &R::GetOnStopReport, &R::SetOnStopReport)
            .Event("OnReportPrint", &R::GetOnReportPrint, &R::SetOnReportPrint)
            .Build();
    return list;
}

QString TfrxReport::GetDescription() const
{
    return frxGet(QStringLiteral("obReport"));
}

void TfrxReport::Clear()
{
    // The base class destroys the pages before the report's own collections and settings are
    // reset.
    TfrxComponent::Clear();
    FDataSets.Clear();
    FVariables.Clear();
    FStyles.Clear();
    FEngineOptions.Clear();
    FPreviewOptions.Clear();
    FPrintOptions.Clear();
    FReportOptions.Clear();
    FDataSet.Set(nullptr);
    FDataSetName.clear();
    FDotMatrixReport = false;
    FParentReport.clear();
    FScriptLanguage = QStringLiteral("PascalScript");
    // An empty program in the default script language.
    FScriptText = QStringList{QStringLiteral("begin"), QString(), QStringLiteral("end.")};
    FCaseSensitiveExpressions = false;
    FSysVariables =
        QStringList{QStringLiteral("Date"),  QStringLiteral("Time"),       QStringLiteral("Page"),
                    QStringLiteral("Page#"), QStringLiteral("TotalPages"), QStringLiteral("TotalPages#"),
                    QStringLiteral("Line"),  QStringLiteral("Line#"),      QStringLiteral("CopyName#")};
    FOnRunDialogs.clear();
    FOnStartReport.clear();
    FOnStopReport.clear();
}

void TfrxReport::CheckDataPage()
{
    // Every object is searched, not only the direct children, so a data page anywhere stops a
    // second one.
    const QList<TfrxComponent*> all = GetAllObjects();
    if (std::any_of(all.begin(), all.end(), [](TfrxComponent* c) { return dynamic_cast<TfrxDataPage*>(c); }))
        return;
    auto* page = new TfrxDataPage(this);
    if (page->IsNameTaken(QStringLiteral("Data")))
        page->CreateUniqueName();
    else
        page->SetName(QStringLiteral("Data"));
    // The new page is moved to index 0, so it becomes the first page.
    MoveChild(page, 0);
}

TfsVariant TfrxReport::Calc(const QString& Expr)
{
    return FScript->Calc(Expr);
}

TfrxPage* TfrxReport::GetPages(int Index) const
{
    // Index must lie within 0 to GetPagesCount() - 1.
    return dynamic_cast<TfrxPage*>(GetObjects().at(Index));
}

void TfrxReport::AddError(const QString& message)
{
    frxAddError(FErrors, message);
}

void TfrxReport::AssignProperties(const TfrxComponent& Source)
{
    TfrxComponent::AssignProperties(Source);
    const auto* report = dynamic_cast<const TfrxReport*>(&Source);
    // A source that is no report gives only the base properties.
    if (!report)
        return;
    // Only the data sets, variables and styles are copied here; the report's other settings stay
    // as they are.
    FDataSets.Assign(report->FDataSets);
    FVariables.Assign(report->FVariables);
    FStyles.Assign(report->FStyles);
}
