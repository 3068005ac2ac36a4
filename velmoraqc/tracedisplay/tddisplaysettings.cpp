#include "tddisplaysettings.h"

#include "datasetnamespace.h"

// The rulers show the field record and the channel; the traces are sorted by channel alone.
TDDisplaySettings::TDDisplaySettings()
    : m_palette(Palette::defaultInterpolatedPalette())
    , m_firstHeaderWordName(DatasetNameSpace::toString(DatasetNameSpace::FieldRecordWord))
    , m_secondHeaderWordName(DatasetNameSpace::toString(DatasetNameSpace::ChannelWord))
    , m_firstSortHeaderWordName(DatasetNameSpace::toString(DatasetNameSpace::ChannelWord))
{ }
