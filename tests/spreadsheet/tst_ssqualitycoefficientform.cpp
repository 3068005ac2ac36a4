/*
 * Tests the form for the quality coefficient's parameters against an opened attributes store. The
 * fixture opens the store, writes records into datasets and fills the form's combos with word
 * names; tests then click buttons and read controls found by object name. Where maxima matter,
 * records go in before the combos are filled, because filling them decides which buttons are
 * enabled. Histogram cases call the static mode calculation directly. The failure tests damage the
 * stored records on purpose, and a recording prompter catches the message box.
 */
#include "attributesstorefixture.h"

#include "attributesdata.h"
#include "hubobject.h"
#include "mmlwidget.h"
#include "prompter.h"
#include "qualitycoefficientparameters.h"
#include "ssqualitycoefficientparametersformwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace AttributesNameSpace;

namespace {

// Values of one record; NaN leaves a word blank.
struct Values
{
    // NaN is the default, so a case names just the words it needs and the rest stay blank.
    double signalNoise = qQNaN();
    double spectrumWidth = qQNaN();
    double dominantFrequency = qQNaN();
    double amplitude = qQNaN();
    bool marked = false;
};

const QString signalNoise = toString(SignalNoiseAttribute);
const QString spectrumWidth = toString(SpectrumWidthAttribute);
const QString dominantFrequency = toString(DominantFrequencyAttribute);
const QString amplitude = toString(AmplitudeAttribute);

// Records whose signal/noise histogram has its mode at 6 (2 once, 6 twice), the other words
// of the quality coefficient filled.
QVector<Values> histogramRecords()
{
    Values low, high;
    low.signalNoise = 2.0;
    high.signalNoise = 6.0;
    for (Values *record : { &low, &high }) {
        record->spectrumWidth = 60.0;
        record->dominantFrequency = 30.0;
    }
    return { low, high, high };
}

} // namespace

// An opened store whose datasets hold the records the test writes.
class QualityCoefficientFormTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
    }

    void TearDown() override
    {
        manager->close(true);
        AttributesStoreTest::TearDown();
    }

    // Writes one record per entry in a single transaction, with keys 1, 2, 3 and so on, and
    // returns the dataset's id. A disabled dataset is filled like the others first and then
    // switched off through the hub.
    int addRecords(const QString &name, const QVector<Values> &records, bool enabled = true)
    {
        const int id = addDataset(DBNameSpace::Line, name);
        const AttributesFormat format = manager->format(GeophysicalFormat);
        // The loop below relies on this column order: the four numbers go to columns 0 to 3, the
        // user's mark to column 4.
        AttributesData data(AttributesFormat { format[signalNoise], format[spectrumWidth],
                                               format[dominantFrequency], format[amplitude],
                                               format[toString(UserUnqualifiedAttribute)] });
        // Size of a whole record, key words and attribute words together. Multiplied by the index
        // it gives each record a place of its own, so the record with index 2 starts at twice this
        // size.
        const int recordSize = (manager->keysFormat()
                                + manager->attributeWords(manager->tableFormat(GeophysicalFormat)))
                                   .dataSize(15);
        EXPECT_TRUE(manager->beginTransaction());
        for (int i = 0; i < records.size(); ++i) {
            const Values &r = records.at(i);
            int column = 0;
            // NaN marks a blank only in these tests; the store has its own blank value, so it is
            // translated here.
            for (double v : { r.signalNoise, r.spectrumWidth, r.dominantFrequency, r.amplitude }) {
                data.setValue(column++, qIsNaN(v) ? AttributesData::blankValue() : QVariant(v));
            }
            data.setValue(4, r.marked ? 1 : 0);
            EXPECT_TRUE(manager->insert(id, keys({ i + 1 }), data, i * recordSize, QString()))
                << qPrintable(manager->lastError());
        }
        manager->commitTransaction(false, false);
        if (!enabled) {
            hub->object(id)->setEnabled(false);
            EXPECT_TRUE(hub->updateObject(id));
        }
        return id;
    }

    // A form offering the canonical words plus the amplitude as a second choice for each.
    void fill(SSQualityCoefficientParametersFormWidget *form)
    {
        const AttributesFormat format = manager->format(GeophysicalFormat);
        form->setSignalNoiseNames({ signalNoise, amplitude }, format);
        form->setSpectrumWidthNames({ spectrumWidth, amplitude }, format);
        form->setDominantFrequencyNames({ dominantFrequency, amplitude }, format);
    }

    static QDoubleSpinBox *spin(QWidget *form, const char *name)
    {
        // findChild gives null when no child has this type and object name, so a control renamed
        // in the form must be renamed in these tests too.
        return form->findChild<QDoubleSpinBox *>(QLatin1String(name));
    }
    static QComboBox *combo(QWidget *form, const char *name)
    {
        return form->findChild<QComboBox *>(QLatin1String(name));
    }
    static QToolButton *button(QWidget *form, const char *name)
    {
        return form->findChild<QToolButton *>(QLatin1String(name));
    }
};

