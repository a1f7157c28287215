/*
 * Keeps decoded images keyed by their encoded bytes and format, so the same picture data is
 * decoded once while it stays cached. Entries sit in a list with the most recently used at the
 * front, and a hash multimap points into that list for lookup. FSize sums each entry's cost, and
 * entries are dropped from the back whenever it would pass FLimit. All list and counter work runs
 * under FMutex; Obtain releases it while the decoder runs, and Find, Keep, Remove and EvictTo
 * expect the caller to hold it.
 */
#include "report/model/DecodedPictureCache.h"

#include <QHash>
#include <QHashFunctions>
#include <QMutexLocker>

#include <cstring>

namespace {

// The hash only finds the candidates; equal bytes are always compared in full. Its seed is the
// process's own, so that bytes cannot be made to fall together on purpose.
size_t hashOf(const QByteArray& bytes, const char* format)
{
    const size_t seed = QHashSeed::globalSeed();
    return qHashMulti(seed, QByteArrayView(bytes), QByteArrayView(format));
}

bool sameBytes(const QByteArray& kept, const QByteArray& bytes)
{
    // Different sizes cannot match, and the pointer check skips memcmp when both arrays share one
    // buffer.
    if (kept.size() != bytes.size())
        return false;
    return kept.constData() == bytes.constData() ||
           std::memcmp(kept.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

} // namespace

DecodedPictureCache::DecodedPictureCache(qint64 limitBytes) : FLimit(limitBytes) {}

DecodedPictureCache& DecodedPictureCache::Instance()
{
    // One process-wide cache, built on first call with the constructor's default limit.
    static DecodedPictureCache instance;
    return instance;
}

QImage DecodedPictureCache::Obtain(const QByteArray& Bytes, const char* Format, const Decoder& Decode)
{
    const size_t hash = hashOf(Bytes, Format);
    {
        QMutexLocker lock(&FMutex);
        if (const auto kept = Find(Bytes, Format, hash); kept != FEntries.end()) {
            // A hit moves the entry to the front as most recent; splice keeps every iterator
            // valid, so FByHash still points at it.
            FEntries.splice(FEntries.begin(), FEntries, kept);
            return kept->Image;
        }
        // Counts misses, that is, decodes started, including those that later fail or are not
        // kept.
        ++FDecodeCount;
    }
    // Decoding runs without the lock so other threads can use the cache meanwhile; two threads
    // missing on the same bytes may both decode.
    const QImage image = Decode();
    // A failed decode is returned but never cached, so the next call tries again.
    if (image.isNull())
        return image;
    // The bytes are kept to compare with: they count with the pixels.
    const qint64 cost = image.sizeInBytes() + Bytes.size();
    QMutexLocker lock(&FMutex);
    // An image costing more than the whole limit is returned uncached, and the second Find skips
    // the insert when another thread stored the same bytes during the decode.
    if (cost <= FLimit && Find(Bytes, Format, hash) == FEntries.end())
        Keep(Entry{QByteArray(Format), Bytes, image, hash, cost});
    return image;
}

DecodedPictureCache::Entries::iterator DecodedPictureCache::Find(const QByteArray& Bytes, const char* Format,
                                                                 size_t Hash)
{
    for (auto [candidate, last] = FByHash.equal_range(Hash); candidate != last; ++candidate) {
        const Entry& entry = *candidate->second;
        if (entry.Format == Format && sameBytes(entry.Bytes, Bytes))
            return candidate->second;
    }
    return FEntries.end();
}

void DecodedPictureCache::Keep(Entry entry)
{
    // Evicts from the back until the new cost fits: with limit 100, size 90 and cost 30, old
    // entries go until size is 70 or less.
    EvictTo(FLimit - entry.Cost);
    FSize += entry.Cost;
    const size_t hash = entry.Hash;
    FEntries.push_front(std::move(entry));
    // The index holds the list iterator, which stays valid until Remove erases that entry.
    FByHash.emplace(hash, FEntries.begin());
}

void DecodedPictureCache::Remove(Entries::iterator entry)
{
    // Several entries may share a hash, so the scan looks for this exact iterator.
    for (auto [candidate, last] = FByHash.equal_range(entry->Hash); candidate != last; ++candidate)
        if (candidate->second == entry) {
            FByHash.erase(candidate);
            break;
        }
    // Cost is read before the erase destroys the entry.
    FSize -= entry->Cost;
    FEntries.erase(entry);
}

void DecodedPictureCache::EvictTo(qint64 limitBytes)
{
    // Oldest entries go first, and a negative limit empties the cache.
    while (!FEntries.empty() && FSize > limitBytes)
        Remove(std::prev(FEntries.end()));
}

void DecodedPictureCache::Clear()
{
    QMutexLocker lock(&FMutex);
    FByHash.clear();
    FEntries.clear();
    FSize = 0;
}

void DecodedPictureCache::SetLimit(qint64 limitBytes)
{
    QMutexLocker lock(&FMutex);
    // Lowering the limit evicts at once; raising it keeps every entry.
    FLimit = limitBytes;
    EvictTo(FLimit);
}

qint64 DecodedPictureCache::GetLimit() const
{
    QMutexLocker lock(&FMutex);
    return FLimit;
}

qint64 DecodedPictureCache::GetSize() const
{
    QMutexLocker lock(&FMutex);
    return FSize;
}

int DecodedPictureCache::GetCount() const
{
    QMutexLocker lock(&FMutex);
    return int(FEntries.size());
}

qint64 DecodedPictureCache::GetDecodeCount() const
{
    QMutexLocker lock(&FMutex);
    return FDecodeCount;
}
