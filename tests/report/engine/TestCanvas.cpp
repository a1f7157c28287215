/*
 * Helpers for drawing tests: a white RGB32 canvas, counts and bounds of non-white pixels, an A4
 * page of a PDF print job whose painter stands in for a printer's, and a memo set up like the
 * certificate template's.
 */
#include "TestCanvas.h"

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int inkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    // Clipping first lets callers pass rectangles reaching past the image, whose outside parts
    // count nothing; the loops use <= because QRect's right and bottom are inclusive.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++ink;
    return ink;
}

QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// FDir is declared before FJob, so the temporary folder exists when FJob's file path is built from
// it.
PrinterPage::PrinterPage(int dpi, const QString& fileName)
    : FDpi(dpi),
      FJob(fileName.isEmpty() ? FDir.filePath(QStringLiteral("page.pdf")) : fileName, QString(), dpi)
{
    FJob.SetPaper(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    FPainter = FJob.BeginPage(0, 0);
}

PrinterPage::~PrinterPage()
{
    FJob.Finish();
}

std::unique_ptr<TfrxMemoView> certificateMemo(const QString& text, double left, double top, double width,
                                              double height, int fontHeight)
{
    auto memo = std::make_unique<TfrxMemoView>();
    memo->SetBounds(left, top, width, height);
    TfrxFont* font = memo->GetFont();
    font->SetName(QStringLiteral("Times New Roman"));
    font->SetHeight(fontHeight);
    font->SetCharset(RUSSIAN_CHARSET);
    memo->SetHAlign(haCenter);
    memo->SetText(text);
    return memo;
}
