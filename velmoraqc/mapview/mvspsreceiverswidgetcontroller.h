#ifndef MVSPSRECEIVERSWIDGETCONTROLLER_H
#define MVSPSRECEIVERSWIDGETCONTROLLER_H

#include "mvspspointswidgetcontroller.h"

// The page of the receivers of SPS sets (kind 128).
class MVSpsReceiversWidgetController : public MVSpsPointsWidgetController
{
    Q_OBJECT

public:
    explicit MVSpsReceiversWidgetController(QObject *parent);

public slots:
    void currentPointActivated();
    void activePatternActivated();
    // The base apply, then both hand-overs.
    void applySettings() override;

protected:
    std::unique_ptr<MVPointSymbolSettings> defaultSettings() const override;
};

#endif // MVSPSRECEIVERSWIDGETCONTROLLER_H
