/*
 * Edits one number, the row height, in a spin box that holds the only copy of it: the setter fills
 * the box, the getter reads it back, and the reset button puts the default there.
 */
#include "spsssettingsdialog.h"
#include "ui_spsssettingsdialog.h"

#include "spsssnamespace.h"

SpsSSSettingsDialog::SpsSSSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SpsSSSettingsDialog)
{
    ui->setupUi(this);
    connect(ui->pPushButtonReset, &QPushButton::clicked, this,
            &SpsSSSettingsDialog::pushButtonResetClicked);
}

SpsSSSettingsDialog::~SpsSSSettingsDialog()
{
    delete ui;
}

void SpsSSSettingsDialog::setRowHeight(int height)
{
    ui->pSpinBoxRowHeight->setValue(height);
}

int SpsSSSettingsDialog::rowHeight() const
{
    return ui->pSpinBoxRowHeight->value();
}

void SpsSSSettingsDialog::pushButtonResetClicked()
{
    ui->pSpinBoxRowHeight->setValue(SpsSSNameSpace::DefaultRowHeight);
}
