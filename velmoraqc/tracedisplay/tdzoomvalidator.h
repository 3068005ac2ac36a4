#ifndef TDZOOMVALIDATOR_H
#define TDZOOMVALIDATOR_H

#include "zoomvalidator.h"

#include <QPointer>
#include <QWidget>

// Refuses zoom rectangles that would make one trace spacing narrower than 0.1 mm or wider
// than 1 m on screen, or one second shorter than 10 mm or longer than 30 m.
class TDZoomValidator : public ZoomValidator
{
public:
    // Millimetres between neighbouring traces and millimetres per second of record.
    static constexpr double minimumTraceDistance = 0.1;
    static constexpr double maximumTraceDistance = 1000.0;
    static constexpr double minimumTimeDistance = 10.0;
    static constexpr double maximumTimeDistance = 30000.0;

    TDZoomValidator();
    ~TDZoomValidator() override;

    // The widget whose physical size is measured (the view's viewport).
    void setWidget(QWidget *widget) { m_widget = widget; }
    QWidget *widget() const { return m_widget; }

    bool validate(const QRectF &rect) override;

private:
    QPointer<QWidget> m_widget;
};

#endif // TDZOOMVALIDATOR_H
