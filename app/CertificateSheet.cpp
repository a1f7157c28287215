/*
 * Keeps an unseen copy of the certificate window's controls, owned through FArea, so that
 * certificate files can be read and checked off-screen. The constructor ties the category labels
 * to Edit_8, and read loads a file and then replaces the stored total with one recomputed from the
 * ten hours fields.
 */
#include "app/CertificateSheet.h"

#include "app/CertificateFile.h"
#include "app/EntryControls.h"
#include "common/NumberText.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

CertificateSheet::CertificateSheet() : FArea(std::make_unique<QWidget>())
{
    FControls = createEntryControls(FArea.get());
    // The category labels mirror Edit_8 as they do on the window; three memos print them.
    QObject::connect(FControls.edits[7], &QLineEdit::textChanged, FArea.get(),
                     [this](const QString& category) {
                         for (QLabel* label : FControls.categoryLabels)
                             label->setText(category);
                     });
}

CertificateSheet::~CertificateSheet() = default;

void CertificateSheet::read(const PrivateProfile& file)
{
    readCertificate(file, FControls);
    FControls.total()->setText(formatGeneral(sumOfHours(FControls), QLocale().decimalPoint().at(0)));
}
