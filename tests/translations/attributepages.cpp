/*
 * Steps through the dialog by setting the current format tab, list row and page tab on its own
 * widgets, then hands each state to the caller's visitor. The order matters: the page is taken
 * from the stack after its row is chosen, and the tabs from that page. A missing list or stack
 * ends the walk, though pages of earlier formats have been visited by then.
 */
#include "attributepages.h"

#include "showntexts.h"

#include <ssattributeparameterswidget.h>

#include <QApplication>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

bool forEachAttributePage(
        QWidget *dialog,
        const std::function<void(const QString &where, SSAttributeParametersWidget *page)> &visit,
        QString *error)
{
    auto *formats = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    if (!formats) {
        *error = QStringLiteral("no format tabs");
        return false;
    }
    for (int format = 0; format < formats->count(); ++format) {
        formats->setCurrentIndex(format);
        QWidget *tab = formats->widget(format);
        // Looked up inside the tab, since each format has its own list and stack under the same
        // names.
        auto *list = tab->findChild<QListWidget *>(QStringLiteral("pListWidget"));
        auto *stack = tab->findChild<QStackedWidget *>(QStringLiteral("pStackedWidget"));
        if (!list || !stack || list->count() == 0) {
            *error = formats->tabText(format) + QStringLiteral(": no attributes");
            return false;
        }
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            auto *page = qobject_cast<SSAttributeParametersWidget *>(stack->currentWidget());
            // Rows whose current page is of another class, or that have none, are passed over
            // without an error.
            if (!page)
                continue;
            QTabWidget *tabs = page->tabWidget();
            for (int index = 0; index < tabs->count(); ++index) {
                tabs->setCurrentIndex(index);
                settleLayouts();
                visit(QStringLiteral("%1 / %2 / %3")
                          .arg(formats->tabText(format), list->item(row)->text(),
                               tabs->tabText(index)),
                      page);
            }
        }
    }
    return true;
}
