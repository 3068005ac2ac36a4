/*
 * Checks the forms and pages that edit attribute parameters, mostly by loading a record, reading
 * it back into another and comparing. The first group needs no store: it covers clamping, greyed
 * editors and combo boxes. The second runs on a project with three windows and covers window
 * lists, whole pages with their tabs, resetting, signals and the order in which a page calls its
 * forms. Editors are reached by object name, and records for the page tests come from one helper
 * that sets values away from the defaults, so a value that is lost shows up as a difference.
 */
#include "attributesstorefixture.h"

#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "headerwordparameters.h"
#include "hubobject.h"
#include "hubsegyfunctions.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssamplitudeparametersformwidget.h"
#include "ssamplitudesratioparametersformwidget.h"
#include "ssattributeparameterswidget.h"
#include "sscommonparametersformwidget.h"
#include "ssheaderwordparametersformwidget.h"
#include "sskindparameterswidget.h"
#include "ssnoisetracesparameterswidget.h"
#include "ssqualitycoefficientcommonparameterswidget.h"
#include "ssqualitycoefficientparametersformwidget.h"
#include "sssignalnoiseparametersformwidget.h"
#include "ssspectrumparametersformwidget.h"
#include "ssspectrumwindowscommonparameterswidget.h"
#include "sstechnicalqualitycoefficientparameterswidget.h"
#include "sswindowscommonparameterswidget.h"
#include "sswindowsparameterswidget.h"
#include "technicalqualitycoefficientparameters.h"
#include "windowsparameters.h"

#include "datasetheader.h"
#include "dbmanager.h"
#include "dbobject.h"
#include "sswindowsparametersformwidget.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace AttributesNameSpace;

