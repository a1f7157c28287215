#include "report/model/TfrxPicture.h"

#include "report/model/DecodedPictureCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

const char* imageFormatOf(const QString& graphicClass)
{
    if (graphicClass == TfrxPicture::kPngClass)
        return "PNG";
    if (graphicClass == TfrxPicture::kJpegClass)
        return "JPG";
    if (graphicClass == TfrxPicture::kBitmapClass)
        return "BMP";
    if (graphicClass == TfrxPicture::kIconClass)
        return "ICO";
    return nullptr;
}

// Classes whose data block carries a 4-byte little-endian length before the graphic.
bool hasLengthPrefix(const QString& graphicClass)
{
    return graphicClass == TfrxPicture::kJpegClass || graphicClass == TfrxPicture::kBitmapClass ||
           graphicClass == TfrxPicture::kMetafileClass;
}

quint32 readUInt32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 readUInt16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

QByteArray uint32Bytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

struct PictureHeader {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
};

PictureHeader readHeader(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return {reader.size(), reader.imageFormat()};
}

qint64 pixelsOf(const QSize& size)
{
    return qint64(size.width()) * size.height();
}

// A scaled size is decoded from the file where its reader can (PNG, JPEG), so that memory follows the
// scaled size rather than the picture's own.
QImage decode(const QByteArray& data, const char* format, const QSize& scaledSize,
              int allocationLimitMegabytes)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(allocationLimitMegabytes);
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    return reader.read();
}

// The size a header claims is checked first; for formats whose header tells none, the reader's own
// allocation limit stops the decoding instead.
QImage decodeWhole(const QByteArray& data, const char* format, const PictureHeader& header)
{
    constexpr int kBytesPerPixel = 4;
    constexpr qint64 kLimitBytes = TfrxPicture::kMaxPixels * kBytesPerPixel;
    if (header.size.isValid()) {
        const int bitsPerPixel = header.format == QImage::Format_Invalid
                                     ? kBytesPerPixel * 8
                                     : std::max(int(QImage::toPixelFormat(header.format).bitsPerPixel()), 32);
        if (pixelsOf(header.size) > TfrxPicture::kMaxPixels ||
            pixelsOf(header.size) * bitsPerPixel / 8 > kLimitBytes)
            return {};
    }
    return decode(data, format, QSize(), int(kLimitBytes / (1024 * 1024)));
}

// The raster painter expands a palette picture's pixels on every paint, and for a blank of millions of
// pixels that is most of a preview frame: the image is expanded once, losslessly, when it is decoded.
QImage paintReady(QImage image)
{
    if (image.format() != QImage::Format_Indexed8)
        return image;
    QImage expanded =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return expanded.isNull() ? image : expanded;
}

// The size to decode a picture of PictureSize at for a device rectangle of DeviceSize: never larger
// than the picture on either axis, and within kMaxPixels.
QSize decodedSizeFor(const QSize& pictureSize, const QSize& deviceSize)
{
    QSize size = deviceSize.boundedTo(pictureSize).expandedTo(QSize(1, 1));
    if (pixelsOf(size) > TfrxPicture::kMaxPixels) {
        const double factor = std::sqrt(double(TfrxPicture::kMaxPixels) / double(pixelsOf(size)));
        size = QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
    }
    return size;
}

// Decoding a picture too large to decode whole at a small size reads all of it: whether that succeeds
// tells whether it can be drawn at all.
constexpr int kProbeSide = 64;

QString graphicClassOf(const QByteArray& data)
{
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.startsWith("BM"))
        return TfrxPicture::kBitmapClass;
    if (data.startsWith("\xFF\xD8"))
        return TfrxPicture::kJpegClass;
    if (data.startsWith(kPngSignature))
        return TfrxPicture::kPngClass;
    if (data.size() >= 4 && readUInt32(data, 0) == 0x9AC6CDD7)
        return TfrxPicture::kMetafileClass;
    if (data.size() >= 44 && data.mid(40, 4) == " EMF")
        return TfrxPicture::kMetafileClass;
    if (data.size() >= 6 && (readUInt16(data, 2) == 1 || readUInt16(data, 2) == 2))
        return TfrxPicture::kIconClass;
    return {};
}

} // namespace

const TfrxPropertyList& TfrxPicture::GetProperties() const
{
    static const TfrxPropertyList kNone;
    return kNone;
}

QList<TfrxBinaryProperty> TfrxPicture::GetBinaryProperties() const
{
    if (IsEmpty())
        return {};
    return {{QStringLiteral("Data"), SaveData()}};
}

void TfrxPicture::SetBinaryProperty(const QString& name, const QByteArray& value)
{
    if (name == QLatin1String("Data"))
        LoadData(value);
}

void TfrxPicture::Clear()
{
    FGraphicClass.clear();
    FGraphicData.clear();
    FKeptData.clear();
    FImage = QImage();
    FScaledImage = QImage();
    FSize = QSize();
    FDrawable = false;
    Changed();
}

