/*
 * Drives the attribute parameters widget, and the dialog that holds one for each format type,
 * through their child widgets as a user would. A test selects an entry, edits its page or clicks a
 * button, and then compares what format() and parameters() return. The pages are looked up through
 * currentPage(), so select() has to come before any edit. The add dialog is modal, so its answer
 * is queued before the click that opens it. The dialog tests reuse the store of the list tests but
 * load the store's own words.
 */
#include "attributesstorefixture.h"

#include "amplitudesratioparameters.h"
#include "dbmanager.h"
#include "dbobject.h"
#include "hubobject.h"
#include "negativelineedit.h"
#include "qualitycoefficientparameters.h"
#include "spectrumparameters.h"
#include "ssaddattributeworddialog.h"
#include "ssattributesmanager.h"
#include "ssattributesparametersdialog.h"
#include "ssattributesparameterswidget.h"
#include "ssqualitycoefficientcommonparameterswidget.h"
#include "ssspectrumparametersformwidget.h"
#include "sswindowlist.h"
#include "sswindowsparametersformwidget.h"
#include "windowsparameters.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AttributesNameSpace;

// A store with windows W1 and W2 and a list widget over words of every addable kind.
class ParametersListTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        // The windows are created before the records below, whose window lists are expected to
        // hold both of them.
        for (const char *name : { "W1", "W2" }) {
            DBObject *window =
                hub->dbManager()->createObject(DBNameSpace::Window, QLatin1String(name), projectId);
            ASSERT_TRUE(window);
            windows << window->objectId();
        }
        // The order of the words is the order the tests expect back. Two quality words give two
        // quality pages, so that a change can be seen to reach more than one page.
        const struct
        {
            const char *name;
            AttributeType type;
        } words[] = {
            { "SN1", SignalNoiseAttribute },        { "SW1", SpectrumWidthAttribute },
            { "DF1", DominantFrequencyAttribute },  { "QC1", QualityCoefficientAttribute },
            { "QC2", QualityCoefficientAttribute }, { "AR1", AmplitudesRatioAttribute },
            { "AMP1", AmplitudeAttribute },
        };
        AttributesParameters records;
        for (const auto &w : words) {
            AttributeWord word(QLatin1String(w.name), dataCoding(w.type),
                               QStringLiteral("Show %1").arg(QLatin1String(w.name)),
                               units(w.type, QVariant()), w.type);
            format.append(word);
            records.append(SSAttributesParametersWidget::createWordParameters(word));
        }
        // A word without a record, as the format may hold.
        format.append(AttributeWord(QStringLiteral("FREE"), 2, QStringLiteral("Free")));
        list = std::make_unique<SSAttributesParametersWidget>();
        // The format has eight words and the records seven. FREE has no record and gets no entry,
        // so the list starts with seven.
        list->setFormat(format);
        list->setParameters(records);
        list->show();
    }

    void TearDown() override
    {
        // The widget goes while the store is still open; only then is the manager closed and the
        // base torn down.
        list.reset();
        manager->close(true);
        AttributesStoreTest::TearDown();
    }

    QListWidget *entries() const
    {
        // The window lists inside the pages bear the same object name. They are therefore searched
        // from a page or form, and this one from the whole widget.
        return list->findChild<QListWidget *>(QStringLiteral("pListWidget"));
    }
    QToolButton *button(const char *name) const
    {
        return list->findChild<QToolButton *>(QLatin1String(name));
    }
    // Compares the word's name, kept in the item's user data, and not the shown title. A name that
    // is not found leaves the current row as it was, without a failure.
    void select(const QString &name)
    {
        for (int i = 0; i < entries()->count(); ++i)
            if (entries()->item(i)->data(Qt::UserRole).toString() == name)
                entries()->setCurrentRow(i);
    }
    QWidget *currentPage() const
    {
        return list->findChild<QStackedWidget *>(QStringLiteral("pStackedWidget"))->currentWidget();
    }
    QList<SSQualityCoefficientCommonParametersWidget *> qualityPages() const
    {
        return list->findChildren<SSQualityCoefficientCommonParametersWidget *>();
    }
    // Answers the add dialog that the next click opens.
    void answerAdd(int typeIndex, const QString &name)
    {
        // The click blocks in the event loop of the modal dialog, and the zero timer fires inside
        // that loop. Queued after the click, it would come too late. The name and index are
        // captured by value because this method has returned by then.
        QTimer::singleShot(0, [typeIndex, name] {
            auto *dialog =
                qobject_cast<SSAddAttributeWordDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Attribute"));
            dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"))
                ->setCurrentIndex(typeIndex);
            dialog->findChild<NegativeLineEdit *>(QStringLiteral("lineEditName"))->setText(name);
            // Accepting the dialog ends its loop and lets the click in the test return.
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
        });
    }

    // Ids in the order of creation: windows[0] is W1 and windows[1] is W2.
    QList<int> windows;
    // The words as first given to the widget. Edits in the widget do not change this copy, so a
    // test can build the expected defaults from it.
    AttributesFormat format;
    std::unique_ptr<SSAttributesParametersWidget> list;
};