namespace {

// Finds an editor by its object name. A missing one is reported with that name and comes back as
// null, so the message tells which lookup failed.
template<typename T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

template<typename T> std::unique_ptr<T> record(ParametersType kind)
{
    return std::unique_ptr<T>(static_cast<T *>(SSAttributesManager::createParameters(kind)));
}

// The ids of the ticked rows in list order; each row carries its window's id under UserRole.
QList<int> checkedIds(QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

QStringList listed(QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// The plain forms: no store or windows needed.
class AttributeFormsTest : public ::testing::Test
{
};

// The number of decimals stops at 20, so 25 comes back as 20. The limits are different: switching
// them off greys their editors but does not drop the numbers, which are still written back and are
// there again when the box is ticked.
TEST_F(AttributeFormsTest, CommonFormClampsDecimalsAndKeepsGreyedLimits)
{
    SSCommonParametersFormWidget form;
    AttributeWordParameters in;
    in.setDecimals(25);
    in.setApplyLimitations(false);
    in.setMinimum(-1.5);
    in.setMaximum(7.25);
    form.setParameters(&in);
    auto *minimum = child<QDoubleSpinBox>(&form, "pDoubleSpinBoxMinimum");
    auto *maximum = child<QDoubleSpinBox>(&form, "pDoubleSpinBoxMaximum");
    EXPECT_FALSE(minimum->isEnabled()); // greyed at once by the toggle
    EXPECT_FALSE(maximum->isEnabled());
    EXPECT_FALSE(child<QWidget>(&form, "pLabelMinimum")->isEnabled());
    AttributeWordParameters out;
    form.parameters(&out);
    EXPECT_EQ(out.decimals(), 20);
    EXPECT_FALSE(out.isApplyLimitations());
    EXPECT_DOUBLE_EQ(out.minimum(), -1.5);
    EXPECT_DOUBLE_EQ(out.maximum(), 7.25);
    child<QCheckBox>(&form, "pCheckBoxApplyLimitations")->setChecked(true);
    EXPECT_TRUE(minimum->isEnabled());
    EXPECT_DOUBLE_EQ(minimum->value(), -1.5);
}

TEST_F(AttributeFormsTest, CommonFormModes)
{
    // The fields after the mode say whether the enabled box, the line and the limits are to be
    // visible.
    struct Case
    {
        int mode;
        bool enabled, line, limits;
    };
    const Case cases[] = { { 0, true, true, true },
                           { 1, true, false, false },
                           { 2, false, false, true },
                           { 3, false, false, true } };
    SSCommonParametersFormWidget form;
    // isVisible() is false for a child as long as its window has not been shown, so the form must
    // be on screen for these checks to mean anything.
    form.show();
    for (const Case &c : cases) { // 3 follows 2 and changes nothing
        form.setMode(c.mode);
        EXPECT_EQ(child<QWidget>(&form, "pWidgetEnabled")->isVisible(), c.enabled) << c.mode;
        EXPECT_EQ(child<QWidget>(&form, "pLine")->isVisible(), c.line) << c.mode;
        EXPECT_EQ(child<QWidget>(&form, "pWidgetLimitations")->isVisible(), c.limits) << c.mode;
    }
    form.setDecimalsVisible(false);
    EXPECT_FALSE(child<QWidget>(&form, "pWidgetDecimals")->isVisible());
    EXPECT_FALSE(child<QWidget>(&form, "line_2")->isVisible());
}

// A new form has neither averaging button pressed, and that state has to be handled in two ways:
// reading into a record leaves its algorithm as it was, while the apply signal, which must send
// something, carries the default algorithm.
TEST_F(AttributeFormsTest, SpectrumFormClampsAndStartsWithoutAlgorithm)
{
    SSSpectrumParametersFormWidget form;
    EXPECT_FALSE(child<QRadioButton>(&form, "pRadioButtonValuesAveraging")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&form, "pRadioButtonSpectrumsAveraging")->isChecked());
    SpectrumParameters fresh;
    // Set beforehand so that the check below can tell whether the form left the value alone.
    fresh.setAlgorithmType(SpectrumParameters::ValuesAveraging);
    form.parameters(&fresh);
    EXPECT_EQ(fresh.algorithmType(), SpectrumParameters::ValuesAveraging);
    QSignalSpy spy(&form, &SSSpectrumParametersFormWidget::applySpectrumParameters);
    QTest::mouseClick(child<QPushButton>(&form, "pPushButtonApply"), Qt::LeftButton);
    // Argument 3 of the signal is the algorithm type.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(3).value<SpectrumParameters::AlgorithmType>(),
              SpectrumParameters().algorithmType());

    SpectrumParameters in;
    // Both numbers are out of range on purpose: the window length of 30 is brought down to 25 and
    // the measurement level of 0 up to 1.
    in.setSmoothingWindowLength(30.0f);
    in.setMeasurementLevel(0);
    in.setApplySmoothingWindowLength(false);
    in.setAlgorithmType(SpectrumParameters::SpectrumsAveraging);
    form.setParameters(&in);
    EXPECT_FALSE(child<QWidget>(&form, "pDoubleSpinBoxWindowLength")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(&form, "pRadioButtonValuesAveraging")->isChecked());
    EXPECT_EQ(child<QRadioButton>(&form, "pRadioButtonValuesAveraging")->text(),
              QStringLiteral("Values averaging "));
    SpectrumParameters out;
    // Starts with the other algorithm, so the final check passes only if the form really writes
    // its choice.
    out.setAlgorithmType(SpectrumParameters::ValuesAveraging);
    form.parameters(&out);
    EXPECT_FLOAT_EQ(out.smoothingWindowLength(), 25.0f);
    EXPECT_EQ(out.measurementLevel(), 1);
    EXPECT_FALSE(out.isApplySmoothingWindowLength());
    EXPECT_EQ(out.algorithmType(), SpectrumParameters::SpectrumsAveraging);
}

TEST_F(AttributeFormsTest, NumberFormsClampToTheirRanges)
{
    SSSignalNoiseParametersFormWidget signalNoise;
    SignalNoiseParameters s;
    // The limit of 250 is cut to 200 when loaded. The same record is used for loading and reading
    // back, so the clamped number replaces the original.
    s.setTimeShiftLimit(250);
    signalNoise.setParameters(&s);
    signalNoise.parameters(&s);
    EXPECT_EQ(s.timeShiftLimit(), 200);

    // The ratio has a lower limit of 0.1, so 0.05 is raised to it. The second case passes a
    // velocity near the top of the float range, which has to come through without being cut or
    // overflowing.
    struct Case
    {
        float velocity, ratio, expectedVelocity, expectedRatio;
    };
    for (const Case &c :
         { Case { 25000.0f, 0.05f, 25000.0f, 0.1f }, Case { 3.0e38f, 1e6f, 3.0e38f, 1e6f } }) {
        SSNoiseTracesParametersWidget form;
        NoiseTracesParameters n;
        n.setFirstBreaksVelocity(c.velocity);
        n.setAmplitudesRatio(c.ratio);
        form.setParameters(&n);
        form.parameters(&n);
        EXPECT_FLOAT_EQ(n.firstBreakVelocity(), c.expectedVelocity);
        EXPECT_FLOAT_EQ(n.amplitudesRatio(), c.expectedRatio);
    }

    SSTechnicalQualityCoefficientParametersWidget technical;
    TechnicalQualityCoefficientParameters t;
    // Percentages are held between 0 and 100, so 150 becomes 100 and -3 becomes 0.
    t.setZeroAndNoiseTracesAcceptablePercent(150.0f);
    t.setSequentialNoiseTracesAcceptablePercent(-3.0f);
    technical.setParameters(&t);
    technical.parameters(&t);
    EXPECT_FLOAT_EQ(t.zeroAndNoiseTracesAcceptablePercent(), 100.0f);
    EXPECT_FLOAT_EQ(t.sequentialNoiseTracesAcceptablePercent(), 0.0f);
}

TEST_F(AttributeFormsTest, HeaderWordAndAmplitudeCombos)
{
    SSHeaderWordParametersFormWidget form;
    auto *combo = child<QComboBox>(&form, "pComboBoxWordName");
    const DatasetHeader header = defaultDatasetHeader();
    // The combo has an empty entry in front of the header words, so each word stands one place
    // further on: header word 0 is at index 1, and the last one is at index header.count().
    ASSERT_EQ(combo->count(), header.count() + 1);
    EXPECT_TRUE(combo->itemText(0).isEmpty());
    EXPECT_EQ(combo->itemText(1), header.at(0).name());
    struct Case
    {
        QString in;
        int index;
        QString out;
    };
    const QString known = header.at(header.count() - 1).name();
    // No word selects the empty entry, a known word its own one, and an unknown word nothing,
    // index -1. In the last case the name read back is empty, so an unknown word does not survive
    // the form.
    for (const Case &c : { Case { QString(), 0, QString() }, Case { known, header.count(), known },
                           Case { QStringLiteral("NOSUCHWORD"), -1, QString() } }) {
        HeaderWordParameters p;
        p.setWordName(c.in);
        form.setParameters(&p);
        EXPECT_EQ(combo->currentIndex(), c.index) << qPrintable(c.in);
        // Overwritten before reading back, so an empty result shows that the form wrote it and did
        // not just leave the field alone.
        p.setWordName(QStringLiteral("stale"));
        form.parameters(&p);
        EXPECT_EQ(p.wordName(), c.out);
    }

    SSAmplitudeParametersFormWidget amplitude;
    auto *types = child<QComboBox>(&amplitude, "pComboBoxAmplitudeType");
    ASSERT_EQ(types->count(), 3);
    // The list leaves out the type for no amplitude, so each type stands at its enum value minus
    // one. The type is cleared before reading back to prove that the form sets it.
    for (AmplitudeType type : { RmsAmplitude, MedianAbsoluteAmplitude, MeanAbsoluteAmplitude }) {
        EXPECT_EQ(types->itemText(int(type) - 1), toString(type));
        AmplitudeParameters p;
        p.setAmplitudeType(type);
        amplitude.setParameters(&p);
        p.setAmplitudeType(NoneAmplitude);
        amplitude.parameters(&p);
        EXPECT_EQ(p.amplitudeType(), type);
    }
}

// A project with three windows W1, W2, W3 in that order.
class AttributeWindowFormsTest : public AttributesStoreTest
{
protected:
    // The ids are collected in order of creation, so windows[0], windows[1] and windows[2] stand
    // for W1, W2 and W3 in the tests below.
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        for (const char *name : { "W1", "W2", "W3" }) {
            DBObject *window =
                hub->dbManager()->createObject(DBNameSpace::Window, QLatin1String(name), projectId);
            ASSERT_TRUE(window) << qPrintable(hub->dbManager()->lastError());
            windows << window->objectId();
        }
    }

