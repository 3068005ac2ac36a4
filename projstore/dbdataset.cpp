/*
 * Holds the description of an imported trace file and carries it between memory, a URL, the
 * database and an HTML summary. The trace header layout is turned into bytes by headerBytes and
 * back by setHeaderBytes; the URL wraps those bytes in hex, while the database keeps them as text.
 * The overrides for copying and storage run their DBObject step first. Reading and writing the
 * database share one column list, whose order ties the two together.
 */
#include "dbdataset.h"

#include "dburlquery.h"

#include <datasetheaderreader.h>
#include <datasetheaderwriter.h>

#include <QBuffer>
#include <QDir>

#include <climits>
#include <cmath>

namespace {

// The order is a contract: read() picks values by position and write() pairs its list with this
// one by index. A new column needs a matching entry in both, at the same place.
const QStringList columns = {
    QStringLiteral("FileName"),         QStringLiteral("TraceCount"),
    QStringLiteral("SampleRate"),       QStringLiteral("SampleCount"),
    QStringLiteral("DataCoding"),       QStringLiteral("InvertedBytes"),
    QStringLiteral("TraceHeader"),      QStringLiteral("Amplitude"),
    QStringLiteral("MinimumAmplitude"), QStringLiteral("MaximumAmplitude"),
    QStringLiteral("Histogram")
};

// The L in the placeholder selects the default locale, so 1234.5 with 3 decimals shows as
// 1,234.500 under US English.
QString fixed(double value, int decimals)
{
    return QStringLiteral("%L1").arg(value, 0, 'f', decimals);
}

// A word's limit as its coding shows it: floats with two decimals, integers truncated.
QString limitText(double value, DatasetNameSpace::DataCoding coding)
{
    // Only these two codings keep a fraction; the rest go on to the integer path.
    if (coding == DatasetNameSpace::IbmFloatCoding || coding == DatasetNameSpace::IeeeFloatCoding)
        return fixed(value, 2);
    // NaN is replaced first because converting it to int is undefined. Truncation goes towards
    // zero: 7.9 gives 7 and -7.9 gives -7.
    const double truncated = std::isnan(value) ? 0.0 : std::trunc(value);
    // Clamping comes before the cast, since a double outside the int range has no defined
    // conversion; 3e9 shows as 2147483647.
    return QStringLiteral("%L1").arg(int(qBound(double(INT_MIN), truncated, double(INT_MAX))));
}

} // namespace

// Placeholders start at %2, yet the first argument lands there: the multi-string arg() fills the
// lowest numbers in ascending order. Eight cells need eight arguments.
const QString DBDataset::headerRowInfo = QStringLiteral(
    "<tr bgcolor='#C0C0C0'><td><p><b>%2</b></p></td><td><p><b>%3</b></p></td><td><p><b>%4</b></p>"
    "</td><td><p><b>%5</b></p></td><td><p><b>%6</b></p></td><td><p><b>%7</b></p></td><td><p><b>%8"
    "</b></p></td><td><p><b>%9</b></p></td></tr>");
// The eight cells must stay in the same order as those of headerRowInfo, or values appear under
// the wrong titles.
const QString DBDataset::wordRowInfo = QStringLiteral(
    "<tr bgcolor='#DDDDDD'><td><p><b>%2</b></p></td><td><p>%3</p></td><td><p>%4</p></td><td><p>%5"
    "</p></td><td><p>%6</p></td><td><p>%7</p></td><td><p>%8</p></td><td><p>%9</p></td></tr>");

