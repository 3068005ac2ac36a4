#ifndef MVBINCHOICE_H
#define MVBINCHOICE_H

// The bin attributes object's chosen bin.
class MVBinChoice
{
public:
    virtual ~MVBinChoice();

    // -1 while no bin is chosen.
    virtual int binIndex() const = 0;
};

#endif // MVBINCHOICE_H
