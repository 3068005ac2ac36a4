#ifndef HEADERVIEW_H
#define HEADERVIEW_H

#include <QHeaderView>

// A header whose sort indicator cycles ascending, descending, none: a third click on a column
// gives the table back its unsorted order (reported with section -1).
class HeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit HeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~HeaderView() override;

    // 0 ascending, 1 descending, 2 none.
    int lastOrder() const;

private slots:
    void sortIndicatorChanged(int logicalIndex, Qt::SortOrder order);

private:
    int m_lastOrder;
};

#endif // HEADERVIEW_H
