/*
 * Asks the user for the type and name of a new attribute and makes an attribute word from them.
 * askNewWord() collects the display names already in the format, hands them to the name field as
 * refused ones and runs the dialog, while the field's negated signal switches the OK button. The
 * word is made only after acceptance.
 */
#include "ssaddattributeworddialog.h"
#include "ui_ssaddattributeworddialog.h"

#include "guinamespace.h"
#include "ssattributesmanager.h"
#include "ssattriubutenamedelegate.h"

using namespace AttributesNameSpace;

SSAddAttributeWordDialog::SSAddAttributeWordDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSAddAttributeWordDialog)
{
    ui->setupUi(this);
    // Each item keeps its type as a number beside the shown text, and type() reads that number
    // back.
    for (AttributeType type :
         { AmplitudeAttribute, SpectrumWidthAttribute, DominantFrequencyAttribute,
           LowCutFrequencyAttribute, HighCutFrequencyAttribute, SignalNoiseAttribute,
           QualityCoefficientAttribute, AmplitudesRatioAttribute, HeaderWordAttribute })
        ui->comboBoxType->addItem(realAttributeName(type, QVariant()), int(type));
    SSAttriubuteNameDelegate::prepareNameEdit(ui->lineEditName);
    connect(ui->lineEditName, &NegativeLineEdit::negated, ui->pushButtonOk,
            &QPushButton::setDisabled);
    // Empty at the start, so refused until a name is typed.
    ui->pushButtonOk->setDisabled(ui->lineEditName->isNegated());
}

SSAddAttributeWordDialog::~SSAddAttributeWordDialog()
{
    // The name is read from the field, so this must come before the form is deleted.
    if (result() == QDialog::Accepted)
        GuiNameSpace::appendUsedWord(name());
    delete ui;
}

void SSAddAttributeWordDialog::setNegative(const QStringList &names)
{
    ui->lineEditName->setNegative(names);
}

QString SSAddAttributeWordDialog::name() const
{
    return ui->lineEditName->text();
}

AttributeType SSAddAttributeWordDialog::type() const
{
    // The library maps column names, not the translated display names, back to types.
    return AttributeType(ui->comboBoxType->currentData().toInt());
}

bool SSAddAttributeWordDialog::askNewWord(const AttributesFormat &format, AttributeWord *word,
                                          QWidget *parent)
{
    QStringList used;
    for (const AttributeWord &known : format)
        used.append(known.realName());
    SSAddAttributeWordDialog dialog(parent);
    dialog.setNegative(used);
    dialog.setWindowTitle(tr("Add Attribute"));
    // Giving up leaves WORD untouched and asks the manager for no internal name.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const AttributeType type = dialog.type();
    *word = AttributeWord(SSAttributesManager::instance(QString())->nextAttributeName(),
                          dataCoding(type), dialog.name(), units(type, QVariant()), type);
    return true;
}
