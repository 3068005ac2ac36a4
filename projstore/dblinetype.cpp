/*
 * Supplies the id and display texts of the 2D line type, while DBDeclinedObjectType does the
 * declining, translating and icon loading.
 */
#include "dblinetype.h"

#include <QCoreApplication>

namespace {

// Entries of both six-entry arrays must follow the RussianNameSpace::Case values that index them.
// The plain plural carries no translation mark because it is used untranslated.
const DBDeclinedObjectType::Texts texts = {
    { QT_TRANSLATE_N_NOOP("QObject", "%n 2D Line Nominative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 2D Line Genitive"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 2D Line Dative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 2D Line Accusative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 2D Line Instrumental"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 2D Line Locative") },
    { QT_TRANSLATE_NOOP("QObject", "2D Lines Nominative"),
      QT_TRANSLATE_NOOP("QObject", "2D Lines Genitive"),
      QT_TRANSLATE_NOOP("QObject", "2D Lines Dative"),
      QT_TRANSLATE_NOOP("QObject", "2D Lines Accusative"),
      QT_TRANSLATE_NOOP("QObject", "2D Lines Instrumental"),
      QT_TRANSLATE_NOOP("QObject", "2D Lines Locative") },
    "2D Lines",
    QT_TRANSLATE_NOOP("QObject", "%1 is seismic object"),
    ":/images/objects/line.svg"
};

} // namespace

// The base refers to this table for as long as the object lives.
DBLineType::DBLineType()
    : DBDeclinedObjectType(texts)
{ }

DBNameSpace::ObjectType DBLineType::typeId() const
{
    return DBNameSpace::Line;
}
