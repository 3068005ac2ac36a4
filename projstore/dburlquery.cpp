#include "dburlquery.h"

#include <QDateTime>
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

bool isKept(uchar byte)
{
    static const KeptCharacters table;
    return table.kept[byte];
}

const char hexDigits[] = "0123456789ABCDEF";

// Writes one byte, encoded when it is not kept, and returns the position after it.
QChar *writeByte(QChar *out, uchar byte)
{
    if (isKept(byte)) {
        *out++ = QLatin1Char(char(byte));
    } else {
        *out++ = QLatin1Char('%');
        *out++ = QLatin1Char(hexDigits[byte >> 4]);
        *out++ = QLatin1Char(hexDigits[byte & 0xF]);
    }
    return out;
}

uchar byteOf(char c)
{
    return uchar(c);
}

uchar byteOf(QChar c)
{
    return uchar(c.unicode());
}

// Appends bytes (chars, or ASCII QChars) encoded, written straight into room for the longest
// result.
template<typename Bytes> void appendBytes(QString *out, const Bytes &bytes)
{
    const int start = out->size();
    out->resize(start + 3 * int(bytes.size()));
    QChar *end = out->data() + start;
    for (const auto c : bytes)
        end = writeByte(end, byteOf(c));
    out->resize(int(end - out->constData()));
}

// Appends the percent-encoded UTF-8 bytes of a text, keeping the characters above. Most items
// are ASCII: they are encoded character by character, without a UTF-8 copy.
void appendEncoded(QString *out, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            appendBytes(out, text.toUtf8());
            return;
        }
    }
    appendBytes(out, text);
}

// An encoded text without "%" stands for itself.
QString decode(const QStringRef &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text.toString();
    return QUrl::fromPercentEncoding(text.toLatin1());
}

// Calls the visitor with the decoded key and value of each item of an encoded query, in order.
template<typename Visitor> void forEachItem(const QString &query, Visitor visit)
{
    for (int start = 0; start <= query.size();) {
        int end = query.indexOf(QLatin1Char('&'), start);
        if (end < 0)
            end = query.size();
        const QStringRef part = query.midRef(start, end - start);
        const int equal = part.indexOf(QLatin1Char('='));
        if (equal < 0)
            visit(decode(part), QString());
        else
            visit(decode(part.left(equal)), decode(part.mid(equal + 1)));
        start = end + 1;
    }
}

QString variantText(const QVariant &value)
{
    if (value.type() == QVariant::DateTime)
        return value.toDateTime().toString(Qt::ISODate);
    return value.toString();
}

} // namespace

DBUrlQuery::Writer::Writer(QUrl &url)
    : m_url(&url)
    , m_query(url.query(QUrl::FullyEncoded))
    , m_text(&m_query)
{ }

DBUrlQuery::Writer::Writer(QString &text)
    : m_text(&text)
{ }

DBUrlQuery::Writer::~Writer()
{
    // The text is fully encoded already, so the tolerant parser keeps it as it is, and at a
    // quarter of the strict parser's cost.
    if (m_url && !m_query.isEmpty())
        m_url->setQuery(m_query, QUrl::TolerantMode);
}

void DBUrlQuery::Writer::add(const QString &key, const QString &value)
{
    if (!m_url)
        *m_text += m_text->isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
    else if (!m_query.isEmpty() || m_url->hasQuery())
        m_query += QLatin1Char('&');
    appendEncoded(m_text, key);
    *m_text += QLatin1Char('=');
    appendEncoded(m_text, value);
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

namespace {

// Records read a dozen items of one URL in a row, both ends read a request and its reply by
// turns, and a reply is read first by the network thread, then by the caller's: the last two
// URLs of all threads are decoded once each, not once per item. An entry holds a copy of its
// URL, so its data cannot be freed and reused, and any change to the URL detaches it from the
// copy: sharing the data means holding the same items.
struct ParsedQuery
{
    QUrl url;
    DBUrlQuery::ItemList items;
    bool valid = false;
};

QMutex parsedMutex;
ParsedQuery parsedQueries[2];
int latestParsed = 0;

const void *identity(const QUrl &url)
{
    return const_cast<QUrl &>(url).data_ptr();
}

// A few dozen items are searched faster in a row than through a hash, and listed without a
// node per item.
DBUrlQuery::ItemList parse(const QUrl &url)
{
    DBUrlQuery::ItemList items;
    if (url.hasQuery())
        forEachItem(url.query(QUrl::FullyEncoded), [&items](QString key, QString value) {
            items.append({ std::move(key), std::move(value) });
        });
    return items;
}

// Calls the reader with the decoded items of the URL, under the cache's lock.
template<typename Reader> auto withParsed(const QUrl &url, Reader reader)
{
    QMutexLocker locker(&parsedMutex);
    for (int i : { latestParsed, 1 - latestParsed }) {
        if (parsedQueries[i].valid && identity(parsedQueries[i].url) == identity(url)) {
            latestParsed = i;
            return reader(parsedQueries[i].items);
        }
    }
    // Decoding runs outside the lock; another thread may fill the other entry meanwhile.
    locker.unlock();
    const DBUrlQuery::ItemList items = parse(url);
    locker.relock();
    latestParsed = 1 - latestParsed;
    ParsedQuery &entry = parsedQueries[latestParsed];
    entry.url = url;
    entry.items = items;
    entry.valid = true;
    return reader(items);
}

// The first item of this key in the list; null when there is none.
const DBUrlQuery::Item *find(const DBUrlQuery::ItemList &items, const QString &key)
{
    for (const DBUrlQuery::Item &item : items) {
        if (item.first == key)
            return &item;
    }
    return nullptr;
}

} // namespace

bool DBUrlQuery::hasItem(const QUrl &url, const QString &key)
{
    return withParsed(url, [&key](const ItemList &items) { return find(items, key) != nullptr; });
}

QString DBUrlQuery::itemValue(const QUrl &url, const QString &key)
{
    return withParsed(url, [&key](const ItemList &items) {
        const Item *item = find(items, key);
        return item ? item->second : QString();
    });
}

QList<DBUrlQuery::Item> DBUrlQuery::items(const QUrl &url)
{
    return withParsed(url, [](const ItemList &items) { return items.toList(); });
}

DBUrlQuery::Reader::Reader(const QUrl &url)
    : m_items(withParsed(url, [](const ItemList &items) { return items; }))
{ }

QString DBUrlQuery::Reader::value(const QString &key) const
{
    const Item *item = find(m_items, key);
    return item ? item->second : QString();
}

QString DBUrlQuery::toString(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

QString DBUrlQuery::toString(const QUrl &url, const QString &key, const QString &value)
{
    QString text = toString(url);
    Writer(text).add(key, value);
    return text;
}

namespace {

bool isHexDigit(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A query alone, of the characters a query may hold and well-formed percent codes: the
// tolerant parser, at a quarter of the strict one's cost, takes it exactly as the strict one.
bool isPlainQuery(const QString &text)
{
    if (!text.startsWith(QLatin1Char('?')))
        return false;
    const int size = text.size();
    for (int i = 1; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == '%') {
            if (i + 2 >= size || !isHexDigit(text.at(i + 1).unicode())
                || !isHexDigit(text.at(i + 2).unicode()))
                return false;
            i += 2;
        } else if (c >= 0x80 || !(isKept(uchar(c)) || c == '&' || c == '=' || c == '+')) {
            return false;
        }
    }
    return true;
}

} // namespace

QUrl DBUrlQuery::fromString(const QString &text)
{
    return QUrl(text, isPlainQuery(text) ? QUrl::TolerantMode : QUrl::StrictMode);
}
