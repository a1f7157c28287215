// Preparation and prepared pages: the filled certificate, and a generated page of 50 memos prepared
// 10 000 times in memory and with the file cache, then opened and drawn at page 5 000.

#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Size of the large generated report; BM_OpenAndDrawPage5000 draws index 4999, the 5000th page,
// which lies within it.
constexpr int kGeneratedPages = 10000;

// Resident and peak resident memory of the process, in megabytes.
double statusMegabytes(const char* key)
{
    // The file exists only on Linux; elsewhere the function returns 0 and the memory counters read
    // zero.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(strlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

std::unique_ptr<TfrxReport> filledCertificate()
{
    auto report = std::make_unique<TfrxReport>();
    report->GetEngineOptions()->SetNewSilentMode(simSilent);
    report->LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE), true);
    // The silent mode is set again after the load, so that it holds for preparation whatever the
    // loaded template brought.
    report->GetEngineOptions()->SetNewSilentMode(simSilent);
    // Each memo gets a distinct text built from its own name, so that the fill touches every text
    // object of the template.
    for (TfrxComponent* object : report->GetAllObjects())
        if (auto* memo = dynamic_cast<TfrxMemoView*>(object))
            memo->SetText(QStringLiteral("Значение ") + memo->GetName());
    return report;
}

std::unique_ptr<TfrxReport> generatedReport(int pageCount, bool fileCache)
{
    auto report = std::make_unique<TfrxReport>();
    report->GetEngineOptions()->SetNewSilentMode(simSilent);
    report->GetEngineOptions()->SetUseFileCache(fileCache);
    // The same limit in both runs, so that the in-memory and file-cache benchmarks differ only in
    // the cache flag.
    report->GetEngineOptions()->SetMaxMemSize(1);
    auto* page = new TfrxReportPage(report.get());
    page->SetName(QStringLiteral("Page1"));
    page->SetPaperSize(11);
    page->SetPageCount(pageCount);
    for (int i = 1; i <= 50; ++i) {
        auto* memo = new TfrxMemoView(page);
        memo->SetName(QStringLiteral("Memo%1").arg(i));
        // Memos are 15 high and placed at 15 times their number: memo 1 at 15, memo 50 at 750, one
        // under another without overlap.
        memo->SetBounds(10, 15 * i, 300, 15);
        // [Page#] is expanded on each prepared page, so every page carries its own text.
        memo->SetText(QStringLiteral("Memo %1 of page [Page#]").arg(i));
    }
    return report;
}

void BM_PrepareCertificate(benchmark::State& state)
{
    auto report = filledCertificate();
    for (auto _ : state)
        if (!report->PrepareReport())
            state.SkipWithError("preparation failed");
}
BENCHMARK(BM_PrepareCertificate)->Unit(benchmark::kMillisecond);

// The run alone: without the snapshot saved before and the report reloaded after, which re-decodes
// the blank's picture.
void BM_PrepareCertificateWithoutSnapshot(benchmark::State& state)
{
    auto report = filledCertificate();
    report->GetEngineOptions()->SetDestroyForms(false);
    for (auto _ : state)
        if (!report->PrepareReport())
            state.SkipWithError("preparation failed");
}
BENCHMARK(BM_PrepareCertificateWithoutSnapshot)->Unit(benchmark::kMillisecond);

// The same with the page built afterwards, which decodes the blank's picture from the cache.
void BM_PrepareCertificateAndBuildPage(benchmark::State& state)
{
    auto report = filledCertificate();
    for (auto _ : state) {
        if (!report->PrepareReport())
            state.SkipWithError("preparation failed");
        // Builds the first prepared page; DoNotOptimize keeps the call from being dropped.
        benchmark::DoNotOptimize(report->GetPreviewPages()->GetPage(0));
    }
}
BENCHMARK(BM_PrepareCertificateAndBuildPage)->Unit(benchmark::kMillisecond);

void prepareGenerated(benchmark::State& state, bool fileCache)
{
    // The page count comes from the Arg values: 2500 or kGeneratedPages.
    const int pages = int(state.range(0));
    // Baseline taken before the loop; with Iterations(1), grown ends up as the growth over the
    // single run.
    const double before = statusMegabytes("VmRSS:");
    double grown = 0;
    for (auto _ : state) {
        auto report = generatedReport(pages, fileCache);
        // A run that yields a different page count from the one asked for counts as a failure.
        if (!report->PrepareReport() || report->GetPreviewPages()->GetCount() != pages)
            state.SkipWithError("preparation failed");
        grown = statusMegabytes("VmRSS:") - before;
    }
    // kIsRate divides by the elapsed time: 10 000 pages in 4 s gives 2500 pages/s.
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["rss_grown_MB"] = grown;
    // VmHWM is the peak for the whole process, so it also covers benchmarks that ran earlier.
    state.counters["peak_rss_MB"] = statusMegabytes("VmHWM:");
}

void BM_PrepareGeneratedInMemory(benchmark::State& state)
{
    prepareGenerated(state, false);
}
BENCHMARK(BM_PrepareGeneratedInMemory)
    ->Arg(2500)
    ->Arg(kGeneratedPages)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_PrepareGeneratedWithFileCache(benchmark::State& state)
{
    prepareGenerated(state, true);
}
BENCHMARK(BM_PrepareGeneratedWithFileCache)
    ->Arg(2500)
    ->Arg(kGeneratedPages)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_OpenAndDrawPage5000(benchmark::State& state)
{
    // The folder and the saved file are removed when folder goes out of scope at the end of the
    // function.
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("generated.fp3"));
    {
        auto report = generatedReport(kGeneratedPages, true);
        if (!report->PrepareReport()) {
            state.SkipWithError("preparation failed");
            return;
        }
        report->GetPreviewPages()->SaveToFile(fileName);
    }
    QImage image(559, 794, QImage::Format_RGB32);
    for (auto _ : state) {
        TfrxReport report;
        TfrxCustomPreviewPages& pages = *report.GetPreviewPages();
        pages.LoadFromFile(fileName, true);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Index 4999 is page 5000, since pages are counted from zero.
        pages.DrawPage(4999, painter, 1, 1, 0, 0);
    }
    // 1048576 is 1024 × 1024, the bytes in a megabyte.
    state.counters["file_MB"] = double(QFile(fileName).size()) / 1048576;
}
BENCHMARK(BM_OpenAndDrawPage5000)->Unit(benchmark::kMillisecond);

} // namespace
