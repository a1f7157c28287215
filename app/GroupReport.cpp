#include "app/GroupReport.h"

#include "app/CertificateTemplate.h"
#include "app/DataFiles.h"
#include "app/TemplateFill.h"
#include "common/Exception.h"
#include "report/engine/TfrxOutline.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QDir>

namespace {

} // namespace

GroupReport::GroupReport(QString templateFileName)
    : FTemplateFileName(std::move(templateFileName)), FReport(std::make_unique<TfrxReport>())
{
    FReport->SetName(QStringLiteral("frxGroupReport"));
    setupCertificateReport(*FReport);
    FReport->SetOnBeforePrint([this](TfrxReportComponent& sender) { fillPage(sender); });
}

GroupReport::~GroupReport() = default;

GroupReport::Outcome GroupReport::prepare(std::vector<GroupMember> members)
{
    FMembers.clear();
    FReport->GetPreviewPages()->Clear();
    // Read for every group: a template saved in the designer since the last group is the one printed.
    if (!loadTemplate())
        return Outcome::TemplateMissing;
    FMembers = std::move(members);
    if (FMembers.empty())
        return Outcome::Prepared;
    // Filling once before the run names a memo the template lacks, as the print command does,
    // instead of failing in the middle of the group.
    FSheet.read(FMembers.front().file);
    fillTemplate(*FReport, FSheet.controls());
    TfrxReportPage& page = certificatePage();
    page.SetPageCount(int(FMembers.size()));
    page.SetPrintOnPreviousPage(false);
    FReport->GetPreviewOptions()->SetOutlineVisible(true);
    return FReport->PrepareReport(true) ? Outcome::Prepared : Outcome::Failed;
}

bool GroupReport::loadTemplate()
{
    TfrxEngineOptions& options = *FReport->GetEngineOptions();
    const TfrxSilentMode silentMode = options.GetNewSilentMode();
    const bool showProgress = FReport->GetShowProgress();
    const QString fileName = FTemplateFileName.isEmpty() ? certificateTemplateFileName() : FTemplateFileName;
    const bool loaded = !fileName.isEmpty() && FReport->LoadFromFile(fileName);
    options.SetNewSilentMode(silentMode);
    FReport->SetShowProgress(showProgress);
    return loaded;
}

TfrxReportPage& GroupReport::certificatePage() const
{
    TfrxReportPage* found = nullptr;
    for (int i = 0; i < FReport->GetPagesCount(); ++i) {
        auto* page = dynamic_cast<TfrxReportPage*>(FReport->GetPages(i));
        if (!page || !page->GetVisible())
            continue;
        // Each certificate takes one page; a second page would shift every certificate after it.
        if (found)
            throw Exception(QStringLiteral("Шаблон печати содержит больше одной страницы: для печати группы "
                                           "нужна одна страница на свидетельство."));
        found = page;
    }
    if (!found)
        throw Exception(QStringLiteral("В шаблоне печати нет страницы свидетельства."));
    return *found;
}

void GroupReport::fillPage(TfrxReportComponent& sender)
{
    // The band of the page's own objects opens each page, before the memos remember their texts.
    if (sender.GetClassName() != QLatin1String("TfrxNullBand"))
        return;
    TfrxCustomPreviewPages& pages = *FReport->GetPreviewPages();
    // Every preparation of the group starts from empty pages, and each certificate takes one page.
    const int index = pages.GetCurPage();
    if (index < 0 || index >= int(FMembers.size()))
        return;
    const GroupMember& member = FMembers[std::size_t(index)];
    FSheet.read(member.file);
    fillTemplate(*FReport, FSheet.controls());
    if (TfrxOutline* outline = pages.GetOutline())
        outline->AddItem(member.trainee, 0);
}
