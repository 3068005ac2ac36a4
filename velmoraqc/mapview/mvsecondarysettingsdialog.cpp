/*
 * Builds a dialog of three tabs and copies settings records into its widgets and back. Each setter
 * fills widgets from one record, and the matching getter writes the widgets' state into a record
 * the caller supplies. The two SPS point records share one centring check box, which the
 * receiver's setter fills and both getters read. Reset puts default records through the same
 * setters, so it changes only what the dialog shows until the caller reads it back.
 */
#include "mvsecondarysettingsdialog.h"

#include "mvactivetracesettings.h"
#include "mvbinattributessettings.h"
#include "mvspscurrentreceiverpointsettings.h"
#include "mvspscurrentshotpointsettings.h"

#include <formhelpers.h>
#include <combocolorbox.h>
#include <tdactivetracestatusbarsettingswidget.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using FormHelpers::named;

namespace {

QFrame *line()
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// The row comes back without a parent; the tab's layout takes it over in addLayout. The trailing
// stretch keeps the label and widget together at the left.
QHBoxLayout *labelled(const QString &text, QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(text));
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

// The input widgets are created first, without parents, and the tab builders below then place them
// in layouts that give them one. Each builder therefore has to run exactly once.
MVSecondarySettingsDialog::MVSecondarySettingsDialog(QWidget *parent)
    : QDialog(parent)
    , m_receiverColor(named(new ComboColorBox, "pComboBoxReceiverColor"))
    , m_statusBar(named(new TDActiveTraceStatusBarSettingsWidget, "pWidgetStatusBarSettings"))
    , m_activeTraceOnCenter(named(new QCheckBox, "pCheckBoxActiveTracePositionOnCenter"))
    , m_binColor(named(new ComboColorBox, "pComboBoxBinColor"))
    , m_spsReceiverColor(named(new ComboColorBox, "pComboBoxSpsReceiverColor"))
    , m_spsShotColor(named(new ComboColorBox, "pComboBoxSpsShotColor"))
    , m_spsOnCenter(named(new QCheckBox, "pCheckBoxSpsCurrentPointsPositionOnCenter"))
{
    setWindowTitle(tr("Dialog"));
    resize(683, 581);
    for (ComboColorBox *box : { m_receiverColor, m_spsReceiverColor, m_spsShotColor })
        box->setCustomColorItemText(tr("Custom Color..."));
    auto *tabs = named(new QTabWidget, "tabWidget");
    tabs->addTab(activeTraceTab(), tr("Active Trace Settings"));
    tabs->addTab(binAttributesTab(), tr("Bin Attributes Settings"));
    tabs->addTab(spsTab(), tr("SPS Current Points Settings"));
    tabs->setCurrentIndex(0);
    // The translated titles run wider than the dialog: its arrows reach the last tab on every
    // platform's style.
    tabs->setUsesScrollButtons(true);

    auto *reset = named(new QPushButton(tr("Reset")), "pPushButtonReset");
    auto *ok = named(new QPushButton(tr("OK")), "pushButton");
    auto *cancel = named(new QPushButton(tr("Cancel")), "pushButton_2");
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    connect(reset, &QPushButton::clicked, this, &MVSecondarySettingsDialog::pushButtonResetClicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

MVSecondarySettingsDialog::~MVSecondarySettingsDialog() = default;

QWidget *MVSecondarySettingsDialog::activeTraceTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelled(tr("Receiver color:"), m_receiverColor));
    layout->addWidget(line());
    layout->addWidget(new QLabel(tr("Status bar:")));
    // The stretch factor gives this widget the tab's spare height, while the other rows keep their
    // own.
    layout->addWidget(m_statusBar, 1);
    layout->addWidget(line());
    layout->addLayout(labelled(tr("Position trace on center after Trace Display activation:"),
                               m_activeTraceOnCenter));
    return tab;
}

QWidget *MVSecondarySettingsDialog::binAttributesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelled(tr("Bin color:"), m_binColor));
    layout->addStretch();
    return tab;
}

