/*
 * Stores picture bytes in append-only segments, each a memory buffer or a temporary file, and
 * records each entry's segment, offset and size. AddPicture looks a graphic up by the hash of its
 * bytes before storing it, while AddBytes always appends. GetBytes seeks and reads the range back.
 * GetPicture decodes entries into FDecoded and copies from there, clearing that set whenever it is
 * full.
 */
#include "report/engine/TfrxPictureCache.h"

#include "common/Exception.h"
#include "report/model/TfrxPicture.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QTemporaryFile>

namespace {

constexpr qint64 kSegmentLimit = 1789569705;
constexpr std::size_t kDecodedKept = 8;

} // namespace

TfrxPictureCache::TfrxPictureCache() = default;
TfrxPictureCache::~TfrxPictureCache() = default;

void TfrxPictureCache::Clear()
{
    FDecoded.clear();
    FEntries.clear();
    FAddedPictures.clear();
    FSegments.clear(); // a temporary file is removed with its object
}

QIODevice& TfrxPictureCache::WritableSegment()
{
    // A new segment starts when there is none or the last has grown past kSegmentLimit; an entry
    // written earlier never moves.
    if (FSegments.empty() || FSegments.back()->size() > kSegmentLimit) {
        std::unique_ptr<QIODevice> segment;
        if (FUseFileCache) {
            // A configured temp folder that does not exist falls back to the system's temporary
            // path.
            const QString folder =
                !FTempDir.isEmpty() && QDir(FTempDir).exists() ? FTempDir : QDir::tempPath();
            auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/frPicXXXXXX"));
            if (!file->open())
                throw Exception(QStringLiteral("Cannot create a temporary file in ") + folder);
            segment = std::move(file);
        } else {
            auto buffer = std::make_unique<QBuffer>();
            buffer->open(QIODevice::ReadWrite);
            segment = std::move(buffer);
        }
        FSegments.push_back(std::move(segment));
    }
    return *FSegments.back();
}

int TfrxPictureCache::AddPicture(const TfrxPicture& Picture)
{
    if (Picture.IsEmpty())
        return 0;
    const QByteArray bytes = Picture.GetGraphicData();
    const size_t hash = qHash(bytes);
    // Equal hashes do not prove equal bytes, so the size is compared first and then the stored
    // bytes themselves.
    for (auto [entry, last] = FAddedPictures.equal_range(hash); entry != last; ++entry)
        if (FEntries.at(entry->second - 1).Size == bytes.size() && GetBytes(entry->second) == bytes)
            return entry->second;
    const int index = AddBytes(bytes);
    FAddedPictures.emplace(hash, index);
    return index;
}

int TfrxPictureCache::AddBytes(const QByteArray& Bytes)
{
    QIODevice& segment = WritableSegment();
    const qint64 offset = segment.size();
    // GetBytes may have moved the device position, so writing seeks to the end first.
    segment.seek(offset);
    if (segment.write(Bytes) != Bytes.size())
        throw Exception(QStringLiteral("Cannot write the picture cache"));
    FEntries.push_back(Entry{int(FSegments.size()) - 1, offset, Bytes.size()});
    // Indexes are 1-based, so the first entry returns 1 and 0 is left to mean no picture.
    return int(FEntries.size());
}

QByteArray TfrxPictureCache::GetBytes(int Index) const
{
    if (Index < 1 || Index > GetCount())
        return {};
    const Entry& entry = FEntries.at(Index - 1);
    QIODevice& segment = *FSegments.at(entry.Segment);
    // Reading moves the shared device position, which is why AddBytes seeks before writing.
    segment.seek(entry.Offset);
    return segment.read(entry.Size);
}

void TfrxPictureCache::GetPicture(int Index, TfrxPicture& Picture)
{
    if (Index < 1 || Index > GetCount()) {
        Picture.Clear();
        return;
    }
    auto decoded = FDecoded.find(Index);
    if (decoded == FDecoded.end()) {
        // Once eight decoded pictures are held, the whole set is dropped rather than one being
        // evicted.
        if (FDecoded.size() >= kDecodedKept)
            FDecoded.clear();
        auto picture = std::make_unique<TfrxPicture>();
        picture->LoadFromBytes(GetBytes(Index));
        decoded = FDecoded.emplace(Index, std::move(picture)).first;
    }
    Picture.Assign(*decoded->second);
}
