#ifndef TDZOOMWIDGETCONTROLLER_H
#define TDZOOMWIDGETCONTROLLER_H

#include "tdobjectwidgetcontroller.h"

// The zoom has no tool bar: its controller only puts the usage hint.
class TDZoomWidgetController : public TDObjectWidgetController
{
    Q_OBJECT

public:
    explicit TDZoomWidgetController(QObject *parent = nullptr);
    ~TDZoomWidgetController() override;

    void showHint(bool show) override;
};

#endif // TDZOOMWIDGETCONTROLLER_H
