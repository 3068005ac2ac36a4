// Geometry assignment benchmark: a generated SEG-Y file of field records of 1000 channels (four
// relation rows of 250 channels each) with 1000 IBM samples per trace, and its SPS set, in a
// fresh local project. The assignment (traces without geometry left out) against a plain copy
// of the same file in 1 MiB blocks, in the same run.
//
//   bench_sps_assign_geometry [--traces N] [--cold] [--dir FOLDER]
//
// Prints both speeds (MB/s of the SEG-Y size), their ratio (target: at least 0.5) and the SQL
// look-ups per trace (target: at most 0.01). With --cold the page cache is dropped before each
// measurement (all of it as root, else the pages of the files).

#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubsegyfunctions.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>
#include <spssassigngeometryexecutor.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const int Channels = 1000;
const int RowChannels = 250;
const int Samples = 1000;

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

// Columns are 1-based in the SPS text: the value right-aligned to end at column LAST.
void place(QByteArray *line, int first, int last, const QByteArray &value)
{
    if (line->size() < last)
        line->append(QByteArray(last - line->size(), ' '));
    line->replace(last - value.size(), value.size(), value);
    Q_UNUSED(first)
}

bool writeSps(const QString &folder, int records, QStringList *r, QStringList *s, QStringList *x)
{
    QByteArray rText, sText, xText;
    for (int line = 0; line < Channels / RowChannels; ++line) {
        for (int point = 1; point <= RowChannels; ++point) {
            QByteArray record("R");
            place(&record, 2, 11, QByteArray::number(1001 + line));
            place(&record, 12, 21, QByteArray::number(point));
            place(&record, 47, 55, QByteArray::number(500000.0 + 25 * point, 'f', 1));
            place(&record, 56, 65, QByteArray::number(6540000.0 + 200 * line, 'f', 1));
            place(&record, 66, 71, "10.0");
            rText += record + "\r\n";
        }
    }
    for (int record = 1; record <= records; ++record) {
        QByteArray point("S");
        place(&point, 2, 11, "2001");
        place(&point, 12, 21, QByteArray::number(record));
        place(&point, 47, 55, QByteArray::number(500000.0 + 50 * record, 'f', 1));
        place(&point, 56, 65, "6540300.0");
        place(&point, 66, 71, "12.0");
        sText += point + "\r\n";
        for (int row = 0; row < Channels / RowChannels; ++row) {
            QByteArray relation("X");
            place(&relation, 2, 7, "T1");
            place(&relation, 8, 15, QByteArray::number(record));
            place(&relation, 16, 17, "1V");
            place(&relation, 18, 27, "2001");
            place(&relation, 28, 37, QByteArray::number(record));
            place(&relation, 38, 38, "1");
            place(&relation, 39, 43, QByteArray::number(row * RowChannels + 1));
            place(&relation, 44, 48, QByteArray::number((row + 1) * RowChannels));
            place(&relation, 49, 49, "1");
            place(&relation, 50, 59, QByteArray::number(1001 + row));
            place(&relation, 60, 69, "1");
            place(&relation, 70, 79, QByteArray::number(RowChannels));
            place(&relation, 80, 80, "1");
            xText += relation + "\r\n";
        }
    }
    const struct
    {
        QStringList *list;
        const char *name;
        const QByteArray &text;
    } files[] = { { r, "set.r", rText }, { s, "set.s", sText }, { x, "set.x", xText } };
    for (const auto &file : files) {
        QFile out(QDir(folder).filePath(QLatin1String(file.name)));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.text) != file.text.size())
            return false;
        *file.list = QStringList { out.fileName() };
    }
    return true;
}

