// Reading report XML: the project's reader against pugixml on the same bytes of a generated template of
// 34 000 memos (about 12 MB), and opening a prepared report of 10 000 pages from its file.
//
// BM_ReaderAgainstPugixml times both parsers alternately in one loop, so that their ratio is taken under
// the same machine load; the two single benchmarks give each throughput on its own.

#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/xml/TfrxXMLDocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <ctime>
#include <memory>

namespace {

constexpr int kMemos = 34000;
constexpr int kMemosPerPage = 50;
constexpr int kPreparedPages = 10000;

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Coordinates are written as the designer writes them: a decimal comma and a few decimals.
QByteArray coordinate(int value)
{
    return number(value / 100) + ',' + number(value % 100);
}

QByteArray memo(int index)
{
    const int i = index + 1;
    return "      <TfrxMemoView Name=\"Memo" + number(i) + "\" Left=\"" + coordinate(3024 + i * 7 % 40000) +
           "\" Top=\"" + coordinate(2546 + i * 13 % 70000) + "\" Width=\"" + coordinate(4598 + i % 30000) +
           "\" Height=\"15,12\" Font.Charset=\"204\" "
           "Font.Color=\"0\" Font.Height=\"-" +
           number(11 + i % 3) +
           "\" Font.Name=\"Arial\" Font.Style=\"2\" Frame.Typ=\"15\" Frame.Width=\"0,5\" "
           "HAlign=\"haCenter\" VAlign=\"vaCenter\" Text=\"" +
           QStringLiteral("Свидетельство № %1&#13;&#10;категории &quot;В&quot; &amp; &quot;С&quot;")
               .arg(i)
               .toUtf8() +
           "\"/>\r\n";
}

// A report of pages, each with a master band of 50 memos, like the certificate template has them.
QByteArray generatedTemplate()
{
    QByteArray bytes(
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
        "<TfrxReport Version=\"5.6.1\" DotMatrixReport=\"False\" ReportOptions.Description.Text=\"" +
        QStringLiteral("Модуль для печати бланков").toUtf8() +
        "\" ScriptLanguage=\"PascalScript\" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\">\r\n"
        "  <TfrxDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\r\n");
    for (int first = 0; first < kMemos; first += kMemosPerPage) {
        const int page = first / kMemosPerPage + 1;
        bytes += "  <TfrxReportPage Name=\"Page" + number(page) +
                 "\" Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"-11\" Font.Name=\"Times New Roman\" "
                 "Font.Style=\"0\" PaperWidth=\"148\" PaperHeight=\"210\" PaperSize=\"11\" LeftMargin=\"5\" "
                 "RightMargin=\"5\" TopMargin=\"5\" BottomMargin=\"5\">\r\n"
                 "    <TfrxMasterData Name=\"MasterData" +
                 number(page) + "\" Height=\"800\" Top=\"18,9\" Width=\"559,37\" RowCount=\"1\">\r\n";
        for (int index = first; index < first + kMemosPerPage && index < kMemos; ++index)
            bytes += memo(index);
        bytes += "    </TfrxMasterData>\r\n  </TfrxReportPage>\r\n";
    }
    return bytes + "</TfrxReport>\r\n";
}

const QByteArray& templateBytes()
{
    static const QByteArray bytes = generatedTemplate();
    return bytes;
}

int readWithReader(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TfrxXMLDocument document;
    document.LoadFromStream(buffer);
    return document.GetRoot()->GetCount();
}

int readWithPugixml(const QByteArray& bytes)
{
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default,
                              pugi::encoding_utf8))
        return -1;
    const pugi::xml_node root = document.first_child();
    return int(std::distance(root.begin(), root.end()));
}

// The report's children: the data page and one page per 50 memos.
constexpr int kExpectedChildren = 1 + (kMemos + kMemosPerPage - 1) / kMemosPerPage;

void setThroughput(benchmark::State& state, const QByteArray& bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}

void BM_Reader(benchmark::State& state)
{
    const QByteArray& bytes = templateBytes();
    for (auto _ : state)
        if (readWithReader(bytes) != kExpectedChildren)
            state.SkipWithError("the reader did not read the template");
    setThroughput(state, bytes);
}
BENCHMARK(BM_Reader)->Unit(benchmark::kMillisecond);

