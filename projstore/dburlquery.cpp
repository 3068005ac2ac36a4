#include "dburlquery.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {

// Characters that need no encoding inside a query value; "&", "=", "+", "#" and "%" do.
struct KeptCharacters
{
    bool kept[256] = {};
    KeptCharacters()
    {
        for (const char *c = "-._~!$'()*,;:@/?"; *c; ++c)
            kept[uchar(*c)] = true;
        for (int c = 0; c < 256; ++c)
            kept[c] = kept[c] || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                || (c >= '0' && c <= '9');
    }
};

// Percent-encodes the UTF-8 bytes of a text, keeping the characters above.
QString encode(const QString &text)
{
    static const KeptCharacters table;
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (table.kept[u]) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    return QString::fromLatin1(out);
}

QString decode(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

QString variantText(const QVariant &value)
{
    if (value.type() == QVariant::DateTime)
        return value.toDateTime().toString(Qt::ISODate);
    return value.toString();
}

} // namespace

DBUrlQuery::Writer::Writer(QUrl &url)
    : m_url(url)
    , m_query(url.query(QUrl::FullyEncoded))
{ }

DBUrlQuery::Writer::~Writer()
{
    // The text is fully encoded already, so the tolerant parser keeps it as it is, and at a
    // quarter of the strict parser's cost.
    if (!m_query.isEmpty())
        m_url.setQuery(m_query, QUrl::TolerantMode);
}

void DBUrlQuery::Writer::add(const QString &key, const QString &value)
{
    if (!m_query.isEmpty() || m_url.hasQuery())
        m_query += QLatin1Char('&');
    m_query += encode(key) + QLatin1Char('=') + encode(value);
}

void DBUrlQuery::Writer::add(const QString &key, const QVariant &value)
{
    add(key, variantText(value));
}

void DBUrlQuery::Writer::add(const QString &key, const char *value)
{
    add(key, QString::fromUtf8(value));
}

void DBUrlQuery::addItem(QUrl &url, const QString &key, const QString &value)
{
    Writer(url).add(key, value);
}

void DBUrlQuery::addItem(QUrl &url, const QString &key, const QVariant &value)
{
    Writer(url).add(key, value);
}

void DBUrlQuery::addItem(QUrl &url, const QString &key, const char *value)
{
    Writer(url).add(key, value);
}

QList<DBUrlQuery::Item> DBUrlQuery::items(const QUrl &url)
{
    QList<Item> result;
    if (!url.hasQuery())
        return result;
    for (const QString &part : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const int equal = part.indexOf(QLatin1Char('='));
        if (equal < 0)
            result << Item(decode(part), QString());
        else
            result << Item(decode(part.left(equal)), decode(part.mid(equal + 1)));
    }
    return result;
}

namespace {

// Records read a dozen items of one URL in a row, both ends read a request and its reply by
// turns, and a reply is read first by the network thread, then by the caller's: the last two
// URLs of all threads are decoded once each, not once per item.
struct ParsedQuery
{
    QString text;
    QHash<QString, QString> firstValues;
    bool valid = false;
};

QMutex parsedMutex;
ParsedQuery parsedQueries[2];
int latestParsed = 0;

// Calls the reader with the decoded items of the URL, under the cache's lock.
template<typename Reader> auto withParsed(const QUrl &url, Reader reader)
{
    const QString text = url.query(QUrl::FullyEncoded);
    QMutexLocker locker(&parsedMutex);
    for (int i : { latestParsed, 1 - latestParsed }) {
        if (parsedQueries[i].valid && parsedQueries[i].text == text) {
            latestParsed = i;
            return reader(parsedQueries[i].firstValues);
        }
    }
    // Decoding runs outside the lock; another thread may fill the other entry meanwhile.
    locker.unlock();
    QHash<QString, QString> values;
    for (const DBUrlQuery::Item &item : DBUrlQuery::items(url)) {
        if (!values.contains(item.first))
            values.insert(item.first, item.second);
    }
    locker.relock();
    latestParsed = 1 - latestParsed;
    ParsedQuery &entry = parsedQueries[latestParsed];
    entry.text = text;
    entry.firstValues = values;
    entry.valid = true;
    return reader(values);
}

} // namespace

bool DBUrlQuery::hasItem(const QUrl &url, const QString &key)
{
    return withParsed(
        url, [&key](const QHash<QString, QString> &values) { return values.contains(key); });
}

QString DBUrlQuery::itemValue(const QUrl &url, const QString &key)
{
    return withParsed(url,
                      [&key](const QHash<QString, QString> &values) { return values.value(key); });
}

DBUrlQuery::Reader::Reader(const QUrl &url)
    : m_values(withParsed(url, [](const QHash<QString, QString> &values) { return values; }))
{ }

QString DBUrlQuery::Reader::value(const QString &key) const
{
    return m_values.value(key);
}

QString DBUrlQuery::toString(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

QUrl DBUrlQuery::fromString(const QString &text)
{
    return QUrl(text, QUrl::StrictMode);
}
