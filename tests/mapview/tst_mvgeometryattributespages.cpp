// The binning grids' pages: the common colouring page's ranges and texts, and the grid page's
// geometry fields, resets and hint.

#include "mvbinninggridfixture.h"
#include "spsfixtures.h"

#include <mvcommongeometryattributessettings.h>
#include <mvcommongeometryattributeswidgetcontroller.h>
#include <mvgeometryattributeslayer.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributesobject.h>
#include <mvgeometryattributeswidgetcontroller.h>

#include <dbbinninggrid.h>
#include <geometryattributesnamespace.h>
#include <textwidget.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace GeometryAttributesNameSpace;
using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

class MVGeometryAttributesPagesTest : public MVBinningGridTest
{
protected:
    MVGeometryAttributesObject *addGrid(const QString &name, int rows = 2)
    {
        return gridObject(MVBinningGridTest::addGrid(name, { rows, 2, 10.0, { 0.0, 0.0 } }));
    }

    // Two pairs into one bin, both at offset 12.
    void importTwelves()
    {
        ASSERT_TRUE(importSps("P", { pointRecord('R', "2", "1", "11.0", "5.0") },
                              { pointRecord('S', "1", "1", "-1.0", "5.0") },
                              { relationRecord(1, "1", "1", 1, 1, "2", "1", "1"),
                                relationRecord(2, "1", "1", 1, 1, "2", "1", "1") }));
    }

    void calculateTwelves()
    {
        importTwelves();
        calculate();
    }

    static MVCommonGeometryAttributesWidgetController *common()
    {
        return dynamic_cast<MVCommonGeometryAttributesWidgetController *>(
            MVObjectWidgetController::commonController(MVNameSpace::GeometryAttributesObject));
    }
    static MVGeometryAttributesWidgetController *page()
    {
        return dynamic_cast<MVGeometryAttributesWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::GeometryAttributesObject));
    }
    static MVCommonGeometryAttributesSettings *settings()
    {
        return static_cast<MVCommonGeometryAttributesSettings *>(
            MVObjectManager::instance()->commonSettings(MVNameSpace::GeometryAttributesObject));
    }
    template<typename T> static T *field(QWidget *widget, const char *name)
    {
        T *found = widget->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static QString pageText() { return field<TextWidget>(common()->page(), "widgetText")->text(); }
    void select(const QString &name)
    {
        QComboBox *box = field<QComboBox>(common()->page(), "comboBoxAttributeName");
        box->setCurrentIndex(box->findData(name));
    }
};

} // namespace

TEST_F(MVGeometryAttributesPagesTest, PaletteMidPickIsHalfThePicks)
{
    const struct
    {
        int picks, mid;
    } cases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 7, 3 } };
    for (const auto &c : cases) {
        Palette palette;
        for (int i = 0; i < c.picks; ++i)
            palette.setColorAt(i / 10.0, Qt::red);
        EXPECT_EQ(MVCommonGeometryAttributesWidgetController::paletteMidPick(palette), c.mid)
            << c.picks;
    }
}

// A word not calculated says so with its display name; a word of one value says which.
TEST_F(MVGeometryAttributesPagesTest, TextsWithoutAUsableRange)
{
    window();
    ASSERT_TRUE(common());
    addGrid("G");
    QCoreApplication::processEvents();
    select(toString(FoldWord));
    EXPECT_EQ(pageText(), QString("Attribute '%1' is not calculated").arg(realWordName(FoldWord)));
    calculateTwelves();
    common()->updateRanges();
    select(toString(MaximumOffsetWord));
    EXPECT_EQ(pageText(),
              QString("All values of attribute '%1' are equivalent '12.000'")
                  .arg(realWordName(MaximumOffsetWord)));
    EXPECT_TRUE(field<QWidget>(common()->page(), "widgetAttributeSettings")->isHidden());
}

// The window's calculation over a grid that had no bins yet shows the chosen word's colours as
// soon as it ends: its range is read from the bins just made.
TEST_F(MVGeometryAttributesPagesTest, ACalculationShowsTheWordsColoursAtOnce)
{
    window();
    // Two pairs into the bin at (5, 5), one into the bin at (15, 15).
    ASSERT_TRUE(importSps("P",
                          { pointRecord('R', "2", "1", "11.0", "5.0"),
                            pointRecord('R', "2", "2", "29.0", "25.0") },
                          { pointRecord('S', "1", "1", "-1.0", "5.0") },
                          { relationRecord(1, "1", "1", 1, 1, "2", "1", "1"),
                            relationRecord(2, "1", "1", 1, 1, "2", "1", "1"),
                            relationRecord(3, "1", "1", 1, 1, "2", "2", "2") }));
    addGrid("G");
    QCoreApplication::processEvents();
    const QString fold = toString(FoldWord);
    select(fold);
    EXPECT_EQ(pageText(), QString("Attribute '%1' is not calculated").arg(realWordName(FoldWord)));
    answerDialogs(QDialog::Accepted);
    QMetaObject::invokeMethod(window(), "calculateGeometryAttributesTriggered");
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(settings()->currentAttributeName(), fold);
    EXPECT_EQ(settings()->entry(fold).minimum, 1.0);
    EXPECT_EQ(settings()->entry(fold).maximum, 2.0);
    EXPECT_TRUE(pageText().isEmpty());
    EXPECT_FALSE(field<QWidget>(common()->page(), "widgetAttributeSettings")->isHidden());
}