QWidget *MVSecondarySettingsDialog::spsTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelled(tr("Receiver color:"), m_spsReceiverColor));
    layout->addLayout(labelled(tr("Shot color:"), m_spsShotColor));
    layout->addLayout(labelled(
        tr("Position current points on center after SPS Spreadsheet activation:"), m_spsOnCenter));
    layout->addStretch();
    return tab;
}

// Words and text colours are handed over in one call. The available words are not refreshed here,
// so setAvailableHeaderWordNames has to follow whenever the chosen words change.
void MVSecondarySettingsDialog::setActiveTraceSettings(const MVActiveTraceSettings &settings)
{
    m_receiverColor->setColor(settings.color());
    m_statusBar->setHeaderWords(settings.headerWordNames(), settings.textColorNames());
    m_activeTraceOnCenter->setChecked(settings.positionOnCenter());
}

// The record must not be null. Passing in the existing record, not a fresh one, preserves the
// fields this dialog does not show.
void MVSecondarySettingsDialog::activeTraceSettings(MVActiveTraceSettings *settings) const
{
    settings->setColor(m_receiverColor->color());
    settings->setHeaderWordNames(m_statusBar->headerWordNames());
    settings->setTextColorNames(m_statusBar->textColorNames());
    settings->setPositionOnCenter(m_activeTraceOnCenter->isChecked());
}

// Keeps a copy of the full list, because Reset has to offer it again after it changes the chosen
// words.
void MVSecondarySettingsDialog::setAvailableHeaderWordNames(const QStringList &names)
{
    m_availableHeaderWordNames = names;
    m_statusBar->setAvailableHeaderWordNames(names);
}

void MVSecondarySettingsDialog::setBinAttributesSettings(const MVBinAttributesSettings &settings)
{
    m_binColor->setColor(settings.color());
}

void MVSecondarySettingsDialog::binAttributesSettings(MVBinAttributesSettings *settings) const
{
    settings->setColor(m_binColor->color());
}

// Sets the check box for both SPS points; the flag of the shot record is not shown.
void MVSecondarySettingsDialog::setSpsCurrentReceiverPointSettings(
    const MVSpsCurrentPointSettings &settings)
{
    m_spsReceiverColor->setColor(settings.color());
    m_spsOnCenter->setChecked(settings.positionOnCenter());
}

void MVSecondarySettingsDialog::spsCurrentReceiverPointSettings(
    MVSpsCurrentPointSettings *settings) const
{
    settings->setColor(m_spsReceiverColor->color());
    settings->setPositionOnCenter(m_spsOnCenter->isChecked());
}

void MVSecondarySettingsDialog::setSpsCurrentShotPointSettings(
    const MVSpsCurrentPointSettings &settings)
{
    m_spsShotColor->setColor(settings.color());
}

// Writes the same centring flag as the receiver's getter. If the records came in with true for the
// receiver and false for the shot, both leave with true unless the user clears the box.
void MVSecondarySettingsDialog::spsCurrentShotPointSettings(
    MVSpsCurrentPointSettings *settings) const
{
    settings->setColor(m_spsShotColor->color());
    settings->setPositionOnCenter(m_spsOnCenter->isChecked());
}

void MVSecondarySettingsDialog::pushButtonResetClicked()
{
    setActiveTraceSettings(MVActiveTraceSettings());
    // Has to come after the default trace settings, so that the words left out are the default
    // choices and not those chosen before the reset.
    m_statusBar->setAvailableHeaderWordNames(m_availableHeaderWordNames);
    setBinAttributesSettings(MVBinAttributesSettings());
    // The shared check box takes its default from this record; the shot call after it changes only
    // a colour.
    setSpsCurrentReceiverPointSettings(MVSpsCurrentReceiverPointSettings());
    setSpsCurrentShotPointSettings(MVSpsCurrentShotPointSettings());
}
