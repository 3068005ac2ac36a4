/*
 * Filters the given parameter records down to the enabled ones that fail their validity check,
 * lists them by display name, and asks the selected record again for its reasons whenever the
 * selection changes.
 */
#include "ssattributesparameterscheckdialog.h"
#include "ui_ssattributesparameterscheckdialog.h"

namespace {

const int nameRole = Qt::UserRole;

} // namespace

SSAttributesParametersCheckDialog::SSAttributesParametersCheckDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSAttributesParametersCheckDialog)
{
    ui->setupUi(this);
    connect(ui->pListWidget, &QListWidget::currentItemChanged, this,
            &SSAttributesParametersCheckDialog::listWidgetCurrentItemChanged);
}

SSAttributesParametersCheckDialog::~SSAttributesParametersCheckDialog()
{
    delete ui;
}

void SSAttributesParametersCheckDialog::setParameters(const AttributesParameters &parameters,
                                                      const AttributesFormat &format)
{
    m_parameters = parameters;
    m_format = format;
    for (const AttributeWordParameters *p : parameters) {
        if (!p->isEnabled() || p->isValid(nullptr))
            continue;
        const int word = format.index(p->name());
        auto *item = new QListWidgetItem(word >= 0 ? format.at(word).realName() : p->name(),
                                         ui->pListWidget);
        // The item is editable and shows a display name, so the word's own name is kept under
        // nameRole, by which the slot finds the record again.
        item->setData(nameRole, p->name());
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Fires currentItemChanged, which fills in the reasons, so m_parameters must be set by then.
    ui->pListWidget->setCurrentRow(0);
}

void SSAttributesParametersCheckDialog::listWidgetCurrentItemChanged(QListWidgetItem *item)
{
    QStringList reasons;
    if (item) {
        if (const AttributeWordParameters *p = m_parameters.value(item->data(nameRole).toString()))
            p->isValid(&reasons);
    }
    ui->pPlainTextEdit->setPlainText(reasons.join(QStringLiteral("\r\n")));
}
