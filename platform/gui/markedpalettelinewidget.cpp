/*
 * Stacks a palette strip on a row of ticks and value labels, and passes the outer widget's setters
 * and getters on to these two children. The palette is kept by the strip; range, interval count
 * and decimals are kept by the labels row. The label layout is worked out again at each paint from
 * the current width and font, and shownMarkTexts() asks the same function, so both agree.
 */
#include "markedpalettelinewidget.h"

#include "guinamespace.h"
#include "palettelinewidget.h"

#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

// The labels row under the strip.
class PaletteMarksWidget : public QWidget
{
public:
    explicit PaletteMarksWidget(MarkedPaletteLineWidget *owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return QSize(200, fontMetrics().height() + 4); }

    QStringList texts() const
    {
        // One text per bound, so one more than there are intervals: 0 to 10 with 4 marks gives the
        // values 0, 2.5, 5, 7.5 and 10. At least one interval is assumed, which keeps the division
        // valid.
        QStringList result;
        const int n = qMax(marks, 1);
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        for (int i = 0; i <= n; ++i) {
            const double value = minimum + (maximum - minimum) * i / n;
            result.append(
                GuiNameSpace::adjustDoubleDecimals(locale.toString(value, 'f', decimals)));
        }
        return result;
    }

    // Uses width() - 1 so that the last bound falls on the last pixel column: at width 201 with 4
    // intervals the bounds are at 0, 50, 100, 150 and 200.
    int boundX(int i, int n) const { return n > 0 ? qRound(double(i) * (width() - 1) / n) : 0; }

    double minimum = 0.0;
    double maximum = 1.0;
    int marks = 1;
    int decimals = 2;

    // Where each label goes; labels that would overlap the previous one are left out.
    QVector<QPair<QRect, QString>> labelBoxes() const
    {
        QVector<QPair<QRect, QString>> boxes;
        const QStringList labels = texts();
        const int n = labels.size() - 1;
        bool first = true;
        int lastRight = 0;
        for (int i = 0; i <= n; ++i) {
            const int w = fontMetrics().horizontalAdvance(labels.at(i));
            // Centred on its bound, kept inside the widget.
            const int left = qBound(0, boundX(i, n) - w / 2, qMax(0, width() - w));
            // A skipped label leaves lastRight alone, so the next one is compared with the last
            // label kept. At width 100 with five labels 30 wide, the starts are 0, 10, 35, 59 and
            // 70; the first, third and fifth stay.
            if (!first && left <= lastRight + 2)
                continue;
            boxes.append({ QRect(left, 2, w, height() - 2), labels.at(i) });
            lastRight = left + w;
            first = false;
        }
        return boxes;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int n = qMax(marks, 1);
        // Each bound gets its tick, even when its label is left out.
        for (int i = 0; i <= n; ++i)
            painter.drawLine(boundX(i, n), 0, boundX(i, n), 2);
        for (const auto &box : labelBoxes())
            painter.drawText(box.first, Qt::AlignCenter, box.second);
    }
    void mouseDoubleClickEvent(QMouseEvent *) override { emit m_owner->marksWidgetDoubleClicked(); }

private:
    MarkedPaletteLineWidget *m_owner;
};

MarkedPaletteLineWidget::MarkedPaletteLineWidget(QWidget *parent)
    : QWidget(parent)
    , m_line(new PaletteLineWidget(this))
    , m_marks(new PaletteMarksWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_line);
    layout->addWidget(m_marks);
    connect(m_line, &PaletteLineWidget::doubleClicked, this,
            &MarkedPaletteLineWidget::paletteWidgetDoubleClicked);
}

void MarkedPaletteLineWidget::setPalette(const Palette &palette)
{
    m_line->setPalette(palette);
}

Palette MarkedPaletteLineWidget::palette() const
{
    return m_line->palette();
}

void MarkedPaletteLineWidget::setDecimals(int decimals)
{
    m_marks->decimals = qBound(0, decimals, 15);
    m_marks->update();
}

int MarkedPaletteLineWidget::decimals() const
{
    return m_marks->decimals;
}

void MarkedPaletteLineWidget::setRange(double minimum, double maximum, int marks)
{
    m_marks->minimum = minimum;
    m_marks->maximum = maximum;
    // Stored already raised to 1, so marks() agrees with the number of intervals drawn.
    m_marks->marks = qMax(marks, 1);
    m_marks->update();
}

double MarkedPaletteLineWidget::minimum() const
{
    return m_marks->minimum;
}

double MarkedPaletteLineWidget::maximum() const
{
    return m_marks->maximum;
}

int MarkedPaletteLineWidget::marks() const
{
    return m_marks->marks;
}

QStringList MarkedPaletteLineWidget::markTexts() const
{
    return m_marks->texts();
}

QStringList MarkedPaletteLineWidget::shownMarkTexts() const
{
    QStringList shown;
    for (const auto &box : m_marks->labelBoxes())
        shown.append(box.second);
    return shown;
}
