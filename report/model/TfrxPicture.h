#pragma once

#include "report/model/TfrxPropertyInfo.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

// A picture container: one graphic of a named class (TPngImage, TJPEGImage, TBitmap, TIcon,
// TMetafile) kept as the graphic's own file bytes, so that a template writes it back unchanged,
// plus the decoded image for drawing. The bytes are kept whether or not they decode: a picture that
// cannot be drawn (damaged, of a class nobody decodes, a metafile) must still survive load and save.
// A data block that cannot even be taken apart is kept whole and written back as it came.
class TfrxPicture : public TfrxPersistent {
public:
    static constexpr QLatin1String kPngClass{"TPngImage"};
    static constexpr QLatin1String kJpegClass{"TJPEGImage"};
    static constexpr QLatin1String kBitmapClass{"TBitmap"};
    static constexpr QLatin1String kIconClass{"TIcon"};
    static constexpr QLatin1String kMetafileClass{"TMetafile"};
    // A template's pictures are untrusted: their headers may claim any size. Pictures of up to
    // kMaxPixels are decoded whole when they are loaded (the blank at 300 dots per inch has some 4.3
    // million); larger ones are decoded when drawn, scaled down to what the device needs and to at most
    // kMaxPixels. No decoding may allocate more than kMaxDecodeMegabytes.
    static constexpr qint64 kMaxPixels = 32 * 1024 * 1024;
    static constexpr int kMaxDecodeMegabytes = 256;

    QString GetClassName() const override { return QStringLiteral("TPicture"); }
    const TfrxPropertyList& GetProperties() const override;
    // One block "Data" (see SaveData) while the picture holds a graphic.
    QList<TfrxBinaryProperty> GetBinaryProperties() const override;
    void SetBinaryProperty(const QString& name, const QByteArray& value) override;

    bool IsEmpty() const { return FGraphicClass.isEmpty() && FKeptData.isEmpty(); }
    // Whether the bytes give an image; false for bytes kept although they cannot be drawn.
    bool IsDrawable() const { return FDrawable; }
    const QString& GetGraphicClass() const { return FGraphicClass; }
    const QByteArray& GetGraphicData() const { return FGraphicData; }
    // The whole decoded image; null for pictures above kMaxPixels and for those that cannot be drawn.
    const QImage& GetImage() const { return FImage; }
    // The picture's pixel size as its header tells it, also where the image is not decoded whole.
    QSize GetSize() const { return FSize; }
    int GetWidth() const { return FSize.width(); }
    int GetHeight() const { return FSize.height(); }
    // The image to draw into a device rectangle of DeviceSize pixels: the whole image where it was
    // decoded, else the picture decoded scaled down to DeviceSize (never up) within the limits; null
    // when the picture cannot be drawn. The last scaled image is kept for the next paint.
    QImage GetImageFor(const QSize& DeviceSize) const;

    void Clear();
    void Assign(const TfrxPicture& source);
    // Takes the file bytes of a graphic of the named class and keeps them, drawable or not; true when
    // they can be drawn. An unknown class or no bytes clear the picture and give false.
    bool LoadGraphic(const QString& graphicClass, const QByteArray& fileData);
    // Recognises the format from the leading bytes (bitmap, JPEG, PNG, placeable or enhanced
    // metafile, icon), skipping a small container header; false and cleared when none matches.
    bool LoadFromBytes(const QByteArray& data);
    // Keeps the image as a PNG graphic.
    void SetImage(const QImage& image);

    // The value of the template's "Data" block: a length byte and the class name, then the
    // graphic in the class's own layout (some classes put a 4-byte length before it).
    QByteArray SaveData() const;
    // True when the picture can be drawn; "TPNGObject" reads as PNG. Data that cannot be taken apart
    // (an unknown class, lengths that do not fit) are kept whole: SaveData gives them back unchanged.
    bool LoadData(const QByteArray& data);

    // Called after every change of the graphic.
    void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

private:
    bool LoadDataParts(const QByteArray& data);
    void Changed();

    QString FGraphicClass;
    QByteArray FGraphicData;
    // The data block as it came, where building it from the parts would not give it back.
    QByteArray FKeptData;
    QImage FImage;
    QSize FSize;
    bool FDrawable = false;
    mutable QImage FScaledImage;
    std::function<void()> FOnChange;
};
