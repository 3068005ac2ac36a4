#ifndef MVSHOWNLAYER_H
#define MVSHOWNLAYER_H

// A layer that paints only while shown: the active trace, the SPS active pattern, the SPS current
// points and the bin attributes. The window sets the flag, then rebuilds the layer.
class MVShownLayer
{
public:
    virtual ~MVShownLayer();

    virtual void setShown(bool shown) = 0;
    virtual bool isShown() const = 0;
};

#endif // MVSHOWNLAYER_H
