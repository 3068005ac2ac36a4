#ifndef JOBSFIXTURE_H
#define JOBSFIXTURE_H

// What the tests of the window's jobs share: the window with and without a project, and the
// answer to a dialog a command brings up.

#include "mainwindowfixture.h"

#include <dbdataset.h>
#include <exeexecutablethread.h>
#include <hubobject.h>
#include <ssattributesmanager.h>
#include <ssattributesquery.h>
#include <ssattributestablewidget.h>
#include <sstable.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// The attribute store of the open project.
SSAttributesManager *attributes();

// The name of the word of that attribute type in the store's format of that type.
QString wordName(int attributeType, AttributesNameSpace::FormatType formatType);

// The window without a project.
class JobWindow : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = SSTable::instance();
    }

    SSTable *window = nullptr;
};

// A project of two surveys open in the window, imported in an order unlike their names.
class JobProject : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
        project = createProject("P");
        datasets = importDatasets(
            project,
            { writeSegy("segy", "b.sgy", records / 2), writeSegy("segy", "a.sgy", records / 2) });
        window = SSTable::instance();
        window->resize(900, 500);
        window->show();
        window->openProject(project);
        waitForPages();
        thread = window->findChild<ExeExecutableThread *>(QStringLiteral("JobThread"));
        initial = rows();
    }

    void waitForPages()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
        QCoreApplication::processEvents();
    }

    // Gives the records distinct values of the word, in an order unlike the records' own, then
    // sorts the table on it as a click on its header does and waits for the page.
    void sortTable(const QString &word, Qt::SortOrder order)
    {
        QSqlQuery scramble(attributes()->database());
        ASSERT_TRUE(scramble.exec(QStringLiteral("UPDATE Attributes SET \"%1\"=(rowid * 7) % %2")
                                      .arg(word)
                                      .arg(records)));
        SSAttributesTableWidget *table = window->tableWidget();
        table->sort(table->format().index(word), order);
        waitForPages();
        ASSERT_TRUE(table->query().contains(word)) << qPrintable(table->query());
    }

    QAction *resume() const { return action(QStringLiteral("Resume Calculation...")); }

    // Cancels the next run at its nth progress report, in the job's own thread; the reports.
    std::shared_ptr<std::atomic<int>> cancelAtReport(int n, QMetaObject::Connection *connection)
    {
        auto reports = std::make_shared<std::atomic<int>>(0);
        *connection = QObject::connect(
            thread, &ExeExecutableThread::emitProgress, thread,
            [this, reports, n](int) {
                if (++*reports == n)
                    thread->cancel();
            },
            Qt::DirectConnection);
        return reports;
    }

    void setResumeRow(int row)
    {
        attributes()->setFromRowCalculation(row);
        window->updateResumeCalculationActionState();
    }

    // The stored values of each record, in the calculator's order.
    static QList<QVariantList> rows()
    {
        const AttributesFormat format =
            attributes()->tableFormat(AttributesNameSpace::GeophysicalFormat);
        std::unique_ptr<SSAttributesQuery> query(attributes()->select(format, 0, -1, false, false));
        QList<QVariantList> values;
        while (query->next()) {
            QVariantList row;
            for (int i = 0; i < format.size(); ++i)
                row << query->current().value(i);
            values << row;
        }
        return values;
    }

    // For each record, whether the calculation changed it since the project was opened.
    QList<bool> computed() const
    {
        const QList<QVariantList> now = rows();
        QList<bool> changed;
        for (int r = 0; r < now.size(); ++r)
            changed << (r >= initial.size() || now.at(r) != initial.at(r));
        return changed;
    }

    // Each dataset's attribute file ("baf"), read from the disk, by dataset id.
    QMap<int, QByteArray> attributeFiles() const
    {
        QMap<int, QByteArray> files;
        for (int id : datasets) {
            QFile file(static_cast<const DBDataset *>(manager()->object(id)->dbObject())
                           ->attributesFileName());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            files.insert(id, file.readAll());
        }
        return files;
    }

    // The first progress of the next run, which tells its start row.
    std::shared_ptr<std::atomic<int>> firstProgress()
    {
        auto first = std::make_shared<std::atomic<int>>(-1);
        QObject::connect(
            thread, &ExeExecutableThread::emitProgress, thread,
            [first](int percent) {
                int none = -1;
                first->compare_exchange_strong(none, percent);
            },
            Qt::DirectConnection);
        return first;
    }

    static constexpr int records = 20;
    int project = -1;
    QList<int> datasets;
    SSTable *window = nullptr;
    ExeExecutableThread *thread = nullptr;
    QList<QVariantList> initial;
};

// Runs the command while a timer answers its visible dialog of class T once; false when it
// never came.
template<typename T>
bool answerDialog(const std::function<void()> &command, const std::function<void(T *)> &answer)
{
    bool seen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = dynamic_cast<T *>(widget);
            if (dialog && dialog->isVisible() && !seen) {
                seen = true;
                answer(dialog);
                return;
            }
        }
    });
    timer.start(5);
    command();
    return seen;
}

#endif // JOBSFIXTURE_H
