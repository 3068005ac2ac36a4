/*
 * Supplies the basemap type with its texts and icon path, and ties it to the Basemap type id. The
 * behaviour comes from DBDeclinedObjectType, which receives the table in the constructor.
 */
#include "dbbasemaptype.h"

#include <QCoreApplication>

namespace {

// Filled by position, so the order of the cases matters: first the six counted forms, then the six
// plural ones. The macros only mark the texts for translation; the literals stay untranslated
// here.
const DBDeclinedObjectType::Texts texts = {
    { QT_TRANSLATE_N_NOOP("QObject", "%n Basemap Nominative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Basemap Genitive"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Basemap Dative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Basemap Accusative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Basemap Instrumental"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Basemap Locative") },
    { QT_TRANSLATE_NOOP("QObject", "Basemaps Nominative"),
      QT_TRANSLATE_NOOP("QObject", "Basemaps Genitive"),
      QT_TRANSLATE_NOOP("QObject", "Basemaps Dative"),
      QT_TRANSLATE_NOOP("QObject", "Basemaps Accusative"),
      QT_TRANSLATE_NOOP("QObject", "Basemaps Instrumental"),
      QT_TRANSLATE_NOOP("QObject", "Basemaps Locative") },
    "Basemaps",
    QT_TRANSLATE_NOOP("QObject", "%1 is image object"),
    ":/images/objects/basemap.svg"
};

} // namespace

DBBasemapType::DBBasemapType()
    : DBDeclinedObjectType(texts)
{ }

DBNameSpace::ObjectType DBBasemapType::typeId() const
{
    return DBNameSpace::Basemap;
}
