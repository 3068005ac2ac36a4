#ifndef HUBREMAPDELEGATE_H
#define HUBREMAPDELEGATE_H

#include <QItemDelegate>

// Edits and draws the Position, Coding, Scalar and Scalar Name cells of the remap word table,
// keeping every word inside the 240-byte trace header and the scalar links consistent.
class HubRemapDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    // Columns of the remap word table.
    enum Column {
        NameColumn = 0,
        PositionColumn = 1,
        CodingColumn = 2,
        ScalarColumn = 3,
        ScalarNameColumn = 4,
        CommentColumn = 5,
        TraceHeaderColumn = 6
    };

    explicit HubRemapDelegate(QObject *parent = nullptr);
    ~HubRemapDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The style's check-box indicator centred in the cell.
    static QRect checkBoxRect(const QStyleOptionViewItem &option);
};

#endif // HUBREMAPDELEGATE_H