    // Changes the object and then saves it through the object manager, as the forms take their
    // window lists from there.
    void setEnabled(int id, bool enabled)
    {
        hub->object(id)->setEnabled(enabled);
        ASSERT_TRUE(hub->updateObject(id));
    }

    void rename(int id, const QString &name)
    {
        hub->object(id)->setName(name);
        ASSERT_TRUE(hub->updateObject(id));
    }

    QList<int> windows;
};

// A disabled window is not listed, yet its id must not be lost from a record that already names
// it. A removed window has no object any more, so its id is dropped.
TEST_F(AttributeWindowFormsTest, DisabledAndRenamedWindowsKeepTheirIdsRemovedOnesGo)
{
    SSWindowsParametersFormWidget form;
    auto *list = child<QListWidget>(&form, "pListWidget");
    WindowsParameters p;
    // The ids are given in reverse, W3, W2, W1, so the result shows that the order of the list
    // decides and not that of the record.
    p.setWindowIds({ windows[2], windows[1], windows[0] });
    setEnabled(windows[1], false);
    form.setParameters(&p);
    EXPECT_EQ(listed(list), (QStringList { "W1", "W3" }));
    // Renamed while the form is already filled: reading back has to work by id, since the text in
    // the row is now out of date.
    rename(windows[0], QStringLiteral("Renamed"));
    form.parameters(&p);
    // Checked ones in list order, then the disabled one.
    EXPECT_EQ(p.windowIds(), (QList<int> { windows[0], windows[2], windows[1] }));

    // With W3 gone, loading and reading the same record leaves W1 and the disabled W2.
    ASSERT_TRUE(hub->removeObject(windows[2]));
    form.setParameters(&p);
    form.parameters(&p);
    EXPECT_EQ(p.windowIds(), (QList<int> { windows[0], windows[1] }));
}

