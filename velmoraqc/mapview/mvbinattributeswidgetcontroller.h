#ifndef MVBINATTRIBUTESWIDGETCONTROLLER_H
#define MVBINATTRIBUTESWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QPolygonF>

class DockWidget;
class MVBinAttributesObject;
class MVOffsetRoseItem;
struct MVBinAttributesWidgetControllerPrivate;

// The floating "Bin Attributes" window of the bin attributes mode: the chosen bin's value of
// every geometry-attribute word ("---" where it has none) and, for the offset-rose word chosen
// in its combo box, the bin's rose in a plot kept round.
class MVBinAttributesWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    explicit MVBinAttributesWidgetController(QObject *parent);
    ~MVBinAttributesWidgetController() override;

    void install(QMainWindow *window, bool visible) override;
    void setVisible(bool visible) override;
    void setModeActive(bool active) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Forgets the chosen bin: every word shows "---", the first rose word is chosen.
    void reset();
    DockWidget *dock() const;
    MVOffsetRoseItem *roseItem() const;

public slots:
    void binChanged(int objId, QPolygonF binPolygon);

private slots:
    void comboBoxOffsetRoseCurrentIndexChanged(int index);
    void aboutToRemoveObject(int objId);

private:
    static MVBinAttributesObject *binObject();
    // The chosen bin's object forgets it and its outline goes.
    static void forgetBin();
    void fillValues();
    void updateRose();
    void hideRose();
    void rescalePlot();

    MVBinAttributesWidgetControllerPrivate *d;
};

#endif // MVBINATTRIBUTESWIDGETCONTROLLER_H
