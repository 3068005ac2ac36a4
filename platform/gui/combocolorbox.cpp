/*
 * Fills a combo box with fixed colours, custom colours and a last entry that opens the colour
 * picker. Both ways to a new colour, setColor from the program and itemActivated from the user,
 * end in select, which keeps the current entry, m_lastIndex and m_color in step. A colour not yet
 * listed is inserted before the picker entry, so that entry is found by its place at the end.
 * currentColorChanged is emitted from itemActivated alone, so setColor does not emit it.
 */
#include "combocolorbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QSignalBlocker>

namespace {

struct NamedColor
{
    Qt::GlobalColor color;
    const char *name;
};

// Entry i here becomes combo index i, so index 0, the colour selected at start, is black. The
// names are only marked for translation here; tr in the constructor translates them.
const NamedColor standardColors[] = {
    { Qt::black, QT_TRANSLATE_NOOP("ComboColorBox", "Black") },
    { Qt::white, QT_TRANSLATE_NOOP("ComboColorBox", "White") },
    { Qt::darkGray, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Gray") },
    { Qt::gray, QT_TRANSLATE_NOOP("ComboColorBox", "Gray") },
    { Qt::lightGray, QT_TRANSLATE_NOOP("ComboColorBox", "Light Gray") },
    { Qt::red, QT_TRANSLATE_NOOP("ComboColorBox", "Red") },
    { Qt::green, QT_TRANSLATE_NOOP("ComboColorBox", "Green") },
    { Qt::blue, QT_TRANSLATE_NOOP("ComboColorBox", "Blue") },
    { Qt::cyan, QT_TRANSLATE_NOOP("ComboColorBox", "Cyan") },
    { Qt::magenta, QT_TRANSLATE_NOOP("ComboColorBox", "Magenta") },
    { Qt::yellow, QT_TRANSLATE_NOOP("ComboColorBox", "Yellow") },
    { Qt::darkRed, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Red") },
    { Qt::darkGreen, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Green") },
    { Qt::darkBlue, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Blue") },
    { Qt::darkCyan, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Cyan") },
    { Qt::darkMagenta, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Magenta") },
    { Qt::darkYellow, QT_TRANSLATE_NOOP("ComboColorBox", "Dark Yellow") },
};

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // A one pixel pen paints one pixel beyond the rectangle's width and height, so 16 by 12
    // shrinks to 15 by 11 to keep the right and bottom edges in the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QColor opaque(const QColor &color)
{
    QColor result = color.isValid() ? color : QColor(Qt::black);
    result.setAlpha(255);
    return result;
}

} // namespace

ComboColorBox::ComboColorBox(QWidget *parent)
    : QComboBox(parent)
    , m_color(Qt::black)
{
    for (const NamedColor &c : standardColors)
        addItem(swatch(c.color), tr(c.name), QColor(c.color));
    // Has no colour data and must stay last, since customItemIndex takes the last entry for it.
    addItem(tr("Custom Color..."));
    select(0);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &ComboColorBox::itemActivated);
}

int ComboColorBox::standardColorCount()
{
    return int(sizeof(standardColors) / sizeof(standardColors[0]));
}

void ComboColorBox::setCustomColorItemText(const QString &text)
{
    setItemText(customItemIndex(), text);
}

QString ComboColorBox::customColorItemText() const
{
    return itemText(customItemIndex());
}

void ComboColorBox::setColor(const QColor &color)
{
    const QColor c = opaque(color);
    int index = indexOfColor(c);
    if (index < 0)
        index = addCustomColor(c);
    select(index);
}

QColor ComboColorBox::color() const
{
    return m_color;
}

void ComboColorBox::setColorName(const QString &name)
{
    setColor(QColor(name));
}

QString ComboColorBox::colorName() const
{
    return m_color.name();
}

QColor ComboColorBox::chooseColor(const QColor &initial)
{
    return QColorDialog::getColor(initial, this, tr("Select Color"));
}

int ComboColorBox::customItemIndex() const
{
    return count() - 1;
}

int ComboColorBox::indexOfColor(const QColor &color) const
{
    for (int i = 0; i < customItemIndex(); ++i) {
        if (itemData(i).value<QColor>() == color)
            return i;
    }
    return -1;
}

int ComboColorBox::addCustomColor(const QColor &color)
{
    // With no custom colours yet, the new one takes index 17 and the picker entry moves to 18.
    const int index = customItemIndex();
    insertItem(index, swatch(color), color.name(), color);
    return index;
}

void ComboColorBox::select(int index)
{
    // setCurrentIndex would otherwise emit the combo box's own index signals for changes made
    // here.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    m_lastIndex = index;
    m_color = itemData(index).value<QColor>();
}

void ComboColorBox::itemActivated(int index)
{
    if (index == customItemIndex()) {
        // The box already shows the picker entry; a cancelled choice goes back to the last real
        // colour without a signal.
        const QColor picked = chooseColor(m_color);
        if (!picked.isValid()) {
            select(m_lastIndex);
            return;
        }
        setColor(picked);
    } else {
        select(index);
    }
    emit currentColorChanged(m_color);
}
