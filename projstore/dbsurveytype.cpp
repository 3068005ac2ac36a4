/*
 * Supplies the survey type's texts and type number; its other behaviour comes from the base
 * classes.
 */
#include "dbsurveytype.h"

#include <QCoreApplication>

namespace {

// The name may hold a blank of its own, since DBObjectType::declinedName() cuts at the first and
// last blank only: "5 3D Survey Genitive" gives "3D Survey".
const DBDeclinedObjectType::Texts texts = {
    { QT_TRANSLATE_N_NOOP("QObject", "%n 3D Survey Nominative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 3D Survey Genitive"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 3D Survey Dative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 3D Survey Accusative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 3D Survey Instrumental"),
      QT_TRANSLATE_N_NOOP("QObject", "%n 3D Survey Locative") },
    { QT_TRANSLATE_NOOP("QObject", "3D Surveys Nominative"),
      QT_TRANSLATE_NOOP("QObject", "3D Surveys Genitive"),
      QT_TRANSLATE_NOOP("QObject", "3D Surveys Dative"),
      QT_TRANSLATE_NOOP("QObject", "3D Surveys Accusative"),
      QT_TRANSLATE_NOOP("QObject", "3D Surveys Instrumental"),
      QT_TRANSLATE_NOOP("QObject", "3D Surveys Locative") },
    "3D Surveys",
    QT_TRANSLATE_NOOP("QObject", "%1 is seismic object"),
    ":/images/objects/survey.svg"
};

} // namespace

DBSurveyType::DBSurveyType()
    : DBDeclinedObjectType(texts)
{ }

DBNameSpace::ObjectType DBSurveyType::typeId() const
{
    return DBNameSpace::Survey;
}
