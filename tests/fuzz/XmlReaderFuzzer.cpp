// The XML reader on untrusted bytes: a template, a prepared report or a text table from anywhere.
// A document either loads or is rejected with the format error, whether read whole or with its marked
// elements parked; what loads is written back and read again to the same tree (names, attribute texts
// and parking marks alike); attribute values read from it can be written back into it unchanged.
// A name no start tag can carry back (one ending in "/" with attributes) is the one thing the writer
// refuses of what the reader reads, naming the element instead of writing a file that reads otherwise.

#include "tests/fuzz/FuzzCheck.h"

#include "common/Exception.h"
#include "report/model/xml/TfrxInvalidXMLException.h"
#include "report/model/xml/TfrxXMLDocument.h"
#include "report/model/xml/TfrxXMLReader.h"
#include "report/model/xml/XMLEscaping.h"
#include "tests/support/PiecewiseStream.h"

#include <QBuffer>
#include <QRegularExpression>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QBuffer> readBuffer(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

bool load(TfrxXMLDocument& document, const QByteArray& bytes, bool allowPartialLoading)
{
    try {
        document.LoadFromStream(readBuffer(bytes), allowPartialLoading);
        return true;
    } catch (const TfrxInvalidXMLException&) {
        return false;
    }
}

// A file or pipe may hand the bytes out a few at a time, and the reader reads them through its buffer
// rather than in place as it reads memory.
bool loadPiecewise(TfrxXMLDocument& document, const QByteArray& bytes, bool allowPartialLoading)
{
    try {
        document.LoadFromStream(std::make_unique<PiecewiseStream>(bytes, 1 + bytes.size() % 61),
                                allowPartialLoading);
        return true;
    } catch (const TfrxInvalidXMLException&) {
        return false;
    }
}

QByteArray save(TfrxXMLDocument& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    document.SaveToStream(buffer);
    return bytes;
}

// The bytes written, or nothing when the writer refused for an element's name.
std::optional<QByteArray> saveOrRefuseName(TfrxXMLDocument& document)
{
    try {
        return save(document);
    } catch (const Exception& error) {
        fuzzCheck(error.message().contains(QStringLiteral("its name is not one a file can hold")),
                  "the writer refuses only names of what the reader reads");
        return std::nullopt;
    }
}

void loadParkedElements(TfrxXMLDocument& document, TfrxXMLItem* item)
{
    document.LoadItem(item);
    for (int i = 0; i < item->GetCount(); ++i)
        loadParkedElements(document, item->GetItems(i));
}

bool sameTree(const TfrxXMLItem& a, const TfrxXMLItem& b)
{
    if (a.GetName() != b.GetName() || a.GetText() != b.GetText() || a.GetUnloadable() != b.GetUnloadable() ||
        a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        if (!sameTree(*a.GetItems(i), *b.GetItems(i)))
            return false;
    }
    return true;
}

void checkAttributes(TfrxXMLItem& item)
{
    static const QRegularExpression attributeName(QStringLiteral("([A-Za-z0-9_.]+)=\""));
    const QString text = item.GetText();
    for (const QRegularExpressionMatch& match : attributeName.globalMatch(text)) {
        // A name-like piece inside another attribute's value is not an attribute.
        const QString name = match.captured(1);
        if (!item.PropExists(name))
            continue;
        QString value;
        try {
            value = item.GetProp(name);
        } catch (const Exception&) {
            continue; // a character reference that is not a number
        }
        fuzzCheck(UnescapeAttributeValue(EscapeAttributeValue(value)) == value, "escaping round trip");
        item.SetProp(name, value);
        fuzzCheck(item.GetProp(name) == value, "a written attribute reads back");
    }
    for (int i = 0; i < item.GetCount(); ++i)
        checkAttributes(*item.GetItems(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);

    TfrxXMLDocument whole;
    const bool loaded = load(whole, input, false);

    TfrxXMLDocument partial;
    const bool partialLoaded = load(partial, input, true);
    // Elements of parked elements are passed over, not kept, so they do not count towards the element
    // limit: only an input of more bytes than that limit may load in part and not whole.
    fuzzCheck(partialLoaded == loaded || (partialLoaded && input.size() > TfrxXMLReader::kMaxElements),
              "partial loading accepts what whole loading does");
    TfrxXMLDocument streamed;
    fuzzCheck(loadPiecewise(streamed, input, false) == loaded,
              "a stream read in pieces loads as memory does");
    TfrxXMLDocument streamedPartial;
    const bool streamedPartialLoaded = loadPiecewise(streamedPartial, input, true);
    fuzzCheck(streamedPartialLoaded == partialLoaded, "a stream read in pieces loads in part as memory does");
    // Without a root element there is nothing to write: the writer would put "</>", which no reader takes.
    if (!loaded || whole.GetRoot()->GetName().isEmpty())
        return 0;
    fuzzCheck(sameTree(*whole.GetRoot(), *streamed.GetRoot()), "a stream read in pieces gives the same tree");
    loadParkedElements(streamedPartial, streamedPartial.GetRoot());
    fuzzCheck(sameTree(*whole.GetRoot(), *streamedPartial.GetRoot()),
              "parked elements of a stream read in pieces come back whole");
    // Writing fetches parked elements back from the stream they were read from.
    const std::optional<QByteArray> wholeWritten = saveOrRefuseName(whole);
    const std::optional<QByteArray> partialWritten = saveOrRefuseName(partial);
    fuzzCheck(wholeWritten.has_value() == partialWritten.has_value(), "parked elements are refused alike");
    if (!wholeWritten)
        return 0;
    const QByteArray& written = *wholeWritten;
    fuzzCheck(partialWritten->size() >= written.size(), "parked elements are written whole");
    loadParkedElements(partial, partial.GetRoot());
    fuzzCheck(sameTree(*whole.GetRoot(), *partial.GetRoot()), "parked elements come back whole");

    TfrxXMLDocument reread;
    fuzzCheck(load(reread, written, false), "the reader accepts what the writer wrote");
    fuzzCheck(sameTree(*whole.GetRoot(), *reread.GetRoot()), "a written document reads back the same");

    checkAttributes(*whole.GetRoot());
    return 0;
}
