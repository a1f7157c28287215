/*
 * Checks the cache that lets equal encoded bytes share one decoded image. Fixture tests go through
 * TfrxPicture and the process-wide instance, measuring decodes as differences of its running
 * count; plain tests build private caches whose decode lambda is a CountingDecoder, so misses show
 * as its count. Cases cover keying by content and format, undecodable bytes, oversized pictures,
 * palette colours, least-recently-used eviction under a byte limit, and concurrent callers.
 */
#include "report/model/DecodedPictureCache.h"
#include "report/model/TfrxPicture.h"
#include "tests/support/LargePng.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Distinct colours give distinct bytes, and so distinct cache keys.
QByteArray pngOf(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bytes equal to these but in storage of their own, as a second load of the same file gives them.
QByteArray copyOf(const QByteArray& bytes)
{
    // Building from pointer and size copies the bytes, so a hit on such a copy shows the cache
    // matches content, not storage.
    return QByteArray(bytes.constData(), bytes.size());
}

// Decodes as TfrxPicture does and counts the decodes.
struct CountingDecoder {
    int decodes = 0;
    QImage operator()(const QByteArray& bytes)
    {
        ++decodes;
        return QImage::fromData(bytes, "PNG");
    }
};

QImage obtain(DecodedPictureCache& cache, const QByteArray& bytes, CountingDecoder& decoder)
{
    // The decode lambda runs only on a miss, so the decoder's count is the number of misses: three
    // obtains below give two decodes.
    return cache.Obtain(bytes, "PNG", [&] { return decoder(bytes); });
}

class GlobalPictureCache : public ::testing::Test {
protected:
    // Clearing the shared cache before and after keeps entries of one test from serving another;
    // decodes are measured as differences from a count taken at the start.
    void SetUp() override { DecodedPictureCache::Instance().Clear(); }
    void TearDown() override { DecodedPictureCache::Instance().Clear(); }
    static qint64 decodes() { return DecodedPictureCache::Instance().GetDecodeCount(); }
};

} // namespace

TEST_F(GlobalPictureCache, PicturesOfEqualBytesShareOneDecodedImage)
{
    const QByteArray png = pngOf(40, 30, qRgb(10, 20, 30));
    const qint64 before = decodes();
    TfrxPicture first, second;
    ASSERT_TRUE(first.LoadGraphic(TfrxPicture::kPngClass, png));
    ASSERT_TRUE(second.LoadGraphic(TfrxPicture::kPngClass, copyOf(png)));
    EXPECT_EQ(decodes() - before, 1);
    // Equal pixel pointers show both pictures hold the one cached image.
    EXPECT_EQ(first.GetImage().constBits(), second.GetImage().constBits()) << "one image, not two equal ones";
    EXPECT_EQ(second.GetSize(), QSize(40, 30));
    EXPECT_TRUE(second.IsDrawable());
    EXPECT_EQ(second.GetGraphicData(), png);
}

TEST_F(GlobalPictureCache, DifferentBytesOrFormatsAreDecodedEachOnTheirOwn)
{
    const QByteArray red = pngOf(8, 8, qRgb(255, 0, 0));
    const QByteArray green = pngOf(8, 8, qRgb(0, 255, 0));
    const qint64 before = decodes();
    TfrxPicture first, second, third;
    first.LoadGraphic(TfrxPicture::kPngClass, red);
    second.LoadGraphic(TfrxPicture::kPngClass, green);
    EXPECT_EQ(first.GetImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(second.GetImage().pixel(0, 0), qRgb(0, 255, 0));
    // The same bytes under another class are read as that class does, not found among the PNGs.
    third.LoadGraphic(TfrxPicture::kJpegClass, red);
    // Red and green are separate keys, and the format is part of the key, so the red bytes under
    // the JPEG class miss again: three decodes.
    EXPECT_EQ(decodes() - before, 3);
}

TEST_F(GlobalPictureCache, BytesThatCannotBeDecodedAreKeptByThePictureAndTriedAgain)
{
    // The first 60 bytes of a valid PNG, which the decoder rejects.
    const QByteArray damaged = pngOf(8, 8, qRgb(1, 2, 3)).left(60);
    const qint64 before = decodes();
    for (int load = 1; load <= 2; ++load) {
        TfrxPicture picture;
        EXPECT_FALSE(picture.LoadGraphic(TfrxPicture::kPngClass, damaged)) << "load " << load;
        EXPECT_FALSE(picture.IsDrawable());
        EXPECT_FALSE(picture.IsEmpty());
        EXPECT_EQ(picture.GetGraphicData(), damaged);
    }
    // A failed decode is not cached: the second load decodes again and the cache stays empty.
    EXPECT_EQ(decodes() - before, 2);
    EXPECT_EQ(DecodedPictureCache::Instance().GetCount(), 0);
}

TEST_F(GlobalPictureCache, PicturesDecodedOnlyWhenDrawnAreNotKeptWhole)
{
    TfrxPicture picture;
    EXPECT_TRUE(picture.LoadGraphic(TfrxPicture::kPngClass, largePng(6000, 6000)));
    EXPECT_TRUE(picture.GetImage().isNull());
    EXPECT_EQ(picture.GetImageFor(QSize(60, 60)).size(), QSize(60, 60));
    // A picture too large to keep whole is decoded per request and leaves nothing in the shared
    // cache.
    EXPECT_EQ(DecodedPictureCache::Instance().GetCount(), 0);
    EXPECT_EQ(DecodedPictureCache::Instance().GetSize(), 0);
}

TEST_F(GlobalPictureCache, APalettePictureKeepsEveryColourAndAlphaWhenKeptExpanded)
{
    QImage palette(3, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128), qRgba(0, 0, 0, 0)});
    for (int x = 0; x < 3; ++x)
        palette.setPixel(x, 0, uint(x));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(palette.save(&buffer, "PNG"));
    const QImage read = QImage::fromData(png, "PNG");
    // Guards that the PNG really is paletted, so the picture's colours are compared against a
    // palette read of the same file.
    ASSERT_EQ(read.format(), QImage::Format_Indexed8);

    TfrxPicture picture;
    ASSERT_TRUE(picture.LoadGraphic(TfrxPicture::kPngClass, png));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(picture.GetImage().pixel(x, 0), read.pixel(x, 0)) << x;
    EXPECT_EQ(picture.GetGraphicData(), png) << "the file stays as it came";
}