DBDataset::DBDataset(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

QString DBDataset::fileName() const
{
    return m_fileName;
}
void DBDataset::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}
int DBDataset::traceCount() const
{
    return m_traceCount;
}
void DBDataset::setTraceCount(int count)
{
    m_traceCount = count;
}
int DBDataset::sampleRate() const
{
    return m_sampleRate;
}
void DBDataset::setSampleRate(int rate)
{
    m_sampleRate = rate;
}
int DBDataset::sampleCount() const
{
    return m_sampleCount;
}
void DBDataset::setSampleCount(int count)
{
    m_sampleCount = count;
}
DatasetNameSpace::DataCoding DBDataset::dataCoding() const
{
    return m_dataCoding;
}
void DBDataset::setDataCoding(DatasetNameSpace::DataCoding coding)
{
    m_dataCoding = coding;
}
bool DBDataset::isInvertedBytes() const
{
    return m_invertedBytes;
}
void DBDataset::setInvertedBytes(bool inverted)
{
    m_invertedBytes = inverted;
}
DatasetHeader DBDataset::header() const
{
    return m_header;
}
void DBDataset::setHeader(const DatasetHeader &header)
{
    m_header = header;
}
float DBDataset::amplitude() const
{
    return m_amplitude;
}
void DBDataset::setAmplitude(float amplitude)
{
    m_amplitude = amplitude;
}
float DBDataset::minimumAmplitude() const
{
    return m_minimumAmplitude;
}
float DBDataset::maximumAmplitude() const
{
    return m_maximumAmplitude;
}
DatasetTraceDataHistogram DBDataset::histogram() const
{
    return m_histogram;
}
void DBDataset::setHistogram(const DatasetTraceDataHistogram &histogram)
{
    m_histogram = histogram;
}

// Stores both ends as given, without comparing them, so the caller passes the smaller one first.
void DBDataset::setAmplitudeRange(float minimum, float maximum)
{
    m_minimumAmplitude = minimum;
    m_maximumAmplitude = maximum;
}

// Built from the object's name rather than from the trace file's: a dataset named L1 gets
// L1_sou.ptd. A new name therefore means a new path here and in the three methods below.
QString DBDataset::sourcesFileName() const
{
    return filePath(QStringLiteral("%1_sou.%2").arg(name(), QStringLiteral("ptd")));
}

QString DBDataset::receiversFileName() const
{
    return filePath(QStringLiteral("%1_rec.%2").arg(name(), QStringLiteral("ptd")));
}

QString DBDataset::cdpsFileName() const
{
    return filePath(QStringLiteral("%1_cdp.%2").arg(name(), QStringLiteral("ptd")));
}

QString DBDataset::attributesFileName() const
{
    return filePath(QStringLiteral("%1.%2").arg(name(), QStringLiteral("baf")));
}

// Copies the description only; no file is touched. When the other object is not a DBDataset, just
// the common DBObject part is taken over.
void DBDataset::fill(DBObject *other)
{
    DBObject::fill(other);
    const DBDataset *dataset = dynamic_cast<const DBDataset *>(other);
    if (!dataset)
        return;
    m_fileName = dataset->m_fileName;
    m_traceCount = dataset->m_traceCount;
    m_sampleRate = dataset->m_sampleRate;
    m_sampleCount = dataset->m_sampleCount;
    m_dataCoding = dataset->m_dataCoding;
    m_invertedBytes = dataset->m_invertedBytes;
    m_header = dataset->m_header;
    m_amplitude = dataset->m_amplitude;
    m_minimumAmplitude = dataset->m_minimumAmplitude;
    m_maximumAmplitude = dataset->m_maximumAmplitude;
    m_histogram = dataset->m_histogram;
}

// Serialises the header layout through an in-memory device. Both writeItems and write() use it, so
// URL and database carry the same bytes.
QByteArray DBDataset::headerBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer is a temporary that is destroyed at the end of this statement, before the bytes
    // are returned.
    DatasetHeaderWriter(&buffer).write(m_header);
    return bytes;
}

// Counterpart of headerBytes, reading straight into m_header.
void DBDataset::setHeaderBytes(const QByteArray &bytes)
{
    // QBuffer takes a pointer to a non-const array, hence the local copy, which must outlive the
    // buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    DatasetHeaderReader reader(&buffer);
    reader.setParse(false);
    reader.read(m_header);
}

