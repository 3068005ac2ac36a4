/*
 * Builds a passport on the heap with five fixed values; the caller owns it and must delete it.
 */
#include "passportfiller.h"

DatasetPassport *newFilledPassport()
{
    auto *passport = new DatasetPassport;
    passport->addValue(QStringLiteral("BITS"), 32);
    passport->addValue(QStringLiteral("NUMSMP"), 1500);
    passport->addValue(QStringLiteral("QTR"), 240);
    passport->addValue(QStringLiteral("CDP_min"), 101);
    passport->addValue(QStringLiteral("CDP_max"), 340);
    return passport;
}