// The signal differs from reading the form into a record: a disabled window that the record names
// is kept there but is not sent to the other attributes.
TEST_F(AttributeWindowFormsTest, ApplyToAllEmitsExactlyTheCheckedWindowsInListOrder)
{
    SSWindowsParametersFormWidget form;
    auto *list = child<QListWidget>(&form, "pListWidget");
    WindowsParameters p;
    // Only the disabled W2 is named, so the list shows W1 and W3, both unticked, and the first
    // click sends an empty list.
    p.setWindowIds({ windows[1] });
    setEnabled(windows[1], false);
    form.setParameters(&p);
    QSignalSpy spy(&form, &SSWindowsParametersFormWidget::applyWindowIds);
    auto *apply = child<QPushButton>(&form, "pPushButtonApply");
    QTest::mouseClick(apply, Qt::LeftButton);
    // Row 1 is W3 and is ticked before W1, but the signal still gives W1 first.
    list->item(1)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).value<QList<int>>().isEmpty());
    EXPECT_EQ(spy.at(1).at(0).value<QList<int>>(), (QList<int> { windows[0], windows[2] }));
}

// The record has one set of windows for the numerator and one for the denominator, and the
// disabled W2 is in both. It is hidden in both lists and has to come back in both, after the
// ticked ones.
TEST_F(AttributeWindowFormsTest, AmplitudesRatioListsAreIndependentAndKeepDisabledWindows)
{
    SSAmplitudesRatioParametersFormWidget form;
    auto *numerator = child<QListWidget>(&form, "pListWidgetWindows1");
    auto *denominator = child<QListWidget>(&form, "pListWidgetWindows2");
    AmplitudesRatioParameters p;
    p.setAmplitudeType(MeanAbsoluteAmplitude);
    p.setAmplitudesRatioType(DecibelRatio);
    p.setWindowIds1({ windows[0], windows[1] });
    p.setWindowIds2({ windows[1], windows[2] });
    setEnabled(windows[1], false);
    form.setParameters(&p);
    EXPECT_EQ(checkedIds(numerator), (QList<int> { windows[0] }));
    EXPECT_EQ(checkedIds(denominator), (QList<int> { windows[2] }));
    denominator->item(0)->setCheckState(Qt::Checked); // W1 in both lists
    AmplitudesRatioParameters out;
    out.setWindowIds1(p.windowIds1());
    out.setWindowIds2(p.windowIds2());
    form.parameters(&out);
    EXPECT_EQ(out.amplitudeType(), MeanAbsoluteAmplitude);
    EXPECT_EQ(out.amplitudesRatioType(), DecibelRatio);
    EXPECT_EQ(out.windowIds1(), (QList<int> { windows[0], windows[1] }));
    // The denominator started as W2 and W3; ticking W1 gives W1 and W3 in list order, and then the
    // hidden W2.
    EXPECT_EQ(out.windowIds2(), (QList<int> { windows[0], windows[2], windows[1] }));
}

