#include "mvbinninggridfiles.h"
#include "mvnewbasemap.h"
#include "mvnewbinninggrid.h"
#include "mvobjectviewwindow.h"
#include "mvpatternsymbols.h"
#include "mvpatternvalues.h"
#include "mvspspatternset.h"

// The roles' destructors, in one place so that each role's vtable is emitted once.
MVBinningGridFiles::~MVBinningGridFiles() = default;
MVPatternValues::~MVPatternValues() = default;
MVPatternSymbols::~MVPatternSymbols() = default;
MVSpsPatternSet::~MVSpsPatternSet() = default;
MVNewBasemap::~MVNewBasemap() = default;
MVNewBinningGrid::~MVNewBinningGrid() = default;
MVObjectViewWindow::~MVObjectViewWindow() = default;
