/*
 * Edits how a quality coefficient is put together: three attribute words, a divider for each, a
 * normalization coefficient and a switch for it. The word lists come in through the three setters
 * for names and must be there before setParameters, which selects words by name. The divider
 * buttons ask the shared attributes manager for a word's maximum, or work out the centre of its
 * fullest histogram bin, and write into the spin boxes; parameters() then copies the form into the
 * record.
 */
#include "ssqualitycoefficientparametersformwidget.h"
#include "ui_ssqualitycoefficientparametersformwidget.h"

#include "attributesdata.h"
#include "attributesformat.h"
#include "mmlwidget.h"
#include "prompter.h"
#include "qualitycoefficientparameters.h"
#include "ssattributesmanager.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QHBoxLayout>

#include <algorithm>
#include <utility>

using namespace AttributesNameSpace;

namespace {

// Values running from 0 to 1000 give bins 2 wide, so a reported value stands for a bin reaching 1
// to either side.
const int histogramBins = 500;

// Returns the attribute name kept as item data, not the title on screen; empty without a
// selection.
QString currentName(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

// findData gives -1 for a name not in the list, which clears the selection; parameters() would
// then write an empty name.
void selectName(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(
        combo->findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

SSQualityCoefficientParametersFormWidget::SSQualityCoefficientParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSQualityCoefficientParametersWidget)
{
    ui->setupUi(this);
    connect(ui->pToolButtonSetDefaultValues, &QToolButton::clicked, this,
            &SSQualityCoefficientParametersFormWidget::toolButtonSetDefaultValuesClicked);
    connect(ui->pToolButtonCalculateMaximumAttributeValues, &QToolButton::clicked, this,
            &SSQualityCoefficientParametersFormWidget::
                toolButtonCalculateMaximumAttributeValuesClicked);
    connect(ui->pToolButtonCalculateMaximumHistogramValues, &QToolButton::clicked, this,
            &SSQualityCoefficientParametersFormWidget::
                toolButtonCalculateMaximumHistogramValuesClicked);
    connect(ui->pToolButtonInformation, &QToolButton::clicked, this,
            &SSQualityCoefficientParametersFormWidget::toolButtonInformationClicked);
    // The buttons read the selected words, so whether they can work follows the combos.
    for (QComboBox *combo : combos())
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SSQualityCoefficientParametersFormWidget::updateCalculateButtons);
    updateCalculateButtons();
}

SSQualityCoefficientParametersFormWidget::~SSQualityCoefficientParametersFormWidget()
{
    delete ui;
}

QList<QComboBox *> SSQualityCoefficientParametersFormWidget::combos() const
{
    return { ui->pComboBoxSignalNoiseName, ui->pComboBoxSpectrumWidthName,
             ui->pComboBoxDominantFrequencyName };
}

void SSQualityCoefficientParametersFormWidget::setParameters(
    const QualityCoefficientParameters *parameters)
{
    selectName(ui->pComboBoxSignalNoiseName, parameters->signalNoiseName());
    selectName(ui->pComboBoxSpectrumWidthName, parameters->spectrumWidthName());
    selectName(ui->pComboBoxDominantFrequencyName, parameters->dominantFrequencyName());
    ui->pDoubleSpinBoxSignalNoiseDivider->setValue(parameters->signalNoiseDivider());
    ui->pDoubleSpinBoxSpectrumWidthDivider->setValue(parameters->spectrumWidthDivider());
    ui->pDoubleSpinBoxDominantFrequencyDivider->setValue(parameters->dominantFrequencyDivider());
    ui->pDoubleSpinBoxNormalizationCoefficient->setValue(parameters->normalizationCoefficient());
    ui->pCheckBoxNormalize->setChecked(parameters->isApplyNormalization());
}

void SSQualityCoefficientParametersFormWidget::parameters(
    QualityCoefficientParameters *parameters) const
{
    parameters->setSignalNoiseName(currentName(ui->pComboBoxSignalNoiseName));
    parameters->setSpectrumWidthName(currentName(ui->pComboBoxSpectrumWidthName));
    parameters->setDominantFrequencyName(currentName(ui->pComboBoxDominantFrequencyName));
    parameters->setSignalNoiseDivider(float(ui->pDoubleSpinBoxSignalNoiseDivider->value()));
    parameters->setSpectrumWidthDivider(float(ui->pDoubleSpinBoxSpectrumWidthDivider->value()));
    parameters->setDominantFrequencyDivider(
        float(ui->pDoubleSpinBoxDominantFrequencyDivider->value()));
    parameters->setNormalizationCoefficient(
        float(ui->pDoubleSpinBoxNormalizationCoefficient->value()));
    parameters->setApplyNormalization(ui->pCheckBoxNormalize->isChecked());
}

void SSQualityCoefficientParametersFormWidget::setNames(QComboBox *combo, const QStringList &names,
                                                        const AttributesFormat &format)
{
    // A word added or removed elsewhere must not change the choice the user made.
    const QString current = currentName(combo);
    combo->clear();
    for (const QString &name : names) {
        const QString shown = format.contains(name) ? format[name].title() : name;
        combo->addItem(shown, name);
    }
    // If the former word is gone, the choice falls to the first entry, which Qt makes current when
    // it is added to an empty combo.
    if (names.contains(current))
        selectName(combo, current);
    combo->setEnabled(!names.isEmpty());
    // The box's minimum is what Qt measured while it was empty: a squeezed page would cut the
    // chosen name.
    combo->setMinimumWidth(combo->sizeHint().width());
}

// Returns the item data in list order, so after setNames this gives back the same names, whatever
// titles are shown.
QStringList SSQualityCoefficientParametersFormWidget::names(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result.append(combo->itemData(i).toString());
    return result;
}

void SSQualityCoefficientParametersFormWidget::setSignalNoiseNames(const QStringList &names,
                                                                   const AttributesFormat &format)
{
    setNames(ui->pComboBoxSignalNoiseName, names, format);
}

void SSQualityCoefficientParametersFormWidget::setSpectrumWidthNames(const QStringList &names,
                                                                     const AttributesFormat &format)
{
    setNames(ui->pComboBoxSpectrumWidthName, names, format);
}

void SSQualityCoefficientParametersFormWidget::setDominantFrequencyNames(
    const QStringList &names, const AttributesFormat &format)
{
    setNames(ui->pComboBoxDominantFrequencyName, names, format);
}

QStringList SSQualityCoefficientParametersFormWidget::signalNoiseNames() const
{
    return names(ui->pComboBoxSignalNoiseName);
}

QStringList SSQualityCoefficientParametersFormWidget::spectrumWidthNames() const
{
    return names(ui->pComboBoxSpectrumWidthName);
}

QStringList SSQualityCoefficientParametersFormWidget::dominantFrequencyNames() const
{
    return names(ui->pComboBoxDominantFrequencyName);
}

// Both buttons fill all three dividers, so one unselected word or one without a maximum disables
// the two. An empty name is ruled out first, and the manager is not asked about it.
void SSQualityCoefficientParametersFormWidget::updateCalculateButtons()
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    const QList<QComboBox *> all = combos();
    const bool usable = std::all_of(all.begin(), all.end(), [manager](QComboBox *combo) {
        const QString name = currentName(combo);
        return !name.isEmpty() && !AttributesData::isBlank(manager->maximumValue(name));
    });
    ui->pToolButtonCalculateMaximumAttributeValues->setEnabled(usable);
    ui->pToolButtonCalculateMaximumHistogramValues->setEnabled(usable);
}

// A default-constructed record supplies the values, so the defaults stay defined in one place. The
// chosen words and the normalization switch are left alone.
void SSQualityCoefficientParametersFormWidget::toolButtonSetDefaultValuesClicked()
{
    const QualityCoefficientParameters defaults;
    ui->pDoubleSpinBoxSignalNoiseDivider->setValue(defaults.signalNoiseDivider());
    ui->pDoubleSpinBoxSpectrumWidthDivider->setValue(defaults.spectrumWidthDivider());
    ui->pDoubleSpinBoxDominantFrequencyDivider->setValue(defaults.dominantFrequencyDivider());
    ui->pDoubleSpinBoxNormalizationCoefficient->setValue(defaults.normalizationCoefficient());
}

// Uses the largest value of a word as its divider. With a maximum of 40, a value of 40 contributes
// 40 / 40 = 1 to the sum shown by formulaText().
void SSQualityCoefficientParametersFormWidget::toolButtonCalculateMaximumAttributeValuesClicked()
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    ui->pDoubleSpinBoxSignalNoiseDivider->setValue(
        manager->maximumValue(currentName(ui->pComboBoxSignalNoiseName)).toDouble());
    ui->pDoubleSpinBoxSpectrumWidthDivider->setValue(
        manager->maximumValue(currentName(ui->pComboBoxSpectrumWidthName)).toDouble());
    ui->pDoubleSpinBoxDominantFrequencyDivider->setValue(
        manager->maximumValue(currentName(ui->pComboBoxDominantFrequencyName)).toDouble());
}

