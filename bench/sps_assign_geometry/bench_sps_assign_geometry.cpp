// Geometry assignment benchmark: a generated SEG-Y file of field records of 1000 channels (four
// relation rows of 250 channels each) with 1000 IBM samples per trace, and its SPS set, in a
// fresh local project. The assignment (traces without geometry left out) against a plain copy
// of the same file in 1 MiB blocks written as durably (fsync), in the same run: three rounds in
// turn, each on settled data.
//
//   bench_sps_assign_geometry [--traces N] [--cold] [--dir FOLDER]
//
// Prints both speeds (MB/s of the SEG-Y size), their ratio (target: at least 0.5) and the SQL
// look-ups per trace (target: at most 0.01). With --cold the page cache is dropped before each
// measurement (all of it as root, else the pages of the files).

#include "benchoffscreen.h"
#include "benchratio.h"
#include "benchspsproject.h"

#include <exemessage.h>
#include <exesignalrequester.h>
#include <hubsegyfunctions.h>
#include <spssassigngeometryexecutor.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int Channels = 1000;
const int RowChannels = 250;
const int Samples = 1000;
const int Rounds = 3;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void dropCache(const QStringList &paths)
{
    ::sync();
    if (::geteuid() == 0) {
        QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
        if (control.open(QIODevice::WriteOnly) && control.write("3\n") == 2)
            return;
    }
    for (const QString &path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

// Writes back what earlier steps wrote, so that the next measurement starts on settled data;
// with COLD the pages of PATHS are dropped too.
void settle(bool cold, const QStringList &paths)
{
    if (cold)
        dropCache(paths);
    else
        ::sync();
}

// R: four lines of 250 stations; S: one shot per field record; X: each record's 1000
// channels on the four lines, 250 each.
HubObject *importSet(const QString &folder, int projectId, int records)
{
    using namespace BenchSpsProject;
    QList<QByteArray> r, s, x;
    for (int line = 0; line < Channels / RowChannels; ++line) {
        for (int point = 1; point <= RowChannels; ++point)
            r << pointRecord('R', 1001 + line, point, 500000.0 + 25 * point, 6540000.0 + 200 * line,
                             10.0);
    }
    for (int record = 1; record <= records; ++record) {
        s << pointRecord('S', 2001, record, 500000.0 + 50 * record, 6540300.0, 12.0);
        for (int row = 0; row < Channels / RowChannels; ++row)
            x << relationRecord(record, 2001, record, row * RowChannels + 1,
                                (row + 1) * RowChannels, 1001 + row, 1, RowChannels);
    }
    return importSps(folder, projectId, r, s, x);
}

bool writeSegy(const QString &path, int traces)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A blank text header, then the binary header: interval, samples and IBM format.
    char head[3600];
    memset(head, ' ', 3200);
    memset(head + 3200, 0, 400);
    qToBigEndian<qint16>(2000, head + 3216);
    qToBigEndian<qint16>(Samples, head + 3220);
    qToBigEndian<qint16>(1, head + 3224);
    file.write(head, sizeof head);
    std::vector<uchar> trace(240 + Samples * 4, 0);
    // IBM 1.0 in every sample.
    for (int i = 0; i < Samples; ++i)
        qToBigEndian<quint32>(0x41100000u, &trace[240 + 4 * i]);
    QByteArray block;
    for (int i = 0; i < traces; ++i) {
        qToBigEndian<qint32>(i / Channels + 1, &trace[8]);
        qToBigEndian<qint32>(i % Channels + 1, &trace[12]);
        qToBigEndian<qint16>(-100, &trace[70]);
        block.append(reinterpret_cast<const char *>(trace.data()), int(trace.size()));
        if (block.size() >= (8 << 20) || i + 1 == traces) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return true;
}

double copySpeed(const QString &from, const QString &to)
{
    QFile source(from), target(to);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 0;
    QByteArray block(1 << 20, '\0');
    const Clock::time_point start = Clock::now();
    qint64 total = 0;
    for (qint64 got; (got = source.read(block.data(), block.size())) > 0;) {
        if (target.write(block.constData(), got) != got)
            return 0;
        total += got;
    }
    // The assignment commits its file durably: so does the copy.
    if (::fsync(target.handle()) != 0)
        return 0;
    target.close();
    return total / 1e6 / seconds(start);
}

// Prints the job's failures and warnings; the rest is not looked at.
class FailurePrinter : public ExeSignalRequester
{
public:
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override { setMessage(message); }
    void setMessage(const ExeMessage &message) override
    {
        if (message.type() & (ExeMessage::Error | ExeMessage::Warning))
            std::fprintf(stderr, "%s\n", qPrintable(message.message()));
    }
    void finish() override { }
};

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int traces = 250000;
    bool cold = false;
    QString dir = QDir::tempPath();
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--traces"))
            traces = arguments.value(++i).toInt();
        else if (arguments.at(i) == QLatin1String("--cold"))
            cold = true;
        else if (arguments.at(i) == QLatin1String("--dir"))
            dir = arguments.value(++i);
        else
            traces = 0;
    }
    if (traces <= 0) {
        std::fprintf(stderr,
                     "usage: bench_sps_assign_geometry [--traces N] [--cold] "
                     "[--dir FOLDER]\n");
        return 2;
    }
    QTemporaryDir temporary(dir + QStringLiteral("/velmora_bench_assign-XXXXXX"));
    if (!temporary.isValid())
        return 1;
    const int records = (traces + Channels - 1) / Channels;
    const int projectId = BenchSpsProject::openProject(temporary.filePath(QStringLiteral("db")));
    HubObject *sps = projectId < 0 ? nullptr : importSet(temporary.path(), projectId, records);
    if (!sps) {
        std::fprintf(stderr, "cannot make the project and its SPS set\n");
        return 1;
    }
    const int spsId = sps->objectId();

    const QString segy = temporary.filePath(QStringLiteral("line.sgy"));
    if (!writeSegy(segy, traces)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(segy));
        return 1;
    }
    const qint64 bytes = QFileInfo(segy).size();
    std::printf("SEG-Y: %d traces x %d IBM samples, %.1f MB; SPS: %d records x %d channels\n",
                traces, Samples, bytes / 1e6, records, Channels);

    // Both sides read settled data: what the last step wrote is on the disk before the next one
    // starts, so neither pays for the other's write-back. They take turns over the rounds.
    const QString copy = temporary.filePath(QStringLiteral("copy.sgy"));
    const QString assigned = temporary.filePath(QStringLiteral("line~.sgy"));
    SpsSSAssignGeometryExecutor executor;
    executor.setObjectId(spsId);
    executor.setFileNames({ segy });
    executor.setHeaderWords(defaultDatasetHeader());
    executor.setKeepTracesWithoutGeometry(false);
    std::vector<double> copies, assignments;
    for (int round = 0; round < Rounds; ++round) {
        settle(cold, { segy });
        copies.push_back(copySpeed(segy, copy));
        QFile::remove(copy);
        settle(cold, { segy });
        const Clock::time_point start = Clock::now();
        FailurePrinter printer;
        const bool done = executor.execute(&printer);
        assignments.push_back(bytes / 1e6 / seconds(start));
        const qint64 written = QFileInfo(assigned).size();
        if (!done || written != bytes) {
            std::fprintf(stderr, "assignment failed (%lld of %lld bytes)\n", written, bytes);
            return 1;
        }
        QFile::remove(assigned);
        std::printf("round %d: copy %8.1f MB/s, assignment %8.1f MB/s, ratio %.2f\n", round + 1,
                    copies.back(), assignments.back(), assignments.back() / copies.back());
    }
    const double copyMBs = medianOf(copies);
    const double assignMBs = medianOf(assignments);
    const double lookups = double(executor.lookupCount()) / traces;
    std::printf("%s copy:       %8.1f MB/s (median of %d)\n", cold ? "cold" : "warm", copyMBs,
                Rounds);
    std::printf("%s assignment: %8.1f MB/s (median of %d)\n", cold ? "cold" : "warm", assignMBs,
                Rounds);
    std::printf("ratio assignment / copy: %.2f (target >= 0.5)\n", assignMBs / copyMBs);
    std::printf("SQL look-ups per trace: %.4f (target <= 0.01)\n", lookups);
    HubObjectManager::deleteInstance();
    return 0;
}
