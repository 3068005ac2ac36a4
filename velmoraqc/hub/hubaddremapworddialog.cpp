/*
 * Builds the form in code and keeps the offered codings and the OK button in step with what is
 * entered. A new position refills the coding list, and both that and a signal from the name field
 * decide OK anew. After acceptance, word() turns the inputs into a header word. The widgets are
 * children of the dialog and go with it, while the Form that points to them is deleted by the
 * destructor.
 */
#include "hubaddremapworddialog.h"

#include "negativelineedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QSpinBox>

using namespace DatasetNameSpace;

namespace {
// Bytes in a trace header, and so also the last 1-based position.
const int headerSize = 240;
} // namespace

struct HubAddRemapWordDialog::Form
{
    NegativeLineEdit *pLineEditName;
    QSpinBox *pSpinBoxPosition;
    QComboBox *pComboBoxCoding;
    QPushButton *pPushButtonOk;
    QPushButton *pushButtonCancel;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("HubAddRemapWordDialog"));
        dialog->resize(250, 148);
        auto *grid = new QGridLayout(dialog);
        pLineEditName = new NegativeLineEdit(dialog);
        pLineEditName->setObjectName(QStringLiteral("pLineEditName"));
        pSpinBoxPosition = new QSpinBox(dialog);
        pSpinBoxPosition->setObjectName(QStringLiteral("pSpinBoxPosition"));
        pComboBoxCoding = new QComboBox(dialog);
        pComboBoxCoding->setObjectName(QStringLiteral("pComboBoxCoding"));
        grid->addWidget(new QLabel(HubAddRemapWordDialog::tr("Word name:"), dialog), 0, 0);
        grid->addWidget(pLineEditName, 0, 1);
        grid->addWidget(new QLabel(HubAddRemapWordDialog::tr("Position:"), dialog), 1, 0);
        grid->addWidget(pSpinBoxPosition, 1, 1);
        grid->addWidget(new QLabel(HubAddRemapWordDialog::tr("Coding:"), dialog), 2, 0);
        grid->addWidget(pComboBoxCoding, 2, 1);

        auto *buttons = new QHBoxLayout;
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pPushButtonOk = new QPushButton(HubAddRemapWordDialog::tr("OK"), dialog);
        pPushButtonOk->setObjectName(QStringLiteral("pPushButtonOk"));
        // OK starts disabled; updateOkButton() enables it once the name and the coding are both
        // acceptable.
        pPushButtonOk->setEnabled(false);
        pushButtonCancel = new QPushButton(HubAddRemapWordDialog::tr("Cancel"), dialog);
        pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
        buttons->addWidget(pPushButtonOk);
        buttons->addWidget(pushButtonCancel);
        grid->addLayout(buttons, 3, 0, 1, 2);

        dialog->setWindowTitle(HubAddRemapWordDialog::tr("Dialog"));
        QWidget::setTabOrder(pLineEditName, pSpinBoxPosition);
        QWidget::setTabOrder(pSpinBoxPosition, pComboBoxCoding);
        QWidget::setTabOrder(pComboBoxCoding, pPushButtonOk);
        QWidget::setTabOrder(pPushButtonOk, pushButtonCancel);
        QObject::connect(pPushButtonOk, &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(pushButtonCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    }
};

HubAddRemapWordDialog::HubAddRemapWordDialog(const QStringList &names, QWidget *parent)
    : QDialog(parent)
    , m_form(new Form)
{
    m_form->setupUi(this);
    m_form->pLineEditName->setNegative(names);
    // The validator matches the whole text: a letter or underscore first, digits only after it. So
    // cdp_2 passes and 2cdp does not.
    m_form->pLineEditName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z_]+[A-Za-z0-9_]*")), this));
    connect(m_form->pLineEditName, &NegativeLineEdit::negated, this,
            &HubAddRemapWordDialog::updateOkButton);
    m_form->pSpinBoxPosition->setRange(1, headerSize);
    connect(m_form->pSpinBoxPosition, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &HubAddRemapWordDialog::spinBoxPositionChanged);
    // The range was set before the signal was connected, so the spin box's move from its initial 0
    // to 1 called no slot. This call fills the coding list for the first time.
    spinBoxPositionChanged(m_form->pSpinBoxPosition->value());
}

HubAddRemapWordDialog::~HubAddRemapWordDialog()
{
    delete m_form;
}

QList<DataCoding> HubAddRemapWordDialog::codings(int position)
{
    // Only codings that end within the trace header.
    QList<DataCoding> offered = { Integer1Coding };
    // A coding of n bytes ends at position + n - 1: two bytes at 239 end at 240 and fit, at 240
    // they do not.
    if (position < headerSize)
        offered << Integer2Coding;
    // Four bytes at 237 end at 240 and fit; at 238 they would end at 241.
    if (position < headerSize - 2)
        offered << Integer4Coding << IbmFloatCoding << IeeeFloatCoding;
    return offered;
}

void HubAddRemapWordDialog::spinBoxPositionChanged(int position)
{
    QComboBox *combo = m_form->pComboBoxCoding;
    // Must be read before clear(), which drops the items with their data. Moving from 237 to 238
    // with IbmFloatCoding chosen, findData() gives -1 and index 0, Integer1Coding, is selected.
    const QVariant current = combo->currentData();
    combo->clear();
    for (DataCoding coding : codings(position))
        combo->addItem(displayName(coding), int(coding));
    // A coding that no longer fits gives way to the first one offered, so the word always has
    // a valid coding.
    combo->setCurrentIndex(qMax(0, combo->findData(current)));
    updateOkButton();
}

void HubAddRemapWordDialog::updateOkButton()
{
    m_form->pPushButtonOk->setDisabled(m_form->pLineEditName->isNegated()
                                       || chosenCoding() == NoneCoding);
}

DataCoding HubAddRemapWordDialog::chosenCoding() const
{
    const QVariant coding = m_form->pComboBoxCoding->currentData();
    // An empty combo box has no current data; NoneCoding stands for that and keeps OK disabled.
    return coding.isValid() ? DataCoding(coding.toInt()) : NoneCoding;
}

DatasetHeaderWord HubAddRemapWordDialog::word() const
{
    DatasetHeaderWord word;
    word.setName(m_form->pLineEditName->text());
    // The spin box counts bytes from 1 and the word from 0: 181 entered becomes 180.
    word.setPosition(m_form->pSpinBoxPosition->value() - 1);
    word.setDataCoding(chosenCoding());
    word.setCustom(true);
    return word;
}
