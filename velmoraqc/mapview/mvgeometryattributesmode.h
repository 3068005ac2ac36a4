#ifndef MVGEOMETRYATTRIBUTESMODE_H
#define MVGEOMETRYATTRIBUTESMODE_H

#include "mveditmode.h"

class MVGeometryAttributesEventHandler;

// Edit mode 7: moving, turning and resizing binning grids with the mouse. Its handler reports
// every change to the grid page and the colouring page; the grid page shows the mode's hint
// while it is on.
class MVGeometryAttributesMode : public MVEditMode
{
    Q_OBJECT

public:
    enum { Id = 7 };

    explicit MVGeometryAttributesMode(GraphicsScene *scene);
    ~MVGeometryAttributesMode() override;

    MVGeometryAttributesEventHandler *gridHandler() const;

public slots:
    void activate(bool on) override;
};

#endif // MVGEOMETRYATTRIBUTESMODE_H
