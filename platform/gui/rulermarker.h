#ifndef RULERMARKER_H
#define RULERMARKER_H

#include "tickmarker.h"

// Ticks at 1, 2 or 5 times a power of ten, about one per 100 px across and 60 px down.
class GUI_EXPORT RulerMarker : public TickMarker
{
public:
    RulerMarker();
    ~RulerMarker() override;

    int tickCountHint(Qt::Orientation orientation, double length) const override;
    void markByCount(double &first, double &last, int &count, double &step) const override;
    void markByStep(double &first, double &last, int &count, double step) const override;
    // Exactly decimals() digits when shown, else at most six without trailing zeros.
    QString valueText(double value) const override;

    void setShowDecimals(bool on);
    bool isShowDecimals() const;
    void setDecimals(int decimals);
    int decimals() const;

    // The smallest 1, 2, 5 × 10^k step not below the given one; 0 when there is none.
    static double niceStep(double step);

private:
    bool m_showDecimals = false;
    int m_decimals = 2;
};

#endif // RULERMARKER_H
