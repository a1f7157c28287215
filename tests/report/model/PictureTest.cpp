/*
 * Checks TfrxPicture's handling of image data and TfrxPictureView's sizing to it. The Data
 * property is a one-byte-length class name followed by the file, with a little-endian 32-bit
 * length before JPEG, bitmap and metafile files but not PNG; dataBlock and lengthBytes build that
 * layout so tests compare bytes exactly. Other cases cover recognising formats from raw bytes,
 * keeping damaged data unchanged, refusing pictures whose headers claim too many pixels, and
 * scaled decoding of large pictures.
 */
#include "report/model/TfrxPictureView.h"
#include "tests/support/LargePng.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QImage testImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray lengthBytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The first byte is the class name's length, so dataBlock("TBitmap", x) gives the byte 7, the
// seven letters, then x.
QByteArray dataBlock(const QByteArray& className, const QByteArray& rest)
{
    return QByteArray(1, static_cast<char>(className.size())) + className + rest;
}

// An enhanced metafile is recognised by " EMF" at offset 40.
QByteArray fakeEmf()
{
    QByteArray emf(64, '\0');
    emf.replace(40, 4, " EMF");
    return emf;
}

} // namespace

TEST(PictureView, AutoSizeTakesThePicturesPixelSize)
{
    TfrxPictureView view;
    view.SetBounds(0, 0, 10, 10);
    view.SetAutoSize(true);
    EXPECT_EQ(view.GetWidth(), 10) << "no picture, no change";
    // AutoSize resizes the view only when a picture is held, and again when the picture changes.
    view.GetPicture()->SetImage(testImage(100, 50));
    EXPECT_EQ(view.GetWidth(), 100);
    EXPECT_EQ(view.GetHeight(), 50);
}

TEST(PictureView, TurningAutoSizeOnSizesToThePictureHeld)
{
    TfrxPictureView view;
    view.GetPicture()->SetImage(testImage(30, 40));
    // Without AutoSize, setting the picture leaves the view at its constructed size.
    EXPECT_EQ(view.GetWidth(), 0);
    view.SetAutoSize(true);
    EXPECT_EQ(view.GetWidth(), 30);
    EXPECT_EQ(view.GetHeight(), 40);
}

TEST(PictureView, EveryChangeOfThePictureMarksItChanged)
{
    TfrxPictureView view;
    EXPECT_FALSE(view.GetPictureChanged());
    TfrxPicture picture;
    picture.SetImage(testImage(1, 1));
    view.SetPicture(picture);
    EXPECT_TRUE(view.GetPictureChanged());
    EXPECT_EQ(view.GetPicture()->GetGraphicData(), picture.GetGraphicData());
    view.SetPictureChanged(false);
    // Clearing counts as a change as well as assigning.
    view.GetPicture()->Clear();
    EXPECT_TRUE(view.GetPictureChanged());
}

TEST(Picture, PngDataIsTheClassNameAndTheUnchangedFile)
{
    const QByteArray png = encoded(testImage(3, 2), "PNG");
    TfrxPicture picture;
    ASSERT_TRUE(picture.LoadGraphic(TfrxPicture::kPngClass, png));
    EXPECT_EQ(picture.SaveData(), dataBlock("TPngImage", png));
    ASSERT_EQ(picture.GetBinaryProperties().size(), 1);
    EXPECT_EQ(picture.GetBinaryProperties().first().name, "Data");

    TfrxPicture copy;
    // Reading the block back through the Data property restores class, file bytes and pixel size.
    copy.SetBinaryProperty("Data", picture.SaveData());
    EXPECT_EQ(copy.GetGraphicClass(), "TPngImage");
    EXPECT_EQ(copy.GetGraphicData(), png);
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetHeight(), 2);
}

TEST(Picture, JpegAndBitmapDataCarryTheirLength)
{
    for (auto [className, format] : {std::pair{"TJPEGImage", "JPG"}, {"TBitmap", "BMP"}}) {
        const QByteArray file = encoded(testImage(4, 4), format);
        TfrxPicture picture;
        ASSERT_TRUE(picture.LoadGraphic(className, file)) << className;
        EXPECT_EQ(picture.SaveData(), dataBlock(className, lengthBytes(file.size()) + file));
        TfrxPicture copy;
        // Trailing bytes after the file are ignored because the length field marks where the file
        // ends.
        ASSERT_TRUE(copy.LoadData(picture.SaveData() + "trailing")) << className;
        EXPECT_EQ(copy.GetGraphicData(), file);
        EXPECT_EQ(copy.GetWidth(), 4);
    }
}

