#ifndef MVDATASETSHOTSWIDGETCONTROLLER_H
#define MVDATASETSHOTSWIDGETCONTROLLER_H

#include "mvdatasetpointswidgetcontroller.h"

// The page of the shots of datasets (kind 4).
class MVDatasetShotsWidgetController : public MVDatasetPointsWidgetController
{
    Q_OBJECT

public:
    explicit MVDatasetShotsWidgetController(QObject *parent);

public slots:
    // The base apply, then the hand-over of the displayed dataset's symbols.
    void applySettings() override;
    void tracesChanged();

protected:
    std::unique_ptr<MVPointSymbolSettings> defaultSettings() const override;
};

#endif // MVDATASETSHOTSWIDGETCONTROLLER_H
