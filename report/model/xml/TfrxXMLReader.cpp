#include "report/model/xml/TfrxXMLReader.h"

#include "report/model/xml/AnsiCodePage.h"
#include "report/model/xml/TfrxInvalidXMLException.h"
#include "report/model/xml/TfrxXMLItem.h"

#include <QBuffer>

#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Large enough that a template is read in few calls; a fetched page costs one read.
constexpr qsizetype kBufferSize = 64 * 1024;
// Longer names are decoded each time: they are debris rather than element names.
constexpr qsizetype kMaxCachedName = 64;
// Written after the attributes of an element whose children may be parked in a temporary stream.
const QLatin1String kUnloadableMarker(" ld=\"0\"");

bool endsAChildList(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1Char('/'));
}

bool isLetter(char byte, char lower)
{
    return (byte | 0x20) == lower;
}

// The mark's value "=\"0\"" is common (Font.Style="0"); the blank and the name before it decide.
bool marksAt(const char* begin, const char* value)
{
    return value - begin >= 3 && value[-3] == ' ' && isLetter(value[-2], 'l') && isLetter(value[-1], 'd');
}

// Whether the attribute bytes hold the unloadable mark in any letter case. The mark is ASCII, and decoding
// keeps every ASCII byte as the same character next to the same neighbours, so the bytes hold it exactly
// when the decoded text does; the bytes are searched because most texts lack it, sixteen places at a time
// where the processor allows.
bool holdsUnloadableMarker(QByteArrayView text)
{
    const char* begin = text.data();
    const qsizetype size = text.size();
    qsizetype at = 0;
#if defined(__SSE2__)
    const auto loadFrom = [&](qsizetype offset) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + offset));
    };
    const __m128i equals = _mm_set1_epi8('=');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i zero = _mm_set1_epi8('0');
    for (; at + 16 + 3 <= size; at += 16) {
        const __m128i first =
            _mm_and_si128(_mm_cmpeq_epi8(loadFrom(at), equals), _mm_cmpeq_epi8(loadFrom(at + 1), quote));
        const __m128i last =
            _mm_and_si128(_mm_cmpeq_epi8(loadFrom(at + 2), zero), _mm_cmpeq_epi8(loadFrom(at + 3), quote));
        for (unsigned found = unsigned(_mm_movemask_epi8(_mm_and_si128(first, last))); found != 0;
             found &= found - 1) {
            if (marksAt(begin, begin + at + std::countr_zero(found)))
                return true;
        }
    }
#endif
    for (; at + 4 <= size; ++at) {
        if (std::memcmp(begin + at, "=\"0\"", 4) == 0 && marksAt(begin, begin + at))
            return true;
    }
    return false;
}

size_t hashOf(QByteArrayView bytes)
{
    size_t hash = size_t(bytes.size());
    for (const char byte : bytes)
        hash = hash * 31 + uchar(byte);
    return hash;
}

} // namespace

TfrxXMLReader::TfrxXMLReader(QIODevice& Stream) : FStream(Stream), FBufferOffset(Stream.pos())
{
    // A memory stream is read where it lies instead of being copied a buffer at a time, unless reading
    // it would give other bytes (line ends translated, bytes pushed back).
    const auto* memory = qobject_cast<const QBuffer*>(&Stream);
    if (memory && memory->isReadable() && !memory->isTextModeEnabled() &&
        memory->bytesAvailable() == memory->size() - memory->pos()) {
        FBuffer = memory->data();
        FBufferOffset = 0;
        FBufferPos = memory->pos();
        FBufferEnd = FBuffer.size();
        FInPlace = true;
    }
}

TfrxXMLReader::~TfrxXMLReader()
{
    if (!FStream.isSequential())
        FStream.seek(GetPosition());
}

void TfrxXMLReader::ReadHeader()
{
    const Tag declaration = readTag();
    if (!declaration.name.startsWith(QLatin1String("?xml")))
        RaiseException();
    const QString text = declaration.hasText ? decode(declaration.textBytes) : QString();
    const QLatin1String versionKey("version=\"");
    const qsizetype version = text.indexOf(versionKey);
    const QString versionNumber = version < 0 ? QString() : text.mid(version + versionKey.size(), 3);
    SetOldFormat(versionNumber == QLatin1String("1.0") && !text.contains(QLatin1String("standalone=")));
}

void TfrxXMLReader::SetOldFormat(bool OldFormat)
{
    if (OldFormat == FOldFormat)
        return;
    FOldFormat = OldFormat;
    // Names decoded the other way would be wrong now.
    for (CachedName& cached : FNames)
        cached = CachedName();
}

