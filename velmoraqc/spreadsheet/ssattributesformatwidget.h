#ifndef SSATTRIBUTESFORMATWIDGET_H
#define SSATTRIBUTESFORMATWIDGET_H

#include "attributesformat.h"
#include "attributesgeometry.h"

#include <QWidget>

class QModelIndex;

namespace Ui {
class SSAttributesFormatWidget;
}

// The words of one format as rows: display names renamed in place, columns shown or hidden,
// words moved up and down. Edits stay here until the container reads them back.
class SSAttributesFormatWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSAttributesFormatWidget(QWidget *parent = nullptr);
    ~SSAttributesFormatWidget() override;

    void setRowCount(int count);
    void setFormat(const AttributesFormat &format);
    // Entry i belongs to row i.
    void setAttributesGeometry(const AttributesGeometry &geometry);
    AttributesFormat format() const;
    // Widths as stored, visibility from the check boxes, in row order.
    AttributesGeometry attributesGeometry() const;

private slots:
    void tableWidgetCurrentRowChanged(const QModelIndex &current);
    void tableWidgetDataChanged();
    void checkBoxAllVisibleToggled(int state);
    void toolButtonMoveUpClicked();
    void toolButtonMoveDownClicked();

private:
    void swapRows(int row, int other);

    AttributesFormat m_format;
    AttributesGeometry m_geometry;
    Ui::SSAttributesFormatWidget *ui;
};

#endif // SSATTRIBUTESFORMATWIDGET_H
