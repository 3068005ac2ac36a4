/*
 * Supplies the receiver marker's kind and hint.
 */
#include "mvspscurrentreceiverpointwidgetcontroller.h"

// tr() is static, so it can be called before the base is constructed.
MVSpsCurrentReceiverPointWidgetController::MVSpsCurrentReceiverPointWidgetController(
    QObject *parent)
    : MVSpsCurrentPointWidgetController(parent, MVNameSpace::SpsCurrentReceiverPointObject,
                                        tr("Use left mouse button to choose SPS receiver point"))
{ }
