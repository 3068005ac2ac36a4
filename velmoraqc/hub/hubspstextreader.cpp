#include "hubspstextreader.h"

#include <exemessage.h>
#include <exesignalrequester.h>
#include <geonamespace.h>
#include <spsnamespace.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

const char Context[] = "HubSpsImporter";

QString tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

bool isRecordLine(const QString &line)
{
    return !line.isEmpty() && line.at(0).toLower() != QLatin1Char('h');
}

} // namespace

HubSpsTextReader::HubSpsTextReader(const AsciiColumnFormat &format)
    : m_format(format)
    , m_words(format.words())
{
    for (const AsciiColumnWord &column : m_words)
        m_codings << SpsNameSpace::dataCoding(SpsNameSpace::word(column.name()));
}

void HubSpsTextReader::setRequester(ExeSignalRequester *requester)
{
    m_requester = requester;
}

void HubSpsTextReader::setCancelCheck(const std::function<bool()> &isCancelled)
{
    m_isCancelled = isCancelled;
}

int HubSpsTextReader::column(int word) const
{
    for (int i = 0; i < m_format.count(); ++i) {
        if (SpsNameSpace::word(m_format.word(i).name()) == word)
            return i;
    }
    return -1;
}

int HubSpsTextReader::columnCount() const
{
    return m_format.count();
}

QVariant HubSpsTextReader::convert(const QStringRef &text, int coding)
{
    // Inner blanks fail a number whether or not they are collapsed first, so trimming gives
    // the simplified text's result without copying the column.
    const QStringRef number = text.trimmed();
    bool ok = true;
    QVariant value;
    switch (coding) {
    case GeoNameSpace::Int32Coding:
        value = number.toInt(&ok);
        break;
    case GeoNameSpace::FloatCoding:
        value = number.toFloat(&ok);
        break;
    case GeoNameSpace::DoubleCoding:
        value = number.toDouble(&ok);
        break;
    case GeoNameSpace::Int64Coding:
        value = number.toLongLong(&ok);
        break;
    case GeoNameSpace::TextCoding:
        return text.toString();
    default:
        return QVariant();
    }
    return ok ? value : QVariant();
}

HubSpsTextReader::Result HubSpsTextReader::read(const QString &fileName,
                                                const RecordHandler &record)
{
    if (m_requester) {
        m_requester->setMessage(
            ExeMessage(ExeMessage::Information, tr("Read data from file '%1'...").arg(fileName)));
        m_requester->setIntermediateProgress(0);
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(tr("Cannot open file '%1'. Skip...").arg(fileName));
        return NotOpened;
    }
    QTextStream stream(&file);
    stream.setCodec("ISO-8859-1");
    m_size = file.size();
    m_charactersRead = 0;
    m_lastProgress = 0; // reported with the opening message

    const int firstLine = m_format.firstLine();
    const int endLine = m_format.isApplyLineCount() ? firstLine + m_format.lineCount() : -1;
    QVector<QVariant> values(columnCount() + 1);
    for (int lineIndex = 0; !stream.atEnd() && lineIndex != endLine; ++lineIndex) {
        if (m_isCancelled && m_isCancelled()) {
            warn(tr("Cancel. Exit..."));
            return Cancelled;
        }
        const QString line = readLine(&stream);
        if (lineIndex < firstLine)
            continue;
        values.last() = lineIndex;
        if (isRecordLine(line) && parse(line, &values))
            record(values);
        else
            warn(tr("Cannot parse format in line '%1'. Skip...").arg(lineIndex + 1));
    }
    return Read;
}

bool HubSpsTextReader::parse(const QString &line, QVector<QVariant> *values) const
{
    for (int i = 0; i < m_codings.size(); ++i) {
        const AsciiColumnWord &word = m_words.at(i);
        const QStringRef text =
            word.isValid() ? line.midRef(word.first(), word.width()) : QStringRef();
        const QVariant value = convert(text, m_codings.at(i));
        if (value.isNull() && m_codings.at(i) & GeoNameSpace::NumberCodings)
            return false;
        (*values)[i] = value;
    }
    return true;
}

QString HubSpsTextReader::readLine(QTextStream *stream)
{
    const QString line = stream->readLine();
    m_charactersRead += line.size();
    if (m_requester && m_size > 0) {
        const int progress = qRound(m_charactersRead * 99.0 / m_size);
        if (progress != m_lastProgress)
            m_requester->setIntermediateProgress(progress);
        m_lastProgress = progress;
    }
    return line;
}

void HubSpsTextReader::warn(const QString &text) const
{
    if (m_requester)
        m_requester->setMessage(ExeMessage(ExeMessage::Warning, text));
}
