#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

// The template where the program looks first: beside the executable.
inline QString installedTemplate()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/shablon.fr3");
}

// The project's template put beside the executable, writable as an installation leaves it.
inline bool installTemplate(const QString& source)
{
    QFile::remove(installedTemplate());
    return QFile::copy(source, installedTemplate()) &&
           QFile::setPermissions(installedTemplate(), QFile::ReadOwner | QFile::WriteOwner);
}
