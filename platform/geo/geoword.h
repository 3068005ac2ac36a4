#ifndef GEOWORD_H
#define GEOWORD_H

#include "geo_global.h"
#include "geonamespace.h"

#include <QMetaType>
#include <QString>

// One field of a geo file: the column or field name, the name shown to the user and how its
// values are stored.
class GEO_EXPORT GeoWord
{
public:
    GeoWord();
    GeoWord(const QString &name, const QString &realName, int dataCoding);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString realName() const { return m_realName; }
    void setRealName(const QString &realName) { m_realName = realName; }
    int dataCoding() const { return m_dataCoding; }
    void setDataCoding(int dataCoding) { m_dataCoding = dataCoding; }

    bool operator==(const GeoWord &other) const;
    bool operator!=(const GeoWord &other) const { return !(*this == other); }

private:
    QString m_name;
    QString m_realName;
    int m_dataCoding;
};

Q_DECLARE_TYPEINFO(GeoWord, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(GeoWord)

#endif // GEOWORD_H
