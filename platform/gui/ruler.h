#ifndef RULER_H
#define RULER_H

#include "gui_global.h"

#include <QScopedPointer>
#include <QWidget>

class TickMarker;

// A ruler along one edge of a view: ticks and labels of the visible scene range, and a
// mark at the mouse position.
class GUI_EXPORT Ruler : public QWidget
{
    Q_OBJECT
public:
    enum TickFormat { MajorTicks = 0, MajorAndMinorTicks = 1 };

    explicit Ruler(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~Ruler() override;

    Qt::Orientation orientation() const;

    // Not owned; null uses a plain RulerMarker.
    void setMarker(TickMarker *marker);
    TickMarker *marker() const;
    void setTickFormat(TickFormat format);
    TickFormat tickFormat() const;
    // Vertical values grow downwards (trace display), else upwards (maps).
    void setRevertMode(bool on);
    bool isRevertMode() const;

    // The follower takes the leader's current step.
    void setRulerToSynchronize(Ruler *leader);
    Ruler *rulerToSynchronize() const;
    void setSynchronizeWithRuler(bool on);
    bool isSynchronizeWithRuler() const;

    double minimum() const;
    double maximum() const;
    // Step of the ticks now shown; 0 when none.
    double step() const;
    QVector<double> tickValues() const;
    // Pixel position along the ruler of a value.
    double position(double value) const;

    void modify();

    using QWidget::setCursor;

public slots:
    void setRange(const QRectF &rect);
    void setCursor(const QPointF &scenePos);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Private;
    QScopedPointer<Private> d;

    double length() const;
    bool marks(double &first, int &count, double &step) const;
    void drawTick(QPainter &painter, double pos, int size) const;
    bool labelMayFit(double pos, double lastEnd) const;
    void drawLabel(QPainter &painter, double pos, const QString &text, double &lastEnd) const;
};

#endif // RULER_H