TEST_F(QualityCoefficientFormTest, CombosCarryWordNamesAndParametersWriteThem)
{
    SSQualityCoefficientParametersFormWidget form;
    fill(&form);
    const AttributesFormat format = manager->format(GeophysicalFormat);
    EXPECT_EQ(combo(&form, "pComboBoxDominantFrequencyName")->itemText(0),
              format[dominantFrequency].realName());
    EXPECT_EQ(form.signalNoiseNames(), (QStringList { signalNoise, amplitude }));
    QualityCoefficientParameters in;
    in.setSignalNoiseName(amplitude);
    // A name the combo does not offer must come back empty instead of leaving another choice
    // selected.
    in.setSpectrumWidthName(QStringLiteral("missing"));
    in.setDominantFrequencyName(dominantFrequency);
    in.setSignalNoiseDivider(3.25f);
    in.setApplyNormalization(true);
    // The round trip runs through the controls: in fills them, out is read from them. 3.25
    // survives it because it needs just two decimals and is exact as a float.
    form.setParameters(&in);
    QualityCoefficientParameters out;
    form.parameters(&out);
    EXPECT_EQ(out.signalNoiseName(), amplitude);
    EXPECT_EQ(out.spectrumWidthName(), QString());
    EXPECT_EQ(out.dominantFrequencyName(), dominantFrequency);
    EXPECT_FLOAT_EQ(out.signalNoiseDivider(), 3.25f);
    EXPECT_TRUE(out.isApplyNormalization());

    form.setSignalNoiseNames({}, format);
    EXPECT_FALSE(combo(&form, "pComboBoxSignalNoiseName")->isEnabled());
    // out still holds the amplitude from the first reading, so an empty name shows that it is
    // overwritten.
    form.parameters(&out);
    EXPECT_TRUE(out.signalNoiseName().isEmpty());
}

TEST_F(QualityCoefficientFormTest, MaximaOfTheSelectedWordsClampedAndRounded)
{
    // The maxima are 250, 612.34 and 42.26. The first two are cut to the upper limits 100 and 500
    // of their boxes, the third is rounded to one decimal, 42.3. The second record is lower in
    // each word and must not win.
    addRecords(QStringLiteral("A"), { { 250.0, 612.34, 42.26, 55.0 }, { 10.0, 20.0, 30.0, 1.0 } });
    SSQualityCoefficientParametersFormWidget form;
    fill(&form);
    EXPECT_TRUE(button(&form, "pToolButtonCalculateMaximumAttributeValues")->isEnabled());
    button(&form, "pToolButtonCalculateMaximumAttributeValues")->click();
    EXPECT_EQ(spin(&form, "pDoubleSpinBoxSignalNoiseDivider")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(spin(&form, "pDoubleSpinBoxSpectrumWidthDivider")->text(), QStringLiteral("500.0"));
    EXPECT_EQ(spin(&form, "pDoubleSpinBoxDominantFrequencyDivider")->text(),
              QStringLiteral("42.3"));
    // Another word in the signal/noise combo gives its own maximum.
    combo(&form, "pComboBoxSignalNoiseName")->setCurrentIndex(1);
    button(&form, "pToolButtonCalculateMaximumAttributeValues")->click();
    EXPECT_EQ(spin(&form, "pDoubleSpinBoxSignalNoiseDivider")->text(), QStringLiteral("55.00"));

    // Defaults touch only the four numbers.
    form.findChild<QCheckBox *>(QStringLiteral("pCheckBoxNormalize"))->setChecked(true);
    button(&form, "pToolButtonSetDefaultValues")->click();
    const QualityCoefficientParameters defaults;
    EXPECT_DOUBLE_EQ(spin(&form, "pDoubleSpinBoxSpectrumWidthDivider")->value(),
                     defaults.spectrumWidthDivider());
    EXPECT_EQ(combo(&form, "pComboBoxSignalNoiseName")->currentIndex(), 1);
    EXPECT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("pCheckBoxNormalize"))->isChecked());
}

