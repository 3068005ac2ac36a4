#ifndef DOUBLEVALUEDELEGATE_H
#define DOUBLEVALUEDELEGATE_H

#include <QItemDelegate>
#include <QPersistentModelIndex>

// Edits a number cell within a range and with fixed decimals, and writes every change of the
// open editor to the cell at once (without telling the views), emitting valueChanged().
// Editor types: 0 the gui library's value widget, 1 a spin box, anything else none.
class DoubleValueDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit DoubleValueDelegate(QObject *parent = nullptr);
    ~DoubleValueDelegate() override;

    void setEditorType(int type);
    int editorType() const;
    void setDecimals(int decimals);
    int decimals() const;
    void setRange(double minimum, double maximum);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The cell text of a value: the locale's separators, decimals() digits.
    QString valueText(double value) const;

signals:
    void valueChanged(double value);

protected slots:
    void onValueChanged(double value);

private:
    bool editorValue(QObject *editor, double *value) const;

    int m_editorType;
    int m_decimals;
    double m_minimum;
    double m_maximum;
    mutable QPersistentModelIndex m_editedIndex;
};

#endif // DOUBLEVALUEDELEGATE_H
