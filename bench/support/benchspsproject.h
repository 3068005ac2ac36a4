#ifndef BENCHSPSPROJECT_H
#define BENCHSPSPROJECT_H

#include "benchlocalstore.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

// A fresh local project with an SPS set imported from generated record lines, for the SPS
// spreadsheet's benchmarks.
namespace BenchSpsProject {

// Puts VALUE right-aligned into the 1-based columns ending at LAST of an SPS record line.
inline void place(QByteArray *line, int last, const QByteArray &value)
{
    if (line->size() < last)
        line->append(QByteArray(last - line->size(), ' '));
    line->replace(last - value.size(), value.size(), value);
}

// An R or S record: line, point, easting, northing and elevation in their standard columns.
inline QByteArray pointRecord(char kind, int line, int point, double easting, double northing,
                              double elevation)
{
    QByteArray record(1, kind);
    place(&record, 11, QByteArray::number(line));
    place(&record, 21, QByteArray::number(point));
    place(&record, 55, QByteArray::number(easting, 'f', 1));
    place(&record, 65, QByteArray::number(northing, 'f', 1));
    place(&record, 71, QByteArray::number(elevation, 'f', 1));
    return record;
}

// An X record: field record, source line and point, channel range, receiver line and range.
inline QByteArray relationRecord(int record, int sourceLine, int sourcePoint, int fromChannel,
                                 int toChannel, int receiverLine, int fromReceiver, int toReceiver)
{
    QByteArray relation("X");
    place(&relation, 7, "T1");
    place(&relation, 15, QByteArray::number(record));
    place(&relation, 17, "1V");
    place(&relation, 27, QByteArray::number(sourceLine));
    place(&relation, 37, QByteArray::number(sourcePoint));
    place(&relation, 38, "1");
    place(&relation, 43, QByteArray::number(fromChannel));
    place(&relation, 48, QByteArray::number(toChannel));
    place(&relation, 49, "1");
    place(&relation, 59, QByteArray::number(receiverLine));
    place(&relation, 69, QByteArray::number(fromReceiver));
    place(&relation, 79, QByteArray::number(toReceiver));
    place(&relation, 80, "1");
    return relation;
}

// Writes the lines into FOLDER/NAME; empty on failure, else the path in a list.
inline QStringList writeText(const QString &folder, const QString &name,
                             const QList<QByteArray> &lines)
{
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray block;
    for (const QByteArray &line : lines) {
        block += line + "\r\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    if (file.write(block) != block.size())
        return {};
    return { file.fileName() };
}

// A project in FOLDER over a local store; its id, or -1.
inline int openProject(const QString &folder)
{
    DBObject *project = benchOpenLocalProject(folder);
    return project ? project->objectId() : -1;
}

// Imports the record lines (written beside the project) as the SPS set "Set", opened; its
// wrapper, or null.
inline HubObject *importSps(const QString &folder, int projectId, const QList<QByteArray> &r,
                            const QList<QByteArray> &s, const QList<QByteArray> &x)
{
    HubSpsImporter importer;
    importer.setName(QStringLiteral("Set"));
    importer.setParentId(projectId);
    importer.setRFileNames(writeText(folder, QStringLiteral("set.r"), r));
    importer.setSFileNames(writeText(folder, QStringLiteral("set.s"), s));
    importer.setXFileNames(writeText(folder, QStringLiteral("set.x"), x));
    importer.setRFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind));
    importer.setSFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind));
    importer.setXFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    if (!importer.execute(nullptr) || !importer.createdObject())
        return nullptr;
    HubObject *sps = HubObjectManager::instance()->object(importer.createdObject()->objectId());
    return sps && sps->open() ? sps : nullptr;
}

} // namespace BenchSpsProject

#endif // BENCHSPSPROJECT_H
