#ifndef SPSSTABLEWIDGETDELEGATE_H
#define SPSSTABLEWIDGETDELEGATE_H

#include <geoformat.h>

#include <QItemDelegate>
#include <QPointer>
#include <QStringList>

// Edits the cells of an SPS table by the word of their column: the point code from its list,
// other text words in a line edit, numbers in a spin box with the word's range and decimals;
// the record identification is not editable. A committed value is announced before the view
// writes it into the cell, so that the widget can make its undo command first; a commit that
// leaves the value as the editor got it announces and writes nothing. A spin box the user
// emptied commits an empty text, which the table stores as an empty cell or refuses with its
// reason (an easting or northing).
class SpsSSTableWidgetDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // The editor a word gets: a spin box's range and decimals.
    struct SpinRange
    {
        double minimum;
        double maximum;
        int decimals;
    };

    explicit SpsSSTableWidgetDelegate(QObject *parent = nullptr);
    ~SpsSSTableWidgetDelegate() override;

    void setFormat(const GeoFormat &format);
    // The point codes, in the order the list shows them.
    static QStringList pointCodes();
    // The spin box of a numeric word; 0...0 for a word that has none of its own.
    static SpinRange spinRange(int word);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    // A cell of one line of text is drawn as QItemDelegate draws it, its text by one call:
    // QItemDelegate laid each cell's text out twice, for its size and for its drawing, which took
    // two thirds of a page's paint. Any other cell is drawn by QItemDelegate.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void dataChanged(const QModelIndex &index, const QVariant &value);

public slots:
    void closeEditor();
    void onCommitData(QWidget *editor);

private:
    enum EditorKind { NoEditor, PointCodeEditor, TextEditor, NumberEditor };
    EditorKind editorKind(const QModelIndex &index) const;
    int word(const QModelIndex &index) const;
    // What the editor holds now, in the form a command takes; invalid for no editor of ours.
    QVariant editorValue(QWidget *editor) const;
    bool isChanged(QWidget *editor) const;

    GeoFormat m_format;
    // The view destroys an editor closed without a commit; the guard then turns null.
    mutable QPointer<QWidget> m_openEditor;
    // The value the open editor was loaded with.
    mutable QVariant m_loadedValue;
    // Whether the open spin box was empty when the user last confirmed or left it: it shows
    // its last value again before the commit comes.
    mutable bool m_emptied = false;
};

#endif // SPSSTABLEWIDGETDELEGATE_H
