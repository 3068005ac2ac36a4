/*
 * Asks for one number in a spin box with two labels, the second hidden while its text is empty.
 */
#include "xdialog.h"

#include "ui_xdialog.h"

XDialog::XDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::XDialog)
{
    ui->setupUi(this);
    ui->labelAfterX->hide();
}

XDialog::~XDialog()
{
    delete ui;
}

void XDialog::setLabelX(const QString &text)
{
    ui->labelX->setText(text);
}

void XDialog::setLabelAfterX(const QString &text)
{
    ui->labelAfterX->setText(text);
    ui->labelAfterX->setVisible(!text.isEmpty());
}

void XDialog::setRange(double minimum, double maximum)
{
    ui->doubleSpinBoxX->setRange(minimum, maximum);
}

void XDialog::setDecimals(int decimals)
{
    ui->doubleSpinBoxX->setDecimals(decimals);
}

void XDialog::setValue(double value)
{
    // The spin box rounds to its decimals and clamps to its range, so set both first: with 2
    // decimals 3.14159 becomes 3.14.
    ui->doubleSpinBoxX->setValue(value);
}

double XDialog::value() const
{
    return ui->doubleSpinBoxX->value();
}
