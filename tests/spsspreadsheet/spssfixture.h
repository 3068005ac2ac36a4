#ifndef SPSSFIXTURE_H
#define SPSSFIXTURE_H

#include "hubfixture.h"

#include <asciicolumnformat.h>

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVector>

#include <memory>

class GeoFormat;
class GeoPointFile;
class HubSps;
class QSqlDatabase;
class SpsSSTableWidget;

// A project holding SPS objects imported from record lines through the default formats, and
// a folder for the test's own files.
class SpsSSFixture : public HubFixture
{
protected:
    // Fails the test on Qt's warnings about a connection used from another thread.
    void SetUp() override;
    void TearDown() override;

    // Imports the R, S and X records as a new SPS object, open. Null on failure.
    HubSps *importSps(const QString &name, const QList<QByteArray> &r, const QList<QByteArray> &s,
                      const QList<QByteArray> &x);
    // The same from text files read with the given column formats.
    HubSps *importSpsFiles(const QString &name, const QStringList &r, const QStringList &s,
                           const QStringList &x, const AsciiColumnFormat &rFormat,
                           const AsciiColumnFormat &sFormat, const AsciiColumnFormat &xFormat);
    QString workFile(const QString &name) const;
    // A point file of the words and rows given (row i at map x 10 i), written as an import
    // writes one; null on failure.
    static std::unique_ptr<GeoPointFile> writePointFile(const QString &path,
                                                        const GeoFormat &format,
                                                        const QList<QVector<QVariant>> &rows);
    // Until the widget's page has come.
    static void waitLoaded(SpsSSTableWidget *widget);
    // The rows of a table as text, every column but SKIP, in the given order ("ORDER BY ...").
    static QStringList tableRows(QSqlDatabase *database, const QString &table, const QString &order,
                                 const QString &skip = QString());

    int projectId = -1;
    QtMessageHandler previousHandler = nullptr;
    QTemporaryDir work;
};

#endif // SPSSFIXTURE_H
