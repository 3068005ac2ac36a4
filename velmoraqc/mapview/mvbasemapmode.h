#ifndef MVBASEMAPMODE_H
#define MVBASEMAPMODE_H

#include "mveditmode.h"

// Edit mode 3: placing basemaps with the mouse. Its handler reports every change to the basemap
// page, which shows the binding hint while the mode is on.
class MVBasemapMode : public MVEditMode
{
    Q_OBJECT

public:
    enum { Id = 3 };

    explicit MVBasemapMode(GraphicsScene *scene);
    ~MVBasemapMode() override;

public slots:
    void activate(bool on) override;
};

#endif // MVBASEMAPMODE_H
