#pragma once

#include "app/profile/PrivateProfile.h"

#include <QString>
#include <QStringList>

#include <vector>

class CertificateSheet;

// A certificate of a group that passed the print command's validation, as its file read then:
// what is printed is what was checked, whatever happens to the file afterwards.
struct GroupMember {
    QString fileName;
    PrivateProfile file;
    QString trainee; // Edit_5, which names the certificate's page in the outline
};

// A file of a group that cannot be printed, with the reason: the first missing value, or why the
// file could not be read.
struct GroupFailure {
    QString fileName;
    QString message;
};

struct CertificateGroup {
    std::vector<GroupMember> members; // in the order the files were given
    std::vector<GroupFailure> failures;
};

// Reads every file and checks it as the print button checks the certificate on the window. A file
// that cannot be read, or is no certificate file, is a failure too.
CertificateGroup checkCertificates(const QStringList& fileNames, CertificateSheet& sheet);
