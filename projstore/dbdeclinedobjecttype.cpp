/*
 * Turns a table of keys into the names, comment and icon of a type.
 */
#include "dbdeclinedobjecttype.h"

#include <QCoreApplication>

// Only a reference is kept, so the table must outlive this object.
DBDeclinedObjectType::DBDeclinedObjectType(const Texts &texts)
    : m_texts(texts)
{ }

QString DBDeclinedObjectType::typeName(RussianNameSpace::Case c, int count) const
{
    // The check must come first, as the case is used as an array index.
    return isCase(c) ? declinedName(m_texts.typeName[c], c, count) : QString();
}

QString DBDeclinedObjectType::typeNames(RussianNameSpace::Case c) const
{
    return isCase(c) ? declinedNames(m_texts.typeNames[c]) : QString();
}

QString DBDeclinedObjectType::typeNamesConst() const
{
    // Used as it stands, without translation.
    return QString::fromLatin1(m_texts.typeNamesConst);
}

QString DBDeclinedObjectType::comment() const
{
    // The name is declined and translated before it replaces %1.
    return QCoreApplication::translate("QObject", m_texts.comment)
        .arg(typeName(RussianNameSpace::Nominative, 1));
}

QIcon DBDeclinedObjectType::icon() const
{
    return QIcon(QString::fromLatin1(m_texts.icon));
}
