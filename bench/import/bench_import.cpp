// SEG-Y import benchmark: a synthetic 3D shot survey imported into a fresh local project,
// against one sequential read of the same file in 1 MiB blocks.
//
//   bench_import [--traces N] [--channels N] [--samples N] [--dir FOLDER] [--cold] [--keep]
//
// Prints the read and import speeds (MB/s of the SEG-Y size), their ratio, the time of each
// import step and the peak RSS. Warm figures always; with --cold the page cache is dropped
// before each measurement too (all of it as root, else the pages of the SEG-Y file).

#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>
#include <dbproject.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <hubdatasetsimporter.h>
#include <hubobjectmanager.h>
#include <hubsegyfunctions.h>
#include <ssattributesmanager.h>

#include "benchsurvey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    int traces = 1000000;
    int channels = 500;
    int samples = 440;
    QString dir;
    bool cold = false;
    bool keep = false;
};

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void dropCache(const QString &path)
{
    ::sync();
    if (::geteuid() == 0) {
        QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
        if (control.open(QIODevice::WriteOnly) && control.write("3\n") == 2)
            return;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

double readSpeed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    QByteArray block(1 << 20, '\0');
    const Clock::time_point start = Clock::now();
    qint64 total = 0;
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        total += got;
    return total / 1e6 / seconds(start);
}

long peakRssMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Timestamps every message with the peak RSS so far; the gaps are the times of the steps.
class TimingRequester : public ExeSignalRequester
{
public:
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override { stamp(message); }
    void setMessage(const ExeMessage &message) override { stamp(message); }
    void finish() override { }

    void print() const
    {
        for (int i = 0; i + 1 < stamps.size(); ++i) {
            const Stamp &s = stamps.at(i);
            std::printf("  %8.2f s  peak %5ld MiB after  %s\n",
                        std::chrono::duration<double>(stamps.at(i + 1).time - s.time).count(),
                        stamps.at(i + 1).peakMiB, qPrintable(s.text));
        }
    }

    struct Stamp
    {
        Clock::time_point time;
        long peakMiB;
        QString text;
    };
    QVector<Stamp> stamps;

private:
    void stamp(const ExeMessage &message)
    {
        if (message.type() != ExeMessage::Separator)
            stamps.append({ Clock::now(), peakRssMiB(), message.message() });
    }
};

double importSpeed(const QString &segy, const QString &projectFolder, qint64 bytes)
{
    const int projectId = BenchSurvey::openProject(projectFolder);
    if (projectId < 0) {
        std::fprintf(stderr, "cannot open a project in %s\n", qPrintable(projectFolder));
        return 0;
    }
    TimingRequester requester;
    HubDatasetsImporter importer;
    BenchSurvey::prepareImport(&importer, projectId, segy, QStringLiteral("Survey"));
    const Clock::time_point start = Clock::now();
    const bool done = importer.execute(&requester);
    const double elapsed = seconds(start);
    requester.print();
    if (!done || importer.hasErrors())
        std::fprintf(stderr, "import failed\n");
    BenchSurvey::closeProject();
    return bytes / 1e6 / elapsed;
}

bool parse(const QStringList &arguments, Options *o)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        const QString next = arguments.value(i + 1);
        if (a == QLatin1String("--traces"))
            o->traces = next.toInt(), ++i;
        else if (a == QLatin1String("--channels"))
            o->channels = next.toInt(), ++i;
        else if (a == QLatin1String("--samples"))
            o->samples = next.toInt(), ++i;
        else if (a == QLatin1String("--dir"))
            o->dir = next, ++i;
        else if (a == QLatin1String("--cold"))
            o->cold = true;
        else if (a == QLatin1String("--keep"))
            o->keep = true;
        else
            return false;
    }
    return o->traces > 0 && o->channels > 0 && o->samples > 0 && o->samples < 32768;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Options o;
    if (!parse(app.arguments(), &o)) {
        std::fprintf(stderr,
                     "usage: bench_import [--traces N] [--channels N] [--samples N] "
                     "[--dir FOLDER] [--cold] [--keep]\n");
        return 2;
    }
    QTemporaryDir temporary(o.dir.isEmpty() ? QDir::tempPath() + "/velmora_bench_import-XXXXXX"
                                            : o.dir + "/velmora_bench_import-XXXXXX");
    temporary.setAutoRemove(!o.keep);
    if (!temporary.isValid())
        return 1;
    const QString segy = temporary.filePath(QStringLiteral("survey.sgy"));
    const Clock::time_point generating = Clock::now();
    if (!BenchSurvey::generate(segy, o.traces, o.channels, o.samples)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(segy));
        return 1;
    }
    const qint64 bytes = QFileInfo(segy).size();
    std::printf("survey: %d traces x %d samples, %.1f MB, written in %.1f s\n", o.traces, o.samples,
                bytes / 1e6, seconds(generating));

    const auto measure = [&](const char *label, bool cold, int run) {
        if (cold)
            dropCache(segy);
        const double read = readSpeed(segy);
        if (cold)
            dropCache(segy);
        std::printf("%s import steps:\n", label);
        const double import =
            importSpeed(segy, temporary.filePath(QStringLiteral("project%1").arg(run)), bytes);
        std::printf("%s: read %.1f MB/s, import %.1f MB/s, ratio %.2f\n", label, read, import,
                    read > 0 ? import / read : 0.0);
    };
    measure("warm", false, 0);
    if (o.cold)
        measure("cold", true, 1);
    std::printf("peak RSS: %ld MiB\n", peakRssMiB());
    return 0;
}
