/*
 * Tells from the first grouping key alone whether records are receiver gathers, by matching its
 * name against the names of four receiver words; later keys are not looked at.
 */
#include "sskeysformat.h"

#include "datasetnamespace.h"

SSKeysFormat::SSKeysFormat(const AttributesFormat &format)
    : AttributesFormat(format)
{ }

bool SSKeysFormat::isReceiverKeys() const
{
    if (isEmpty())
        return false;
    const QString name = first().name();
    for (auto word : { DatasetNameSpace::ReceiverXWord, DatasetNameSpace::ReceiverYWord,
                       DatasetNameSpace::ReceiverLineWord, DatasetNameSpace::ReceiverPointWord }) {
        if (name == DatasetNameSpace::toString(word))
            return true;
    }
    return false;
}