TEST_F(ParametersListTest, AddedSignalNoiseWordReachesEveryQualityPageAndLeavesOnRemove)
{
    // Compared again at the end, to show that removing the word also removes its page. No event
    // loop runs between that click and the count, so the page must be gone at once.
    const int pages = list->findChildren<SSAttributeParametersWidget *>().size();
    answerAdd(5, QStringLiteral("Second SN"));
    button("pToolButtonAddAttribute")->click();
    ASSERT_EQ(entries()->count(), 8);
    // The typed text is only the title; the name is chosen by the widget and has to be read from
    // the item.
    const QString name = entries()->currentItem()->data(Qt::UserRole).toString();
    EXPECT_EQ(entries()->currentItem()->text(), QStringLiteral("Second SN"));
    ASSERT_EQ(qualityPages().size(), 2);
    // Both quality pages offer the new word after SN1, without having been selected.
    for (auto *page : qualityPages())
        EXPECT_EQ(page->signalNoiseNames(), (QStringList { "SN1", name }));
    const AttributesParameters records = list->parameters();
    auto *added = dynamic_cast<WindowsParameters *>(records.value(name));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->type(), SignalNoiseKind);
    // A new record starts with every window of the store, W1 and W2.
    EXPECT_EQ(added->windowIds(), windows);

    // The added word is still the current entry, so it is the one removed.
    button("pToolButtonRemoveAttribute")->click();
    for (auto *page : qualityPages())
        EXPECT_EQ(page->signalNoiseNames(), (QStringList { "SN1" }));
    EXPECT_FALSE(list->format().contains(name));
    EXPECT_FALSE(list->parameters().contains(name));
    EXPECT_EQ(list->findChildren<SSAttributeParametersWidget *>().size(), pages);
}

TEST_F(ParametersListTest, RemovingTheQualityChoiceKeepsTheOtherPagesSelection)
{
    select(QStringLiteral("QC2"));
    button("pToolButtonRemoveAttribute")->click();
    select(QStringLiteral("AMP1"));
    button("pToolButtonRemoveAttribute")->click(); // an entry in another row after a removal
    QStringList left;
    for (const auto *record : list->parameters())
        left << record->name();
    // The remaining words keep their order, and QC1 is left untouched by the removal of QC2.
    EXPECT_EQ(left, (QStringList { "SN1", "SW1", "DF1", "QC1", "AR1" }));
    EXPECT_EQ(list->findChildren<SSQualityCoefficientCommonParametersWidget *>().size(), 1);
}

TEST_F(ParametersListTest, ClearKeepsWordsWithoutRecordAndShowsTheEmptyPage)
{
    EXPECT_TRUE(button("pToolButtonClearAttributes")->isEnabled());
    button("pToolButtonClearAttributes")->click();
    EXPECT_EQ(entries()->count(), 0);
    EXPECT_TRUE(list->parameters().isEmpty());
    // Only words that have an entry are cleared, so one of the eight remains.
    ASSERT_EQ(list->format().size(), 1);
    EXPECT_EQ(list->format().at(0).name(), QStringLiteral("FREE"));
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("pWidgetEmpty"));
    EXPECT_FALSE(button("pToolButtonRemoveAttribute")->isEnabled());
    EXPECT_FALSE(button("pToolButtonClearAttributes")->isEnabled());
    EXPECT_TRUE(list->findChildren<SSAttributeParametersWidget *>().isEmpty());
    // Adding must also work from the empty page, when no other entry is left.
    answerAdd(0, QStringLiteral("After clear"));
    button("pToolButtonAddAttribute")->click();
    EXPECT_EQ(entries()->count(), 1);
}

