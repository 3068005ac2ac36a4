/*
 * Shows a record's windows as a checkable list and sends the choice out in two ways: into a record
 * through parameters(), or as a signal from the apply button.
 */
#include "sswindowsparametersformwidget.h"
#include "ui_sswindowsparametersformwidget.h"

#include "sswindowlist.h"
#include "windowsparameters.h"

SSWindowsParametersFormWidget::SSWindowsParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSWindowsParametersWidget)
{
    ui->setupUi(this);
    connect(ui->pPushButtonApply, &QPushButton::clicked, this,
            &SSWindowsParametersFormWidget::pushButtonApplyClicked);
}

SSWindowsParametersFormWidget::~SSWindowsParametersFormWidget()
{
    delete ui;
}

void SSWindowsParametersFormWidget::setParameters(const WindowsParameters *parameters)
{
    SSWindowList::fill(ui->pListWidget, parameters->windowIds());
}

void SSWindowsParametersFormWidget::parameters(WindowsParameters *parameters) const
{
    // The record is input as well as output: its old ids decide which unlisted windows are kept.
    parameters->setWindowIds(SSWindowList::mergedIds(ui->pListWidget, parameters->windowIds()));
}

// Every attribute gets exactly the checked windows.
void SSWindowsParametersFormWidget::pushButtonApplyClicked()
{
    // Unlike parameters(), this leaves out disabled windows the record still names.
    emit applyWindowIds(SSWindowList::checkedIds(ui->pListWidget));
}
