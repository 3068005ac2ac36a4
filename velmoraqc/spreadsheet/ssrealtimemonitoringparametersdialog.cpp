/*
 * Shows the monitoring settings in a form and reads them back as one parameters value.
 * setParameters() fills the widgets and parameters() builds a fresh value from them, so the
 * widgets themselves hold the state between the two calls. The storage limit is kept in bytes
 * outside and in units of 1048576 bytes in the form. The message check box is not part of the
 * parameters and has its own pair of accessors.
 */
#include "ssrealtimemonitoringparametersdialog.h"
#include "ui_ssrealtimemonitoringparametersdialog.h"

#include "hubobjectmanager.h"
#include "prompter.h"

#include <QDir>
#include <QLineEdit>

namespace {

const qint64 bytesPerUnit = 1048576;

} // namespace

SSRealTimeMonitoringParametersDialog::SSRealTimeMonitoringParametersDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSRealTimeMonitoringParametersDialog)
{
    ui->setupUi(this);
    // Raised before any value is set, because a spin box clamps setValue() to its maximum, which
    // is 99 by default.
    ui->spinBoxStorageMaximumSize->setMaximum(INT_MAX);
    // Room for a path of a usual depth beside the long labels of the Russian interface.
    for (QLineEdit *path : { ui->lineEditMonitoringPath, ui->lineEditStoragePath })
        path->setMinimumWidth(40 * path->fontMetrics().averageCharWidth());
    HubObjectManager *objects = HubObjectManager::instance(QString());
    // The type goes in as item data, so selection and reading back do not depend on the title's
    // wording or language.
    for (DBNameSpace::ObjectType type : { DBNameSpace::Line, DBNameSpace::Survey })
        ui->comboBoxObjectType->addItem(objects->typeTitle(type, 1), int(type));
    connect(ui->pushButtonBrowseMonitoringPath, &QPushButton::clicked, this,
            &SSRealTimeMonitoringParametersDialog::buttonBrowseMonitoringPathClicked);
    connect(ui->pushButtonBrowseStoragePath, &QPushButton::clicked, this,
            &SSRealTimeMonitoringParametersDialog::buttonBrowseStoragePathClicked);
    connect(ui->pushButtonReset, &QPushButton::clicked, this,
            &SSRealTimeMonitoringParametersDialog::buttonResetClicked);
}

SSRealTimeMonitoringParametersDialog::~SSRealTimeMonitoringParametersDialog()
{
    delete ui;
}

void SSRealTimeMonitoringParametersDialog::setParameters(
    const SSRealTimeMonitoringParameters &parameters)
{
    ui->comboBoxObjectType->setCurrentIndex(
        ui->comboBoxObjectType->findData(parameters.objectType()));
    ui->lineEditMonitoringPath->setText(QDir::toNativeSeparators(parameters.monitoringPath()));
    ui->lineEditStoragePath->setText(QDir::toNativeSeparators(parameters.storagePath()));
    // The division drops a part unit: 1572864 bytes show as 1, and parameters() then returns
    // 1048576.
    const qint64 units = parameters.storageMaximumSize() / bytesPerUnit;
    ui->spinBoxStorageMaximumSize->setValue(int(qBound<qint64>(INT_MIN, units, INT_MAX)));
}

SSRealTimeMonitoringParameters SSRealTimeMonitoringParametersDialog::parameters() const
{
    SSRealTimeMonitoringParameters parameters;
    const QVariant type = ui->comboBoxObjectType->currentData();
    if (type.isValid())
        parameters.setObjectType(type.toInt());
    parameters.setMonitoringPath(ui->lineEditMonitoringPath->text());
    parameters.setStoragePath(ui->lineEditStoragePath->text());
    // Widened before the multiplication, since 2048 units already make 2147483648 bytes, one more
    // than a 32-bit int holds.
    parameters.setStorageMaximumSize(qint64(ui->spinBoxStorageMaximumSize->value()) * bytesPerUnit);
    return parameters;
}

void SSRealTimeMonitoringParametersDialog::setShowMessageInTraceDisplay(bool show)
{
    ui->checkBoxShowMessage->setChecked(show);
}

bool SSRealTimeMonitoringParametersDialog::showMessageInTraceDisplay() const
{
    return ui->checkBoxShowMessage->isChecked();
}

void SSRealTimeMonitoringParametersDialog::buttonBrowseMonitoringPathClicked()
{
    browse(ui->lineEditMonitoringPath, tr("Select Monitoring Path"));
}

void SSRealTimeMonitoringParametersDialog::buttonBrowseStoragePathClicked()
{
    browse(ui->lineEditStoragePath, tr("Select Storage Path"));
}

void SSRealTimeMonitoringParametersDialog::buttonResetClicked()
{
    // Only the widgets change here; the caller sees the defaults when it next calls parameters().
    setParameters(SSRealTimeMonitoringParameters());
    ui->checkBoxShowMessage->setChecked(true);
}

void SSRealTimeMonitoringParametersDialog::browse(QLineEdit *edit, const QString &caption)
{
    const QString start = edit->text().isEmpty() ? QDir::homePath() : edit->text();
    const QString folder = Prompter::instance()->existingFolder(this, caption, start);
    // An empty result means that no folder was chosen, so the present path stays.
    if (!folder.isEmpty())
        edit->setText(QDir::toNativeSeparators(folder));
}
