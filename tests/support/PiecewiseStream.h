#pragma once

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>

// Bytes handed out at most a piece at a time, as a pipe or a slow file may deliver them: a reader must
// neither count on one read filling its buffer nor find a memory buffer it could read in place.
class PiecewiseStream : public QIODevice {
public:
    PiecewiseStream(const QByteArray& bytes, qint64 piece) : FBytes(bytes), FPiece(std::max<qint64>(piece, 1))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return FBytes.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, FPiece, FBytes.size() - pos()});
        if (count <= 0)
            return 0;
        std::memcpy(data, FBytes.constData() + pos(), size_t(count));
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FBytes;
    qint64 FPiece;
};