void TfrxXMLReader::ReadRootItem(TfrxXMLItem& Item, bool ReadChildren)
{
    const qint64 start = GetPosition();
    const Tag tag = readTag();
    if (!endsAChildList(tag.name)) {
        readElement(Item, tag, start, ReadChildren, 0);
        return;
    }
    Item.SetName(tag.name);
    Item.SetText(tag.hasText ? decode(tag.textBytes) : QString());
    if (tag.name.startsWith(QLatin1Char('/')))
        RaiseException();
}

void TfrxXMLReader::RaiseException()
{
    throw TfrxInvalidXMLException();
}

void TfrxXMLReader::readElement(TfrxXMLItem& item, const Tag& tag, qint64 start, bool readChildren, int depth)
{
    if (depth > kMaxDepth)
        RaiseException();
    // Taking the "/" off the bytes gives what taking it off the decoded text would: it is ASCII and last.
    bool hasContent = true;
    QString name = tag.name;
    QByteArrayView textBytes = tag.textBytes;
    if (tag.nameBytes.endsWith('/')) {
        name = decodeName(tag.nameBytes.chopped(1));
        hasContent = false;
    } else if (textBytes.endsWith('/')) {
        textBytes.chop(1);
        hasContent = false;
    }
    QString text = tag.hasText ? decode(textBytes) : QString();
    // The writer puts the mark last; taking the last one leaves any other in the text as it was.
    qsizetype marker = -1;
    if (holdsUnloadableMarker(textBytes)) {
        marker = text.lastIndexOf(kUnloadableMarker, -1, Qt::CaseInsensitive);
        text.remove(marker, kUnloadableMarker.size());
    }
    // Blanks before the attributes only separate them from the name; the writer puts one there.
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == QLatin1Char(' '))
        ++blanks;
    if (blanks > 0)
        text.remove(0, blanks);
    item.SetName(name);
    item.SetText(text);
    // The mark is kept also where the children are read, so that writing the element marks it again.
    item.SetUnloadable(marker >= 0);
    if (marker < 0 || readChildren) {
        if (hasContent)
            readChildList(item, readChildren, depth);
        return;
    }
    if (hasContent)
        skipChildList(name, depth);
    item.Clear();
    item.SetOffset(start);
    item.SetLoaded(false);
    item.SetParked(true);
}

void TfrxXMLReader::readChildList(TfrxXMLItem& item, bool readChildren, int depth)
{
    while (true) {
        const qint64 start = GetPosition();
        const Tag tag = readTag();
        if (tag.name.isEmpty())
            return; // the end of input closes every open element
        if (tag.name.startsWith(QLatin1Char('/'))) {
            checkClosingTag(tag.name, item.GetName());
            return;
        }
        auto child = std::make_unique<TfrxXMLItem>();
        readElement(*child, tag, start, readChildren, depth + 1);
        if (++FElements > kMaxElements)
            RaiseException();
        item.AddItem(std::move(child));
    }
}

// Children of an element being parked are only passed over to find its end: nothing of them is kept,
// so their attribute text is not even decoded.
void TfrxXMLReader::skipChildList(const QString& name, int depth)
{
    while (true) {
        const Tag tag = readTag();
        if (tag.name.isEmpty())
            return;
        if (tag.name.startsWith(QLatin1Char('/'))) {
            checkClosingTag(tag.name, name);
            return;
        }
        if (depth + 1 > kMaxDepth)
            RaiseException();
        if (!tag.nameBytes.endsWith('/') && !tag.textBytes.endsWith('/'))
            skipChildList(tag.name, depth + 1);
    }
}

void TfrxXMLReader::checkClosingTag(const QString& closing, const QString& name)
{
    const QStringView closed = QStringView(closing).sliced(1);
    if (closed != name && closed.compare(name, Qt::CaseInsensitive) != 0)
        RaiseException();
}

TfrxXMLReader::Tag TfrxXMLReader::readTag()
{
    Tag tag;
    QByteArrayView raw;
    if (!findTag(raw))
        return tag;
    // "<>" names nothing, whatever the buffer around it holds.
    if (raw.isEmpty()) {
        tag.name = decode(QByteArrayView());
        return tag;
    }
    if (raw.endsWith(' '))
        raw.chop(1);
    const auto* space =
        static_cast<const char*>(raw.isEmpty() ? nullptr : memchr(raw.data(), ' ', raw.size()));
    if (!space) {
        tag.nameBytes = raw;
    } else {
        tag.nameBytes = raw.first(space - raw.data());
        tag.textBytes = raw.sliced(space - raw.data() + 1);
        tag.hasText = true;
    }
    tag.name = decodeName(tag.nameBytes);
    return tag;
}

