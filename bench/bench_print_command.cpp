// The certificate window's print command on the sample certificate, from the command to the first
// painted page of the preview window (shown off screen), and its parts: validation and fill, template
// load, preparation, preview window creation and first paint. Every figure is the process's CPU time.
//
// "Cold" runs start from an empty picture cache, so the print decodes the blank itself: the worst first
// print, since the window's built-in copy of the template has decoded the same blank already. "Warm" runs
// are the second and later prints. BM_FirstPrintOfProcess is the true first print of the process (fonts,
// script engine, the preview's first window and every other first use included): it is registered first
// and means something only where it runs first, e.g. alone with --benchmark_filter=FirstPrint.

#include "app/CertApplication.h"
#include "app/CertificateValidation.h"
#include "app/TemplateFill.h"
#include "app/TfmMain.h"
#include "report/model/DecodedPictureCache.h"
#include "report/model/TfrxReport.h"
#include "report/preview/TfrxPreview.h"
#include "report/preview/TfrxPreviewForm.h"
#include "report/preview/TfrxPreviewWorkspace.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The preview's page view, once it has pages to show.
TfrxPreviewWorkspace* pageViewShowingPages(QObject* object)
{
    auto* workspace = object ? qobject_cast<TfrxPreviewWorkspace*>(object->parent()) : nullptr;
    if (!workspace || workspace->viewport() != object || workspace->GetIsThumbnail() ||
        workspace->GetLocked() || workspace->GetPageList().GetCount() == 0)
        return nullptr;
    return workspace;
}

// Watches the preview windows the print command opens: notes the CPU time at the end of the first paint
// of the page view after the preparation has finished (paints while it runs show a page still being
// filled) and closes the window then. Where no paint follows by itself, the page view is painted on
// purpose.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher() { qApp->installEventFilter(this); }
    ~FirstPaintWatcher() override { qApp->removeEventFilter(this); }

    void Start()
    {
        FPaintedAt = 0;
        FPrepared = false;
        FForm = nullptr;
    }
    // CPU seconds of the process at the end of the first painted page; 0 when none was painted.
    double PaintedAt() const { return FPaintedAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !FForm)
            if (auto* form = qobject_cast<TfrxPreviewForm*>(watched))
                Watch(*form);
        if (event->type() != QEvent::Paint || FDelivering || !FPrepared || FPaintedAt != 0 ||
            !pageViewShowingPages(watched))
            return false;
        FDelivering = true;
        QCoreApplication::sendEvent(watched, event);
        FDelivering = false;
        FPaintedAt = processCpuSeconds();
        QTimer::singleShot(0, FForm, &QWidget::close);
        return true;
    }

private:
    void Watch(TfrxPreviewForm& form)
    {
        FForm = &form;
        connect(
            form.GetPreview(), &TfrxPreview::preparationFinished, this,
            [this] {
                FPrepared = true;
                QTimer::singleShot(0, this, [this] {
                    if (FForm && FPaintedAt == 0)
                        FForm->GetPreview()->GetWorkspace()->viewport()->repaint();
                    if (FForm && FPaintedAt == 0) // nothing painted: the benchmark reports it
                        FForm->close();
                });
            },
            Qt::SingleShotConnection);
    }
    QPointer<TfrxPreviewForm> FForm;
    double FPaintedAt = 0;
    bool FPrepared = false;
    bool FDelivering = false;
};

// The certificate window with the sample certificate read into it, as the operator has it before the
// print button. The template is found beside the executable.
class CertificateSession {
public:
    CertificateSession()
    {
        FWindow.show();
        FWindow.openCertificate(QStringLiteral(CERTPRINT_SAMPLE));
    }
    TfmMain& Window() { return FWindow; }
    TfrxReport& Report() { return *FWindow.frxReport1(); }

private:
    TfmMain FWindow;
};

std::unique_ptr<CertificateSession> theSession;

// Made on first use, after the application object, and let go before it.
CertificateSession& session()
{
    if (!theSession)
        theSession = std::make_unique<CertificateSession>();
    return *theSession;
}

void clearPictureCacheIfCold(benchmark::State& state)
{
    if (state.range(0) == 0) {
        state.PauseTiming();
        DecodedPictureCache::Instance().Clear();
        state.ResumeTiming();
    }
}

