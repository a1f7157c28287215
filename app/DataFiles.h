#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the program's own files (the certificate template, the mock-up, the interface language)
// are found. An installed program cannot write beside its executable, so a copy in the user's data
// folder comes first; the build tree keeps its files beside the executable; an installation keeps
// them in share/certprint.
class DataFiles {
public:
    // The folders of this program, in the order in which they are searched.
    DataFiles();
    explicit DataFiles(QStringList folders);

    // The platform's application-data folder of the current user (it may not exist yet).
    static QString userFolder();

    const QStringList& folders() const { return FFolders; }
    // The first existing file of that name; empty when there is none.
    QString find(const QString& name) const;
    // Every path looked at for that name, in order.
    QStringList places(const QString& name) const;

private:
    QStringList FFolders;
};

// Whether a file can be written at that path: an existing file and its folder must be writable,
// since files are replaced through a new file in the same folder.
bool canReplaceFile(const QString& path);

// Where a file that was read from readPath is saved: back there when it can be written, otherwise
// under its own name in the user's data folder, which is created when missing.
QString saveTargetFor(const QString& readPath, const QString& userFolder,
                      const std::function<bool(const QString&)>& writable = canReplaceFile);
