#ifndef MVBINATTRIBUTESMODE_H
#define MVBINATTRIBUTESMODE_H

#include "mveditmode.h"

// Edit mode 9: choosing a bin of a binning grid to inspect it. Its handler hands the pick to
// the "Bin Attributes" window, which shows while the mode is on.
class MVBinAttributesMode : public MVEditMode
{
    Q_OBJECT

public:
    enum { Id = 9 };

    explicit MVBinAttributesMode(GraphicsScene *scene);
    ~MVBinAttributesMode() override;

public slots:
    void activate(bool on) override;
};

#endif // MVBINATTRIBUTESMODE_H
