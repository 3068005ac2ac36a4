/*
 * Links the numeric procedure kinds to their translated names and to new procedure objects.
 * typeNames is read at type - 1, so its order has to follow the Type enum. A name leads back to an
 * object through typeFromName() and then create().
 */
#include "jprocedure.h"

#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jbpfprocedure.h"
#include "jdanprocedure.h"
#include "jprocedureparameters.h"

#include <QCoreApplication>

namespace {

// The names as shown and as written in step messages; the spelling is part of the program's
// texts and of its translations.
const char *const typeNames[] = {
    QT_TRANSLATE_NOOP("QObject", "Automatic Gain Control"),
    QT_TRANSLATE_NOOP("QObject", "Dynamic Ampitudes Normalization"),
    QT_TRANSLATE_NOOP("QObject", "Average Amplitudes Normalization"),
    QT_TRANSLATE_NOOP("QObject", "Band-Pass Filter"),
};

} // namespace

JProcedure::JProcedure(JProcedureParameters *parameters)
    : m_parameters(parameters)
{ }

JProcedure::~JProcedure()
{
    delete m_parameters;
}

bool JProcedure::needsCopy() const
{
    // By default a kind may run in place, with one list as both input and output.
    return false;
}

QString JProcedure::typeName(int type)
{
    if (type < AgcType || type > BpfType)
        return QString();
    // AgcType, 1, reads entry 0 and BpfType, 4, reads entry 3.
    return QCoreApplication::translate("QObject", typeNames[type - 1]);
}

int JProcedure::typeFromName(const QString &name)
{
    // Compares names in the current language, so a name taken under another one may give 0, for
    // which create() returns null.
    for (int type = AgcType; type <= BpfType; ++type)
        if (typeName(type) == name)
            return type;
    return 0;
}

JProcedure *JProcedure::create(int type)
{
    switch (type) {
    case AgcType:
        return new JAgcProcedure;
    case DanType:
        return new JDanProcedure;
    case AanType:
        return new JAanProcedure;
    case BpfType:
        return new JBpfProcedure;
    default:
        return nullptr;
    }
}
