#ifndef MVATTRIBUTESHISTOGRAMWIDGET_H
#define MVATTRIBUTESHISTOGRAMWIDGET_H

#include "mvhistogrambins.h"

#include <QMainWindow>
#include <QScopedPointer>

class Palette;
struct MVAttributesHistogramWidgetPrivate;

// The histogram panel of one attribute word in the map window's histogram docks: bars coloured
// by the layer's palette, grey shades outside the clip limits, a limits strip aligned under the
// plot. It counts the word's values over its source: 0 the records of the attribute store, 1 the
// bins of every binning grid (for an offset-rose word the offsets of its cache records), 2 the
// values the active-pattern attributes layer shows. It reports the chosen word, the column
// count and the clip limits; the controllers store them. Nothing is cached between recounts.
class MVAttributesHistogramWidget : public QMainWindow
{
    Q_OBJECT

public:
    explicit MVAttributesHistogramWidget(QWidget *parent = nullptr);
    ~MVAttributesHistogramWidget() override;

    // None of the setters recounts: the caller runs update() afterwards.
    void setSourceType(int type);
    int sourceType() const;
    // Names are the items' data, texts what they show.
    void setItems(const QStringList &names, const QStringList &texts);
    void setAttributeName(const QString &name);
    QString attributeName() const;
    void setRange(double minimum, double maximum);
    void setClipRange(double left, double right);
    void setDecimals(int decimals);
    void setPalette(const Palette &palette);
    void setColumnCount(int count);

    // The bars shown now; empty while the widget is cleared.
    QVector<HistogramBar> bars() const;
    // The counts of a source's values of the word over n bars of [minimum, maximum].
    static MVHistogramBins count(int sourceType, const QString &name, double minimum,
                                 double maximum, int n);
    // Whether the word is an offset-rose word of the geometry-attributes store.
    static bool isRoseWord(const QString &name);

public slots:
    void update();
    void actionEditLimitsTriggered();
    void actionResetLimitsTriggered();
    void comboBoxAttributeNameCurrentIndexChanged(int index);
    void spinBoxColumnCountEditingFinished();
    void widgetTicksTickMoved();

signals:
    void showRoundHistogram();
    void attributeNameChanged(const QString &name);
    void columnCountChanged(int count);
    void clipRangeChanged(double leftTickValue, double rightTickValue);

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void buildForm();
    void setupPlot();
    // Disables the controls and hides the bars, shades, strip and round-histogram button.
    void clear();
    void setControlsEnabled(bool enabled);
    bool isUsable() const;
    void alignTicks();

    QScopedPointer<MVAttributesHistogramWidgetPrivate> d;
};

#endif // MVATTRIBUTESHISTOGRAMWIDGET_H
