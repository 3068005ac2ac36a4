#ifndef MVDATASETRECEIVERSWIDGETCONTROLLER_H
#define MVDATASETRECEIVERSWIDGETCONTROLLER_H

#include "mvdatasetpointswidgetcontroller.h"

// The page of the receivers of datasets (kind 2).
class MVDatasetReceiversWidgetController : public MVDatasetPointsWidgetController
{
    Q_OBJECT

public:
    explicit MVDatasetReceiversWidgetController(QObject *parent);

public slots:
    // The base apply, then the hand-over of the displayed dataset's symbols.
    void applySettings() override;
    void tracesChanged();

protected:
    std::unique_ptr<MVPointSymbolSettings> defaultSettings() const override;
};

#endif // MVDATASETRECEIVERSWIDGETCONTROLLER_H
