#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>

#include <functional>
#include <list>
#include <unordered_map>

// Decoded pictures of the whole process, by the file bytes they were decoded from. A template's
// pictures are decoded again whenever a copy of them is made from bytes: the template loaded for
// each print, the copy a preparation keeps to put the template back, the prepared pages rebuilt for
// the preview. Equal bytes give the image decoded the first time, so that a session decodes its blank
// once. Bytes that cannot be decoded are not kept: each copy finds that out again, as it reports it.
//
// The images held are bounded by the memory they take (the decoded pixels and the file bytes kept to
// compare with); the least recently used are let go first. Safe to use from any thread; decoding runs
// outside the lock, so two threads meeting the same new bytes at once may both decode them.
class DecodedPictureCache {
public:
    static constexpr qint64 kDefaultLimitBytes = qint64(256) * 1024 * 1024;

    explicit DecodedPictureCache(qint64 limitBytes = kDefaultLimitBytes);
    DecodedPictureCache(const DecodedPictureCache&) = delete;
    DecodedPictureCache& operator=(const DecodedPictureCache&) = delete;

    static DecodedPictureCache& Instance();

    // Decodes the bytes whole; a null image where it cannot (or where the picture is decoded only
    // later, at the size it is drawn).
    using Decoder = std::function<QImage()>;

    // The image decoded from Bytes of the named image format: the one kept for equal bytes of that
    // format, or Decode's, which is kept when it is not null and fits within the limit.
    QImage Obtain(const QByteArray& Bytes, const char* Format, const Decoder& Decode);

    void Clear();
    // Lets go of the least recently used images until the rest fit.
    void SetLimit(qint64 limitBytes);
    qint64 GetLimit() const;
    // The memory the images kept take, as counted against the limit.
    qint64 GetSize() const;
    int GetCount() const;
    // How many times Obtain had to decode, since the process started.
    qint64 GetDecodeCount() const;

private:
    struct Entry {
        QByteArray Format;
        QByteArray Bytes;
        QImage Image;
        size_t Hash;
        qint64 Cost;
    };
    using Entries = std::list<Entry>;

    Entries::iterator Find(const QByteArray& Bytes, const char* Format, size_t Hash);
    void Keep(Entry entry);
    void Remove(Entries::iterator entry);
    void EvictTo(qint64 limitBytes);

    mutable QMutex FMutex;
    qint64 FLimit;
    qint64 FSize = 0;
    qint64 FDecodeCount = 0;
    // Most recently used first.
    Entries FEntries;
    std::unordered_multimap<size_t, Entries::iterator> FByHash;
};
