#ifndef HUBPROJECTFIXTURE_H
#define HUBPROJECTFIXTURE_H

#include "../hub/hubfixture.h"

#include <QStringList>

class HubBody;
class QDialog;
class QListWidget;

// The object manager fixture with what the project dialogs need: settings of its own (the used
// words must not be shared with tests running beside it), grouping-keys templates made
// through the store, project folders, and modal runs ended from the event loop.
class HubProjectFixture : public HubFixture
{
protected:
    void SetUp() override;

    // A top-level grouping-keys template holding the keys joined by ",".
    HubBody *createTemplate(const QString &name, const QString &keys);
    QString projectFolder(const QString &name);
    // The attributes database of a project in the store.
    QString attributesFile(const QString &name);
    // The names of the projects in the store, in its order.
    QStringList projectNames();
    // The key names stored in the attributes database.
    static QStringList keyNames(const QString &file);
    static QStringList texts(const QListWidget *list);
    // Ends the next modal run of the dialog from its event loop.
    static void acceptSoon(QDialog *dialog);
    static void rejectSoon(QDialog *dialog);

    static const QStringList sourceKeys;
    static const QStringList receiverKeys;
};

#endif // HUBPROJECTFIXTURE_H