// The keys must match those in readFromUrl letter for letter, as a mismatch would silently load as
// a default value.
void DBDataset::writeItems(DBUrlQuery::Writer &writer) const
{
    DBObject::writeItems(writer);
    writer.add(QStringLiteral("fileName"), m_fileName);
    writer.add(QStringLiteral("traceCount"), m_traceCount);
    writer.add(QStringLiteral("sampleRate"), m_sampleRate);
    writer.add(QStringLiteral("sampleCount"), m_sampleCount);
    writer.add(QStringLiteral("dataCoding"), int(m_dataCoding));
    writer.add(QStringLiteral("invertedBytes"), m_invertedBytes);
    // Header and histogram are free-form data, so they travel in hex and cannot clash with the
    // query's own separators.
    writer.add(QStringLiteral("header"), toHex(headerBytes()));
    writer.add(QStringLiteral("amplitude"), m_amplitude);
    writer.add(QStringLiteral("minimumAmplitude"), m_minimumAmplitude);
    writer.add(QStringLiteral("maximumAmplitude"), m_maximumAmplitude);
    writer.add(QStringLiteral("histogram"), toHex(m_histogram.toString().toUtf8()));
}

// Rebuilds the fields from the items that writeItems produces.
void DBDataset::readFromUrl(const QUrl &url)
{
    DBObject::readFromUrl(url);
    const DBUrlQuery::Reader items(url);
    // Wrapping each text in a QVariant gives lenient conversions: an empty or non-numeric text
    // becomes 0, and toBool is false only for an empty text, "0" or "false".
    auto item = [&items](const char *key) { return QVariant(items.value(QLatin1String(key))); };
    m_fileName = item("fileName").toString();
    m_traceCount = item("traceCount").toInt();
    m_sampleRate = item("sampleRate").toInt();
    m_sampleCount = item("sampleCount").toInt();
    m_dataCoding = DatasetNameSpace::DataCoding(item("dataCoding").toInt());
    m_invertedBytes = item("invertedBytes").toBool();
    setHeaderBytes(fromHex(item("header").toString()));
    m_amplitude = item("amplitude").toFloat();
    m_minimumAmplitude = item("minimumAmplitude").toFloat();
    m_maximumAmplitude = item("maximumAmplitude").toFloat();
    // Reverse of writeItems: hex to bytes, bytes to UTF-8 text, text to histogram.
    m_histogram.fromString(QString::fromUtf8(fromHex(item("histogram").toString())));
}

// Loads the common record and then the own row. The fields declared in this class change only when
// both steps succeed.
bool DBDataset::read(QSqlDatabase *database, QString *error)
{
    QVariantList row;
    if (!DBObject::read(database, error) || !selectOwnRow(database, columns, &row, error))
        return false;
    // Indexes 0 to 10 are positions in the columns list above.
    m_fileName = row.value(0).toString();
    m_traceCount = row.value(1).toInt();
    m_sampleRate = row.value(2).toInt();
    m_sampleCount = row.value(3).toInt();
    m_dataCoding = DatasetNameSpace::DataCoding(row.value(4).toInt());
    m_invertedBytes = row.value(5).toBool();
    // Here the header is plain text, without the hex step that the URL form needs.
    setHeaderBytes(row.value(6).toString().toUtf8());
    m_amplitude = row.value(7).toFloat();
    m_minimumAmplitude = row.value(8).toFloat();
    m_maximumAmplitude = row.value(9).toFloat();
    m_histogram.fromString(row.value(10).toString());
    return true;
}

