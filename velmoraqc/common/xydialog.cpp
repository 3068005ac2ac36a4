/*
 * Passes labels, ranges, decimals and values on to the form's widgets; the two numbers live in its
 * spin boxes alone. A spin box clamps to its range and rounds to its decimals, so set both before
 * the value: 250 set under a maximum of 100 becomes 100, and a wider range later does not bring it
 * back.
 */
#include "xydialog.h"

#include "ui_xydialog.h"

XYDialog::XYDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::XYDialog)
{
    ui->setupUi(this);
    // Both unit labels start hidden, so neither takes up room until it has a text.
    ui->labelAfterX->hide();
    ui->labelAfterY->hide();
}

XYDialog::~XYDialog()
{
    delete ui;
}

void XYDialog::setLabelX(const QString &text)
{
    ui->labelX->setText(text);
}

void XYDialog::setLabelAfterX(const QString &text)
{
    ui->labelAfterX->setText(text);
    ui->labelAfterX->setVisible(!text.isEmpty());
}

void XYDialog::setLabelY(const QString &text)
{
    ui->labelY->setText(text);
}

void XYDialog::setRangeX(double minimum, double maximum)
{
    ui->doubleSpinBoxX->setRange(minimum, maximum);
}

void XYDialog::setRangeY(double minimum, double maximum)
{
    ui->doubleSpinBoxY->setRange(minimum, maximum);
}

void XYDialog::setDecimalsX(int decimals)
{
    ui->doubleSpinBoxX->setDecimals(decimals);
}

void XYDialog::setDecimalsY(int decimals)
{
    ui->doubleSpinBoxY->setDecimals(decimals);
}

void XYDialog::setValueX(double value)
{
    ui->doubleSpinBoxX->setValue(value);
}

void XYDialog::setValueY(double value)
{
    ui->doubleSpinBoxY->setValue(value);
}

double XYDialog::valueX() const
{
    return ui->doubleSpinBoxX->value();
}

double XYDialog::valueY() const
{
    return ui->doubleSpinBoxY->value();
}