namespace {

// A record of the kind with values away from the defaults where the forms can show them.
std::unique_ptr<AttributeWordParameters> edited(int kind, const QList<int> &windows)
{
    // The casts below are separate tests and not a chain, because a record may match several: a
    // spectrum record has windows as well and gets both sets of values. A kind with no match gets
    // the common values only.
    std::unique_ptr<AttributeWordParameters> p(SSAttributesManager::createParameters(kind));
    p->setName(QStringLiteral("Word"));
    p->setEnabled(false);
    p->setApplyLimitations(true);
    p->setMinimum(-2.5);
    p->setMaximum(12.5);
    p->setDecimals(4);
    if (auto *w = dynamic_cast<WindowsParameters *>(p.get()))
        w->setWindowIds({ windows[0], windows[2] }); // in list order: it comes back so
    if (auto *a = dynamic_cast<AmplitudeParameters *>(p.get()))
        a->setAmplitudeType(MedianAbsoluteAmplitude);
    // These numbers lie within the form's ranges, so they come back unclamped. The level of 33 is
    // looked for again in the signal test.
    if (auto *s = dynamic_cast<SpectrumParameters *>(p.get())) {
        s->setSmoothingWindowLength(7.5f);
        s->setMeasurementLevel(33);
        s->setAlgorithmType(SpectrumParameters::ValuesAveraging);
    }
    if (auto *s = dynamic_cast<SignalNoiseParameters *>(p.get()))
        s->setTimeShiftLimit(120);
    if (auto *q = dynamic_cast<QualityCoefficientParameters *>(p.get())) {
        // These three names must agree with those that fillQualityNames() offers to the page.
        q->setSignalNoiseName(toString(SignalNoiseAttribute));
        q->setSpectrumWidthName(toString(SpectrumWidthAttribute));
        q->setDominantFrequencyName(toString(DominantFrequencyAttribute));
        q->setSignalNoiseDivider(2.5f);
        q->setApplyNormalization(true);
    }
    if (auto *r = dynamic_cast<AmplitudesRatioParameters *>(p.get())) {
        r->setAmplitudesRatioType(DecibelRatio);
        r->setWindowIds1({ windows[1] });
        r->setWindowIds2({ windows[0], windows[2] });
    }
    if (auto *h = dynamic_cast<HeaderWordParameters *>(p.get()))
        h->setWordName(defaultDatasetHeader().at(2).name());
    if (auto *n = dynamic_cast<NoiseTracesParameters *>(p.get()))
        n->setAmplitudesRatio(12.5f);
    if (auto *t = dynamic_cast<TechnicalQualityCoefficientParameters *>(p.get()))
        t->setZeroAndNoiseTracesAcceptablePercent(9.5f);
    return p;
}

// Gives the quality coefficient page the names to choose from, the same three that edited() stores
// in the record. Pages of other kinds are left alone, so callers can pass any page.
void fillQualityNames(SSAttributeParametersWidget *page)
{
    if (auto *qc = dynamic_cast<SSQualityCoefficientCommonParametersWidget *>(page)) {
        const AttributesFormat format;
        qc->form()->setSignalNoiseNames({ toString(SignalNoiseAttribute) }, format);
        qc->form()->setSpectrumWidthNames({ toString(SpectrumWidthAttribute) }, format);
        qc->form()->setDominantFrequencyNames({ toString(DominantFrequencyAttribute) }, format);
    }
}

// Compares the parameters through their text form, and the name and the enabled switch one by one.
bool sameValues(AttributeWordParameters *a, AttributeWordParameters *b)
{
    return a->toString() == b->toString() && a->name() == b->name()
        && a->isEnabled() == b->isEnabled();
}

} // namespace