void setColdOrWarmLabel(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "cold picture cache" : "warm");
    if (state.range(0) != 0)
        session().Window().fillCertificateReport(); // one print's worth of pictures in the cache
}

// One print command; false when no page was painted.
bool printOnce(benchmark::State& state, FirstPaintWatcher& watcher)
{
    watcher.Start();
    const double start = processCpuSeconds();
    session().Window().printAction()->trigger();
    if (watcher.PaintedAt() == 0) {
        state.SkipWithError("the preview painted no page");
        return false;
    }
    state.SetIterationTime(watcher.PaintedAt() - start);
    return true;
}

// Counts the decodes of the iterations since Before.
void countDecodes(benchmark::State& state, qint64 before)
{
    state.counters["decodes"] =
        benchmark::Counter(double(DecodedPictureCache::Instance().GetDecodeCount() - before),
                           benchmark::Counter::kAvgIterations);
}

// The window is made first, as the operator has it before the first print.
void BM_FirstPrintOfProcess(benchmark::State& state)
{
    session();
    FirstPaintWatcher watcher;
    const qint64 decodesBefore = DecodedPictureCache::Instance().GetDecodeCount();
    for (auto _ : state)
        if (!printOnce(state, watcher))
            return;
    countDecodes(state, decodesBefore);
}
BENCHMARK(BM_FirstPrintOfProcess)
    ->Iterations(1)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Time: command to the end of the first page paint; CPU: the whole command, the window's closing included.
void BM_PrintCommand(benchmark::State& state)
{
    setColdOrWarmLabel(state);
    FirstPaintWatcher watcher;
    const qint64 decodesBefore = DecodedPictureCache::Instance().GetDecodeCount();
    for (auto _ : state) {
        clearPictureCacheIfCold(state);
        if (!printOnce(state, watcher))
            return;
    }
    countDecodes(state, decodesBefore);
}
BENCHMARK(BM_PrintCommand)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_ValidateAndFill(benchmark::State& state)
{
    TfmMain& window = session().Window();
    window.fillCertificateReport();
    for (auto _ : state) {
        benchmark::DoNotOptimize(findMissingValue(window.controls()));
        fillTemplate(session().Report(), window.controls());
    }
}
BENCHMARK(BM_ValidateAndFill)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_TemplateLoad(benchmark::State& state)
{
    setColdOrWarmLabel(state);
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/shablon.fr3");
    for (auto _ : state) {
        clearPictureCacheIfCold(state);
        if (!session().Report().LoadFromFile(file)) {
            state.SkipWithError("the template did not load");
            return;
        }
    }
}
BENCHMARK(BM_TemplateLoad)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_Preparation(benchmark::State& state)
{
    setColdOrWarmLabel(state);
    session().Window().fillCertificateReport();
    for (auto _ : state) {
        clearPictureCacheIfCold(state);
        if (!session().Report().PrepareReport(true)) {
            state.SkipWithError("the preparation failed");
            return;
        }
    }
}
BENCHMARK(BM_Preparation)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The preview window over a report prepared before it, up to its first painted page; the preparation
// is redone outside the measure so that each window meets pages it has not shown yet.
void BM_PreviewFirstPaint(benchmark::State& state)
{
    setColdOrWarmLabel(state);
    TfrxReport& report = session().Report();
    session().Window().fillCertificateReport();
    for (auto _ : state) {
        state.PauseTiming();
        report.PrepareReport(true);
        if (state.range(0) == 0)
            DecodedPictureCache::Instance().Clear();
        state.ResumeTiming();
        TfrxPreviewForm form;
        report.SetPreview(form.GetPreview());
        form.Init(report);
        form.show();
        TfrxPreviewWorkspace& pageView = *form.GetPreview()->GetWorkspace();
        benchmark::DoNotOptimize(pageView.viewport()->grab());
        report.SetPreview(nullptr);
    }
}
BENCHMARK(BM_PreviewFirstPaint)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The operator's own data folder would come before the template beside the executable.
    QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    CertApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/shablon.fr3");
    QFile::remove(installed);
    QFile::copy(QStringLiteral(CERTPRINT_TEMPLATE), installed);
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theSession.reset();
    return 0;
}
