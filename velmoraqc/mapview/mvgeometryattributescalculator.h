#ifndef MVGEOMETRYATTRIBUTESCALCULATOR_H
#define MVGEOMETRYATTRIBUTESCALCULATOR_H

#include "mvabstractgeometryattributescalculator.h"

#include <QCoreApplication>
#include <QScopedPointer>

class GeoBinaryFile;
class HubObject;
class HubSps;

struct MVGeometryAttributesCalculatorPrivate;

// Computes the geometry attributes of every binning grid on the map from the source-receiver
// pairs of the project's enabled lines, surveys (trace headers) and SPS sets (relation, source
// and receiver files), and rewrites each grid's files: the offset-rose cache files, the
// attributes file and the bin point file.
//
// Runs in the map window's job thread. Datasets are read through readers of the job's own,
// made and deleted in that thread, so the trace display's reader is never touched. A grid whose
// run stops after its binning is left with an empty bin point file, so stale bins never show as
// valid; grids finished before keep their new files (completedObjects()).
class MVGeometryAttributesCalculator : public MVAbstractGeometryAttributesCalculator
{
    Q_DECLARE_TR_FUNCTIONS(MVGeometryAttributesCalculator)

public:
    MVGeometryAttributesCalculator();
    ~MVGeometryAttributesCalculator() override;

    void setObjectId(int id) override;
    void setFormat(const GeoFormat &format) override;
    void setParameters(const GeometryAttributesParameters &parameters) override;
    // Seeds the order of the rose record groups: one seed gives the same files every run.
    void setSeed(quint32 seed);

    bool execute(ExeSignalRequester *requester) override;
    // Drops the per-grid data.
    void clear() override;
    QList<int> completedObjects() const override;

private:
    struct StepPoints;

    bool calculateStep1();
    // Bins the pairs of one dataset's traces, or of one SPS set's relations; the point tables
    // serve all SPS sets of the step.
    bool binDataset(HubObject *dataset);
    bool binSps(HubSps *sps, StepPoints *shots, StepPoints *receivers);
    bool calculateStep2();
    // Writes the roses of one rose word into its cache file.
    bool writeRoses(GeoBinaryFile *file, int roseWord, int roseWords);
    bool calculateStep3();
    bool calculateStep4();

    QScopedPointer<MVGeometryAttributesCalculatorPrivate> d;
};

#endif // MVGEOMETRYATTRIBUTESCALCULATOR_H
