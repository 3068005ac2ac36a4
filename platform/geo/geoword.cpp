/*
 * Builds words, by default nameless and with double coding, and compares them by all three fields,
 * letter case included.
 */
#include "geoword.h"

GeoWord::GeoWord()
    : m_dataCoding(GeoNameSpace::DoubleCoding)
{ }

GeoWord::GeoWord(const QString &name, const QString &realName, int dataCoding)
    : m_name(name)
    , m_realName(realName)
    , m_dataCoding(dataCoding)
{ }

bool GeoWord::operator==(const GeoWord &other) const
{
    return m_name == other.m_name && m_realName == other.m_realName
        && m_dataCoding == other.m_dataCoding;
}
