/*
 * Looks up the program's data files in an ordered list of folders and decides where a file that
 * was read can be written back. The default list is the user's data folder, then the executable's
 * folder, then the data folder the build gives as a path relative to the executable.
 */
#include "app/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

DataFiles::DataFiles()
    : DataFiles(QStringList{userFolder(), QCoreApplication::applicationDirPath(),
                            QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                                            QStringLiteral(CERTPRINT_DATA_FROM_BIN))})
{
}

DataFiles::DataFiles(QStringList folders) : FFolders(std::move(folders)) {}

QString DataFiles::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DataFiles::find(const QString& name) const
{
    for (const QString& path : places(name))
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

QStringList DataFiles::places(const QString& name) const
{
    QStringList paths;
    for (const QString& folder : FFolders)
        if (!folder.isEmpty())
            paths << QDir(folder).filePath(name);
    return paths;
}

bool canReplaceFile(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // A missing file counts as replaceable when its folder exists and is writable.
    return folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable());
}

QString saveTargetFor(const QString& readPath, const QString& userFolder,
                      const std::function<bool(const QString&)>& writable)
{
    if (writable(readPath))
        return readPath;
    QDir().mkpath(userFolder);
    return QDir(userFolder).filePath(QFileInfo(readPath).fileName());
}
