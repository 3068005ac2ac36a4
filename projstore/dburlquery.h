#ifndef DBURLQUERY_H
#define DBURLQUERY_H

#include "projstore_global.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVector>

// Query items of the URLs that carry records, type descriptors, requests and replies.
// Items keep their insertion order; every value is percent-encoded on its own, so any text
// (delimiters, "%25", "+", line breaks, Cyrillic) reads back exactly.
class PROJSTORE_EXPORT DBUrlQuery
{
public:
    using Item = QPair<QString, QString>;
    // Decoded items in order of appearance.
    using ItemList = QVector<Item>;

    // Gathers items and puts them into the URL at once when it goes out of scope: a URL takes
    // a text at a cost that grows with its length, and a record writes a dozen items. Written
    // into a travelling text ("?k=v&k=v"), the items go straight to its end.
    class PROJSTORE_EXPORT Writer
    {
    public:
        explicit Writer(QUrl &url);
        explicit Writer(QString &text);
        ~Writer();
        Writer(const Writer &) = delete;
        Writer &operator=(const Writer &) = delete;

        void add(const QString &key, const QString &value);
        void add(const QString &key, const QVariant &value);
        void add(const QString &key, const char *value);

    private:
        QUrl *m_url = nullptr;
        QString m_query;
        QString *m_text;
    };

    // The items of a URL decoded once, for reading many of them.
    class PROJSTORE_EXPORT Reader
    {
    public:
        explicit Reader(const QUrl &url);
        // The first item of this key; empty when there is none.
        QString value(const QString &key) const;

    private:
        ItemList m_items;
    };

    static void addItem(QUrl &url, const QString &key, const QString &value);
    // The text of a value as QVariant gives it (numbers, "true"/"false"); times as ISO text.
    static void addItem(QUrl &url, const QString &key, const QVariant &value);
    static void addItem(QUrl &url, const QString &key, const char *value);

    static bool hasItem(const QUrl &url, const QString &key);
    // The first item of this key; empty when there is none.
    static QString itemValue(const QUrl &url, const QString &key);
    static QList<Item> items(const QUrl &url);

    // "?k=v&k=v", the form that travels; fromString reads it back.
    static QString toString(const QUrl &url);
    // The same text with one more item at the end, without changing the URL.
    static QString toString(const QUrl &url, const QString &key, const QString &value);
    static QUrl fromString(const QString &text);
};

#endif // DBURLQUERY_H