// Reads first and writes after: the three results are gathered in the order of the table, and the
// first failed read ends the loop.
void SSQualityCoefficientParametersFormWidget::toolButtonCalculateMaximumHistogramValuesClicked()
{
    const std::pair<QComboBox *, QDoubleSpinBox *> dividers[] = {
        { ui->pComboBoxSignalNoiseName, ui->pDoubleSpinBoxSignalNoiseDivider },
        { ui->pComboBoxSpectrumWidthName, ui->pDoubleSpinBoxSpectrumWidthDivider },
        { ui->pComboBoxDominantFrequencyName, ui->pDoubleSpinBoxDominantFrequencyDivider },
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVector<double> values;
    bool read = true;
    for (int i = 0; read && i < 3; ++i)
        values << maximumHistogramValue(currentName(dividers[i].first), histogramBins, &read);
    QApplication::restoreOverrideCursor();
    // Values that could not all be read leave every divider as it was.
    if (!read) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     SSAttributesManager::instance(QString())->lastError(),
                                     { tr("OK") });
        return;
    }
    // read is true here, so values holds three entries, in the order of dividers.
    for (int i = 0; i < 3; ++i)
        dividers[i].second->setValue(values.at(i));
}

// Finds where values cluster: splits the word's range into binCount equal bins, counts the values
// in each and returns the centre of the fullest. From 0 to 1000 in 500 bins the step is 2; if bin
// 3 is fullest, the result is 0 + 3.5 * 2 = 7. ok tells whether the reads succeeded, so it stays
// true when the minimum is returned for want of a usable range.
double SSQualityCoefficientParametersFormWidget::maximumHistogramValue(const QString &name,
                                                                       int binCount, bool *ok)
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    bool minimumRead = false;
    bool maximumRead = false;
    const double minimum = manager->nextValue(name, &minimumRead).toDouble();
    const double maximum = manager->maximumValue(name, &maximumRead).toDouble();
    bool read = minimumRead && maximumRead;
    if (ok)
        *ok = read;
    const double step = (maximum - minimum) / binCount;
    // Equal minimum and maximum give a step of 0, so the minimum is returned; written as !(step >
    // 0.0), the test also catches NaN.
    if (!read || binCount <= 0 || AttributesData::isBlank(minimum)
        || AttributesData::isBlank(maximum) || !(step > 0.0))
        return minimum;
    const double factor = 1.0 / step;
    // The records nextValue and maximumValue range over: enabled objects, not user-marked,
    // not blank.
    QVector<qint64> counts(binCount, 0);
    read = manager->forEachRangedValue(name, [&](double stored) {
        // Rounding to float can put the smallest value just under the minimum; the clamp below
        // still counts it in bin 0.
        const double value = float(stored);
        // Clamped in double: a far value's conversion to int would be undefined.
        const double bin =
            std::min(std::max((value - minimum) * factor, 0.0), double(binCount - 1));
        // For the largest value the product is about binCount, 500 with histogramBins; clamping
        // counts it in the last bin, 499.
        ++counts[int(bin)];
    });
    if (!read) {
        if (ok)
            *ok = false;
        return minimum;
    }
    // On a tie max_element returns the first, so the lowest of the equally full bins is chosen.
    const int chosen = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    return minimum + (chosen + 0.5) * step;
}

