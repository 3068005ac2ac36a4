#ifndef DBDECLINEDOBJECTTYPE_H
#define DBDECLINEDOBJECTTYPE_H

#include "dbobjecttype.h"

// A type whose names are declined through the translation of one key per case.
class PROJSTORE_EXPORT DBDeclinedObjectType : public DBObjectType
{
public:
    // Untranslated keys and constants of one type.
    struct Texts
    {
        const char *typeName[6]; // "%n <Name> <Case>", translated with the count
        const char *typeNames[6]; // "<Names> <Case>"
        const char *typeNamesConst;
        const char *comment; // "%1 is ..." with the nominative singular name
        const char *icon;
    };

    QString typeName(RussianNameSpace::Case c, int count) const override;
    QString typeNames(RussianNameSpace::Case c) const override;
    QString typeNamesConst() const override;
    QString comment() const override;
    QIcon icon() const override;

protected:
    explicit DBDeclinedObjectType(const Texts &texts);

private:
    const Texts &m_texts;
};

#endif // DBDECLINEDOBJECTTYPE_H