// Runs each kind through its page: the tabs and their order are checked, then a record is loaded
// and applied to a fresh one of the same kind, which has to end up equal.
TEST_F(AttributeWindowFormsTest, PagesGiveBackWhatTheyWereGivenForEveryKind)
{
    // The value of the kind picks the row, so the rows have to follow the order of the enum, with
    // the empty one filling place 0. A new kind needs a row here at its own place.
    const QStringList tabs[] = {
        {},
        { "Common Parameters" },
        { "Windows", "Common Parameters" },
        { "Amplitude Parameters", "Windows", "Common Parameters" },
        { "Spectrum Parameters", "Windows", "Common Parameters" },
        { "Signal/Noise Parameters", "Windows", "Common Parameters" },
        { "Quality Coefficient Parameters", "Common Parameters" },
        { "Amplitudes Ratio Parameters", "Common Parameters" },
        { "Header Word Parameters", "Common Parameters" },
        { "Noise Traces Parameters", "Common Parameters" },
        { "Technical Quality Coefficient Parameters", "Common Parameters" },
    };
    for (int kind = WordKind; kind <= TechnicalQualityCoefficientKind; ++kind) {
        std::unique_ptr<SSAttributeParametersWidget> page(
            SSAttributeParametersWidget::create(kind));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->parametersType(), kind);
        QStringList titles;
        for (int i = 0; i < page->tabWidget()->count(); ++i)
            titles << page->tabWidget()->tabText(i);
        EXPECT_EQ(titles, tabs[kind]) << kind;
        EXPECT_EQ(page->tabWidget()->currentIndex(), 0) << kind;
        fillQualityNames(page.get());
        const auto in = edited(kind, windows);
        page->setParameters(in.get());
        std::unique_ptr<AttributeWordParameters> out(SSAttributesManager::createParameters(kind));
        // The name is copied by hand because the comparison includes it.
        out->setName(in->name());
        page->applyParameters(out.get());
        EXPECT_TRUE(sameValues(in.get(), out.get()))
            << kind << qPrintable(in->toString()) << " / " << qPrintable(out->toString());
    }
    // There is no page for NoneKind, and the factory answers with null.
    EXPECT_FALSE(SSAttributeParametersWidget::create(NoneKind));
}

// After a reset a page should hold what a newly created record holds, with one difference: all
// enabled windows are ticked, where such a record would not name them.
TEST_F(AttributeWindowFormsTest, ResetLoadsTheDefaultsWithEveryEnabledWindow)
{
    setEnabled(windows[1], false);
    for (int kind : { WordKind, SpectrumKind, AmplitudesRatioKind, HeaderWordKind }) {
        std::unique_ptr<SSAttributeParametersWidget> page(
            SSAttributeParametersWidget::create(kind));
        fillQualityNames(page.get());
        const auto in = edited(kind, windows);
        // Loaded first, so the reset has values other than the defaults to replace.
        page->setParameters(in.get());
        page->resetParameters();
        std::unique_ptr<AttributeWordParameters> out(SSAttributesManager::createParameters(kind));
        page->applyParameters(out.get());
        std::unique_ptr<AttributeWordParameters> defaults(
            SSAttributesManager::createParameters(kind));
        // W2 is disabled, so the expected windows are W1 and W3. For the amplitudes ratio they go
        // into both the numerator and the denominator.
        const QList<int> enabled { windows[0], windows[2] };
        if (auto *w = dynamic_cast<WindowsParameters *>(defaults.get()))
            w->setWindowIds(enabled);
        if (auto *r = dynamic_cast<AmplitudesRatioParameters *>(defaults.get())) {
            r->setWindowIds1(enabled);
            r->setWindowIds2(enabled);
        }
        EXPECT_TRUE(sameValues(out.get(), defaults.get())) << kind;
    }
}

