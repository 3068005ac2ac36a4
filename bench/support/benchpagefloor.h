#ifndef BENCHPAGEFLOOR_H
#define BENCHPAGEFLOOR_H

#include "benchratio.h"

#include <sqlquerythread.h>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QVector>

#include <functional>
#include <vector>

// What the toolkit needs for any page of a paged table, whatever its statement: the query
// thread's round trip and one paint of the whole table with the page already in its model (a
// page changes the cells and the record numbers, and the table is disabled while the rows are
// read, so every part of it repaints). A page fetch is set against its statement plus these; and
// the paint against the same page painted by a plain QTableView (PlainTable).
namespace BenchPageFloor {

const int repeats = 5;

inline double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Until the page's rows are in (LOADING false) and the worker's closing status has enabled the
// table again: the two arrive as separate events, and the paint follows the second.
inline void waitShown(const std::function<bool()> &loading, const QWidget *table)
{
    QCoreApplication::processEvents();
    while (loading() || !table->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// Statements that read nothing sent through a query thread of its own, each timed until its
// rows are back: the thread's wake-up and hand-off that every page pays, whatever its statement.
// Timed between the pages, it meets the machine's load as they do.
class RoundTrip
{
public:
    explicit RoundTrip(QSqlDatabase *database)
    {
        m_thread.setDatabase(database);
        m_thread.start();
        time(); // the first opens the thread's connection
    }
    ~RoundTrip() { m_thread.setDatabase(nullptr); }

    double time()
    {
        return millisecondsOf([&] {
            QEventLoop loop;
            QObject::connect(&m_thread, &SqlQueryThread::valuesReady, &loop, &QEventLoop::quit);
            m_thread.execute(QStringLiteral("SELECT 1"));
            loop.exec();
        });
    }

private:
    SqlQueryThread m_thread;
};

// The median of a few round trips.
inline double roundTrip(QSqlDatabase *database)
{
    RoundTrip trip(database);
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
        times.push_back(trip.time());
    return medianOf(times);
}

// The table and all its parts marked for repaint and painted, as the page's rows are.
inline double paint(QWidget *table)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        times.push_back(millisecondsOf([&] {
            table->update();
            for (QWidget *part : table->findChildren<QWidget *>())
                part->update();
            QCoreApplication::processEvents();
        }));
    }
    return medianOf(times);
}

// The floor the toolkit sets for a page's paint: the same page's cells, as the strings the table
// shows, painted by a plain QTableView over a plain model, at the table's size, font, column
// widths and row heights, with the same header labels.
class PlainTable
{
public:
    PlainTable()
    {
        m_view.setModel(&m_model);
        m_view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_view.verticalHeader()->setMinimumSectionSize(1);
    }

    // Takes what TABLE shows now, untimed, and shows the plain view beside it.
    void copy(const QTableWidget *table)
    {
        m_model.take(table);
        m_view.setFont(table->font());
        m_view.resize(table->size());
        for (int c = 0; c < table->columnCount(); ++c)
            m_view.setColumnWidth(c, table->columnWidth(c));
        m_view.verticalHeader()->setDefaultSectionSize(
            table->verticalHeader()->defaultSectionSize());
        m_view.verticalHeader()->setMinimumWidth(table->verticalHeader()->width());
        m_view.setVisible(true);
        QCoreApplication::processEvents();
    }

    // Its paint, as paint() takes the table's.
    double paint() { return BenchPageFloor::paint(&m_view); }

private:
    // The strings of a page and its header labels, nothing else.
    class Model : public QAbstractTableModel
    {
    public:
        void take(const QTableWidget *table)
        {
            beginResetModel();
            m_columns = table->columnCount();
            m_cells.clear();
            m_rows.clear();
            m_words.clear();
            for (int c = 0; c < m_columns; ++c) {
                const QTableWidgetItem *header = table->horizontalHeaderItem(c);
                m_words.append(header ? header->text() : QString());
            }
            for (int r = 0; r < table->rowCount(); ++r) {
                const QTableWidgetItem *header = table->verticalHeaderItem(r);
                m_rows.append(header ? header->text() : QString::number(r + 1));
                for (int c = 0; c < m_columns; ++c) {
                    const QTableWidgetItem *item = table->item(r, c);
                    m_cells.append(item ? item->text() : QString());
                }
            }
            endResetModel();
        }
        int rowCount(const QModelIndex &parent = QModelIndex()) const override
        {
            return parent.isValid() ? 0 : m_rows.size();
        }
        int columnCount(const QModelIndex &parent = QModelIndex()) const override
        {
            return parent.isValid() ? 0 : m_columns;
        }
        QVariant data(const QModelIndex &index, int role) const override
        {
            if (role != Qt::DisplayRole)
                return QVariant();
            return m_cells.at(index.row() * m_columns + index.column());
        }
        QVariant headerData(int section, Qt::Orientation orientation, int role) const override
        {
            if (role != Qt::DisplayRole)
                return QVariant();
            return orientation == Qt::Horizontal ? m_words.value(section) : m_rows.value(section);
        }

    private:
        int m_columns = 0;
        QVector<QString> m_cells, m_rows, m_words;
    };

    Model m_model;
    QTableView m_view;
};

} // namespace BenchPageFloor

#endif // BENCHPAGEFLOOR_H
