#ifndef MVSPSLOOKUP_H
#define MVSPSLOOKUP_H

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class GeoFormat;
class HubSps;

// What the map's SPS markers need of an SPS set: the set behind an id, the column names of the
// SPS words, and the values of named words in the lists the SPS spreadsheet exchanges.
class MVSpsLookup
{
public:
    // The open project's SPS set of that id; null for any other id.
    static HubSps *sps(int id);
    // The column name of an SPS word.
    static QString name(int word);
    // Whether the format has every word.
    static bool hasWords(const GeoFormat &format, const QList<int> &words);
    // The values of the words, in their order, from a spreadsheet row (word names and values
    // by position); false when a word is missing or its value is not in the list.
    static bool wordValues(const QStringList &names, const QVector<QVariant> &values,
                           const QList<int> &words, QVector<QVariant> *found);
};

#endif // MVSPSLOOKUP_H