bool writeSegy(const QString &path, int traces)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray head = QByteArray(3200, ' ') + QByteArray(400, '\0');
    qToBigEndian<qint16>(2000, head.data() + 3216);
    qToBigEndian<qint16>(Samples, head.data() + 3220);
    qToBigEndian<qint16>(1, head.data() + 3224);
    file.write(head);
    QByteArray trace(240 + Samples * 4, '\0');
    // IBM 1.0 in every sample.
    for (int i = 0; i < Samples; ++i)
        qToBigEndian<quint32>(0x41100000u, trace.data() + 240 + 4 * i);
    QByteArray block;
    for (int i = 0; i < traces; ++i) {
        qToBigEndian<qint32>(i / Channels + 1, trace.data() + 8);
        qToBigEndian<qint32>(i % Channels + 1, trace.data() + 12);
        qToBigEndian<qint16>(-100, trace.data() + 70);
        block += trace;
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

int openProject(const QString &folder)
{
    DBManager *database = DBManager::instance();
    auto *local = new DBManagerLocalImplementation(database);
    local->setDatabaseName(QStringLiteral("store.sqlite"));
    database->setImplementation(local);
    QDir().mkpath(folder);
    database->setDatabasePath(folder);
    database->setSafeMode(true);
    if (!database->open())
        return -1;
    HubObjectManager *manager = HubObjectManager::instance(QString());
    DBObject *project = database->createObject(DBNameSpace::Project, QStringLiteral("Bench"), 0);
    if (!project)
        return -1;
    manager->setCurrentProjectId(project->objectId());
    QDir().mkpath(project->internalPath());
    return project->objectId();
}

} // namespace

int main(int argc, char **argv)
{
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
        std::fprintf(stderr, "usage: bench_sps_assign_geometry [--traces N] [--cold] "
                             "[--dir FOLDER]\n");
        return 2;
    }
    QTemporaryDir temporary(dir + QStringLiteral("/velmora_bench_assign-XXXXXX"));
    if (!temporary.isValid())
        return 1;
    const int records = (traces + Channels - 1) / Channels;
    QStringList r, s, x;
    const int projectId = openProject(temporary.filePath(QStringLiteral("db")));
    if (projectId < 0 || !writeSps(temporary.path(), records, &r, &s, &x)) {
        std::fprintf(stderr, "cannot make the project\n");
        return 1;
    }
    HubSpsImporter importer;
    importer.setName(QStringLiteral("Set"));
    importer.setParentId(projectId);
    importer.setRFileNames(r);
    importer.setSFileNames(s);
    importer.setXFileNames(x);
    importer.setRFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind));
    importer.setSFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind));
    importer.setXFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    if (!importer.execute(nullptr) || !importer.createdObject()) {
        std::fprintf(stderr, "cannot import the SPS set\n");
        return 1;
    }
    const int spsId = importer.createdObject()->objectId();
    HubObjectManager::instance()->object(spsId)->open();

    const QString segy = temporary.filePath(QStringLiteral("line.sgy"));
    if (!writeSegy(segy, traces)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(segy));
        return 1;
    }
    const qint64 bytes = QFileInfo(segy).size();
    std::printf("SEG-Y: %d traces x %d IBM samples, %.1f MB; SPS: %d records x %d channels\n",
                traces, Samples, bytes / 1e6, records, Channels);

    const QString copy = temporary.filePath(QStringLiteral("copy.sgy"));
    if (cold)
        dropCache({ segy });
    const double copyMBs = copySpeed(segy, copy);
    QFile::remove(copy);

    SpsSSAssignGeometryExecutor executor;
    executor.setObjectId(spsId);
    executor.setFileNames({ segy });
    executor.setHeaderWords(defaultDatasetHeader());
    executor.setKeepTracesWithoutGeometry(false);
    if (cold)
        dropCache({ segy });
    const Clock::time_point start = Clock::now();
    FailurePrinter printer;
    const bool done = executor.execute(&printer);
    const double assignMBs = bytes / 1e6 / seconds(start);
    const qint64 written = QFileInfo(temporary.filePath(QStringLiteral("line~.sgy"))).size();
    if (!done || written != bytes) {
        std::fprintf(stderr, "assignment failed (%lld of %lld bytes)\n", written, bytes);
        return 1;
    }
    const double lookups = double(executor.lookupCount()) / traces;
    std::printf("%s copy:       %8.1f MB/s\n", cold ? "cold" : "warm", copyMBs);
    std::printf("%s assignment: %8.1f MB/s\n", cold ? "cold" : "warm", assignMBs);
    std::printf("ratio assignment / copy: %.2f (target >= 0.5)\n", assignMBs / copyMBs);
    std::printf("SQL look-ups per trace: %.4f (target <= 0.01)\n", lookups);
    HubObjectManager::deleteInstance();
    return 0;
}
