#ifndef BENCHPAGEFLOOR_H
#define BENCHPAGEFLOOR_H

#include "benchratio.h"

#include <sqlquerythread.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>

#include <functional>
#include <vector>

// What the toolkit needs for any page of a paged table, whatever its statement: the query
// thread's round trip and one paint of the whole table with the page already in its model (a
// page changes the cells and the record numbers, and the table is disabled while the rows are
// read, so every part of it repaints). A page fetch is set against its statement plus these.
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

// A statement that reads nothing sent through a query thread of its own, until its rows are back.
inline double roundTrip(QSqlDatabase *database)
{
    SqlQueryThread thread;
    thread.setDatabase(database);
    thread.start();
    std::vector<double> times;
    for (int r = 0; r <= repeats; ++r) {
        const double time = millisecondsOf([&] {
            QEventLoop loop;
            QObject::connect(&thread, &SqlQueryThread::valuesReady, &loop, &QEventLoop::quit);
            thread.execute(QStringLiteral("SELECT 1"));
            loop.exec();
        });
        if (r > 0) // the first opens the thread's connection
            times.push_back(time);
    }
    thread.setDatabase(nullptr);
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

} // namespace BenchPageFloor

#endif // BENCHPAGEFLOOR_H