bool TfrxXMLReader::findTag(QByteArrayView& tag)
{
    const QByteArrayView commentStart("!--");
    while (true) {
        if (!skipPast('<'))
            return false;
        // The first three bytes tell a comment, whose text may hold "<" and ">".
        qsizetype scanned = 0;
        for (; scanned < commentStart.size(); ++scanned) {
            if (FBufferPos + scanned == FBufferEnd && !fillBuffer())
                RaiseException();
            const char byte = FBuffer.constData()[FBufferPos + scanned];
            if (byte == '<')
                RaiseException();
            if (byte == '>')
                return takeTag(scanned, tag);
        }
        if (QByteArrayView(FBuffer.constData() + FBufferPos, scanned) == commentStart) {
            FBufferPos += scanned;
            if (!skipComment())
                return false;
            continue;
        }
        // The buffer grows to hold the whole tag: picture data makes tags of megabytes.
        while (true) {
            const char* from = FBuffer.constData() + FBufferPos + scanned;
            const qsizetype available = FBufferEnd - FBufferPos - scanned;
            const auto* close = static_cast<const char*>(memchr(from, '>', available));
            const qsizetype length = close ? close - from : available;
            if (memchr(from, '<', length))
                RaiseException();
            scanned += length;
            if (scanned > kMaxTagBytes)
                RaiseException();
            if (close)
                return takeTag(scanned, tag);
            if (!fillBuffer())
                RaiseException();
        }
    }
}

bool TfrxXMLReader::takeTag(qsizetype length, QByteArrayView& tag)
{
    tag = QByteArrayView(FBuffer.constData() + FBufferPos, length);
    FBufferPos += length + 1;
    return true;
}

bool TfrxXMLReader::skipPast(char byte)
{
    while (true) {
        const char* from = FBuffer.constData() + FBufferPos;
        if (const auto* found = static_cast<const char*>(memchr(from, byte, FBufferEnd - FBufferPos))) {
            FBufferPos = found - FBuffer.constData() + 1;
            return true;
        }
        FBufferPos = FBufferEnd;
        if (!fillBuffer())
            return false;
    }
}

bool TfrxXMLReader::skipComment()
{
    // Only "--" directly before ">" ends a comment; a third dash starts the count again.
    int dashes = 0;
    char byte = 0;
    while (nextByte(byte)) {
        if (byte == '-')
            dashes = dashes == 2 ? 0 : dashes + 1;
        else if (byte == '>' && dashes == 2)
            return true;
        else
            dashes = 0;
    }
    return false;
}

bool TfrxXMLReader::nextByte(char& byte)
{
    if (FBufferPos == FBufferEnd && !fillBuffer())
        return false;
    byte = FBuffer.constData()[FBufferPos++];
    return true;
}

bool TfrxXMLReader::fillBuffer()
{
    if (FInPlace)
        return false;
    // Bytes from FBufferPos on may be the start of a tag; the consumed ones before are dropped.
    const qsizetype kept = FBufferEnd - FBufferPos;
    if (FBufferPos > 0) {
        std::memmove(FBuffer.data(), FBuffer.constData() + FBufferPos, size_t(kept));
        FBufferOffset += FBufferPos;
        FBufferPos = 0;
        FBufferEnd = kept;
    }
    if (FBufferEnd == FBuffer.size())
        FBuffer.resize(std::max(kBufferSize, FBuffer.size() * 2));
    const qint64 count = FStream.read(FBuffer.data() + FBufferEnd, FBuffer.size() - FBufferEnd);
    if (count <= 0)
        return false;
    FBufferEnd += count;
    return true;
}

QString TfrxXMLReader::decodeName(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxCachedName)
        return decode(bytes);
    CachedName& cached = FNames[hashOf(bytes) % FNames.size()];
    if (QByteArrayView(cached.bytes) != bytes) {
        cached.bytes = bytes.toByteArray();
        cached.name = decode(bytes);
    }
    return cached.name;
}

QString TfrxXMLReader::decode(QByteArrayView bytes) const
{
    if (FOldFormat)
        return ansiToString(bytes);
    // fromUtf8 drops byte-order marks at the start of what it decodes; inside a tag they are characters
    // like any other, and dropping them changed a text on every save.
    const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    QString marks;
    while (bytes.startsWith(byteOrderMark)) {
        marks += QChar(0xFEFF);
        bytes = bytes.sliced(byteOrderMark.size());
    }
    return marks.isEmpty() ? QString::fromUtf8(bytes) : marks + QString::fromUtf8(bytes);
}
