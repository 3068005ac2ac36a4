#ifndef MVSECONDARYSETTINGSDIALOG_H
#define MVSECONDARYSETTINGSDIALOG_H

#include <QDialog>
#include <QStringList>

class ComboColorBox;
class MVActiveTraceSettings;
class MVBinAttributesSettings;
class MVSpsCurrentPointSettings;
class QCheckBox;
class TDActiveTraceStatusBarSettingsWidget;

// The settings of the map's single objects without a settings page: the active trace (receiver
// colour, status-bar words and colours, centring), the bin attributes (bin colour) and the SPS
// current points (colours, centring; one check box serves both points). It writes nothing: the
// window fills it from the records and reads them back after acceptance. Fill the active trace
// before the available header words, which leave out the chosen ones.
class MVSecondarySettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVSecondarySettingsDialog(QWidget *parent = nullptr);
    ~MVSecondarySettingsDialog() override;

    void setActiveTraceSettings(const MVActiveTraceSettings &settings);
    // Writes colour, header words, text colours and the centring flag; the rest stays.
    void activeTraceSettings(MVActiveTraceSettings *settings) const;
    void setAvailableHeaderWordNames(const QStringList &names);
    void setBinAttributesSettings(const MVBinAttributesSettings &settings);
    void binAttributesSettings(MVBinAttributesSettings *settings) const;
    void setSpsCurrentReceiverPointSettings(const MVSpsCurrentPointSettings &settings);
    void spsCurrentReceiverPointSettings(MVSpsCurrentPointSettings *settings) const;
    // Leaves the shared check box alone.
    void setSpsCurrentShotPointSettings(const MVSpsCurrentPointSettings &settings);
    void spsCurrentShotPointSettings(MVSpsCurrentPointSettings *settings) const;

private slots:
    void pushButtonResetClicked();

private:
    QWidget *activeTraceTab();
    QWidget *binAttributesTab();
    QWidget *spsTab();

    ComboColorBox *m_receiverColor;
    TDActiveTraceStatusBarSettingsWidget *m_statusBar;
    QCheckBox *m_activeTraceOnCenter;
    ComboColorBox *m_binColor;
    ComboColorBox *m_spsReceiverColor;
    ComboColorBox *m_spsShotColor;
    QCheckBox *m_spsOnCenter;
    QStringList m_availableHeaderWordNames;
};

#endif // MVSECONDARYSETTINGSDIALOG_H
