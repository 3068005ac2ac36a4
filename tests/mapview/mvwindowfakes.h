#ifndef MVWINDOWFAKES_H
#define MVWINDOWFAKES_H

#include "mapviewfakes.h"

#include <mvabstractaddgeometryattributeworddialog.h>
#include <mvabstractgeometryattributescalculator.h>
#include <mvabstractgeometryattributescleaner.h>
#include <mvabstractgeometryattributesparametersdialog.h>
#include <mvabstractgeometryattributesrebuilder.h>
#include <mvbasemapbindingcontroller.h>
#include <mvbinchoice.h>
#include <mveditedobjectscontroller.h>
#include <mvgeometryattributestools.h>
#include <mvhistogrampagecontroller.h>
#include <mvshownlayer.h>
#include <mvtraceinfocontroller.h>

#include <functional>

// Fakes of the roles through which the map window reaches the layer families, and of the
// geometry-attribute tools; every call goes into the shared log as "<name>:<operation>".
namespace MVFakes {

class ShownLayer : public FakeLayer, public MVShownLayer
{
public:
    void setShown(bool shown) override { this->shown = shown; }
    bool isShown() const override { return shown; }

    bool shown = false;
};

// An object of any kind with a shown layer and a chosen bin.
class RoleObject : public FakeObject, public MVBinChoice
{
public:
    RoleObject(MVNameSpace::ObjectType type, int id, int parentId, MVObjectSettings *common);

    int binIndex() const override { return bin; }
    ShownLayer *shownLayer() const { return static_cast<ShownLayer *>(layer()); }

    int bin = -1;
};

// A controller of every role.
class RoleController : public FakeController,
                       public MVHistogramPageController,
                       public MVTraceInfoController,
                       public MVEditedObjectsController,
                       public MVBasemapBindingController
{
    Q_OBJECT

public:
    RoleController(const QString &name, QStringList *log, QObject *parent);

    void showCommonSettings() override;
    void updateRanges() override;
    void rebuildTraceInfoWidgets() override;
    QString saveInfoBarState() const override;
    void restoreInfoBarState(const QString &state) override;
    bool isModified() const override;
    bool saveAll() override;
    void revertAll() override;
    int bindingMode() const override;
    void setBindingMode(int mode) override;

    bool modified = false;
    int binding = 0;
    QString infoState;

private:
    void note(const QString &operation) const;
    QStringList *m_log;
};

// Registers role objects for every kind and role controllers over the fake families.
class RoleFamilies
{
public:
    RoleFamilies();

    RoleController *controller(int type) const;
    RoleController *commonController(int type) const;

    FakeFamilies fakes;

private:
    // Over the fakes: undone before them.
    ScopedRegistrations m_registrations;
};

// What a fake job was given and how its runs end.
struct JobRecord
{
    int runs = 0;
    bool succeeds = true;
    // The run waits for the cancel flag, then fails.
    bool waitsForCancel = false;
    int objectId = -2;
    GeoFormat oldFormat;
    GeoFormat format;
    QStringList oldWords;
    QStringList words;
    QList<bool> enabled;
    // The grids a calculation reports as completed.
    QList<int> completed;
};

// Tools whose jobs and dialogs are fakes answering from the records and hooks below.
class FakeTools : public MVGeometryAttributesTools
{
public:
    FakeTools();
    ~FakeTools() override;

    MVAbstractGeometryAttributesCalculator *createCalculator() override;
    MVAbstractGeometryAttributesRebuilder *createRebuilder() override;
    MVAbstractGeometryAttributesCleaner *createCleaner() override;
    MVAbstractGeometryAttributesParametersDialog *createParametersDialog(QWidget *parent) override;
    MVAbstractAddGeometryAttributeWordDialog *createAddWordDialog(QWidget *parent) override;

    JobRecord calculator;
    JobRecord rebuilder;
    JobRecord cleaner;
    // The user's edits in the parameters dialog.
    std::function<void(GeoFormat &, GeometryAttributesParameters &)> editWords;
    // The word the add-word dialog gives, and the names it was told to refuse.
    QString newWordName = QStringLiteral("Fold 2");
    GeometryAttributesNameSpace::Word newWordType = GeometryAttributesNameSpace::FoldWord;
    QStringList refused;

private:
    MVGeometryAttributesTools *m_previous;
};

} // namespace MVFakes

#endif // MVWINDOWFAKES_H