TEST(DecodedPictureCache, TheLeastRecentlyUsedImagesGoFirstToStayWithinTheLimit)
{
    const QByteArray a = pngOf(100, 100, qRgb(1, 0, 0));
    const QByteArray b = pngOf(100, 100, qRgb(2, 0, 0));
    const QByteArray c = pngOf(100, 100, qRgb(3, 0, 0));
    // The test counts one entry as its decoded image plus its PNG bytes; a limit of two and a half
    // entries fits two but not three.
    const qint64 oneImage = QImage::fromData(a, "PNG").sizeInBytes() + a.size();
    DecodedPictureCache cache(2 * oneImage + oneImage / 2);
    CountingDecoder decoder;
    obtain(cache, a, decoder);
    obtain(cache, b, decoder);
    obtain(cache, copyOf(a), decoder); // a is now the most recently used
    EXPECT_EQ(decoder.decodes, 2);
    obtain(cache, c, decoder); // b goes
    EXPECT_EQ(decoder.decodes, 3);
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_LE(cache.GetSize(), cache.GetLimit());

    obtain(cache, a, decoder);
    obtain(cache, c, decoder);
    EXPECT_EQ(decoder.decodes, 3);
    EXPECT_EQ(obtain(cache, b, decoder).pixel(0, 0), qRgb(2, 0, 0));
    // b was evicted, so asking for it decodes again: the fourth decode.
    EXPECT_EQ(decoder.decodes, 4);

    // Lowering the limit evicts at once, down to one entry.
    cache.SetLimit(oneImage);
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_LE(cache.GetSize(), oneImage);
}

TEST(DecodedPictureCache, AnImageLargerThanTheLimitIsGivenButNotKept)
{
    const QByteArray png = pngOf(100, 100, qRgb(9, 9, 9));
    // A 100x100 RGB32 image takes 40,000 bytes, far over the 1000-byte limit, so each call decodes
    // and nothing is stored.
    DecodedPictureCache cache(1000);
    CountingDecoder decoder;
    EXPECT_EQ(obtain(cache, png, decoder).size(), QSize(100, 100));
    EXPECT_EQ(obtain(cache, png, decoder).size(), QSize(100, 100));
    EXPECT_EQ(decoder.decodes, 2);
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.GetSize(), 0);
}

TEST(DecodedPictureCache, ThreadsAskingForTheSameBytesAllGetTheImage)
{
    const QByteArray png = pngOf(64, 64, qRgb(7, 8, 9));
    DecodedPictureCache cache;
    constexpr int kThreads = 4;
    // Each thread writes only its own ten slots, so the vector needs no lock.
    std::vector<QImage> images(kThreads * 10);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 10; ++n) {
                const QByteArray bytes = copyOf(png);
                images[t * 10 + n] =
                    cache.Obtain(bytes, "PNG", [&] { return QImage::fromData(bytes, "PNG"); });
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const QImage& image : images)
        EXPECT_EQ(image.pixel(5, 5), qRgb(7, 8, 9));
    EXPECT_EQ(cache.GetCount(), 1);
    // Threads that miss at once may each decode, so up to one decode per thread is allowed, but
    // only one entry may remain.
    EXPECT_LE(cache.GetDecodeCount(), kThreads);
}
