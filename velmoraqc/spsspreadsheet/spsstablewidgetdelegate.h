#ifndef SPSSTABLEWIDGETDELEGATE_H
#define SPSSTABLEWIDGETDELEGATE_H

#include <geoformat.h>

#include <QItemDelegate>
#include <QPointer>

// Edits the cells of an SPS table: text words in a line edit, numbers in a spin box; the
// record identification is not editable. A committed value is announced before the view
// writes it into the cell, so that the widget can make its undo command first.
class SpsSSTableWidgetDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit SpsSSTableWidgetDelegate(QObject *parent = nullptr);
    ~SpsSSTableWidgetDelegate() override;

    void setFormat(const GeoFormat &format);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

signals:
    void dataChanged(const QModelIndex &index, const QVariant &value);

public slots:
    void closeEditor();
    void onCommitData(QWidget *editor);

private:
    bool isText(const QModelIndex &index) const;

    GeoFormat m_format;
    // The view destroys an editor closed without a commit; the guard then turns null.
    mutable QPointer<QWidget> m_openEditor;
};

#endif // SPSSTABLEWIDGETDELEGATE_H