TEST(Picture, MetafilesAreKeptUndecodedWithALengthCountingItself)
{
    TfrxPicture picture;
    EXPECT_FALSE(picture.LoadFromBytes(fakeEmf())) << "kept, but nothing here draws a metafile";
    EXPECT_EQ(picture.GetGraphicClass(), "TMetafile");
    EXPECT_FALSE(picture.IsDrawable());
    EXPECT_TRUE(picture.GetImage().isNull());
    // The metafile length is 68: the 64 file bytes plus the four of the length field itself,
    // whereas JPEG and bitmap lengths count only the file.
    EXPECT_EQ(picture.SaveData(), dataBlock("TMetafile", lengthBytes(64 + 4) + fakeEmf()));
    TfrxPicture copy;
    copy.LoadData(picture.SaveData());
    EXPECT_EQ(copy.GetGraphicData(), fakeEmf());
}

TEST(Picture, TheOldPngClassNameReadsAsPng)
{
    const QByteArray png = encoded(testImage(1, 1), "PNG");
    TfrxPicture picture;
    ASSERT_TRUE(picture.LoadData(dataBlock("TPNGObject", png)));
    EXPECT_EQ(picture.GetGraphicClass(), "TPngImage");
}

// Whatever cannot be drawn is still the template's data: it is written back as it was read.
TEST(Picture, DataThatCannotBeDrawnIsKeptUnchanged)
{
    const QByteArray png = encoded(testImage(1, 1), "PNG");
    const QByteArray bmp = encoded(testImage(1, 1), "BMP");
    // Cases: empty data, an empty class name, a name-length byte of 32 with four letters after it,
    // an unsupported class, non-PNG bytes under the PNG class, a bitmap length one past its file,
    // a bitmap block too short for its length, and a metafile length below the field's own four
    // bytes.
    const QList<QByteArray> damaged{
        QByteArray(),
        dataBlock("", png),
        QByteArray("\x20TPng", 5),
        dataBlock("TGifImage", png),
        dataBlock("TPngImage", "not a png"),
        dataBlock("TBitmap", lengthBytes(bmp.size() + 1) + bmp),
        dataBlock("TBitmap", QByteArray(2, '\0')),
        dataBlock("TMetafile", lengthBytes(2)),
    };
    for (const QByteArray& data : damaged) {
        TfrxPicture picture;
        // A good PNG is loaded first so each case shows a failed load replaces what the picture
        // held.
        picture.LoadGraphic(TfrxPicture::kPngClass, png);
        EXPECT_FALSE(picture.LoadData(data)) << data.toHex().constData();
        EXPECT_FALSE(picture.IsDrawable());
        EXPECT_TRUE(picture.GetImage().isNull());
        EXPECT_TRUE(picture.GetImageFor(QSize(10, 10)).isNull());
        // Only empty data leaves the picture empty; any other bytes count as held data.
        EXPECT_EQ(picture.IsEmpty(), data.isEmpty());
        EXPECT_EQ(picture.SaveData(), data) << data.toHex().constData();
    }
}

TEST(Picture, TheFormatIsRecognisedFromTheBytes)
{
    QByteArray icon = encoded(testImage(16, 16), "ICO");
    const QList<std::pair<QByteArray, QString>> cases{
        {encoded(testImage(2, 2), "PNG"), "TPngImage"},
        {encoded(testImage(2, 2), "JPG"), "TJPEGImage"},
        {encoded(testImage(2, 2), "BMP"), "TBitmap"},
        {icon, "TIcon"},
        {fakeEmf(), "TMetafile"},
    };
    for (const auto& [bytes, className] : cases) {
        TfrxPicture picture;
        // Every decodable format reports success; the metafile is recognised and kept but reports
        // failure.
        EXPECT_EQ(picture.LoadFromBytes(bytes), className != "TMetafile") << className.toStdString();
        EXPECT_EQ(picture.GetGraphicClass(), className);
    }
    TfrxPicture picture;
    // Unlike damaged Data, bytes of no known format are not kept.
    EXPECT_FALSE(picture.LoadFromBytes("garbage of no format"));
    EXPECT_TRUE(picture.IsEmpty());
}

