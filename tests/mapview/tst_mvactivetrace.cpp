// The active trace: the map's mode 8 choosing traces and seismograms by clicks, the marker and
// the header-word bar, and their wiring with the main window and the trace display.

#include "mvpatternfixture.h"