TEST_F(QualityCoefficientFormTest, CalculateButtonsFollowTheCombos)
{
    // The dominant frequency has no value at all.
    addRecords(QStringLiteral("A"), { { 5.0, 6.0, qQNaN(), 7.0 } });
    SSQualityCoefficientParametersFormWidget form;
    auto *maximum = button(&form, "pToolButtonCalculateMaximumAttributeValues");
    auto *histogram = button(&form, "pToolButtonCalculateMaximumHistogramValues");
    EXPECT_FALSE(maximum->isEnabled()); // empty combos
    fill(&form);
    // Signal/noise and spectrum width have maxima, but one word without values is enough to keep
    // both buttons off. Choosing the amplitude, with its 7.0, for the dominant frequency turns
    // them on.
    EXPECT_FALSE(maximum->isEnabled());
    EXPECT_FALSE(histogram->isEnabled());
    combo(&form, "pComboBoxDominantFrequencyName")->setCurrentIndex(1);
    EXPECT_TRUE(maximum->isEnabled());
    EXPECT_TRUE(histogram->isEnabled());
    EXPECT_TRUE(button(&form, "pToolButtonSetDefaultValues")->isEnabled());
    EXPECT_TRUE(button(&form, "pToolButtonInformation")->isEnabled());
}

// One histogram case: records of an enabled and of a disabled dataset, bins, expected mode.
struct HistogramCase
{
    const char *name;
    QVector<Values> enabled;
    QVector<Values> disabled;
    int bins;
    // Compared within a millionth of its size, or within 1e-6 when it is below 1.
    double expected;
};

class QualityCoefficientHistogramTest : public QualityCoefficientFormTest,
                                        public ::testing::WithParamInterface<HistogramCase>
{
};

// The range from minimum to maximum is cut into equal bins, and the middle of the fullest one is
// the mode. Values 0, 1, 9, 10 in 2 bins give a width of 5 and two values per bin; the lower bin
// wins the tie, and its middle is 2.5.
TEST_P(QualityCoefficientHistogramTest, ModeOfTheQualifiedValuesOfEnabledObjects)
{
    const HistogramCase &c = GetParam();
    addRecords(QStringLiteral("Enabled"), c.enabled);
    if (!c.disabled.isEmpty())
        addRecords(QStringLiteral("Disabled"), c.disabled, false);
    // Values are stored as floats.
    EXPECT_NEAR(
        SSQualityCoefficientParametersFormWidget::maximumHistogramValue(signalNoise, c.bins),
        c.expected, 1e-6 * std::max(1.0, std::abs(c.expected)));
}

namespace {

Values sn(double v, bool marked = false)
{
    Values r;
    r.signalNoise = v;
    r.marked = marked;
    return r;
}

const Values blank;

} // namespace

// MostlyBlank: from 4 to 8 in 4 bins the width is 1; both 8s land at index 4, are moved to index
// 3, and its middle is 7.5. UserMarkedSkipped: from 1 to 9 the width is 2 and the two 1s give 2.0;
// the three marked 5s would win with 6.0. In DisabledObjectsSkipped the 1000 would also stretch
// the range. With equal values the range has no width and the value itself is the mode. The
// qualifier of testing::Values is needed, as plain Values is the record struct.
INSTANTIATE_TEST_SUITE_P(
    Cases, QualityCoefficientHistogramTest,
    ::testing::Values(
        HistogramCase { "AllEqual", { sn(5), sn(5), sn(5) }, {}, 500, 5.0 },
        HistogramCase { "TieGoesToTheLowerBin", { sn(0), sn(1), sn(9), sn(10) }, {}, 2, 2.5 },
        // Without skipping, the blanks would pile into the lowest bin.
        HistogramCase { "MostlyBlank",
                        { sn(4), sn(8), sn(8), blank, blank, blank, blank, blank, blank },
                        {},
                        4,
                        7.5 },
        HistogramCase { "UserMarkedSkipped",
                        { sn(1), sn(1), sn(9), sn(5, true), sn(5, true), sn(5, true) },
                        {},
                        4,
                        2.0 },
        HistogramCase { "DisabledObjectsSkipped",
                        { sn(1), sn(1), sn(9) },
                        { sn(5), sn(5), sn(5), sn(1000) },
                        4,
                        2.0 },
        // The maximum itself lies one past the last bin: clamped into it.
        HistogramCase {
            "MaximumClampedIntoTheLastBin", { sn(0), sn(10), sn(10), sn(10) }, {}, 2, 7.5 },
        HistogramCase {
            "FarOutlierClamped", { sn(0), sn(0), sn(3e38) }, {}, 500, 0.5 * 3e38 / 500 }),
    [](const ::testing::TestParamInfo<HistogramCase> &info) { return info.param.name; });