// Builds MathML for the average of the three quotients times the coefficient. With dividers 10, 50
// and 30 and a coefficient of 2 it reads (S/10 + W/50 + F/30) / 3 * 2, with the numbers written in
// the default locale.
QString SSQualityCoefficientParametersFormWidget::formulaText() const
{
    const auto shown = [this](const QComboBox *combo) {
        // The text becomes part of markup, so characters such as an ampersand in a title have to
        // be escaped.
        return combo->currentText().isEmpty() ? tr("n/a") : combo->currentText().toHtmlEscaped();
    };
    // The nine values go in through a single arg() call, which replaces all places in one pass;
    // chained calls would also fill a %3 inside a title.
    return QStringLiteral(
               "<math><mi>%1</mi><mo>=</mo><mfrac><mrow><mfrac><mrow><mi>%2</mi></mrow><mrow>"
               "<mi>%3</mi></mrow></mfrac><mo>+</mo><mfrac><mrow><mi>%4</mi></mrow><mrow>"
               "<mi>%5</mi></mrow></mfrac><mo>+</mo><mfrac><mrow><mi>%6</mi></mrow><mrow>"
               "<mi>%7</mi></mrow></mfrac></mrow><mrow><mi>%8</mi></mrow></mfrac><mo>&times;</mo>"
               "<mi>%9</mi></math>")
        .arg(tr("QC"), shown(ui->pComboBoxSignalNoiseName),
             QLocale().toString(ui->pDoubleSpinBoxSignalNoiseDivider->value(), 'f', 2),
             shown(ui->pComboBoxSpectrumWidthName),
             QLocale().toString(ui->pDoubleSpinBoxSpectrumWidthDivider->value(), 'f', 1),
             shown(ui->pComboBoxDominantFrequencyName),
             QLocale().toString(ui->pDoubleSpinBoxDominantFrequencyDivider->value(), 'f', 1),
             QLocale().toString(3.0, 'f', 1),
             QLocale().toString(ui->pDoubleSpinBoxNormalizationCoefficient->value(), 'f', 2));
}

void SSQualityCoefficientParametersFormWidget::toolButtonInformationClicked()
{
    auto *dialog = new QDialog(this, Qt::Tool);
    // exec() blocks until the window closes, after which Qt deletes the dialog and its children;
    // the pointer must not be used past that point.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Information"));
    auto *layout = new QHBoxLayout(dialog);
    auto *formula = new MmlWidget(dialog);
    // Font size and content must be set before sizeHint() is read below, since the window's fixed
    // size comes from it.
    formula->setBaseFontPointSize(14);
    formula->setContent(formulaText());
    layout->addWidget(formula);
    dialog->setFixedSize(formula->sizeHint() + QSize(30, 20));
    dialog->exec();
}