void BM_Pugixml(benchmark::State& state)
{
    const QByteArray& bytes = templateBytes();
    for (auto _ : state)
        if (readWithPugixml(bytes) != kExpectedChildren)
            state.SkipWithError("pugixml did not read the template");
    setThroughput(state, bytes);
}
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond);

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU time rather than wall time: the machine's other work must not count against either parser.
template <typename Read> double secondsOf(Read read)
{
    const double start = threadCpuSeconds();
    read();
    return threadCpuSeconds() - start;
}

// Each iteration reads the bytes once with each parser; "ratio" is the reader's throughput over pugixml's.
void BM_ReaderAgainstPugixml(benchmark::State& state)
{
    const QByteArray& bytes = templateBytes();
    double readerSeconds = 0;
    double pugixmlSeconds = 0;
    for (auto _ : state) {
        readerSeconds += secondsOf([&] { benchmark::DoNotOptimize(readWithReader(bytes)); });
        pugixmlSeconds += secondsOf([&] { benchmark::DoNotOptimize(readWithPugixml(bytes)); });
    }
    const double megabytes = double(bytes.size()) * double(state.iterations()) / 1e6;
    state.counters["reader_MB/s"] = megabytes / readerSeconds;
    state.counters["pugixml_MB/s"] = megabytes / pugixmlSeconds;
    state.counters["ratio"] = pugixmlSeconds / readerSeconds;
}
BENCHMARK(BM_ReaderAgainstPugixml)->Unit(benchmark::kMillisecond)->MinTime(3);

// A prepared report as the engine saves it, 10 000 pages of 50 memos each; or an empty name with the
// benchmark marked as failed.
QString preparedReportFile(const QTemporaryDir& folder, benchmark::State& state)
{
    const QString fileName = folder.filePath(QStringLiteral("generated.fp3"));
    TfrxReport report;
    report.GetEngineOptions()->SetNewSilentMode(simSilent);
    report.GetEngineOptions()->SetUseFileCache(true);
    report.GetEngineOptions()->SetMaxMemSize(1);
    auto* page = new TfrxReportPage(&report);
    page->SetName(QStringLiteral("Page1"));
    page->SetPaperSize(11);
    page->SetPageCount(kPreparedPages);
    for (int i = 1; i <= kMemosPerPage; ++i) {
        auto* memo = new TfrxMemoView(page);
        memo->SetName(QStringLiteral("Memo%1").arg(i));
        memo->SetBounds(10, 15 * i, 300, 15);
        memo->SetText(QStringLiteral("Строка %1 страницы [Page#]").arg(i));
    }
    if (!report.PrepareReport()) {
        state.SkipWithError("preparation failed");
        return QString();
    }
    report.GetPreviewPages()->SaveToFile(fileName);
    return fileName;
}

void setFileSize(benchmark::State& state, const QString& fileName)
{
    const qint64 size = QFile(fileName).size();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.counters["file_MB"] = double(size) / 1e6;
}

// The document alone, with partial loading: pages stay in the file until they are asked for.
void BM_OpenPreparedReportPartially(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = preparedReportFile(folder, state);
    if (fileName.isEmpty())
        return;
    for (auto _ : state) {
        TfrxXMLDocument document;
        document.LoadFromFile(fileName);
        benchmark::DoNotOptimize(document.GetRoot()->GetCount());
    }
    setFileSize(state, fileName);
}
BENCHMARK(BM_OpenPreparedReportPartially)->Unit(benchmark::kMillisecond);

// The preview's way of opening a saved report: the prepared pages read their file.
void BM_OpenPreparedReportInPreview(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = preparedReportFile(folder, state);
    if (fileName.isEmpty())
        return;
    for (auto _ : state) {
        TfrxReport report;
        TfrxCustomPreviewPages& pages = *report.GetPreviewPages();
        if (!pages.LoadFromFile(fileName, true) || pages.GetCount() != kPreparedPages)
            state.SkipWithError("the prepared report did not open");
    }
    setFileSize(state, fileName);
}
BENCHMARK(BM_OpenPreparedReportInPreview)->Unit(benchmark::kMillisecond);

} // namespace
