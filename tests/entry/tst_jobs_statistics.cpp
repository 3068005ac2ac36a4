/*
 * Opens the statistics dialog over the fixture's records and checks the table in it. Each test
 * starts the job through answerDialog, whose second function gets the dialog, reads its cells and
 * rejects it. In that table column 0 starts with the attribute's shown name and columns 1 to 4
 * hold minimum, maximum, mean and root mean square. Two tests cancel the job at its eleventh
 * report and expect the figures of the records read by then.
 */
#include "jobsfixture.h"

#include <ssstatisticsdialog.h>

#include <QSqlQuery>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

using AttributesNameSpace::GeophysicalFormat;
using AttributesNameSpace::TechnicalFormat;

} // namespace

TEST_F(JobProject, StatisticsListEveryRecordOfBothTypes)
{
    // The table has a row per attribute parameter of the two types, so its length does not depend
    // on the number of data records.
    const int expected = attributes()->parameters(GeophysicalFormat).size()
        + attributes()->parameters(TechnicalFormat).size();
    EXPECT_TRUE(answerDialog<SSStatisticsDialog>(
        [this] { window->statisticsTriggered(); },
        [expected](SSStatisticsDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attributes Statistics"));
            EXPECT_EQ(dialog->findChild<QTableWidget *>()->rowCount(), expected);
            dialog->reject();
        }));
}

TEST_F(JobProject, CancelledStatisticsShowTheValuesOfTheRecordsRead)
{
    const QString amplitude = wordName(AttributesNameSpace::AmplitudeAttribute, GeophysicalFormat);
    QSqlQuery query(attributes()->database());
    // With 3 in all records the four figures agree however many were read: for ten records the
    // mean is 30 / 10 and the root mean square is sqrt(90 / 10), both 3.
    ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Attributes SET %1=3").arg(amplitude)));
    // Stopped after 10 records, in the job's own thread.
    QMetaObject::Connection connection;
    const auto reports = cancelAtReport(11, &connection);
    // The first row is expected to be the first geophysical parameter, under its shown name and
    // not its stored one.
    const QString firstName =
        attributes()
            ->format(GeophysicalFormat)[attributes()->parameters(GeophysicalFormat).at(0)->name()]
            .realName();
    QStringList shown;
    QString first;
    EXPECT_TRUE(answerDialog<SSStatisticsDialog>(
        [this] { window->statisticsTriggered(); },
        [&](SSStatisticsDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>();
            first = table->item(0, 0)->text();
            for (int row = 0; row < table->rowCount(); ++row) {
                if (!table->item(row, 0)->text().startsWith(
                        attributes()->format(GeophysicalFormat)[amplitude].realName()))
                    continue;
                for (int column = 1; column < 5; ++column)
                    shown << table->item(row, column)->text();
            }
            dialog->reject();
        }));
    QObject::disconnect(connection);
    // A full run gives records + 1 reports, one for the start and one per record. Fewer shows that
    // the cancel took hold.
    EXPECT_LT(reports->load(), records + 1);
    EXPECT_TRUE(first.startsWith(firstName)) << qPrintable(first);
    ASSERT_EQ(shown.size(), 4);
    // Checked on its own because four blank cells would also pass the comparison of equal values
    // below.
    EXPECT_NE(shown[0], QStringLiteral("---"));
    EXPECT_EQ(shown, QStringList({ shown[0], shown[0], shown[0], shown[0] }));
}

// Cancelled after ten of the twenty records: the four values of those ten, in the job's order.
TEST_F(JobProject, CancelledStatisticsAreThoseOfTheRecordsReadBeforeTheCancel)
{
    const QString amplitude = wordName(AttributesNameSpace::AmplitudeAttribute, GeophysicalFormat);
    QSqlQuery query(attributes()->database());
    // Distinct values in an order unlike the records'.
    ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Attributes SET ") + amplitude
                           + QStringLiteral("=(rowid*7)%23")));
    const int column = attributes()->tableFormat(GeophysicalFormat).index(amplitude);
    QList<double> read;
    for (const QVariantList &row : rows().mid(0, 10))
        read << row.at(column).toDouble();
    // Must hold before the division by the size and the dereferenced minimum and maximum.
    ASSERT_EQ(read.size(), 10);
    double sum = 0, squares = 0;
    for (double v : read) {
        sum += v;
        squares += v * v;
    }
    const int decimals = attributes()->parameters(GeophysicalFormat).value(amplitude)->decimals();
    const auto text = [decimals](double v) {
        // The L formats by the default locale. Cells are compared as text, so separators and
        // decimals have to match exactly.
        return QStringLiteral("%L1").arg(v, 0, 'f', decimals);
    };
    // The order is that of table columns 1 to 4.
    const QStringList expected = { text(*std::min_element(read.begin(), read.end())),
                                   text(*std::max_element(read.begin(), read.end())),
                                   text(sum / read.size()),
                                   text(std::sqrt(squares / read.size())) };
    const QString shownName = attributes()->format(GeophysicalFormat)[amplitude].realName();
    QMetaObject::Connection connection;
    cancelAtReport(11, &connection); // report 1 is the start, then one per record
    QStringList shown;
    EXPECT_TRUE(answerDialog<SSStatisticsDialog>(
        [this] { window->statisticsTriggered(); },
        [&](SSStatisticsDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>();
            for (int row = 0; row < table->rowCount(); ++row) {
                if (table->item(row, 0)->text().startsWith(shownName)) {
                    for (int c = 1; c < 5; ++c)
                        shown << table->item(row, c)->text();
                }
            }
            dialog->reject();
        }));
    QObject::disconnect(connection);
    // Comparing whole lists also shows that a single row matched the name, as two rows would give
    // eight cells.
    EXPECT_EQ(shown, expected);
}
