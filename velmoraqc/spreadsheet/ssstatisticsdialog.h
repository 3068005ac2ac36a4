#ifndef SSSTATISTICSDIALOG_H
#define SSSTATISTICSDIALOG_H

#include <QDialog>

class AttributesFormat;
class AttributesParameters;
class AttributesStatistics;

namespace Ui {
class SSStatisticsDialog;
}

// Minimum, maximum, average and RMS of each attribute word, read-only.
class SSStatisticsDialog : public QDialog
{
public:
    // Every entry's name must be a word of the format with a record in the parameters.
    SSStatisticsDialog(const AttributesStatistics &statistics, const AttributesFormat &format,
                       const AttributesParameters &parameters, QWidget *parent = nullptr);
    ~SSStatisticsDialog() override;

private:
    Ui::SSStatisticsDialog *ui;
};

#endif // SSSTATISTICSDIALOG_H