TEST_F(AttributeWindowFormsTest, ResetWithoutWindowsChecksNone)
{
    // The windows are removed before the page is created, so its list has nothing to tick and the
    // reset must cope with an empty list.
    for (int id : windows)
        ASSERT_TRUE(hub->removeObject(id));
    std::unique_ptr<SSAttributeParametersWidget> page(
        SSAttributeParametersWidget::create(WindowsKind));
    page->resetParameters();
    WindowsParameters out;
    page->applyParameters(&out);
    EXPECT_TRUE(out.windowIds().isEmpty());
}

TEST_F(AttributeWindowFormsTest, SetWindowIdsChangesOnlyTheWindowsAndSignalsPassThrough)
{
    SSSpectrumWindowsCommonParametersWidget page;
    const auto in = edited(SpectrumKind, windows);
    page.setParameters(in.get());
    page.setWindowIds({ windows[1] });
    SpectrumParameters out;
    page.applyParameters(&out);
    EXPECT_EQ(out.windowIds(), (QList<int> { windows[1] }));
    // The loaded record itself is turned into the expected one by changing its windows; everything
    // else has to be as it was loaded.
    auto *expected = static_cast<SpectrumParameters *>(in.get());
    expected->setWindowIds({ windows[1] });
    out.setName(in->name());
    EXPECT_TRUE(sameValues(expected, &out));

    QSignalSpy windowsSpy(&page, &SSWindowsParametersWidget::applyWindowIds);
    QSignalSpy spectrumSpy(&page,
                           &SSSpectrumWindowsCommonParametersWidget::applySpectrumParameters);
    // The windows form and the spectrum form each have a button of this name, so both are pressed.
    // Each signal must then arrive at the page once, which shows that the page passes on those of
    // its inner forms.
    for (QPushButton *button : page.findChildren<QPushButton *>(QStringLiteral("pPushButtonApply")))
        button->click();
    ASSERT_EQ(windowsSpy.count(), 1);
    EXPECT_EQ(windowsSpy.at(0).at(0).value<QList<int>>(), (QList<int> { windows[1] }));
    ASSERT_EQ(spectrumSpy.count(), 1);
    // Argument 2 is the measurement level, which edited() set to 33.
    EXPECT_EQ(spectrumSpy.at(0).at(2).toInt(), 33);
}

namespace {

// Notes the tab title of each form whose editors change, once per run of changes: the order in
// which a page loads its forms.
QStringList watchForms(SSAttributeParametersWidget *page, QStringList *log)
{
    // The titles are returned in tab order, so the caller can compare them with the order of the
    // notes.
    QStringList titles;
    for (int i = 0; i < page->tabWidget()->count(); ++i) {
        QWidget *form = page->tabWidget()->widget(i);
        const QString title = page->tabWidget()->tabText(i);
        titles << title;
        const auto note = [log, title] {
            // Only a change of form adds an entry: two changes under "Windows" followed by one
            // under "Common Parameters" give two entries. A form that is visited twice with
            // another in between shows up twice.
            if (log->isEmpty() || log->last() != title)
                log->append(title);
        };
        // Check boxes and radio buttons both derive from QAbstractButton, so one search covers
        // them.
        for (auto *button : form->findChildren<QAbstractButton *>())
            QObject::connect(button, &QAbstractButton::toggled, note);
        for (auto *spin : form->findChildren<QSpinBox *>())
            QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), note);
        for (auto *spin : form->findChildren<QDoubleSpinBox *>())
            QObject::connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), note);
        for (auto *combo : form->findChildren<QComboBox *>())
            QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), note);
        // A window list is noticed by the rows put into it, through its model, so it is noted even
        // when no editor of the form changes value.
        for (auto *list : form->findChildren<QListWidget *>())
            QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, note);
    }
    return titles;
}

