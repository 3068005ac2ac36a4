/*
 * Supplies the id and display texts of the binning grid type. Declining, translating and icon
 * loading stay in DBDeclinedObjectType, which reads the table it gets here.
 */
#include "dbbinninggridtype.h"

#include <QCoreApplication>

namespace {

// The base indexes both six-entry arrays with a RussianNameSpace::Case value, so their order must
// follow that enumeration. The macros only mark keys; translation happens at each query.
const DBDeclinedObjectType::Texts texts = {
    { QT_TRANSLATE_N_NOOP("QObject", "%n Binning Grid Nominative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Binning Grid Genitive"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Binning Grid Dative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Binning Grid Accusative"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Binning Grid Instrumental"),
      QT_TRANSLATE_N_NOOP("QObject", "%n Binning Grid Locative") },
    { QT_TRANSLATE_NOOP("QObject", "Binning Grids Nominative"),
      QT_TRANSLATE_NOOP("QObject", "Binning Grids Genitive"),
      QT_TRANSLATE_NOOP("QObject", "Binning Grids Dative"),
      QT_TRANSLATE_NOOP("QObject", "Binning Grids Accusative"),
      QT_TRANSLATE_NOOP("QObject", "Binning Grids Instrumental"),
      QT_TRANSLATE_NOOP("QObject", "Binning Grids Locative") },
    "Binning Grids",
    QT_TRANSLATE_NOOP("QObject", "%1 is seismic object"),
    ":/images/objects/binninggrid.svg"
};

} // namespace

// The base keeps a reference, not a copy, so the table must have static lifetime.
DBBinningGridType::DBBinningGridType()
    : DBDeclinedObjectType(texts)
{ }

DBNameSpace::ObjectType DBBinningGridType::typeId() const
{
    return DBNameSpace::BinningGrid;
}
