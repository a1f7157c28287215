// A group of certificates prepared and printed into one PDF file, as "Печать группы..." and
// certprint --pdf with several files do: 30 and 300 certificates, the template read once a group.

#include "app/CertApplication.h"
#include "app/CertificateGroup.h"
#include "app/CertificateSheet.h"
#include "app/GroupReport.h"
#include "app/profile/PrivateProfile.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Resident and peak resident memory of the process, in megabytes.
double statusMegabytes(const char* key)
{
    // Reads Linux's per-process status file; on other systems it returns 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(strlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Certificates of the sample school, each with a trainee of its own.
QStringList writeCertificates(const QTemporaryDir& folder, int count)
{
    QStringList files;
    for (int n = 1; n <= count; ++n) {
        // Names are padded to three digits, so 7 becomes "007.vod" and the files sort in order up
        // to 999.
        const QString path = folder.filePath(QStringLiteral("%1.vod").arg(n, 3, 10, QLatin1Char('0')));
        QFile::copy(QStringLiteral(CERTPRINT_SAMPLE), path);
        // A copy may keep the sample's read-only permissions, and updateFile throws on a file with
        // no write bit, so the owner gets write permission first.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        PrivateProfile file(path);
        // A trainee of its own in each file, so the prepared pages differ.
        file.writeString(QStringLiteral("Слева"), QStringLiteral("edit_5"),
                         QStringLiteral("Обучающийся номер %1").arg(n));
        file.updateFile();
        files << path;
    }
    return files;
}

void BM_PrepareAndPrintGroupToPdf(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir folder;
    const QStringList files = writeCertificates(folder, count);
    CertificateSheet sheet;
    // The template is read once here, outside the loop, and each iteration reuses it.
    GroupReport group(QStringLiteral(CERTPRINT_TEMPLATE));
    TfrxReport& report = group.report();
    report.GetEngineOptions()->SetNewSilentMode(simReThrow);
    report.SetShowProgress(false);
    const QString pdf = folder.filePath(QStringLiteral("group.pdf"));
    QElapsedTimer clock;
    qint64 elapsed = 0;
    for (auto _ : state) {
        clock.start();
        // Every file is read and checked again in each iteration, so this work is part of the
        // timed cost.
        CertificateGroup checked = checkCertificates(files, sheet);
        if (group.prepare(std::move(checked.members)) != GroupReport::Outcome::Prepared ||
            report.GetPreviewPages()->GetCount() != count) {
            state.SkipWithError("preparation failed");
            return;
        }
        // The same output file is used on every iteration, so pdf_MB reports the size written by
        // the last one.
        report.GetPrintOptions()->SetShowDialog(false);
        report.GetPrintOptions()->SetPrnOutFileName(pdf);
        if (!report.GetPreviewPages()->Print()) {
            state.SkipWithError("printing failed");
            return;
        }
        elapsed += clock.elapsed();
    }
    // With 300 certificates, 3 iterations and 9000 ms in all, this gives 9000 / 900 = 10 ms per
    // certificate.
    state.counters["ms_per_certificate"] = double(elapsed) / double(count * state.iterations());
    state.counters["pdf_MB"] = double(QFile(pdf).size()) / 1048576;
    // The peak covers the whole process, so the 300 run also includes whatever the 30 run reached.
    state.counters["peak_rss_MB"] = statusMegabytes("VmHWM:");
}
BENCHMARK(BM_PrepareAndPrintGroupToPdf)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform variable is set, since Qt reads it when the application is
    // constructed.
    CertApplication application(argc, argv);
    // Makes Russian formatting, such as the decimal comma, the default for anything that formats
    // through QLocale().
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
