#ifndef MVACTIVEPATTERNLABELCONTENTSDIALOG_H
#define MVACTIVEPATTERNLABELCONTENTSDIALOG_H

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class MVActivePatternLabelContentsDialog;
}

// Chooses and orders the attribute names the active pattern's label shows: the chosen names on
// the left, the table format's other names on the right. It keeps nothing besides the lists.
class MVActivePatternLabelContentsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVActivePatternLabelContentsDialog(QWidget *parent = nullptr);
    ~MVActivePatternLabelContentsDialog() override;

    // Names no attribute has any more are shown among the chosen ones too.
    void setAttributeNames(const QStringList &names);
    QStringList attributeNames() const;

private slots:
    void listWidgetAttributeNamesItemSelectionChanged();
    void listWidgetPossibleAttributeNamesItemSelectionChanged();
    void toolButtonRemoveAttributeNameClicked();
    void toolButtonClearAttributeNamesClicked();
    void toolButtonUpAttributeNameClicked();
    void toolButtonDownAttributeNameClicked();
    void toolButtonAddAttributeNameClicked();
    void pushButtonResetClicked();

private:
    // Swaps the current row's text with the row offset away and makes that row current.
    void exchangeCurrentWith(int offset);

    QScopedPointer<Ui::MVActivePatternLabelContentsDialog> ui;
};

#endif // MVACTIVEPATTERNLABELCONTENTSDIALOG_H
