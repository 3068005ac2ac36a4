#ifndef ATTRIBUTEWORD_H
#define ATTRIBUTEWORD_H

#include "attributes_global.h"
#include "attributesnamespace.h"
#include "geoword.h"

// One column of the attribute records: a geo word with units, the attribute's role (type 0-19)
// and a comment.
class ATTRIBUTES_EXPORT AttributeWord : public GeoWord
{
public:
    AttributeWord();
    AttributeWord(const QString &name, int dataCoding, const QString &realName = QString(),
                  const QString &units = QString(), int type = 0,
                  const QString &comment = QString());

    // The column of an attribute type, as its name, coding, display name and units give it.
    static AttributeWord fromType(AttributesNameSpace::AttributeType type);
    // The column holding the (scaled) value of a trace-header word: type 12.
    static AttributeWord fromHeaderWord(int headerWord);

    // The name to show: a type's display name kept in English (a project made under English)
    // reads in the interface's language; any other name is the user's own and stays as written.
    QString title() const;

    QString units() const { return m_units; }
    void setUnits(const QString &units) { m_units = units; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }

    bool operator==(const AttributeWord &other) const;
    bool operator!=(const AttributeWord &other) const { return !(*this == other); }

private:
    QString m_units;
    int m_type = 0;
    QString m_comment;
};

Q_DECLARE_TYPEINFO(AttributeWord, Q_MOVABLE_TYPE);

#endif // ATTRIBUTEWORD_H
