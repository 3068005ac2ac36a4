#ifndef PANESFIXTURE_H
#define PANESFIXTURE_H

#include "../hub/hubfixture.h"

#include <QList>
#include <QPointF>
#include <QStringList>

class HubPointsLayer;
class HubSps;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;

// A project "P" with its folder, and the look-ups the pane tests share.
class PanesFixture : public HubFixture
{
protected:
    void SetUp() override;

    HubObject *child(DBNameSpace::ObjectType type, const QString &name);
    // An open SPS set whose R and S files hold the points.
    HubSps *openSps(const QString &name, const QList<QPointF> &r, const QList<QPointF> &s);
    // Opens the project's attributes database with key words of those real names.
    void openAttributes(const QStringList &realNames);

    static QTabWidget *currentPane(QStackedWidget *stack);
    static QTextBrowser *browser(QTabWidget *pane);
    static QList<HubPointsLayer *> pointLayers(QTabWidget *pane);
    // The texts of the cells of the last table of the browser's page.
    static QStringList lastTableCells(QTextBrowser *browser);

    HubObject *project = nullptr;
    int projectId = -1;
};

#endif // PANESFIXTURE_H
