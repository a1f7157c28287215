/*
 * Wraps libcups for one named queue and for raw jobs. Each CupsQueue query opens a fresh DestInfo
 * by name, reads one supported or default option value, and frees it on return, so no server state
 * is kept between calls. CupsRawJob goes through create job, start document, write data and finish
 * document in that order. A non-zero FJob marks an open job; any failure cancels it, and later
 * Write and Finish calls then return empty without contacting the server.
 */
#include "report/preview/printers/system/CupsQueue.h"

#include <cups/cups.h>

namespace {

// Text of the error from the most recent libcups call, so it must be read before any other request
// is made.
QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// The destination and its capabilities, freed together.
class DestInfo {
public:
    // FInfo is fetched only when the destination was found; when either is null, Supported and
    // Default return nullptr.
    explicit DestInfo(const QByteArray& name)
        : FDest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr)),
          FInfo(FDest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, FDest) : nullptr)
    {
    }
    ~DestInfo()
    {
        cupsFreeDestInfo(FInfo);
        // A count of 0 when no destination was found, so nothing is freed.
        cupsFreeDests(FDest ? 1 : 0, FDest);
    }
    DestInfo(const DestInfo&) = delete;
    DestInfo& operator=(const DestInfo&) = delete;

    ipp_attribute_t* Supported(const char* option) const
    {
        return FInfo ? cupsFindDestSupported(CUPS_HTTP_DEFAULT, FDest, FInfo, option) : nullptr;
    }
    ipp_attribute_t* Default(const char* option) const
    {
        return FInfo ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, FDest, FInfo, option) : nullptr;
    }
    QString Localize(const char* option, const char* value) const
    {
        const char* text = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, FDest, FInfo, option, value);
        // When the server has no localized text for the value, the raw keyword is shown instead.
        return QString::fromUtf8(text ? text : value);
    }

private:
    cups_dest_t* FDest;
    cups_dinfo_t* FInfo;
};

} // namespace

QList<CupsQueue::MediaSource> CupsQueue::MediaSources() const
{
    const DestInfo dest(FName);
    QList<MediaSource> sources;
    ipp_attribute_t* supported = dest.Supported(CUPS_MEDIA_SOURCE);
    // For a null attribute ippGetCount gives 0, so a queue that reports no sources yields an empty
    // list. String values that are null are skipped.
    for (int i = 0; i < ippGetCount(supported); ++i) {
        const char* keyword = ippGetString(supported, i, nullptr);
        if (keyword)
            sources.append({QByteArray(keyword), dest.Localize(CUPS_MEDIA_SOURCE, keyword)});
    }
    return sources;
}

QByteArray CupsQueue::DefaultMediaSource() const
{
    const DestInfo dest(FName);
    ipp_attribute_t* value = dest.Default(CUPS_MEDIA_SOURCE);
    // Only the first value of the default is used.
    const char* keyword = value ? ippGetString(value, 0, nullptr) : nullptr;
    return keyword ? QByteArray(keyword) : QByteArray();
}

int CupsQueue::DefaultResolution() const
{
    const DestInfo dest(FName);
    ipp_attribute_t* value = dest.Default("printer-resolution");
    if (!value)
        return 0;
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(value, 0, &y, &units);
    // Only the horizontal resolution is returned, and dots per centimetre are converted to dots
    // per inch, rounding half up. For example, 118 dpcm becomes 118 × 2.54 + 0.5 = 300.22, which
    // truncates to 300.
    return units == IPP_RES_PER_CM ? int(x * 2.54 + 0.5) : x;
}

QString CupsQueue::PrintFile(const QString& fileName, const QString& title, const Options& options) const
{
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    // The file path goes to the server in the local 8-bit encoding and the title in UTF-8; a job
    // id greater than 0 means the file was queued.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, FName.constData(), fileName.toLocal8Bit().constData(),
                                   title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    return job > 0 ? QString() : lastError();
}

CupsRawJob::~CupsRawJob()
{
    Cancel();
}

QString CupsRawJob::Start(const QString& printer, const QString& title)
{
    // An unfinished earlier job is cancelled first, so one object drives at most one job at a
    // time.
    Cancel();
    FPrinter = printer.toUtf8();
    const QByteArray name = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, FPrinter.constData(), name.constData(), 0, nullptr);
    // A failed creation leaves FJob at 0, so the job stays closed.
    if (job <= 0)
        return lastError();
    FJob = job;
    // The final argument marks this as the job's last document. HTTP_STATUS_CONTINUE means the
    // server is waiting for the data.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, FPrinter.constData(), FJob, name.constData(), CUPS_FORMAT_RAW,
                          1) != HTTP_STATUS_CONTINUE) {
        // The error is captured before Cancel, because the cancellation sends another request,
        // which would replace the last error text.
        const QString error = lastError();
        Cancel();
        return error;
    }
    return {};
}

QString CupsRawJob::Write(const QByteArray& bytes)
{
    // With no open job (never started, or cancelled after a failure), writes are ignored and
    // report no error.
    if (!FJob)
        return {};
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        const QString error = lastError();
        Cancel();
        return error;
    }
    return {};
}

QString CupsRawJob::Finish()
{
    if (!FJob)
        return {};
    const bool ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, FPrinter.constData()) == IPP_STATUS_OK;
    // FJob is cleared whether or not finishing succeeded, so the destructor's Cancel does not act
    // on a finished or failed document.
    FJob = 0;
    return ok ? QString() : lastError();
}

void CupsRawJob::Cancel()
{
    if (!FJob)
        return;
    // libcups drops the unfinished request's connection and sends the cancellation on a new one.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, FPrinter.constData(), FJob, 0);
    // Clearing FJob makes a second Cancel, or the one in the destructor, do nothing.
    FJob = 0;
}
