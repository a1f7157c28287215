#pragma once

#include "app/CertificateControls.h"

#include <memory>

class PrivateProfile;
class QWidget;

// The certificate window's entry controls on a widget that is never shown. The group print reads
// each certificate file into them, so that every certificate of a group is validated and filled
// by the very rules the window applies to the certificate the operator opened.
class CertificateSheet {
public:
    CertificateSheet();
    ~CertificateSheet();
    CertificateSheet(const CertificateSheet&) = delete;
    CertificateSheet& operator=(const CertificateSheet&) = delete;

    const CertificateControls& controls() const { return FControls; }

    // Puts the file's values into the controls as the open command does, with the total of the
    // hours computed again; throws Exception when an hours value is not a number.
    void read(const PrivateProfile& file);

private:
    std::unique_ptr<QWidget> FArea;
    CertificateControls FControls;
};
