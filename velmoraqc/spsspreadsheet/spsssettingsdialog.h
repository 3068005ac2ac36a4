#ifndef SPSSSETTINGSDIALOG_H
#define SPSSSETTINGSDIALOG_H

#include <QDialog>

namespace Ui {
class SpsSSSettingsDialog;
}

// The row height of the SPS tables.
class SpsSSSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SpsSSSettingsDialog(QWidget *parent = nullptr);
    ~SpsSSSettingsDialog() override;

    void setRowHeight(int height);
    int rowHeight() const;

private slots:
    // Back to the tables' own default height.
    void pushButtonResetClicked();

private:
    Ui::SpsSSSettingsDialog *ui;
};

#endif // SPSSSETTINGSDIALOG_H
