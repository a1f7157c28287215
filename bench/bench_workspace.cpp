// The design workspace over the certificate template while a memo is dragged: repainting the whole
// page, and one step of the drag (the move and the repaint of the area it touched).

#include "report/designer/TDesignerWorkspace.h"
#include "report/engine/EngineRegistration.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

namespace {

// The certificate on the workspace at a scale, with Memo5 grabbed by the mouse.
class DraggedMemo {
public:
    explicit DraggedMemo(double scale)
    {
        frxRegisterEngine();
        FReport.LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE), true);
        FReport.SetIsDesigning(true);
        auto* page = dynamic_cast<TfrxReportPage*>(FReport.FindObject(QStringLiteral("Page1")));
        FObjects = page->GetAllObjects();
        FSelection = {page};
        FHost.SetObjects(&FObjects);
        FHost.SetSelectedObjects(&FSelection);
        FHost.SetPage(page);
        FHost.SetScale(scale);
        FHost.SetGridAlign(false);
        FHost.resize(1400, 1800);
        FHost.show();
        QApplication::processEvents();
        TfrxComponent* memo = FReport.FindObject(QStringLiteral("Memo5"));
        FAt = QPointF(memo->GetLeft() + 10, memo->GetTop() + 5) * scale;
        Send(QEvent::MouseButtonPress, FAt, Qt::LeftButton);
    }

    ~DraggedMemo() { Send(QEvent::MouseButtonRelease, FAt, Qt::NoButton); }

    TfrxDesignerWorkspace& Surface() { return *FHost.GetWorkspace(); }

    // One pixel right, then back, so that the memo stays where it was.
    void Step()
    {
        FDirection = -FDirection;
        FAt.rx() += FDirection;
        Send(QEvent::MouseMove, FAt, Qt::LeftButton);
        QApplication::processEvents();
    }

private:
    void Send(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, Surface().mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&Surface(), &event);
    }

    TfrxReport FReport;
    QList<TfrxComponent*> FObjects;
    QList<TfrxComponent*> FSelection;
    TDesignerWorkspace FHost;
    QPointF FAt;
    int FDirection = -1;
};

void BM_RepaintWholePageWhileDragging(benchmark::State& state)
{
    DraggedMemo drag(state.range(0) / 100.0);
    for (auto _ : state)
        drag.Surface().repaint();
}
BENCHMARK(BM_RepaintWholePageWhileDragging)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state)
{
    DraggedMemo drag(state.range(0) / 100.0);
    for (auto _ : state)
        drag.Step();
}
BENCHMARK(BM_DragStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
