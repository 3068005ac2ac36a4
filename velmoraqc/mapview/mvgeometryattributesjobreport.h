#ifndef MVGEOMETRYATTRIBUTESJOBREPORT_H
#define MVGEOMETRYATTRIBUTESJOBREPORT_H

#include <QString>

class ExeSignalRequester;
class MVObject;

// What a geometry-attribute job tells its requester: step texts, the progress of a step at most
// once per whole percent, and failures as error messages that name the grid and the reason.
class MVGeometryAttributesJobReport
{
public:
    explicit MVGeometryAttributesJobReport(ExeSignalRequester *requester);

    // "binning grid 'North'": the grid as the texts name it.
    static QString gridLabel(const MVObject *grid);

    // Starts a step at 0 % with its text.
    void beginStep(const QString &text);
    // Item i (from 1) of n done: qRound(i * 99 / n) %, when it changed.
    void stepProgress(qint64 i, qint64 n);
    void setProgress(int percent);
    // Always returns false, so that a failing branch can return it.
    bool error(const QString &text);
    void warning(const QString &text);
    void finish();

private:
    ExeSignalRequester *m_requester;
    int m_percent = -1;
};

#endif // MVGEOMETRYATTRIBUTESJOBREPORT_H
