#pragma once

#include <QByteArray>
#include <QIODevice>

class TfrxXMLItem;
class XMLTempStream;

// Writes elements to a stream as UTF-8 through a text buffer of its own, handed on whenever it passes
// 4096 bytes and at the end of each write operation. Write failures raise Exception("Stream write error").
//
// What it writes reads back as the same tree: an element that the reader would refuse (beyond its
// limits of depth, element count and tag size) or take for another (a name or attribute text that the
// syntax cannot carry) raises Exception naming the element, before the element is written.
class TfrxXMLWriter {
public:
    explicit TfrxXMLWriter(QIODevice& Stream);
    TfrxXMLWriter(const TfrxXMLWriter&) = delete;
    TfrxXMLWriter& operator=(const TfrxXMLWriter&) = delete;

    void WriteHeader();
    // Writes the element and its subtree; parked children are fetched from TempStream for the write and
    // parked again afterwards.
    void WriteRootItem(TfrxXMLItem& RootItem);

    bool GetAutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool AutoIndent) { FAutoIndent = AutoIndent; }
    XMLTempStream* GetTempStream() const { return FTempStream; }
    void SetTempStream(XMLTempStream* TempStream) { FTempStream = TempStream; }

private:
    void writeItem(TfrxXMLItem& item, int depth);
    void checkReadable(const TfrxXMLItem& item, int depth, bool hasChildren);
    void writePiece(const QByteArray& piece, int depth);
    void flush();

    QIODevice& FStream;
    QByteArray FBuffer;
    bool FAutoIndent = false;
    XMLTempStream* FTempStream = nullptr;
    qsizetype FElements = 0;
};