TEST(Picture, ASmallContainerHeaderIsSkipped)
{
    const QByteArray png = encoded(testImage(2, 2), "PNG");
    // An 8-byte header: two little-endian 16-bit values, then the 32-bit size of the file that
    // follows; only the file is kept.
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(256, header.data() + 2);
    qToLittleEndian<quint32>(png.size(), header.data() + 4);
    TfrxPicture picture;
    ASSERT_TRUE(picture.LoadFromBytes(header + png));
    EXPECT_EQ(picture.GetGraphicData(), png);
}

namespace {

// Picture files whose headers claim a size, with no pixels after them.
QByteArray bitmapClaiming(qint32 width, qint32 height)
{
    // A 54-byte header: the 14-byte file header with size and pixel offset both 54, then a 40-byte
    // info header with width, height, one plane, 24 bits per pixel and six zero fields.
    QByteArray header("BM");
    const auto append32 = [&](quint32 value) { header += lengthBytes(value); };
    const auto append16 = [&](quint16 value) { header += lengthBytes(value).left(2); };
    append32(54);
    append32(0);
    append32(54);
    append32(40);
    append32(quint32(width));
    append32(quint32(height));
    append16(1);
    append16(24);
    for (int i = 0; i < 6; ++i)
        append32(0);
    return header;
}

QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray jpeg = encoded(testImage(8, 8), "JPG");
    // The baseline frame marker FF C0 is followed by a two-byte length and a one-byte precision,
    // so the big-endian height sits at offset 5 and the width at 7.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

} // namespace

TEST(Picture, APictureClaimingMorePixelsThanTheLimitIsKeptUndecoded)
{
    const qint64 side = 1 << 13; // the limit is a power of two: side × (limit / side) pixels fit
    const qint64 other = TfrxPicture::kMaxPixels / side;
    // When the limit divides evenly, side times other equals it, so adding one to each side
    // exceeds it; the assertion checks this.
    ASSERT_GT((side + 1) * (other + 1), TfrxPicture::kMaxPixels);
    // The last case's width times height lies far past 32-bit range, so the limit check has to
    // hold for products that large.
    const struct {
        QLatin1String className;
        QByteArray file;
    } cases[] = {
        {TfrxPicture::kBitmapClass, bitmapClaiming(qint32(side + 1), qint32(other + 1))},
        {TfrxPicture::kJpegClass, jpegClaiming(quint16(side + 1), quint16(other + 1))},
        {TfrxPicture::kBitmapClass, bitmapClaiming(0x7FFFFFFF, 0x7FFFFFFF)},
    };
    for (const auto& c : cases) {
        TfrxPicture picture;
        // The picture holds an image first, so the test shows a refused file drops it while its
        // bytes are kept.
        picture.SetImage(testImage(2, 2));
        picture.LoadGraphic(c.className, c.file);
        EXPECT_EQ(picture.GetGraphicData(), c.file) << c.className.data();
        EXPECT_TRUE(picture.GetImage().isNull()) << c.className.data();
    }
}

TEST(Picture, ALargePictureIsDecodedScaledDownToWhatTheDeviceNeeds)
{
    const QByteArray png = largePng(6000, 6000);
    TfrxPicture picture;
    EXPECT_TRUE(picture.LoadGraphic(TfrxPicture::kPngClass, png));
    EXPECT_TRUE(picture.GetImage().isNull()) << "too large to keep decoded whole";
    EXPECT_EQ(picture.GetSize(), QSize(6000, 6000));
    // The requested size is met exactly, even with an aspect ratio other than the square
    // picture's.
    EXPECT_EQ(picture.GetImageFor(QSize(600, 400)).size(), QSize(600, 400));
    EXPECT_EQ(picture.SaveData(), dataBlock("TPngImage", png));
    // A device that asks for more than the picture has, or more than the memory bound allows.
    const QImage large = picture.GetImageFor(QSize(9000, 9000));
    EXPECT_FALSE(large.isNull());
    EXPECT_LE(qint64(large.width()) * large.height(), TfrxPicture::kMaxPixels);
    // The result stays square and within kMaxPixels rather than reaching 9000 by 9000.
    EXPECT_EQ(large.width(), large.height());
}
