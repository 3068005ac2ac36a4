/*
 * Builds the tabbed page on which one attribute word is edited, and picks the page class for a
 * record kind. The page holds values in its widgets only: records come in through setParameters()
 * and go out through applyParameters(), both supplied by the subclasses. A subclass adds its own
 * form with insertKindTab().
 */
#include "ssattributeparameterswidget.h"

#include "ssamplitudesratiocommonparameterswidget.h"
#include "ssamplitudewindowscommonparameterswidget.h"
#include "ssattributesmanager.h"
#include "ssheaderwordcommonparameterswidget.h"
#include "ssnoisetracescommonparameterswidget.h"
#include "ssqualitycoefficientcommonparameterswidget.h"
#include "sssignalnoisewindowscommonparameterswidget.h"
#include "ssspectrumwindowscommonparameterswidget.h"
#include "sstechnicalqualitycoefficientcommonparameterswidget.h"
#include "sswindowlist.h"

#include <QHBoxLayout>
#include <QTabWidget>

#include <memory>

SSAttributeParametersWidget::SSAttributeParametersWidget(QWidget *parent)
    : QWidget(parent)
    , m_tabWidget(new QTabWidget(this))
{
    // Translated tab titles can run wider than the dialog: arrows reach them on every style.
    m_tabWidget->setUsesScrollButtons(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabWidget);
}

SSAttributeParametersWidget *SSAttributeParametersWidget::create(int kind, QWidget *parent)
{
    using namespace AttributesNameSpace;
    // The kinds are those of SSAttributesManager::createParameters(), so a new kind needs a case
    // in both; for a number without a case the caller gets null and has to test for it.
    switch (kind) {
    case WordKind:
        return new SSCommonParametersWidget(parent);
    case WindowsKind:
        return new SSWindowsCommonParametersWidget(parent);
    case AmplitudeKind:
        return new SSAmplitudeWindowsCommonParametersWidget(parent);
    case SpectrumKind:
        return new SSSpectrumWindowsCommonParametersWidget(parent);
    case SignalNoiseKind:
        return new SSSignalNoiseWindowsCommonParametersWidget(parent);
    case QualityCoefficientKind:
        return new SSQualityCoefficientCommonParametersWidget(parent);
    case AmplitudesRatioKind:
        return new SSAmplitudesRatioCommonParametersWidget(parent);
    case HeaderWordKind:
        return new SSHeaderWordCommonParametersWidget(parent);
    case NoiseTracesKind:
        return new SSNoiseTracesCommonParametersWidget(parent);
    case TechnicalQualityCoefficientKind:
        return new SSTechnicalQualityCoefficientCommonParametersWidget(parent);
    default:
        return nullptr;
    }
}

void SSAttributeParametersWidget::resetParameters()
{
    // The defaults live only until this function returns, so setParameters() must copy the values
    // and not keep the pointer.
    std::unique_ptr<AttributeWordParameters> defaults(
        SSAttributesManager::createParameters(parametersType()));
    // Comes before setParameters(), or the page would load the defaults without the enabled
    // windows.
    SSWindowList::setEnabledWindows(defaults.get());
    setParameters(defaults.get());
}

void SSAttributeParametersWidget::insertKindTab(QWidget *form, const QString &title)
{
    // Index 0 puts the form in front of tabs added earlier; a second call would in turn go before
    // the first.
    m_tabWidget->insertTab(0, form, title);
    m_tabWidget->setCurrentIndex(0);
}
