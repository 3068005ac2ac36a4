#ifndef HUBPROJECTWIDGETCONTROLLER_H
#define HUBPROJECTWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

// The project pane: the project's information and the grouping key words of the open
// attributes database.
class HubProjectWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubProjectWidgetController(QObject *parent);

protected:
    QString information(HubObject *object) const override;

private:
    // The key-word section that follows the project's information.
    QString keyWordsInfo() const;
};

#endif // HUBPROJECTWIDGETCONTROLLER_H
