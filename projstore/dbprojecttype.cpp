/*
 * Supplies the project type's texts and carries its list of child types between the database, URLs
 * and callers. Both sources hold the list as decimal numbers joined by commas; loading runs the
 * base class's step first and then hands that text to appendChildTypes(). Entries are added
 * without clearing the list, so a descriptor is to be loaded once.
 */
#include "dbprojecttype.h"

#include "dburlquery.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Both groups list the cases in the same order. The macros only mark the keys for translation and
// leave the text unchanged; the lookup happens at run time.
const DBDeclinedObjectType::Texts texts = {
    { QT_TRANSLATE_N_NOOP("QObject", "%n Project Nominative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Project Genitive"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Project Dative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Project Accusative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Project Instrumental"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Project Locative") },
    { QT_TRANSLATE_NOOP("QObject", "Projects Nominative"),
      QT_TRANSLATE_NOOP("QObject", "Projects Genitive"),
      QT_TRANSLATE_NOOP("QObject", "Projects Dative"),
      QT_TRANSLATE_NOOP("QObject", "Projects Accusative"),
      QT_TRANSLATE_NOOP("QObject", "Projects Instrumental"),
      QT_TRANSLATE_NOOP("QObject", "Projects Locative") },
    "Projects",
    QT_TRANSLATE_NOOP("QObject", "%1 is container for other objects"),
    ":/images/objects/project.svg"
};

} // namespace

DBProjectType::DBProjectType()
    : DBDeclinedObjectType(texts)
{ }

DBNameSpace::ObjectType DBProjectType::typeId() const
{
    return DBNameSpace::Project;
}

bool DBProjectType::isContainer() const
{
    return true;
}

QList<DBNameSpace::ObjectType> DBProjectType::childTypes() const
{
    return m_childTypes;
}

void DBProjectType::readFromUrl(const QUrl &url)
{
    DBObjectType::readFromUrl(url);
    appendChildTypes(DBUrlQuery::itemValue(url, QStringLiteral("childTypes")));
}

void DBProjectType::writeToUrl(QUrl &url) const
{
    DBObjectType::writeToUrl(url);
    QStringList values;
    for (DBNameSpace::ObjectType type : m_childTypes)
        values << QString::number(int(type));
    DBUrlQuery::addItem(url, QStringLiteral("childTypes"), values.join(QLatin1Char(',')));
}

bool DBProjectType::read(QSqlDatabase *database, QString *error)
{
    QString childTypes;
    // The child types are touched only after both lookups succeed; if the second fails, the short
    // name has already been replaced.
    if (!DBObjectType::read(database, error)
        || !readColumn(database, QStringLiteral("ChildTypes"), &childTypes, error))
        return false;
    appendChildTypes(childTypes);
    return true;
}

void DBProjectType::appendChildTypes(const QString &text)
{
    // Splitting an empty text gives one empty part, which would add a type 0.
    if (text.isEmpty())
        return;
    for (const QString &part : text.split(QLatin1Char(',')))
        m_childTypes << DBNameSpace::ObjectType(part.toInt(nullptr, 10));
}