namespace {

// Records the boxes shown; the choosers are never asked here.
class BoxPrompter : public Prompter
{
public:
    // Each box becomes three strings: the icon's number, the title and the text. Returning at once
    // keeps the test from waiting for a user.
    int choose(QWidget *, QMessageBox::Icon icon, const QString &title, const QString &text,
               const QStringList &) override
    {
        boxes << QStringList { QString::number(icon), title, text };
        return 0;
    }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &,
                                         QMessageBox::StandardButtons) override
    {
        return QMessageBox::NoButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override
    {
        return QString();
    }

    QList<QStringList> boxes;
};

} // namespace

// A histogram whose values cannot be read (a locked or damaged file) must not pass for one of
// no values: the store's error is shown and the dividers stay as they are. Damaged before the
// histogram's first read (its extremes fail) or after it (the extremes are kept, the pass fails).
class UnreadableHistogramTest : public QualityCoefficientFormTest,
                                public ::testing::WithParamInterface<bool>
{
};

TEST_P(UnreadableHistogramTest, ChangesNoDivider)
{
    const bool readFirst = GetParam();
    addRecords(QStringLiteral("A"), histogramRecords());
    // The form reads the words' maxima to enable its buttons.
    SSQualityCoefficientParametersFormWidget form;
    // The buttons must be enabled before the damage, since a click on a disabled button does
    // nothing.
    fill(&form);
    QDoubleSpinBox *dividers[] = { spin(&form, "pDoubleSpinBoxSignalNoiseDivider"),
                                   spin(&form, "pDoubleSpinBoxSpectrumWidthDivider"),
                                   spin(&form, "pDoubleSpinBoxDominantFrequencyDivider") };
    // This first read keeps the extremes 2 and 6. With 500 bins the width is 0.008, so the last
    // bin, which holds both 6s, has its middle at 5.996, within 0.01 of 6.
    if (readFirst) {
        EXPECT_NEAR(
            SSQualityCoefficientParametersFormWidget::maximumHistogramValue(signalNoise, 500), 6.0,
            0.01);
    }
    ASSERT_EQ(damageRecords(QStringLiteral("1")), QString());

    BoxPrompter prompter;
    // The prompter is a local object that is registered globally, so it must be taken out again
    // before the test ends.
    Prompter::setInstance(&prompter);
    // 7.0 is no mode of these records, whose words have 6, 60 and 30, so a written result would
    // show.
    for (QDoubleSpinBox *divider : dividers)
        divider->setValue(7.0);
    button(&form, "pToolButtonCalculateMaximumHistogramValues")->click();
    Prompter::setInstance(nullptr);
    for (QDoubleSpinBox *divider : dividers)
        EXPECT_DOUBLE_EQ(divider->value(), 7.0) << qPrintable(divider->objectName());
    // One box is expected although three words are to be read; the check also guards the index
    // below.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].mid(0, 2),
              (QStringList { QString::number(QMessageBox::Critical), QStringLiteral("Error") }));
    EXPECT_TRUE(prompter.boxes[0][2].contains(QLatin1String("integer overflow")))
        << qPrintable(prompter.boxes[0][2]);
    EXPECT_FALSE(QApplication::overrideCursor());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableHistogramTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "AfterTheFirstRead"
                                                           : "BeforeTheFirstRead");
                         });