TEST_F(ParametersListTest, TabsStayOnTheSameKindAcrossWords)
{
    select(QStringLiteral("SW1"));
    auto *tabs = currentPage()->findChild<QTabWidget *>();
    tabs->setCurrentIndex(1); // "Windows"
    select(QStringLiteral("AMP1"));
    // The tab is compared by its text, since the same kind of tab need not have the same index on
    // another page.
    EXPECT_EQ(currentPage()->findChild<QTabWidget *>()->tabText(
                  currentPage()->findChild<QTabWidget *>()->currentIndex()),
              QStringLiteral("Windows"));
    select(QStringLiteral("QC1")); // no windows: its own tab stays
    EXPECT_EQ(currentPage()->findChild<QTabWidget *>()->currentIndex(), 0);
}

TEST_F(ParametersListTest, WindowsToAllSkipsAmplitudesRatios)
{
    select(QStringLiteral("SW1"));
    auto *form = currentPage()->findChild<SSWindowsParametersFormWidget *>();
    auto *windowList = form->findChild<QListWidget *>(QStringLiteral("pListWidget"));
    // Row 0 is W1, so applying the form leaves W2 alone in the window lists.
    windowList->item(0)->setCheckState(Qt::Unchecked);
    form->findChild<QPushButton *>(QStringLiteral("pPushButtonApply"))->click();
    for (const AttributeWordParameters *record : list->parameters()) {
        if (auto *w = dynamic_cast<const WindowsParameters *>(record)) {
            EXPECT_EQ(w->windowIds(), (QList<int> { windows[1] })) << qPrintable(record->name());
        }
        // A ratio record keeps its windows in lists of its own, which the apply button must not
        // touch. Records of neither class are passed over.
        if (auto *r = dynamic_cast<const AmplitudesRatioParameters *>(record)) {
            EXPECT_EQ(r->windowIds1(), windows);
        }
    }
}

TEST_F(ParametersListTest, SpectrumToAllKeepsWindowsAndCommonValues)
{
    // DF1 first gets values that the later apply must not overwrite: 5 decimals, and W1 as its
    // only window.
    select(QStringLiteral("DF1"));
    auto *common = currentPage()->findChild<QSpinBox *>(QStringLiteral("pSpinBoxDecimals"));
    common->setValue(5);
    auto *windowList = currentPage()->findChild<QListWidget *>(QStringLiteral("pListWidget"));
    windowList->item(1)->setCheckState(Qt::Unchecked);
    select(QStringLiteral("SW1"));
    auto *spectrum = currentPage()->findChild<SSSpectrumParametersFormWidget *>();
    spectrum->findChild<QSpinBox *>(QStringLiteral("pSpinBoxMeasurementLevel"))->setValue(77);
    // Applied from the page of SW1, this carries the level 77 over to DF1 but neither the decimals
    // nor the windows of SW1.
    spectrum->findChild<QPushButton *>(QStringLiteral("pPushButtonApply"))->click();
    const AttributesParameters records = list->parameters();
    // The static casts hold because both words are of spectrum kinds.
    auto *width = static_cast<SpectrumParameters *>(records.value(QStringLiteral("SW1")));
    auto *dominant = static_cast<SpectrumParameters *>(records.value(QStringLiteral("DF1")));
    EXPECT_EQ(width->measurementLevel(), 77);
    EXPECT_EQ(dominant->measurementLevel(), 77);
    EXPECT_EQ(dominant->decimals(), 5);
    EXPECT_EQ(dominant->windowIds(), (QList<int> { windows[0] }));
    EXPECT_EQ(width->windowIds(), windows);
}

TEST_F(ParametersListTest, RatioUnitsFollowTheRatioTypeAndResetGivesDefaults)
{
    select(QStringLiteral("AR1"));
    auto *type =
        currentPage()->findChild<QComboBox *>(QStringLiteral("pComboBoxAmplitudesRatioType"));
    for (int i = 0; i < type->count(); ++i) {
        type->setCurrentIndex(i);
        // Read anew for each ratio type, because the choice changes the units of the word in the
        // widget's format.
        const AttributesFormat words = list->format();
        const auto *record = static_cast<const AmplitudesRatioParameters *>(
            list->parameters().value(QStringLiteral("AR1")));
        EXPECT_EQ(words[QStringLiteral("AR1")].units(),
                  units(AmplitudesRatioAttribute, int(record->amplitudesRatioType())));
    }
    select(QStringLiteral("SN1"));
    // Gives the reset something to undo, besides AR1, which the loop left on its last ratio type.
    currentPage()->findChild<QSpinBox *>(QStringLiteral("pSpinBoxDecimals"))->setValue(7);
    list->reset();
    for (const AttributeWordParameters *record : list->parameters()) {
        // The expected record belongs to the test, hence the unique_ptr. The text form compares
        // all the settings it holds at once.
        std::unique_ptr<AttributeWordParameters> expected(
            SSAttributesParametersWidget::createWordParameters(format[record->name()]));
        EXPECT_EQ(record->toString(), expected->toString()) << qPrintable(record->name());
    }
}

