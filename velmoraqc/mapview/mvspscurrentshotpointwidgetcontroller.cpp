/*
 * Supplies the shot marker's kind and its hint, translated once at construction.
 */
#include "mvspscurrentshotpointwidgetcontroller.h"

MVSpsCurrentShotPointWidgetController::MVSpsCurrentShotPointWidgetController(QObject *parent)
    : MVSpsCurrentPointWidgetController(parent, MVNameSpace::SpsCurrentShotPointObject,
                                        tr("Use left mouse button to choose SPS shot point"))
{ }
