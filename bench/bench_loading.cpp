// Loading templates of many objects: one page of 1 000 to 20 000 memos read from memory. Load time
// must grow in proportion to the number of objects.

#include "report/model/ReportErrors.h"
#include "report/model/TfrxReport.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

// Builds the whole template in memory: one A5 page whose memos are named Memo1 upward. Positions
// wrap at i % 500 and i % 700, so with 1000 memos, Memo501 lands on Memo1's left edge.
QByteArray templateOfMemos(int count)
{
    QByteArray bytes(
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n<TfrxReport>\r\n"
        "<TfrxReportPage Name=\"Page1\" PaperWidth=\"148\" PaperHeight=\"210\" PaperSize=\"11\">\r\n");
    for (int i = 1; i <= count; ++i)
        bytes += "<TfrxMemoView Name=\"Memo" + QByteArray::number(i) + "\" Left=\"" +
                 QByteArray::number(i % 500) + "\" Top=\"" + QByteArray::number(i % 700) +
                 "\" Width=\"100\" Height=\"15\" Text=\"memo " + QByteArray::number(i) + "\"/>\r\n";
    return bytes + "</TfrxReportPage>\r\n</TfrxReport>\r\n";
}

void BM_LoadMemos(benchmark::State& state)
{
    // The bytes are built once, before timing. Each iteration wraps them in a new read-only buffer
    // so that reading starts again from the first byte.
    const QByteArray bytes = templateOfMemos(int(state.range(0)));
    TfrxReport report;
    report.GetEngineOptions()->SetNewSilentMode(simSilent);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        report.LoadFromStream(buffer);
        benchmark::DoNotOptimize(report.FindObject(QStringLiteral("Memo1")));
    }
    // Expects two objects beyond the memos, for example 1002 after loading 1000, and marks the run
    // as failed otherwise.
    if (report.GetAllObjects().size() != state.range(0) + 2)
        state.SkipWithError("the memos did not load");
    // kIsIterationInvariantRate multiplies the memo count by the iterations and divides by the
    // elapsed time, which gives memos loaded per second.
    state.counters["objects per second"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_LoadMemos)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
