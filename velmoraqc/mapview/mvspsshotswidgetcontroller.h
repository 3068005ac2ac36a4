#ifndef MVSPSSHOTSWIDGETCONTROLLER_H
#define MVSPSSHOTSWIDGETCONTROLLER_H

#include "mvspspointswidgetcontroller.h"

// The page of the shots of SPS sets (kind 256).
class MVSpsShotsWidgetController : public MVSpsPointsWidgetController
{
    Q_OBJECT

public:
    explicit MVSpsShotsWidgetController(QObject *parent);

public slots:
    void currentPointActivated();
    void activePatternActivated();
    // The base apply, then both hand-overs.
    void applySettings() override;

protected:
    std::unique_ptr<MVPointSymbolSettings> defaultSettings() const override;
};

#endif // MVSPSSHOTSWIDGETCONTROLLER_H
