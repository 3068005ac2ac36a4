/*
 * Declares the single-file dataset that concrete kinds such as DBLine derive from; it leaves
 * type() to them. Setters change memory only, and the values reach the database through write().
 * Header and histogram are private state that is serialised whole, as one value each.
 */
#ifndef DBDATASET_H
#define DBDATASET_H

#include "dbobject.h"

#include <datasetheader.h>
#include <datasetnamespace.h>
#include <datasettracedatahistogram.h>

// A seismic trace file imported into a project: where it lies, how it is coded, its
// trace-header layout and amplitude statistics.
class PROJSTORE_EXPORT DBDataset : public DBObject
{
public:
    QString objectInfo() const override;
    void fill(DBObject *other) override;
    void readFromUrl(const QUrl &url) override;

    QString fileName() const;
    void setFileName(const QString &fileName);
    int traceCount() const;
    void setTraceCount(int count);
    int sampleRate() const;
    void setSampleRate(int rate);
    int sampleCount() const;
    void setSampleCount(int count);
    DatasetNameSpace::DataCoding dataCoding() const;
    void setDataCoding(DatasetNameSpace::DataCoding coding);
    bool isInvertedBytes() const;
    void setInvertedBytes(bool inverted);
    // Returned by value: changing the result has no effect on the dataset until it is passed to
    // setHeader.
    DatasetHeader header() const;
    void setHeader(const DatasetHeader &header);
    // Root mean square amplitude, as objectInfo labels it.
    float amplitude() const;
    void setAmplitude(float amplitude);
    float minimumAmplitude() const;
    float maximumAmplitude() const;
    // The two limits have no separate setters, so they are always replaced as a pair.
    void setAmplitudeRange(float minimum, float maximum);
    DatasetTraceDataHistogram histogram() const;
    void setHistogram(const DatasetTraceDataHistogram &histogram);

    // Point files of sources, receivers and CDPs, and the dataset attribute file.
    QString sourcesFileName() const;
    // Like the other names here, it is computed on each call and does not say whether the file
    // exists.
    QString receiversFileName() const;
    QString cdpsFileName() const;
    QString attributesFileName() const;

protected:
    void writeItems(DBUrlQuery::Writer &writer) const override;
    static const QString headerRowInfo;
    static const QString wordRowInfo;

    DBDataset(DBManager *manager, int objectId);
    bool read(QSqlDatabase *database, QString *error) override;
    bool write(QSqlDatabase *database, QString *error) const override;

private:
    // This pair is the one place where the header layout turns into bytes and back; change both
    // together.
    QByteArray headerBytes() const;
    void setHeaderBytes(const QByteArray &bytes);
    QString headerInfo() const;

    QString m_fileName;
    int m_traceCount = 0;
    int m_sampleRate = 0;
    int m_sampleCount = 0;
    // Until a coding is set, limits of header words are unaffected, since each word has a coding
    // of its own.
    DatasetNameSpace::DataCoding m_dataCoding = DatasetNameSpace::NoneCoding;
    bool m_invertedBytes = false;
    DatasetHeader m_header;
    float m_amplitude = 0.0f;
    float m_minimumAmplitude = 0.0f;
    float m_maximumAmplitude = 0.0f;
    DatasetTraceDataHistogram m_histogram;
};

#endif // DBDATASET_H
