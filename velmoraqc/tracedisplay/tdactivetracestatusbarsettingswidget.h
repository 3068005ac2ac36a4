#ifndef TDACTIVETRACESTATUSBARSETTINGSWIDGET_H
#define TDACTIVETRACESTATUSBARSETTINGSWIDGET_H

#include <QStringList>
#include <QWidget>

class QListWidget;
class QTableWidget;
class QToolButton;

// Which trace-header words are shown for the active trace, in which order and in which text
// colour: a table of the chosen words with their colours and a list of the words still
// available. It stores nothing: the embedding dialog fills it (setHeaderWords first, then
// setAvailableHeaderWordNames, which leaves out the chosen words) and reads the two lists back
// when accepted.
class TDActiveTraceStatusBarSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TDActiveTraceStatusBarSettingsWidget(QWidget *parent = nullptr);
    ~TDActiveTraceStatusBarSettingsWidget() override;

    // Pairs the lists by index; a word without a colour gets "#FF0000".
    void setHeaderWords(const QStringList &headerWordNames, const QStringList &textColorNames);
    void setAvailableHeaderWordNames(const QStringList &headerWordNames);
    QStringList headerWordNames() const;
    // As many as headerWordNames(), in the same order.
    QStringList textColorNames() const;

private slots:
    void toolButtonApplyToAllClicked();
    void toolButtonRemoveClicked();
    void toolButtonClearClicked();
    void toolButtonUpClicked();
    void toolButtonDownClicked();
    void toolButtonAddClicked();
    void tableWidgetHeaderWordNamesItemSelectionChanged();
    void listWidgetAvailableHeaderWordNamesItemSelectionChanged();

private:
    void buildForm();
    void appendRow(const QString &name, const QString &colorName);
    QStringList column(int index) const;
    void moveCurrentRow(int offset);

    QTableWidget *m_table;
    QListWidget *m_available;
    QToolButton *m_applyToAll;
    QToolButton *m_remove;
    QToolButton *m_clear;
    QToolButton *m_up;
    QToolButton *m_down;
    QToolButton *m_add;
};

#endif // TDACTIVETRACESTATUSBARSETTINGSWIDGET_H
