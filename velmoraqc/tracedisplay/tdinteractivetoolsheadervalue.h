#ifndef TDINTERACTIVETOOLSHEADERVALUE_H
#define TDINTERACTIVETOOLSHEADERVALUE_H

#include <QString>

// One header word of a trace. A double, as the trace gives it: coordinates and counts above
// 2^24 lose their last digits in a float.
struct TDInteractiveToolsHeaderValue
{
    QString name;
    double value = 0.0;
};

#endif // TDINTERACTIVETOOLSHEADERVALUE_H