// A range the user set stays through a recomputation, clips and flags too; other words take
// the data range.
TEST_F(MVGeometryAttributesPagesTest, ACustomRangeSurvivesUpdateRanges)
{
    window();
    addGrid("G");
    calculateTwelves();
    const QString fold = toString(FoldWord);
    settings()->setApplyCustomRange(fold, true);
    settings()->setRange(fold, 0.5, 7.0);
    settings()->setClipRange(fold, 1.0, 6.0);
    common()->updateRanges();
    const MVAttributeColorSettings::Entry entry = settings()->entry(fold);
    EXPECT_TRUE(entry.applyCustomRange);
    EXPECT_EQ(entry.minimum, 0.5);
    EXPECT_EQ(entry.maximum, 7.0);
    EXPECT_EQ(entry.clipMinimum, 1.0);
    EXPECT_EQ(entry.clipMaximum, 6.0);
    EXPECT_EQ(settings()->entry(toString(MinimumOffsetWord)).minimum, 12.0);
}

// Grids made in one turn of the event loop have their ranges read after it, once.
TEST_F(MVGeometryAttributesPagesTest, GridsMadeInOneTurnAreRangedAfterIt)
{
    window();
    importTwelves();
    const QString fold = toString(FoldWord);
    for (int i = 0; i < 10; ++i)
        addGrid(QString("G%1").arg(i));
    calculate();
    settings()->setRange(fold, -1e6, -1e6);
    for (MVObject *object :
         MVObjectManager::instance()->objects(MVNameSpace::GeometryAttributesObject))
        EXPECT_TRUE(static_cast<MVGeometryAttributesLayer *>(object->layer())
                        ->attributeMinimums()
                        .isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(settings()->entry(fold).maximum, 2.0);
    for (MVObject *object :
         MVObjectManager::instance()->objects(MVNameSpace::GeometryAttributesObject))
        EXPECT_EQ(static_cast<MVGeometryAttributesLayer *>(object->layer())
                      ->attributeMinimums()
                      .value(fold),
                  2.0);
}

// Changing one field changes only that value of the layer: a cell width of 12.34 stays when the
// rows change. The change marks the grid edited.
TEST_F(MVGeometryAttributesPagesTest, OnlyTheChangedFieldIsApplied)
{
    window();
    MVGeometryAttributesObject *grid = addGrid("G");
    ASSERT_TRUE(grid);
    MVGeometryAttributesLayer *layer = grid->gridLayer();
    layer->setCellSize(QSizeF(12.3456, 10.0));
    layer->setRotationAngle(12.34567);
    MVObjectManager::instance()->activateObject(grid->id());
    QWidget *form = page()->page();
    EXPECT_EQ(field<QDoubleSpinBox>(form, "doubleSpinBoxCellWidth")->value(), 12.346);
    field<QSpinBox>(form, "spinBoxRowCount")->setValue(5);
    EXPECT_EQ(layer->rowCount(), 5);
    EXPECT_EQ(layer->cellSize().width(), 12.3456);
    EXPECT_EQ(layer->rotationAngle(), 12.34567);
    EXPECT_TRUE(layer->isEditing());
    field<QDoubleSpinBox>(form, "doubleSpinBoxCellHeight")->setValue(20.125);
    EXPECT_EQ(layer->cellSize(), QSizeF(12.3456, 20.125));
}

// The reset lays a default grid over the view and marks the grid edited: its old bins belong
// to the old geometry.
TEST_F(MVGeometryAttributesPagesTest, ResetParametersMarksTheGridEdited)
{
    window();
    MVGeometryAttributesObject *grid = addGrid("G");
    ASSERT_TRUE(grid);
    MVObjectManager::instance()->activateObject(grid->id());
    field<QPushButton>(page()->page(), "pushButtonResetParameters")->click();
    MVGeometryAttributesLayer *layer = grid->gridLayer();
    EXPECT_TRUE(layer->isEditing());
    EXPECT_EQ(layer->rotationAngle(), 0.0);
    EXPECT_EQ(field<QSpinBox>(page()->page(), "spinBoxRowCount")->value(), layer->rowCount());
}

TEST_F(MVGeometryAttributesPagesTest, TheHintNamesCtrlTwice)
{
    const QString hint = MVGeometryAttributesWidgetController::hint();
    EXPECT_EQ(hint.count("Ctrl+MB1"), 2);
    EXPECT_FALSE(hint.contains("%1"));
}
