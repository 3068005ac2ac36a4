/*
 * Passes a runnable's result to the locked writer the attribute threads use; the parameters must
 * be set first, since their name is read without a null check.
 */
#include "ssgeophysicalattributerunnable.h"

#include "attributesdata.h"
#include "attributewordparameters.h"
#include "ssattributesthread.h"

SSGeophysicalAttributeRunnable::SSGeophysicalAttributeRunnable()
    : m_blankValue(AttributesData::blankValue().toFloat())
{ }

SSGeophysicalAttributeRunnable::~SSGeophysicalAttributeRunnable() = default;

void SSGeophysicalAttributeRunnable::writeValue(const QVariant &value, bool ok) const
{
    SSAttributesThread::writeValue(m_data, m_parameters->name(),
                                   ok ? value : QVariant(m_blankValue));
}
