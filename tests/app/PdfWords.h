/*
 * Runs pdftotext with -bbox and parses its HTML output into words with boxes, one list per page,
 * then gives the first page's word corners in millimetres. The tool's output is read in full only
 * after the process finishes, so it is parsed once, as a whole. If the tool cannot run, the output
 * is empty and both functions return empty lists.
 */
#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

// The words pdftotext finds in a PDF file, page by page, each with its box in points.
struct PdfWord {
    QString text;
    QRectF box;
};

// Starts pdftotext with "-" as the output file, so its HTML arrives on standard output.
// waitForFinished uses Qt's default timeout.
inline QList<QList<PdfWord>> pdfPages(const QString& fileName)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    pdftotext.waitForFinished();
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Each static expression is compiled once. The lazy (.*?) with DotMatchesEverythingOption
    // makes each match stop at its own </page>, even across lines, so pages are never merged.
    static const QRegularExpression page(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<QList<PdfWord>> pages;
    for (const QRegularExpressionMatch& p : page.globalMatch(html)) {
        QList<PdfWord> words;
        for (const QRegularExpressionMatch& m : word.globalMatch(p.captured(1))) {
            QString text = m.captured(5);
            // Replacing &amp; last keeps an escaped "&amp;quot;" as the literal text "&quot;"
            // rather than turning it into a quote mark.
            text.replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            // The box runs from (xMin, yMin) to (xMax, yMax), so its top-left corner is the word's
            // minimum corner.
            words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pages.append(words);
    }
    return pages;
}

// Top-left corners of the words of a PDF file's first page, in millimetres, in reading order.
inline QList<QPair<QString, QPointF>> firstPageWordCorners(const QString& fileName)
{
    const QList<QList<PdfWord>> pages = pdfPages(fileName);
    QList<QPair<QString, QPointF>> found;
    // A file with no pages yields an empty list rather than touching first().
    if (!pages.isEmpty())
        for (const PdfWord& word : pages.first())
            found.append({word.text, word.box.topLeft() * 25.4 / 72});
    return found;
}
