#ifndef TDWINDOWSOBJECT_H
#define TDWINDOWSOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"
#include "windownamespace.h"

#include "datasettracelist.h"
#include "sswindowgeometry.h"

#include <QIcon>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QMetaType>
#include <QString>

class TDWindowsFitter;

// The scene object of one opened attribute time window; its parent id is the stored window's
// id. The layer that setKind creates holds the geometry; the attribute calculation reads it from
// its worker thread, so the geometry getters return copies and touch no graphics item.
class TDWindowsObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::WindowsObject;

    TDWindowsObject(int id, int parentId);
    ~TDWindowsObject() override;

    int type() const override { return Type; }

    // Called once after creation: a quadrangle or a moveout-curve layer and fitter; any other
    // kind neither, and such a window is never refitted, drawn or edited.
    void setKind(WindowNameSpace::Type kind);
    WindowNameSpace::Type kind() const { return m_kind; }

    WindowNameSpace::LimitationType limitationType() const { return m_limitationType; }
    void setLimitationType(WindowNameSpace::LimitationType type) { m_limitationType = type; }

    // Where the window lies, as the attribute calculation reads it: a copy, the vertices shared.
    SSWindowGeometry geometry() const;

    // Owned by the object; null before setKind and for other kinds.
    TDWindowsFitter *fitter() const { return m_fitter; }

private:
    WindowNameSpace::Type m_kind = WindowNameSpace::UndefinedWindow;
    WindowNameSpace::LimitationType m_limitationType = WindowNameSpace::UndefinedLimitation;
    TDWindowsFitter *m_fitter = nullptr;
};

Q_DECLARE_METATYPE(TDWindowsObject *)

// The shown name and icon of a window kind; empty for other kinds.
QString windowTypeName(WindowNameSpace::Type kind);
QIcon windowTypeIcon(WindowNameSpace::Type kind);

// The range of |value| of the limitation word over every line and survey of the current project,
// as their recorded ranges bound it (a split spread's -3237 to 262 gives 0 to 3237); a dataset
// without the word is skipped, and without any the outputs keep what the caller put in them.
void windowLimitationRange(WindowNameSpace::LimitationType type, double &minimum,
                           double &maximum);

// The smallest and largest |value| of the limitation word over the traces; an empty list (or
// traces without the word) leaves the outputs as they are.
void tracesLimitationRange(const DatasetTraceList &traces, int limitationType, double &minimum,
                           double &maximum);
// A new quadrangle: the traces' whole limitation range, a tenth of the visible time range
// around its middle; vertices top-left, top-right, bottom-right, bottom-left.
QVector<QPointF> defaultQuadrangleVertices(const QRectF &viewRect, const DatasetTraceList &traces,
                                           int limitationType);
// "Window n" with the first n that no window of the project is named, enabled or not.
QString defaultWindowName(const QStringList &windowNames);

#endif // TDWINDOWSOBJECT_H