// Gathers the values in the order of the columns list, pairs them up and updates the own row after
// the common record.
bool DBDataset::write(QSqlDatabase *database, QString *error) const
{
    // Floats are bound as doubles so that the REAL columns keep them exactly.
    const QVariantList values = { m_fileName,
                                  m_traceCount,
                                  m_sampleRate,
                                  m_sampleCount,
                                  int(m_dataCoding),
                                  m_invertedBytes ? 1 : 0,
                                  QString::fromUtf8(headerBytes()),
                                  double(m_amplitude),
                                  double(m_minimumAmplitude),
                                  double(m_maximumAmplitude),
                                  m_histogram.toString() };
    Columns assignments;
    // The loop runs over columns, so values must hold at least as many entries; QList::at does not
    // allow an index past the end.
    for (int i = 0; i < columns.size(); ++i)
        assignments << qMakePair(columns.at(i), values.at(i));
    // The short circuit leaves the own row alone when the common record could not be written.
    return DBObject::write(database, error) && updateOwnRow(database, assignments, error);
}

// Joins three HTML pieces: the common section, the table of dataset properties and the list of
// header words.
QString DBDataset::objectInfo() const
{
    QString rows;
    rows += infoRow(QObject::tr("File path"), QDir::toNativeSeparators(m_fileName));
    rows += infoRow(QObject::tr("Traces count"), QStringLiteral("%L1").arg(m_traceCount));
    rows += infoRow(QObject::tr("Sample rate"), QStringLiteral("%L1").arg(m_sampleRate));
    rows += infoRow(QObject::tr("Samples count"), QStringLiteral("%L1").arg(m_sampleCount));
    rows +=
        infoRow(QObject::tr("Data sample format coding"), DatasetNameSpace::toString(m_dataCoding));
    rows += infoRow(QObject::tr("Data samples inversion"),
                    m_invertedBytes ? QObject::tr("Yes") : QObject::tr("No"));
    rows += infoRow(QObject::tr("Root mean square amplitude"), fixed(m_amplitude, 3));
    // Both numbers are formatted before they are inserted, so -1.5 and 2 show as [-1.500; 2.000].
    rows += infoRow(
        QObject::tr("Amplitudes range"),
        QStringLiteral("[%1; %2]").arg(fixed(m_minimumAmplitude, 3), fixed(m_maximumAmplitude, 3)));
    return DBObject::objectInfo() + sectionInfo(rows) + headerInfo();
}

// Builds a heading with the word count, a title row and one row per header word. An empty header
// still gives the heading and the title row.
QString DBDataset::headerInfo() const
{
    QString info = QStringLiteral("<p><h2>%1 (%2)</h2></p>")
                       .arg(QObject::tr("Trace Header Words"),
                            QObject::tr("%Ln words", nullptr, m_header.count()));
    info += QLatin1String("<table border='0' style='font-size: 10pt'>");
    info +=
        headerRowInfo.arg(QObject::tr("Word Name"), QObject::tr("Position"), QObject::tr("Coding"),
                          QObject::tr("Minimum"), QObject::tr("Maximum"), QObject::tr("Scalar"),
                          QObject::tr("Scalar Name"), QObject::tr("Comment"));
    for (int i = 0; i < m_header.count(); ++i) {
        const DatasetHeaderWord &word = m_header.at(i);
        // A negative position marks a word that has no place in the trace header; it gets a red
        // note after its name and an empty position cell.
        const bool generated = word.position() < 0;
        QString name = word.name();
        if (generated)
            name += QStringLiteral(" (<font color='#FF0000'>%1</font>)")
                        .arg(QObject::tr("auto generated"));
        // Positions are stored from 0 and shown from 1, so 0 appears as 1. All eight texts go in
        // through one arg() call, so a percent sign inside a name or comment is not taken for a
        // placeholder.
        info += wordRowInfo.arg(
            name, generated ? QString() : QStringLiteral("%L1").arg(word.position() + 1),
            DatasetNameSpace::toString(word.dataCoding()),
            limitText(word.minimum(), word.dataCoding()),
            limitText(word.maximum(), word.dataCoding()),
            word.isScalar() ? QObject::tr("yes") : QObject::tr("no"), word.scalarName(),
            word.comment());
    }
    info += QLatin1String("</table>");
    return info;
}
