/*
 * Runs the poppler command-line tools on a PDF and parses their text output: pdfinfo for the page
 * count and page sizes, pdftotext for a word's box and for page texts, and pdftoppm for a grey
 * image of page 1. Every tool goes through run(), which blocks up to a minute and returns standard
 * output only, so a tool that fails or a file that cannot be read leaves empty text, and the
 * parsers then return their empty results.
 */
#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 s; a process that never started returns at once with empty output.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

PdfFacts pdfFacts(const QString& fileName)
{
    const QString info =
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("1000"), fileName});
    PdfFacts facts;
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    if (pages.hasMatch())
        facts.pages = pages.captured(1).toInt();
    // Captures width and height in points from each page line, in page order.
    const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        facts.pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return facts;
}

QRectF pdfWordBox(const QString& fileName, const QString& word)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                              QStringLiteral("-l"), QStringLiteral("1"), fileName, QStringLiteral("-")});
    // The word is escaped so that regex metacharacters in it match literally inside the -bbox HTML
    // word elements.
    const QRegularExpression box(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">%1</word>")
            .arg(QRegularExpression::escape(word)));
    const auto m = box.match(html);
    if (!m.hasMatch())
        return {};
    // The corners are (xMin, yMin) and (xMax, yMax), with y measured down from the top of the
    // page.
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

QStringList pdfPageTexts(const QString& fileName)
{
    QStringList pages =
        run(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")}).split(u'\f', Qt::KeepEmptyParts);
    // pdftotext ends every page, the last one too, with a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.trimmed();
    return pages;
}

QImage pdfFirstPageImage(const QString& fileName, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
         QStringLiteral("1"), fileName, prefix});
    // -singlefile writes prefix.png with no page-number suffix; the image is loaded before the
    // temporary folder is deleted on return.
    return QImage(prefix + QStringLiteral(".png"));
}