namespace {

// Joins each name with the text form of its record, so that comparing two lists checks the names,
// their order and the settings together.
QStringList namesOf(const AttributesParameters &records)
{
    QStringList names;
    for (const AttributeWordParameters *record : records)
        names << record->name() + QLatin1Char('=') + record->toString();
    return names;
}

} // namespace

// The dialog over the store's own words of both types.
class ParametersDialogTest : public ParametersListTest
{
protected:
    void SetUp() override
    {
        ParametersListTest::SetUp();
        dialog.setKeysFormat(manager->keysFormat());
        for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
            dialog.setFormat(manager->format(type), type);
            // The dialog gets clones, so that edits made in it do not reach the manager's own
            // records.
            dialog.setParameters(manager->parameters(type).clone(), type);
        }
    }

    // Constructed with the fixture, before the store is opened; its words can therefore be loaded
    // only in SetUp().
    SSAttributesParametersDialog dialog;
};

TEST_F(ParametersDialogTest, ResetKeepsTheWordsAndLoadsEachKindsDefaults)
{
    const AttributesFormat words = dialog.format(TechnicalFormat);
    // Disables each record in place, so that a reset which skipped one would show.
    for (FormatType type : { GeophysicalFormat, TechnicalFormat })
        for (AttributeWordParameters *record : dialog.parameters(type))
            record->setEnabled(false);
    auto *technical =
        dialog.findChild<SSAttributesParametersWidget *>(QStringLiteral("technicalAttrWidget"));
    // Loads the technical records again from a clone, which carries the disabled state into the
    // widget.
    dialog.setParameters(dialog.parameters(TechnicalFormat).clone(), TechnicalFormat);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonResetParameters"))->click();
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        for (const AttributeWordParameters *record : dialog.parameters(type)) {
            // Built from the type alone, so nothing set before the reset can slip into the
            // expected value.
            std::unique_ptr<AttributeWordParameters> expected(
                SSAttributesManager::createParameters(record->type()));
            SSWindowList::setEnabledWindows(expected.get());
            EXPECT_EQ(record->toString(), expected->toString()) << qPrintable(record->name());
            EXPECT_TRUE(record->isEnabled());
        }
    }
    EXPECT_EQ(dialog.format(TechnicalFormat).names(), words.names());
    // The dialog is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the widget would appear if the technical tab were shown.
    EXPECT_FALSE(technical->findChild<QWidget *>(QStringLiteral("pWidgetAddAttributes"))
                     ->isVisibleTo(technical));
}

TEST_F(ParametersDialogTest, SetDefaultListReplacesBothTabs)
{
    auto *geophysical =
        dialog.findChild<SSAttributesParametersWidget *>(QStringLiteral("geophysicalAttrWidget"));
    dialog.show();
    // Queued before the click for the same reason as in answerAdd(). The type is left at the
    // dialog's own choice.
    QTimer::singleShot(0, [] {
        auto *add = qobject_cast<SSAddAttributeWordDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(add);
        add->findChild<NegativeLineEdit *>(QStringLiteral("lineEditName"))->setText("Extra");
        add->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    });
    geophysical->findChild<QToolButton *>(QStringLiteral("pToolButtonAddAttribute"))->click();
    // The dialog has one word more than the manager, which shows that the added word stays in the
    // dialog and gives the default list something to remove.
    EXPECT_EQ(dialog.parameters(GeophysicalFormat).size(),
              manager->parameters(GeophysicalFormat).size() + 1);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSetDefaultList"))->click();
    // The technical words were not edited here, but must equal their defaults as well.
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        AttributesParameters defaults =
            SSAttributesManager::defaultParameters(manager->keysFormat(), type);
        EXPECT_EQ(namesOf(dialog.parameters(type)), namesOf(defaults));
        EXPECT_EQ(dialog.format(type).names(),
                  SSAttributesManager::defaultFormat(manager->keysFormat(), type).names());
        // These defaults were made for the comparison and belong to the test.
        defaults.deleteAll();
    }
}
