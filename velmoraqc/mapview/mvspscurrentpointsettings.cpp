/*
 * Fills in the defaults the marker kinds share.
 */
#include "mvspscurrentpointsettings.h"

void MVSpsCurrentPointSettings::reset()
{
    setPointSize(25.0);
    setPositionOnCenter(true);
}

void MVSpsCurrentPointSettings::resetKind(int imageType)
{
    // Qualified, because a virtual call would re-enter the kind's reset(), which calls this
    // method.
    MVSpsCurrentPointSettings::reset();
    setImageType(imageType);
    setColor(Qt::black);
}
