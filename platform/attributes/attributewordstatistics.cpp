/*
 * Starts a named summary whose four figures are still zero.
 */
#include "attributewordstatistics.h"

AttributeWordStatistics::AttributeWordStatistics(const QString &name)
    : m_name(name)
{ }
