#ifndef MVBASEMAPBINDINGCONTROLLER_H
#define MVBASEMAPBINDINGCONTROLLER_H

// The basemap settings page's binding of images to control points: 0 none, 1 manual, 2 fine.
class MVBasemapBindingController
{
public:
    virtual ~MVBasemapBindingController();

    virtual int bindingMode() const = 0;
    // 1 and 2 switch that binding on; 0 switches the binding display off on every basemap;
    // other values do nothing.
    virtual void setBindingMode(int mode) = 0;
};

// The binding mode of the basemap controller (kind 64); 0 while none is registered.
int basemapBindingMode();
// Does nothing while no basemap controller is registered.
void setBasemapBindingMode(int mode);

#endif // MVBASEMAPBINDINGCONTROLLER_H
