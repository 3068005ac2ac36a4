#ifndef MVHISTOGRAMPAGECONTROLLER_H
#define MVHISTOGRAMPAGECONTROLLER_H

// A settings-page controller with a histogram page in one of the window's histogram docks: the
// active pattern attributes' controller and the common controllers of attributes and binning
// grids.
class MVHistogramPageController
{
public:
    virtual ~MVHistogramPageController();

    // Makes the histogram page the current page of its stack, adding it first when needed.
    virtual void showCommonSettings() = 0;
    // Computes the value ranges again after the words' values changed.
    virtual void updateRanges();
};

#endif // MVHISTOGRAMPAGECONTROLLER_H
