#ifndef BENCHSURVEY_H
#define BENCHSURVEY_H

#include "benchlocalstore.h"

#include <datasetnamespace.h>
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>
#include <dbproject.h>
#include <hubdatasetsimporter.h>
#include <hubsegyfunctions.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

// A synthetic 3D shot survey as a big-endian IEEE SEG-Y file, and a fresh local project with
// shot keys to import it into.
namespace BenchSurvey {

// Big-endian numbers written byte by byte.
inline void put32(char *out, int position, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[position + i] = char(quint32(value) >> (24 - 8 * i));
}

inline void put16(char *out, int position, qint16 value)
{
    out[position] = char(quint16(value) >> 8);
    out[position + 1] = char(value);
}

// How each shot's receivers lie: lines of `lineChannels` channels 50 m apart, the lines 50 m
// apart; the patch starts at the shot's cell, or is centred on the shot (a split spread, whose
// |offset| falls and rises again along every line). Without offsets OFFSET stays 0, as in field
// data before the geometry is assigned.
struct Patch
{
    int lineChannels = 25;
    bool centred = false;
    bool offsets = true;
};

// Shots on a 50 m grid of 50 columns, each with its receiver patch. Coordinates in centimetres
// with the scalar -100.
inline QByteArray traceHeader(int trace, int channels, const Patch &patch = Patch())
{
    std::array<char, 240> header {};
    char *h = header.data();
    const int shot = trace / channels;
    const int channel = trace % channels;
    const int shotX = (shot % 50) * 5000, shotY = (shot / 50) * 5000;
    const int lines = (channels + patch.lineChannels - 1) / patch.lineChannels;
    // Half a station off the shot, so no receiver stands on it.
    const int startX = patch.centred ? -(patch.lineChannels * 5000) / 2 + 2500 : 0;
    const int startY = patch.centred ? -(lines * 5000) / 2 + 2500 : 0;
    const int receiverX = shotX + startX + (channel % patch.lineChannels) * 5000;
    const int receiverY = shotY + startY + (channel / patch.lineChannels) * 5000;
    put32(h, 0, trace + 1);
    put32(h, 8, shot + 1);
    put32(h, 12, channel + 1);
    if (patch.offsets)
        put32(h, 36, int(std::hypot(receiverX - shotX, receiverY - shotY) / 100));
    put16(h, 70, -100);
    put32(h, 72, shotX);
    put32(h, 76, shotY);
    put32(h, 80, receiverX);
    put32(h, 84, receiverY);
    put16(h, 114, 0);
    put16(h, 116, 2000);
    put32(h, 180, shot % 50 + 1);
    put32(h, 184, channel % patch.lineChannels + 1);
    put32(h, 188, shot / 50 + 1);
    put32(h, 192, channel / patch.lineChannels + 1);
    return QByteArray(header.data(), int(header.size()));
}

inline bool generate(const QString &path, int traces, int channels, int samples,
                     const Patch &patch = Patch())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> headers(3600, '\0');
    put16(headers.data(), 3216, 2000);
    put16(headers.data(), 3220, qint16(samples));
    put16(headers.data(), 3224, 5);
    file.write(headers.data(), qint64(headers.size()));
    // A few sample patterns, decaying sines, reused trace after trace.
    QVector<QByteArray> patterns;
    for (int p = 0; p < 16; ++p) {
        std::vector<char> bytes(size_t(4 * samples));
        for (int k = 0; k < samples; ++k) {
            const float v = float(std::exp(-k / 200.0) * std::sin(k * (0.1 + p * 0.01)) * 1000);
            qint32 bits;
            std::memcpy(&bits, &v, 4);
            put32(bytes.data(), 4 * k, bits);
        }
        patterns.append(QByteArray(bytes.data(), int(bytes.size())));
    }
    QByteArray block;
    for (int t = 0; t < traces; ++t) {
        block += traceHeader(t, channels, patch);
        block += patterns.at(t % patterns.size());
        if (block.size() >= (1 << 20) || t + 1 == traces) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return file.flush();
}

// A fresh local project under FOLDER with shot keys; returns the project id.
inline int openProject(const QString &folder)
{
    DBObject *project = benchOpenLocalProject(folder);
    if (!project)
        return -1;
    const QString storeFile = static_cast<DBProject *>(project)->attributesFileName();
    QDir().mkpath(QFileInfo(storeFile).absolutePath());
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    SSAttributesManager::writeKeysFormat(storeFile, keys);
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    store->setFileName(storeFile);
    return store->open() ? project->objectId() : -1;
}

inline void closeProject()
{
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    if (store->isOpen())
        store->close(false);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
}

// Sets the importer up to bring the SEG-Y file into the project as one survey.
inline void prepareImport(HubDatasetsImporter *importer, int projectId, const QString &segy,
                          const QString &name)
{
    importer->setObjectType(DBNameSpace::Survey);
    importer->setParentId(projectId);
    importer->setHeader(defaultDatasetHeader());
    importer->setFileNames({ segy });
    importer->setObjectNames({ name });
}

} // namespace BenchSurvey

#endif // BENCHSURVEY_H
