/*
 * Gives each test a hub with a current project, and turns record lines into an opened SPS object
 * by writing them to files and running the importer on them. Other helpers write a point file
 * directly, wait for a table widget and return table rows as comparable text. From set-up to
 * tear-down a message handler gathers Qt's warnings about use from another thread, and tear-down
 * fails the test if there are some.
 */
#include "spssfixture.h"

#include "spsfixtures.h"

#include <geopointfile.h>
#include <hubpointlevelswriter.h>
#include <hubsps.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>
#include <spsstablewidget.h>

#include <QDir>
#include <QMutex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Qt calls the handler on whichever thread logs, so the list is touched under this mutex alone.
QMutex threadWarningsMutex;
QStringList threadWarnings;

// Stands in for the previous handler while installed; messages that do not match are dropped, not
// passed on.
void recordThreadWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtWarningMsg || !message.contains(QStringLiteral("in another thread")))
        return;
    QMutexLocker locker(&threadWarningsMutex);
    threadWarnings << message;
}

} // namespace

void SpsSSFixture::SetUp()
{
    {
        // Clears what an earlier test left. The lock ends with the block, before the handler that
        // takes the same mutex is installed.
        QMutexLocker locker(&threadWarningsMutex);
        threadWarnings.clear();
    }
    // Installed ahead of the base set-up so that warnings raised while it runs count too.
    previousHandler = qInstallMessageHandler(recordThreadWarnings);
    HubFixture::SetUp();
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("Survey"));
    ASSERT_NE(project, nullptr);
    projectId = project->objectId();
    manager->setCurrentProjectId(projectId);
}

void SpsSSFixture::TearDown()
{
    // The base is torn down with the handler still in place, so warnings raised while closing are
    // caught before the list is checked.
    HubFixture::TearDown();
    qInstallMessageHandler(previousHandler);
    QMutexLocker locker(&threadWarningsMutex);
    EXPECT_TRUE(threadWarnings.isEmpty()) << qPrintable(threadWarnings.join('\n'));
}

QString SpsSSFixture::workFile(const QString &name) const
{
    return QDir(work.path()).filePath(name);
}

HubSps *SpsSSFixture::importSps(const QString &name, const QList<QByteArray> &r,
                                const QList<QByteArray> &s, const QList<QByteArray> &x)
{
    auto text = [&](const char *kind, const QList<QByteArray> &lines) {
        // A kind without records gets no file at all, rather than an empty one.
        if (lines.isEmpty())
            return QStringList();
        const QString path = workFile(QStringLiteral("%1.%2").arg(name, kind));
        SpsFixtures::writeFile(path, SpsFixtures::join(lines));
        return QStringList { path };
    };
    return importSpsFiles(name, text("r", r), text("s", s), text("x", x),
                          HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind),
                          HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind),
                          HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
}

HubSps *SpsSSFixture::importSpsFiles(const QString &name, const QStringList &r,
                                     const QStringList &s, const QStringList &x,
                                     const AsciiColumnFormat &rFormat,
                                     const AsciiColumnFormat &sFormat,
                                     const AsciiColumnFormat &xFormat)
{
    HubSpsImporter importer;
    importer.setName(name);
    importer.setParentId(projectId);
    importer.setRFileNames(r);
    importer.setSFileNames(s);
    importer.setXFileNames(x);
    importer.setRFormat(rFormat);
    importer.setSFormat(sFormat);
    importer.setXFormat(xFormat);
    if (!importer.execute(nullptr) || !importer.createdObject())
        return nullptr;
    // Looked up by id in the manager, so the result does not hang on the importer, which ends with
    // this function.
    auto *sps = static_cast<HubSps *>(manager->object(importer.createdObject()->objectId()));
    if (!sps->isOpen() && !sps->open())
        return nullptr;
    return sps;
}

std::unique_ptr<GeoPointFile> SpsSSFixture::writePointFile(const QString &path,
                                                           const GeoFormat &format,
                                                           const QList<QVector<QVariant>> &rows)
{
    auto file = std::make_unique<GeoPointFile>(path);
    if (!file->open() || !file->setFormat(format))
        return nullptr;
    QList<GeoPoint> points;
    for (int i = 0; i < rows.size(); ++i) {
        GeoPoint point(QPointF(10.0 * i, 0.0));
        point.setWordValues(rows.at(i));
        points << point;
    }
    // Without rows the writer is not called, and the file comes back with its format and no
    // points.
    if (!points.isEmpty()
        && HubPointLevelsWriter().write(file.get(), points) != HubPointLevelsWriter::Written)
        return nullptr;
    return file;
}

void SpsSSFixture::waitLoaded(SpsSSTableWidget *widget)
{
    // Waits about 5 seconds at most (1000 times 5 ms) and then returns either way, leaving the
    // caller's checks to fail instead of hanging.
    for (int i = 0; i < 1000 && widget->isLoading(); ++i)
        QTest::qWait(5);
    QCoreApplication::processEvents();
}

QStringList SpsSSFixture::tableRows(QSqlDatabase *database, const QString &table,
                                    const QString &order, const QString &skip)
{
    QSqlQuery query(*database);
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM \"%1\" %2").arg(table, order)));
    // An unknown column name also gives -1, which matches no index, so all columns are then kept.
    const int skipped = skip.isEmpty() ? -1 : query.record().indexOf(skip);
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i) {
            // A NULL becomes empty text here, so it compares equal to an empty string.
            if (i != skipped)
                values << query.value(i).toString();
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
