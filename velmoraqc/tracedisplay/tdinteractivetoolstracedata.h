#ifndef TDINTERACTIVETOOLSTRACEDATA_H
#define TDINTERACTIVETOOLSTRACEDATA_H

#include "tdinteractivetoolsheadervalue.h"
#include "tdinteractivetoolssample.h"

#include <QList>

// The header words and the samples of the trace a trace region stands on.
struct TDInteractiveToolsTraceData
{
    QList<TDInteractiveToolsHeaderValue> headerValues;
    QList<TDInteractiveToolsSample> amplitudes;
};

#endif // TDINTERACTIVETOOLSTRACEDATA_H
