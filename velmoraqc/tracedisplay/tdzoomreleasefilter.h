#ifndef TDZOOMRELEASEFILTER_H
#define TDZOOMRELEASEFILTER_H

#include "sceneeventfilter.h"

// The test that lets only right and middle button releases (zoom out, reset) reach the zoom
// handler through the scene's event filter; the caller owns it. The map view's
// MB3ReleaseEventFilter does the same; this becomes that class once it is shared.
SceneEventFilter::EventFilter *tdCreateZoomReleaseFilter();

#endif // TDZOOMRELEASEFILTER_H
