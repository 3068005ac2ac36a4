#ifndef PAGEROWNUMBERS_H
#define PAGEROWNUMBERS_H

class QTableWidget;

// Writes the record numbers of a paged table into its row header and keeps the header as wide
// as they need. The view takes a new width only at its next layout, which measures every row's
// number; a page whose largest number has as many characters as at the last layout needs none
// while the header's digits are all of one width, as they are in the usual fonts.
class PageRowNumbers
{
public:
    // TABLE outlives the numbers.
    explicit PageRowNumbers(QTableWidget *table);

    // Numbers the table's first ROWS rows from FIRST on, as the locale writes them.
    void set(int first, int rows);

private:
    QTableWidget *m_table;
    // Characters of the largest number at the last layout; -1 before any.
    int m_laidOutLength = -1;
};

#endif // PAGEROWNUMBERS_H