void TfrxPicture::Assign(const TfrxPicture& source)
{
    if (&source == this)
        return;
    FGraphicClass = source.FGraphicClass;
    FGraphicData = source.FGraphicData;
    FKeptData = source.FKeptData;
    FImage = source.FImage;
    FScaledImage = source.FScaledImage;
    FSize = source.FSize;
    FDrawable = source.FDrawable;
    Changed();
}

QImage TfrxPicture::GetImageFor(const QSize& DeviceSize) const
{
    if (!FDrawable || !FImage.isNull())
        return FImage;
    const QSize size = decodedSizeFor(FSize, DeviceSize);
    if (FScaledImage.size() != size)
        FScaledImage = decode(FGraphicData, imageFormatOf(FGraphicClass), size, kMaxDecodeMegabytes);
    return FScaledImage;
}

bool TfrxPicture::LoadGraphic(const QString& graphicClass, const QByteArray& fileData)
{
    const char* format = imageFormatOf(graphicClass);
    if ((!format && graphicClass != kMetafileClass) || fileData.isEmpty()) {
        Clear();
        return false;
    }
    FGraphicClass = graphicClass;
    FGraphicData = fileData;
    FKeptData.clear();
    FImage = QImage();
    FScaledImage = QImage();
    FSize = QSize();
    if (format) {
        // Read only where the bytes are new to the process: the image decoded before has the size.
        PictureHeader header;
        FImage = DecodedPictureCache::Instance().Obtain(fileData, format, [&] {
            header = readHeader(fileData, format);
            return paintReady(decodeWhole(fileData, format, header));
        });
        FSize = FImage.isNull() ? header.size : FImage.size();
        if (FImage.isNull() && FSize.isValid() && !FSize.isEmpty())
            FScaledImage = decode(fileData, format, decodedSizeFor(FSize, QSize(kProbeSide, kProbeSide)),
                                  kMaxDecodeMegabytes);
    }
    if (!FSize.isValid())
        FSize = QSize(0, 0);
    FDrawable = !FImage.isNull() || !FScaledImage.isNull();
    Changed();
    return FDrawable;
}

bool TfrxPicture::LoadFromBytes(const QByteArray& data)
{
    QByteArray graphic = data;
    // A small container header: a 16-bit 1, a 16-bit 256 and the length of what follows.
    if (graphic.size() >= 8 && readUInt16(graphic, 0) == 1 && readUInt16(graphic, 2) == 256 &&
        readUInt32(graphic, 4) == static_cast<quint32>(graphic.size() - 8))
        graphic.remove(0, 8);
    const QString graphicClass = graphicClassOf(graphic);
    if (graphicClass.isEmpty()) {
        Clear();
        return false;
    }
    return LoadGraphic(graphicClass, graphic);
}

void TfrxPicture::SetImage(const QImage& image)
{
    if (image.isNull()) {
        Clear();
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    FGraphicClass = kPngClass;
    FGraphicData = png;
    FKeptData.clear();
    FImage = image;
    FScaledImage = QImage();
    FSize = image.size();
    FDrawable = true;
    Changed();
}

QByteArray TfrxPicture::SaveData() const
{
    if (!FKeptData.isEmpty())
        return FKeptData;
    if (IsEmpty())
        return {};
    const QByteArray className = FGraphicClass.toUtf8();
    QByteArray data;
    data.append(static_cast<char>(className.size()));
    data.append(className);
    if (FGraphicClass == kMetafileClass)
        data.append(uint32Bytes(static_cast<quint32>(FGraphicData.size() + 4)));
    else if (hasLengthPrefix(FGraphicClass))
        data.append(uint32Bytes(static_cast<quint32>(FGraphicData.size())));
    data.append(FGraphicData);
    return data;
}

bool TfrxPicture::LoadData(const QByteArray& data)
{
    const bool drawable = LoadDataParts(data);
    // Written back from its parts, the block must come out as it came in; where it would not (an unknown
    // class, lengths that do not fit, the old class name) it is kept whole.
    if (!data.isEmpty() && SaveData() != data)
        FKeptData = data;
    return drawable;
}

bool TfrxPicture::LoadDataParts(const QByteArray& data)
{
    const qsizetype nameLength = data.isEmpty() ? 0 : static_cast<quint8>(data.at(0));
    if (nameLength == 0 || data.size() < 1 + nameLength) {
        Clear();
        return false;
    }
    QString graphicClass = QString::fromUtf8(data.mid(1, nameLength));
    if (graphicClass == QLatin1String("TPNGObject"))
        graphicClass = kPngClass;
    qsizetype at = 1 + nameLength;
    qsizetype length = data.size() - at;
    if (hasLengthPrefix(graphicClass)) {
        if (data.size() < at + 4) {
            Clear();
            return false;
        }
        const qint64 stated =
            static_cast<qint64>(readUInt32(data, at)) - (graphicClass == kMetafileClass ? 4 : 0);
        at += 4;
        if (stated < 0 || stated > data.size() - at) {
            Clear();
            return false;
        }
        length = stated;
    }
    return LoadGraphic(graphicClass, data.mid(at, length));
}

void TfrxPicture::Changed()
{
    if (FOnChange)
        FOnChange();
}
