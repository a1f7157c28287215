// The designer's undo: one whole-report snapshot of the certificate template, and one undo step
// (snapshot for redo, then the previous state read back with its pictures).

#include "report/designer/DesignerUndoBuffer.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"

#include <benchmark/benchmark.h>

namespace {

void loadCertificate(TfrxReport& report)
{
    if (!report.LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE)))
        throw std::runtime_error("no template");
}

void BM_UndoSnapshot(benchmark::State& state)
{
    TfrxReport report;
    loadCertificate(report);
    qint64 bytes = 0;
    for (auto _ : state) {
        const DesignerUndoBuffer::Snapshot snapshot = DesignerUndoBuffer::TakeSnapshot(report);
        bytes = snapshot.Document.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshot_KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    TfrxReport report;
    loadCertificate(report);
    DesignerUndoBuffer buffer;
    buffer.AddUndo(report);
    for (auto _ : state) {
        state.PauseTiming();
        auto* memo = dynamic_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("Memo5")));
        memo->SetLeft(memo->GetLeft() + 1);
        buffer.AddUndo(report);
        state.ResumeTiming();
        buffer.Undo(report);
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

} // namespace
