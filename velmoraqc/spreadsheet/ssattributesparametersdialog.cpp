/*
 * Edits two lists of attribute words, geophysical and technical, by passing each call on to the
 * list widget of the requested type. The format goes in before the parameters, because a list
 * looks up each record's word in its format. Edits stay in the lists until format() or
 * parameters() reads them back.
 */
#include "ssattributesparametersdialog.h"
#include "ui_ssattributesparametersdialog.h"

#include "ssattributesmanager.h"

using namespace AttributesNameSpace;

SSAttributesParametersDialog::SSAttributesParametersDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSAttributesParametersDialog)
{
    ui->setupUi(this);
    ui->technicalAttrWidget->setAddRemoveVisible(false);
    // One reset button serves both lists, whichever tab is in front.
    for (SSAttributesParametersWidget *widget :
         { ui->geophysicalAttrWidget, ui->technicalAttrWidget })
        connect(ui->pushButtonResetParameters, &QPushButton::clicked, widget,
                &SSAttributesParametersWidget::reset);
    connect(ui->pushButtonSetDefaultList, &QPushButton::clicked, this,
            &SSAttributesParametersDialog::pushButtonSetDefaultListClicked);
}

SSAttributesParametersDialog::~SSAttributesParametersDialog()
{
    delete ui;
}

SSAttributesParametersWidget *SSAttributesParametersDialog::list(FormatType type) const
{
    return type == GeophysicalFormat ? ui->geophysicalAttrWidget : ui->technicalAttrWidget;
}

void SSAttributesParametersDialog::setKeysFormat(const SSKeysFormat &keys)
{
    // Read only when the default list is requested, so it has to be set before that.
    m_keys = keys;
}

void SSAttributesParametersDialog::setFormat(const AttributesFormat &format, FormatType type)
{
    list(type)->setFormat(format);
}

void SSAttributesParametersDialog::setParameters(const AttributesParameters &parameters,
                                                 FormatType type)
{
    list(type)->setParameters(parameters);
}

AttributesFormat SSAttributesParametersDialog::format(FormatType type)
{
    return list(type)->format();
}

AttributesParameters SSAttributesParametersDialog::parameters(FormatType type)
{
    return list(type)->parameters();
}

void SSAttributesParametersDialog::pushButtonSetDefaultListClicked()
{
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        list(type)->setFormat(SSAttributesManager::defaultFormat(m_keys, type));
        // The list deletes its earlier records here, so pointers taken from parameters() before
        // the click are dead afterwards.
        list(type)->setParameters(SSAttributesManager::defaultParameters(m_keys, type));
    }
}
