/*
 * Builds an in-memory truecolour PNG of the requested size for tests. The file holds the
 * signature, an IHDR chunk, one IDAT chunk with every row deflated in a single zlib stream, and an
 * empty IEND. Every row repeats the same gradient, so even a very large image compresses to a
 * small file.
 */
#include "tests/support/LargePng.h"

#include <QtEndian>
#include <zlib.h>

#include <array>

namespace {

// A chunk is its big-endian data length, then type and data, then a big-endian CRC-32 taken over
// type and data but not the length.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    std::array<char, 4> bytes{};
    qToBigEndian<quint32>(quint32(data.size()), bytes.data());
    png.append(bytes.data(), 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
        bytes.data());
    png.append(bytes.data(), 4);
}

QByteArray header(int width, int height, int bitDepth)
{
    constexpr char kTruecolour = 2;
    // The last three bytes stay zero: deflate compression, standard filtering and no interlace.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(width), ihdr.data());
    qToBigEndian<quint32>(quint32(height), ihdr.data() + 4);
    ihdr[8] = char(bitDepth);
    ihdr[9] = kTruecolour;
    return ihdr;
}

QByteArray compressedRows(int width, int height, int bitDepth)
{
    // Three samples per pixel. For example, a width of 100 at 16 bits gives 600 sample bytes per
    // row.
    const qsizetype rowBytes = qsizetype(width) * 3 * bitDepth / 8;
    QByteArray row(1 + rowBytes, '\0'); // filter type 0, then the samples
    for (qsizetype i = 0; i < rowBytes; ++i)
        row[1 + i] = char(i * 255 / rowBytes);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    QByteArray compressed;
    std::array<char, 1 << 16> buffer{};
    for (int y = 0; y < height; ++y) {
        // Only the last row finishes the stream. The inner loop keeps draining while deflate fills
        // the whole buffer.
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            compressed.append(buffer.data(), qsizetype(buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return compressed;
}

} // namespace

QByteArray largePng(int Width, int Height, int BitDepth)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header(Width, Height, BitDepth));
    appendChunk(png, "IDAT", compressedRows(Width, Height, BitDepth));
    appendChunk(png, "IEND", {});
    return png;
}
