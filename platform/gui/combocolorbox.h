#ifndef COMBOCOLORBOX_H
#define COMBOCOLORBOX_H

#include "gui_global.h"

#include <QComboBox>

// Qt's 17 global colours, the custom colours added so far, then an entry that opens the
// colour picker. Colours are opaque: a colour set here loses its alpha.
class GUI_EXPORT ComboColorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboColorBox(QWidget *parent = nullptr);

    void setCustomColorItemText(const QString &text);
    QString customColorItemText() const;

    void setColor(const QColor &color);
    QColor color() const;
    // "#rrggbb"; an invalid name gives black.
    void setColorName(const QString &name);
    QString colorName() const;

    static int standardColorCount();

signals:
    // The user picked a colour.
    void currentColorChanged(const QColor &color);

protected:
    // The colour picker; tests replace it. An invalid colour cancels.
    virtual QColor chooseColor(const QColor &initial);

private:
    QColor m_color;
    int m_lastIndex = 0;

    int customItemIndex() const;
    int indexOfColor(const QColor &color) const;
    int addCustomColor(const QColor &color);
    void select(int index);
    void itemActivated(int index);
};

#endif // COMBOCOLORBOX_H
