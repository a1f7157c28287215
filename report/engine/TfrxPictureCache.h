#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class TfrxPicture;

// The distinct pictures of a prepared report, each kept once as its graphic's own file bytes and
// referred to by a 1-based index. The bytes live in memory, or in temporary files ("frPic…") when
// the file cache is on; a page rebuilt takes them from the process's decoded pictures, with the last
// few picture objects kept so that thousands of pages showing the same picture build it once.
class TfrxPictureCache {
public:
    TfrxPictureCache();
    ~TfrxPictureCache();

    void Clear();
    bool IsEmpty() const { return FEntries.empty(); }
    int GetCount() const { return int(FEntries.size()); }
    // Takes effect for the segments started afterwards.
    void SetUseFileCache(bool value) { FUseFileCache = value; }
    void SetTempDir(const QString& value) { FTempDir = value; }

    // The entry number of the stored graphic; 0 (nothing stored) for an empty picture. A graphic
    // already stored gets its entry back, so that a report prepared again and again into the same
    // pages (a group of certificates) keeps one copy of its blank, decoded once.
    int AddPicture(const TfrxPicture& Picture);
    // Always a new entry: a prepared-report file's pages refer to its entries by position.
    int AddBytes(const QByteArray& Bytes);
    QByteArray GetBytes(int Index) const;
    // Fills Picture from entry Index (1-based); an index outside the cache clears it.
    void GetPicture(int Index, TfrxPicture& Picture);

private:
    struct Entry {
        int Segment;
        qint64 Offset;
        qint64 Size;
    };
    QIODevice& WritableSegment();

    bool FUseFileCache = false;
    QString FTempDir;
    std::vector<std::unique_ptr<QIODevice>> FSegments;
    std::vector<Entry> FEntries;
    std::map<int, std::unique_ptr<TfrxPicture>> FDecoded;
    // Entries added by AddPicture, by the hash of their bytes.
    std::multimap<size_t, int> FAddedPictures;
};
