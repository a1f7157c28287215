/*
 * Writes an item tree as text that TfrxXMLReader reads back as the same tree. Each element becomes
 * a start tag with its attribute text, then its children, then an end tag; a childless one closes
 * itself with "/>". Before writing, each element is checked against the reader's limits and
 * parsing rules and refused with an Exception that names it. Pieces collect in FBuffer, which goes
 * to the stream once it passes 4096 bytes and at the end of WriteHeader and WriteRootItem.
 */
#include "report/model/xml/TfrxXMLWriter.h"

#include "common/Exception.h"
#include "report/model/xml/TfrxXMLItem.h"
#include "report/model/xml/TfrxXMLReader.h"
#include "report/model/xml/XMLTempStream.h"

#include <algorithm>

namespace {

constexpr qsizetype kBufferSize = 4096;
// The reader takes version 1.0 without "standalone=" as the old 8-bit format, so the standalone
// attribute makes it decode UTF-8.
const QByteArray kDeclaration("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>");
const QByteArray kUnloadableMarker(" ld=\"0\"");

QByteArray attributePart(const TfrxXMLItem& item, bool hasChildren)
{
    const QString& text = item.GetText();
    QByteArray part;
    // The reader splits a tag at its first blank, so a leading blank is added unless the text
    // already has one. An unloadable item with empty text still gets it, so the mark follows it.
    if (!text.isEmpty() || item.GetUnloadable()) {
        if (!text.startsWith(QLatin1Char(' ')))
            part.append(' ');
        part.append(text.toUtf8());
    }
    if (item.GetUnloadable())
        part.append(kUnloadableMarker);
    // The reader drops one blank before ">", so a text that ends in one gets a second.
    else if (hasChildren && text.endsWith(QLatin1Char(' ')))
        part.append(' ');
    return part;
}

// The element as the operator knows it: the object it stands for, else its tag name.
QString elementLabel(const TfrxXMLItem& item)
{
    QString name;
    try {
        // If GetProp throws, the name stays empty and the tag name alone is shown; otherwise Name
        // "X" on tag "T" gives "X (T)".
        name = item.GetProp(QStringLiteral("Name"));
    } catch (const Exception&) {
    }
    return name.isEmpty() ? item.GetName() : name + QStringLiteral(" (") + item.GetName() + u')';
}

// Why the reader would take the element for another one, or none when it takes it as it is.
QString misreadReason(const TfrxXMLItem& item, bool hasChildren)
{
    const QString& name = item.GetName();
    const QString& text = item.GetText();
    const bool unloadable = item.GetUnloadable();
    const auto holdsAny = [](const QString& s, QStringView characters) {
        return std::any_of(characters.begin(), characters.end(), [&](QChar c) { return s.contains(c); });
    };
    // A blank, "<" or ">" would cut the name, and a leading "/" or "!--" makes it an end tag or a
    // comment. A trailing "/" reads back as the same name only on a childless element with no text
    // and no mark.
    if (name.isEmpty() || holdsAny(name, u" <>") || name.startsWith(QLatin1Char('/')) ||
        name.startsWith(QLatin1String("!--")) ||
        (name.endsWith(QLatin1Char('/')) && (hasChildren || unloadable || !text.isEmpty())))
        return QStringLiteral("its name is not one a file can hold");
    // Lone surrogates do not survive the trip through UTF-8.
    if (holdsAny(text, u"<>") || !text.isValidUtf16())
        return QStringLiteral("its attributes hold characters a file cannot hold as they are");
    // "<n x/>" would be read as a childless element. With the mark written after the text, the "/"
    // is no longer last.
    if (!unloadable && (hasChildren && text.endsWith(QLatin1Char('/'))))
        return QStringLiteral("its attributes end in \"/\", which would close it");
    // The reader would strip this mark and park the element. On an unloadable item it removes only
    // the last mark, which is the written one.
    if (!unloadable && text.contains(QLatin1String(kUnloadableMarker), Qt::CaseInsensitive))
        return QStringLiteral("its attributes hold the mark of a parked element");
    return {};
}

[[noreturn]] void refuse(const TfrxXMLItem& item, const QString& reason)
{
    throw Exception(QStringLiteral("Cannot save %1: %2, so the file could not be read back")
                        .arg(elementLabel(item), reason));
}

} // namespace

TfrxXMLWriter::TfrxXMLWriter(QIODevice& Stream) : FStream(Stream) {}

void TfrxXMLWriter::WriteHeader()
{
    writePiece(kDeclaration, 0);
    flush();
}

void TfrxXMLWriter::WriteRootItem(TfrxXMLItem& RootItem)
{
    writeItem(RootItem, 0);
    flush();
}

void TfrxXMLWriter::writeItem(TfrxXMLItem& item, int depth)
{
    // A parked item that is not loaded has its children brought back from the temporary stream to
    // be written; they are cleared again at the end to free the memory.
    const bool fetch = !item.GetLoaded() && item.GetParked() && FTempStream;
    if (fetch)
        FTempStream->fetch(item);
    const QByteArray name = item.GetName().toUtf8();
    const bool hasChildren = item.GetCount() > 0;
    checkReadable(item, depth, hasChildren);
    const QByteArray startTag = '<' + name + attributePart(item, hasChildren) + (hasChildren ? ">" : "/>");
    // The reader counts the bytes between "<" and ">", so those two are left out of the size.
    if (startTag.size() - 2 > TfrxXMLReader::kMaxTagBytes)
        refuse(item, QStringLiteral("it takes %1 MB in the file, more than the %2 MB one element may take")
                         .arg(QString::number(double(startTag.size()) / (1024 * 1024), 'f', 1))
                         .arg(TfrxXMLReader::kMaxTagBytes / (1024 * 1024)));
    writePiece(startTag, depth);
    for (int i = 0; i < item.GetCount(); ++i)
        writeItem(*item.GetItems(i), depth + 1);
    if (hasChildren)
        writePiece("</" + name + '>', depth);
    if (fetch)
        item.Clear();
}

void TfrxXMLWriter::checkReadable(const TfrxXMLItem& item, int depth, bool hasChildren)
{
    if (depth > TfrxXMLReader::kMaxDepth)
        refuse(item, QStringLiteral("it lies more than %1 levels deep").arg(TfrxXMLReader::kMaxDepth));
    // The root is not counted, as the reader counts only the children it adds.
    if (depth > 0 && ++FElements > TfrxXMLReader::kMaxElements)
        refuse(item, QStringLiteral("a file may hold at most %1 elements").arg(TfrxXMLReader::kMaxElements));
    if (const QString reason = misreadReason(item, hasChildren); !reason.isEmpty())
        refuse(item, reason);
}

void TfrxXMLWriter::writePiece(const QByteArray& piece, int depth)
{
    // The indent and CRLF lie between tags, where the reader only scans for the next "<".
    if (FAutoIndent)
        FBuffer.append(QByteArray(depth * 2, ' '));
    FBuffer.append(piece);
    if (FAutoIndent)
        FBuffer.append("\r\n");
    if (FBuffer.size() > kBufferSize)
        flush();
}

void TfrxXMLWriter::flush()
{
    if (FBuffer.isEmpty())
        return;
    // A short write throws and leaves FBuffer as it is.
    if (FStream.write(FBuffer) != FBuffer.size())
        throw Exception(QStringLiteral("Stream write error"));
    FBuffer.clear();
}
