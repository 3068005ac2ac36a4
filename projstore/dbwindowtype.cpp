/*
 * Supplies the names, icon path and type id that describe window objects. The table of texts goes
 * to the DBDeclinedObjectType constructor, and typeId adds the id.
 */
#include "dbwindowtype.h"

#include <QCoreApplication>

namespace {

// The macros only mark the keys for translation; the table holds them untranslated. The six forms
// in each group stand in the order of RussianNameSpace::Case, from Nominative to Locative.
const DBDeclinedObjectType::Texts texts = {
    { QT_TRANSLATE_N_NOOP("QObject", "%n Window Nominative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Window Genitive"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Window Dative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Window Accusative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Window Instrumental"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Window Locative") },
    { QT_TRANSLATE_NOOP("QObject", "Windows Nominative"),
      QT_TRANSLATE_NOOP("QObject", "Windows Genitive"),
      QT_TRANSLATE_NOOP("QObject", "Windows Dative"),
      QT_TRANSLATE_NOOP("QObject", "Windows Accusative"),
      QT_TRANSLATE_NOOP("QObject", "Windows Instrumental"),
      QT_TRANSLATE_NOOP("QObject", "Windows Locative") },
    "Windows",
    QT_TRANSLATE_NOOP("QObject", "%1 is seismic object"),
    ":/images/objects/window.svg"
};

} // namespace

DBWindowType::DBWindowType()
    : DBDeclinedObjectType(texts)
{ }

DBNameSpace::ObjectType DBWindowType::typeId() const
{
    return DBNameSpace::Window;
}
