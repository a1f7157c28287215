#pragma once

#include <QString>

class TfrxReport;

// Gives the report the settings of the certificate program and the built-in copy of the
// certificate template: the A5 page with the blank's picture and the 48 named memos.
void setupCertificateReport(TfrxReport& report);

// The certificate template where the print command finds it; empty when there is none.
QString certificateTemplateFileName();
// What the operator is told when there is none: every place looked at.
QString templateNotFoundMessage();
