#pragma once

class TfrxReport;

// The designer's Save and Save As for the certificate template. Save writes back to the file the
// template was read from when that can be written, and otherwise into the user's data folder,
// where the next print finds it first; the operator is told where it went. Save As, and Save of a
// template that has no file yet, ask for a name. True when the template was written.
bool saveCertificateTemplate(TfrxReport& report, bool saveAs);
