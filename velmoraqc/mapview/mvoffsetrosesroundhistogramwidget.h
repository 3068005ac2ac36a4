#ifndef MVOFFSETROSESROUNDHISTOGRAMWIDGET_H
#define MVOFFSETROSESROUNDHISTOGRAMWIDGET_H

#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QScopedPointer>

class Palette;
struct MVOffsetRosesRoundHistogramWidgetPrivate;

// How many traces of all binning grids fall into each azimuth sector and offset ring of one
// offset-rose word: a rose with its palette strip, an angle-step chooser (the divisors of 180),
// an offset-step field and "Edit Palette". The binning-grid controller fills it and stores what
// it signals per word. Disabled while there is no word or no open geometry-attributes store.
class MVOffsetRosesRoundHistogramWidget : public QMainWindow
{
    Q_OBJECT

public:
    explicit MVOffsetRosesRoundHistogramWidget(QWidget *parent = nullptr);
    ~MVOffsetRosesRoundHistogramWidget() override;

    // None of the setters recounts: the caller runs update() afterwards.
    void setAttributeName(const QString &name);
    void setPalette(const Palette &palette);
    // A step that is not one of the entries selects "10".
    void setAngleStep(double step);
    void setOffsetStep(double step);

    Palette palette() const;
    // The chosen entry's degrees; never below 1.
    double angleStep() const;
    double offsetStep() const;

    // The counts of the word's cache records by (sector, ring) over every readable grid.
    static QMap<QPair<int, int>, int> count(const QString &word, double angleStep,
                                            double offsetStep);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void update();
    void pushButtonEditPaletteClicked();
    void comboBoxAngleStepCurrentIndexChanged(int index);
    void doubleSpinBoxOffsetStepEditingFinished();

signals:
    void paletteChanged(const Palette &palette);
    void angleStepChanged(double value);
    void offsetStepChanged(double value);

private:
    void buildForm();
    void setupPlot();
    void rescaleAxes();

    QScopedPointer<MVOffsetRosesRoundHistogramWidgetPrivate> d;
};

#endif // MVOFFSETROSESROUNDHISTOGRAMWIDGET_H
