#ifndef MVSPSACTIVEPATTERNMODE_H
#define MVSPSACTIVEPATTERNMODE_H

#include "mveditmode.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// Edit mode 4: choosing the SPS spreadsheet's current pattern by its shot on the map. A pick
// first tells the pattern's controller that the spreadsheet's echo must not move the view.
class MVSpsActivePatternMode : public MVEditMode
{
    Q_OBJECT

public:
    explicit MVSpsActivePatternMode(GraphicsScene *scene);
    ~MVSpsActivePatternMode() override;

signals:
    void activated(int objId, QStringList words, QVector<QVariant> values);
};

#endif // MVSPSACTIVEPATTERNMODE_H
