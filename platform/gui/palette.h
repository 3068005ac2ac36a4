#ifndef PALETTE_H
#define PALETTE_H

#include "gui_global.h"

#include <QColor>
#include <QMetaType>
#include <QPair>
#include <QVector>

// Colours at positions in [0, 1]. An interpolated palette blends between its picks; a
// discrete one of N classes holds two picks per class, at i/N and just before (i+1)/N.
class GUI_EXPORT Palette
{
public:
    enum Kind { Interpolated = 0, Discrete = 1 };
    using Pick = QPair<double, QColor>;

    Palette();
    explicit Palette(Kind kind);

    Kind kind() const;
    void setKind(Kind kind);

    bool isEmpty() const;
    QVector<Pick> picks() const;
    // Adds a pick or replaces the one at an equal position; the position is clamped to
    // [0, 1], NaN is ignored.
    void setColorAt(double position, const QColor &color);
    void clear();

    QColor colorAt(double t) const;
    QVector<QRgb> colorTable(int size) const;

    static Palette discrete(const QVector<QColor> &classColors);
    QVector<QColor> classColors() const;

    static Palette defaultInterpolatedPalette();
    static Palette defaultDiscretePalette();

    bool operator==(const Palette &other) const;
    bool operator!=(const Palette &other) const { return !(*this == other); }

private:
    Kind m_kind;
    QVector<Pick> m_picks;
};

Q_DECLARE_METATYPE(Palette)

#endif // PALETTE_H
