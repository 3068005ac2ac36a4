#ifndef PALETTELINEWIDGET_H
#define PALETTELINEWIDGET_H

#include "gui_global.h"
#include "palette.h"

#include <QWidget>

// A palette strip over the full width: column x shows colorAt(x / (width - 1)).
class GUI_EXPORT PaletteLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PaletteLineWidget(QWidget *parent = nullptr);

    void setPalette(const Palette &palette);
    Palette palette() const;

    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Palette m_palette;
};

#endif // PALETTELINEWIDGET_H
