#ifndef MARKEDPALETTELINEWIDGET_H
#define MARKEDPALETTELINEWIDGET_H

#include "gui_global.h"
#include "palette.h"

#include <QWidget>

class PaletteLineWidget;
class PaletteMarksWidget;

// A palette strip with value labels on the bounds of its intervals below it.
class GUI_EXPORT MarkedPaletteLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MarkedPaletteLineWidget(QWidget *parent = nullptr);

    void setPalette(const Palette &palette);
    Palette palette() const;
    void setDecimals(int decimals);
    int decimals() const;
    // marks intervals between minimum and maximum, marks + 1 labels.
    void setRange(double minimum, double maximum, int marks);
    double minimum() const;
    double maximum() const;
    int marks() const;
    // Label texts of all bounds, in order.
    QStringList markTexts() const;
    // The labels painted at the current width: those that do not overlap.
    QStringList shownMarkTexts() const;

signals:
    void paletteWidgetDoubleClicked();
    void marksWidgetDoubleClicked();

private:
    PaletteLineWidget *m_line;
    PaletteMarksWidget *m_marks;
};

#endif // MARKEDPALETTELINEWIDGET_H