// A failed read of the extremes keeps nothing: once the file reads again, so do they.
TEST_F(QualityCoefficientFormTest, ExtremesThatCannotBeReadAreNotKept)
{
    addRecords(QStringLiteral("A"), histogramRecords());
    ASSERT_EQ(damageRecords(QStringLiteral("1")), QString());
    // ok is set to true before each failing call, so the false can only come from the call itself.
    bool ok = true;
    EXPECT_TRUE(AttributesData::isBlank(manager->nextValue(signalNoise, &ok)));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(manager->lastError().contains(QLatin1String("integer overflow")))
        << qPrintable(manager->lastError());
    ok = true;
    manager->maximumValue(signalNoise, &ok);
    EXPECT_FALSE(ok);
    ok = true;
    SSQualityCoefficientParametersFormWidget::maximumHistogramValue(signalNoise, 500, &ok);
    EXPECT_FALSE(ok);
    // Neither extreme may stay in the cache, or the failure would outlive the damage.
    EXPECT_FALSE(manager->isCached(signalNoise, true));
    EXPECT_FALSE(manager->isCached(signalNoise, false));

    // Undoes the damage: the view that stood in for the records is dropped and the kept table gets
    // its name back.
    ASSERT_EQ(execBehind({ QStringLiteral("DROP VIEW Attributes"),
                           QStringLiteral("ALTER TABLE AttributesKept RENAME TO Attributes") }),
              QString());
    // ok is still false here from the failed call, so a success has to set it to true.
    EXPECT_DOUBLE_EQ(manager->nextValue(signalNoise, &ok).toDouble(), 2.0);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(
        SSQualityCoefficientParametersFormWidget::maximumHistogramValue(signalNoise, 500, &ok), 6.0,
        0.01);
    EXPECT_TRUE(ok);
}

TEST_F(QualityCoefficientFormTest, FormulaTextInTheUsersLocale)
{
    SSQualityCoefficientParametersFormWidget form;
    spin(&form, "pDoubleSpinBoxSignalNoiseDivider")->setValue(1.5); // shown, not yet applied
    const QString english = QStringLiteral(
        "<math><mi>QC</mi><mo>=</mo><mfrac><mrow><mfrac><mrow><mi>n/a</mi></mrow><mrow>"
        "<mi>1.50</mi></mrow></mfrac><mo>+</mo><mfrac><mrow><mi>n/a</mi></mrow><mrow>"
        "<mi>90.0</mi></mrow></mfrac><mo>+</mo><mfrac><mrow><mi>n/a</mi></mrow><mrow>"
        "<mi>35.0</mi></mrow></mfrac></mrow><mrow><mi>3.0</mi></mrow></mfrac><mo>&times;</mo>"
        "<mi>1.00</mi></math>");
    // The form exists already, so the text must take the locale at each call and not when the form
    // is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(form.formulaText(), english);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString german = english;
    // Each number occurs once in the text, so swapping its point for a comma gives the German text
    // and leaves the markup alone.
    for (const char *number : { "1.50", "90.0", "35.0", "3.0", "1.00" })
        german.replace(QLatin1String(number), QString::fromLatin1(number).replace('.', ','));
    EXPECT_EQ(form.formulaText(), german);
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());

    fill(&form);
    MmlWidget widget;
    QString error;
    EXPECT_TRUE(widget.setContent(form.formulaText(), &error)) << qPrintable(error);
}

TEST_F(QualityCoefficientFormTest, InformationShowsTheFormulaInAFixedToolDialog)
{
    SSQualityCoefficientParametersFormWidget form;
    QString title;
    QSize size, hint;
    bool fixed = false;
    // The click blocks in the modal dialog's event loop, so the checks are queued beforehand and
    // run inside it. Closing the dialog lets the click return.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        size = dialog->size();
        // Equal minimum and maximum sizes mean that the user cannot resize it.
        fixed = dialog->minimumSize() == dialog->maximumSize();
        hint = dialog->findChild<MmlWidget *>()->sizeHint();
        EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
        dialog->close();
    });
    button(&form, "pToolButtonInformation")->click();
    EXPECT_EQ(title, QStringLiteral("Information"));
    EXPECT_TRUE(fixed);
    EXPECT_EQ(size, hint + QSize(30, 20));
    // Deferred deletion waits for an event loop, which the test itself does not run, so these
    // events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.findChildren<QDialog *>().isEmpty()); // destroyed on close
}