// A kind form that notes, when the page calls it, whether the page's other forms had been
// called before: the windows list filled, the decimals loaded, the record's windows and
// decimals written.
class OrderSpyForm : public QWidget
{
public:
    // The page is the parent and is also kept in a member, because a widget that is placed in a
    // tab gets another parent, while the search below has to start from the whole page.
    explicit OrderSpyForm(QWidget *page)
        : QWidget(page)
        , m_page(page)
    { }

    void setParameters(const WindowsParameters *)
    {
        // Looks at the editors of the other forms at the moment of the call. The test loads a
        // record with 4 decimals, so a filled windows list or a 4 in the decimals box means that a
        // base form was loaded earlier.
        loadedBefore = m_page->findChild<QListWidget *>(QStringLiteral("pListWidget"))->count() > 0
            || m_page->findChild<QSpinBox *>(QStringLiteral("pSpinBoxDecimals"))->value() == 4;
        ++calls;
    }
    void parameters(WindowsParameters *record)
    {
        // The test passes a record without windows and with 1 decimal, so either of these signs
        // shows that a base form has already written to it.
        writtenBefore = !record->windowIds().isEmpty() || record->decimals() == 4;
        ++calls;
    }

    // Counts loading and writing together, so one load and one apply give 2.
    int calls = 0;
    // Both flags start as true, the failing answer, so a page that never calls the form does not
    // pass by accident.
    bool loadedBefore = true;
    bool writtenBefore = true;

private:
    QWidget *m_page;
};

using OrderSpyPage = SSKindParametersWidget<SSWindowsCommonParametersWidget, OrderSpyForm,
                                            WindowsParameters, WindowsKind>;

} // namespace

// The log has to match the tab titles exactly, so each form must be loaded in one go and in its
// turn. This relies on the record from edited() changing something in each form; a form whose
// editors all kept their values would leave no entry.
TEST_F(AttributeWindowFormsTest, PagesLoadTheKindFormThenWindowsThenCommon)
{
    for (int kind = WordKind; kind <= TechnicalQualityCoefficientKind; ++kind) {
        std::unique_ptr<SSAttributeParametersWidget> page(
            SSAttributeParametersWidget::create(kind));
        // The names are filled in before the watching begins, so the changes this makes in the
        // combo boxes do not get into the log.
        fillQualityNames(page.get());
        QStringList log;
        const QStringList tabs = watchForms(page.get(), &log);
        const auto in = edited(kind, windows);
        page->setParameters(in.get());
        // The tabs stand in the order of the calls: kind form, "Windows", "Common Parameters".
        EXPECT_EQ(log.join(QLatin1String(", ")).toStdString(),
                  tabs.join(QLatin1String(", ")).toStdString())
            << kind;
    }
}

// Reading the signals shows only the order of loading. The spy form also covers applying, where
// the order matters because the forms write one after another into the same record.
TEST_F(AttributeWindowFormsTest, TheKindFormLoadsAndAppliesBeforeTheBaseForms)
{
    OrderSpyPage page(nullptr);
    WindowsParameters in;
    in.setWindowIds({ windows[1] });
    in.setDecimals(4);
    page.setParameters(&in);
    WindowsParameters out;
    // Differs from the 4 loaded into the page, so the spy can tell an untouched record from a
    // written one.
    out.setDecimals(1);
    page.applyParameters(&out);
    EXPECT_EQ(page.form()->calls, 2);
    EXPECT_FALSE(page.form()->loadedBefore);
    EXPECT_FALSE(page.form()->writtenBefore);
    // The base forms ran after it all the same.
    EXPECT_EQ(out.windowIds(), (QList<int> { windows[1] }));
    EXPECT_EQ(out.decimals(), 4);
}
