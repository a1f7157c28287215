#include "app/CertificateGroup.h"

#include "app/CertificateSheet.h"
#include "app/CertificateValidation.h"
#include "common/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The reason a file cannot be printed, or nothing.
std::optional<QString> problemOf(const QString& fileName, const PrivateProfile& file, CertificateSheet& sheet)
{
    // The profile reader takes a file it cannot open for an empty one; here that must not pass.
    if (!QFileInfo(fileName).isFile() || !QFile(fileName).open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось прочитать файл");
    if (!file.hasSection(QStringLiteral("Слева")) && !file.hasSection(QStringLiteral("Таблица")))
        return QStringLiteral("Файл не является файлом свидетельства");
    try {
        sheet.read(file);
    } catch (const Exception& error) {
        return error.message();
    }
    return findMissingValue(sheet.controls());
}

} // namespace

CertificateGroup checkCertificates(const QStringList& fileNames, CertificateSheet& sheet)
{
    CertificateGroup group;
    for (const QString& fileName : fileNames) {
        PrivateProfile file(fileName);
        if (const auto problem = problemOf(fileName, file, sheet))
            group.failures.push_back({fileName, *problem});
        else
            group.members.push_back({fileName, std::move(file), sheet.controls().edits[4]->text()});
    }
    return group;
}
