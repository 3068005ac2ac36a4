/*
 * Offers a line edit with validation and completion for the word's name and a combo box for its
 * type. The line edit's negated signal governs the OK button. The getters read the widgets
 * directly, so they work only while the dialog exists.
 */
#include "mvaddgeometryattributeworddialog.h"
#include "ui_mvaddgeometryattributeworddialog.h"

#include <guinamespace.h>
#include <objectname.h>

#include <QCompleter>

MVAddGeometryAttributeWordDialog::MVAddGeometryAttributeWordDialog(QWidget *parent)
    : MVAbstractAddGeometryAttributeWordDialog(parent)
    , ui(new Ui::MVAddGeometryAttributeWordDialog)
{
    ui->setupUi(this);
    QStringList words = GuiNameSpace::lastUsedWords();
    // Sorts a local copy, so the completer lists words alphabetically while the stored order stays
    // as it was.
    words.sort();
    setObjectNameValidator(ui->pLineEditName);
    ui->pLineEditName->setCompleter(new QCompleter(words, ui->pLineEditName));
    connect(ui->pLineEditName, &NegativeLineEdit::negated, ui->pPushButtonOk,
            &QPushButton::setDisabled);
    // An empty name is refused from the start.
    ui->pPushButtonOk->setDisabled(ui->pLineEditName->isNegated());
    connect(ui->pPushButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (int type = GeometryAttributesNameSpace::FoldWord;
         type <= GeometryAttributesNameSpace::OffsetRoseWord; ++type)
        ui->pComboBoxType->addItem(
            GeometryAttributesNameSpace::realWordName(GeometryAttributesNameSpace::Word(type)),
            type);
}

MVAddGeometryAttributeWordDialog::~MVAddGeometryAttributeWordDialog()
{
    // The name is recorded before the form is deleted because name() reads the line edit; a
    // rejected dialog records nothing.
    if (result() == QDialog::Accepted)
        GuiNameSpace::appendUsedWord(name());
    delete ui;
}

void MVAddGeometryAttributeWordDialog::setNegative(const QStringList &names)
{
    ui->pLineEditName->setNegative(names);
}

QString MVAddGeometryAttributeWordDialog::name() const
{
    return ui->pLineEditName->text();
}

GeometryAttributesNameSpace::Word MVAddGeometryAttributeWordDialog::type() const
{
    // The enum value travels as the item's data, so row order doesn't matter.
    return GeometryAttributesNameSpace::Word(ui->pComboBoxType->currentData().toInt());
}
