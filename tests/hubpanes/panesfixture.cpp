/*
 * Builds the project that the pane and dialog tests share and reads back what the panes display.
 * SetUp stores the project and its id; child() creates objects under that id, and openSps() and
 * openAttributes() build on the same project, so SetUp has to run first. The static look-ups start
 * from a stack's current tab widget and go on to its text page, its point layers or its table
 * cells.
 */
#include "panesfixture.h"

#include "../hubdialogs/pointfixtures.h"

#include <graphicsscene.h>
#include <graphicsview.h>
#include <hubpointslayer.h>
#include <hubsps.h>
#include <ssattributesmanager.h>
#include <velmoraresources.h>

#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>

void PanesFixture::SetUp()
{
    HubFixture::SetUp();
    initVelmoraResources();
    project = createWithFolder(DBNameSpace::Project, QStringLiteral("P"));
    ASSERT_NE(project, nullptr);
    projectId = project->objectId();
}

HubObject *PanesFixture::child(DBNameSpace::ObjectType type, const QString &name)
{
    return createWithFolder(type, name, projectId);
}

HubSps *PanesFixture::openSps(const QString &name, const QList<QPointF> &r, const QList<QPointF> &s)
{
    auto *sps = static_cast<HubSps *>(child(DBNameSpace::Sps, name));
    // The helper returns a value, so it can't use ASSERT_TRUE, which returns void.
    EXPECT_TRUE(sps->open());
    addPoints(sps->rFile(), r);
    addPoints(sps->sFile(), s);
    return sps;
}

void PanesFixture::openAttributes(const QStringList &realNames)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(project->internalPath() + QStringLiteral("/P.att"));
    ASSERT_TRUE(attributes->open()) << qPrintable(attributes->lastError());
    SSKeysFormat keys;
    // For { "A", "B" } this gives Key0 with the real name A and Key1 with the real name B.
    for (int i = 0; i < realNames.size(); ++i)
        keys.append(AttributeWord(QStringLiteral("Key%1").arg(i), 1, realNames.at(i)));
    ASSERT_TRUE(attributes->setKeysFormat(keys));
}

QTabWidget *PanesFixture::currentPane(QStackedWidget *stack)
{
    // Null when the current page is no tab widget; browser() and pointLayers() accept that null.
    return qobject_cast<QTabWidget *>(stack->currentWidget());
}

QTextBrowser *PanesFixture::browser(QTabWidget *pane)
{
    return pane ? qobject_cast<QTextBrowser *>(pane->widget(0)) : nullptr;
}

QList<HubPointsLayer *> PanesFixture::pointLayers(QTabWidget *pane)
{
    QList<HubPointsLayer *> layers;
    auto *view = pane ? pane->findChild<GraphicsView *>() : nullptr;
    if (!view)
        return layers;
    // Ascending stacking order: the first layer, then the second, which draws on top.
    const QList<QGraphicsItem *> items = view->scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items)
        if (auto *layer = dynamic_cast<HubPointsLayer *>(item))
            layers.append(layer);
    return layers;
}

QStringList PanesFixture::lastTableCells(QTextBrowser *browser)
{
    QTextTable *table = nullptr;
    // Each later table replaces the earlier one. Only direct children of the root frame are looked
    // at, not nested tables.
    for (QTextFrame *frame : browser->document()->rootFrame()->childFrames())
        if (auto *candidate = qobject_cast<QTextTable *>(frame))
            table = candidate;
    QStringList cells;
    if (!table)
        return cells;
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            // Moving the position while keeping the anchor selects the whole cell; an empty cell
            // gives an empty string.
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells.append(cursor.selectedText());
        }
    return cells;
}
