#pragma once

#include "app/CertificateGroup.h"
#include "app/CertificateSheet.h"

#include <QString>

#include <memory>
#include <vector>

class TfrxReport;
class TfrxReportComponent;
class TfrxReportPage;

// The report that prints a group of certificates: the certificate template, loaded once for the
// group, whose page is prepared once per certificate into one prepared report. Each page is filled
// with its certificate while the engine outputs it, so a preparation started again from the preview
// (page settings for all pages) gives the whole group again.
class GroupReport {
public:
    // Without a file name the template is looked for anew for every group, as the print command does.
    explicit GroupReport(QString templateFileName = QString());
    ~GroupReport();
    GroupReport(const GroupReport&) = delete;
    GroupReport& operator=(const GroupReport&) = delete;

    TfrxReport& report() const { return *FReport; }

    enum class Outcome {
        Prepared,
        TemplateMissing,
        // The preparation's errors have been reported as the report's silent mode says.
        Failed
    };
    // Reads the template again and prepares one page per member, in the members' order, each with
    // an outline entry naming the trainee. A template that cannot take a certificate throws,
    // naming what it lacks. The report's silent mode and progress setting survive the load.
    Outcome prepare(std::vector<GroupMember> members);

private:
    bool loadTemplate();
    TfrxReportPage& certificatePage() const;
    void fillPage(TfrxReportComponent& sender);

    QString FTemplateFileName;
    std::unique_ptr<TfrxReport> FReport;
    CertificateSheet FSheet;
    std::vector<GroupMember> FMembers;
};
