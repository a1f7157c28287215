/*
 * Turns a list of named binary blocks into one hex text and back. Each block is a length byte, the
 * UTF-8 name cut to 255 bytes, the type byte, a 4-byte little-endian value length and the value;
 * the bytes of all blocks are then written as upper-case hex digit pairs. Decoding gives an empty
 * list for text of odd length or with a non-hex character, and stops at the first block that does
 * not fit.
 */
#include "report/model/PropData.h"

#include <QtEndian>

namespace {

constexpr char kByteBlockType = 0x0A;
constexpr qsizetype kMaxNameLength = 255;

// The value of each hex digit of the ASCII range; -1 for any other character.
struct HexDigits {
    signed char value[128];
    constexpr HexDigits() : value()
    {
        for (int c = 0; c < 128; ++c)
            value[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                       : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                       : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                              : static_cast<signed char>(-1);
    }
};
constexpr HexDigits kHexDigits;

int hexDigit(char16_t c)
{
    // Characters from 128 up are answered without indexing the 128-entry table, so they fail like
    // any other non-digit.
    return c < 128 ? kHexDigits.value[c] : -1;
}

// A template's pictures are hundreds of kilobytes of digits: the loop works on the raw storage.
bool hexToBytes(const QString& hex, QByteArray& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.resize(hex.size() / 2);
    const char16_t* digits = reinterpret_cast<const char16_t*>(hex.constData());
    char* out = bytes.data();
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const int high = hexDigit(digits[2 * i]);
        const int low = hexDigit(digits[2 * i + 1]);
        // A -1 sets the sign bit, so OR-ing both digits tests both at once: 'G' gives -1, and -1 |
        // 5 is still negative.
        if ((high | low) < 0)
            return false;
        out[i] = static_cast<char>(high << 4 | low);
    }
    return true;
}

// Upper-case digits straight into the text, without the intermediate copies.
QString bytesToHex(const QByteArray& bytes)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    QString hex(bytes.size() * 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(hex.data());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = kDigits[value >> 4];
        *out++ = kDigits[value & 0x0F];
    }
    return hex;
}

} // namespace

QString encodePropData(const QList<TfrxBinaryProperty>& blocks)
{
    QByteArray bytes;
    for (const TfrxBinaryProperty& block : blocks) {
        // Cutting to 255 bytes keeps the count within the single length byte written next.
        const QByteArray name = block.name.toUtf8().left(kMaxNameLength);
        bytes.append(static_cast<char>(name.size()));
        bytes.append(name);
        bytes.append(kByteBlockType);
        char length[4];
        qToLittleEndian(static_cast<quint32>(block.value.size()), length);
        bytes.append(length, 4);
        bytes.append(block.value);
    }
    return bytesToHex(bytes);
}

QList<TfrxBinaryProperty> decodePropData(const QString& hex)
{
    QByteArray bytes;
    if (!hexToBytes(hex, bytes))
        return {};
    QList<TfrxBinaryProperty> blocks;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype nameLength = static_cast<quint8>(bytes[at]);
        // E.g. a name length of 4 at offset 0 puts the type byte at 5, the value length at 6 to 9
        // and the value at 10.
        const qsizetype valueAt = at + 1 + nameLength + 1 + 4;
        if (valueAt > bytes.size() || bytes[at + 1 + nameLength] != kByteBlockType)
            break;
        const quint32 valueLength = qFromLittleEndian<quint32>(bytes.constData() + valueAt - 4);
        // Compared in 64 bits so that a huge stored length cannot wrap; a block running past the
        // end stops decoding, and the blocks read before it are returned.
        if (valueLength > static_cast<quint64>(bytes.size() - valueAt))
            break;
        blocks.append({QString::fromUtf8(bytes.mid(at + 1, nameLength)), bytes.mid(valueAt, valueLength)});
        at = valueAt + valueLength;
    }
    return blocks;
}
