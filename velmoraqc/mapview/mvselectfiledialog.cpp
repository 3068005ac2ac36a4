/*
 * Lets the user browse for a file and proposes an object name taken from it. The name field stays
 * read-only until a file has been chosen, and OK follows the field's negated signal. The caller
 * supplies completion words, refused names, the start folder and the filter before showing the
 * dialog, and reads name, file and folder after acceptance. Nothing is opened or created here.
 */
#include "mvselectfiledialog.h"

#include <formhelpers.h>
#include <negativelineedit.h>
#include <objectname.h>
#include <prompter.h>

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

using FormHelpers::named;

MVSelectFileDialog::MVSelectFileDialog(QWidget *parent)
    : QDialog(parent)
    , m_name(named(new NegativeLineEdit, "lineEditObjectName"))
    , m_file(named(new QLineEdit, "lineEditFileName"))
    , m_ok(named(new QPushButton(tr("OK")), "pushButtonOk"))
{
    setObjectName(QStringLiteral("MVSelectFileDialog"));
    setWindowTitle(tr("Dialog"));
    resize(400, 98);
    auto *browse = named(new QPushButton(tr("Browse...")), "pushButtonBrowse");
    auto *cancel = named(new QPushButton(tr("Cancel")), "pushButtonCancel");
    auto *inner = new QGridLayout;
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->addWidget(named(new QLabel(tr("Object name:")), "label_3"), 0, 0);
    inner->addWidget(m_name, 0, 1);
    inner->addWidget(named(new QLabel(tr("Select file:")), "label_2"), 1, 0);
    inner->addWidget(m_file, 1, 1);
    inner->addWidget(browse, 1, 2);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->addLayout(inner, 0, 0, 1, 3);
    outer->addItem(new QSpacerItem(217, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    outer->addWidget(m_ok, 1, 1);
    outer->addWidget(cancel, 1, 2);

    m_name->setReadOnly(true);
    // The group makes both anchors apply to the whole pattern, even if it holds alternatives;
    // without it, "^a|b$" would anchor each alternative at one end only.
    m_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(?:%1)$").arg(objectNamePattern)), m_name));
    m_file->setReadOnly(true);
    m_file->setFocusPolicy(Qt::NoFocus);
    // No file is chosen yet, so OK starts disabled and waits for a usable name.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    setTabOrder(m_name, browse);
    setTabOrder(browse, m_ok);
    setTabOrder(m_ok, cancel);

    // The signal's flag is true for a refused name, which is why it drives setDisabled and not
    // setEnabled.
    connect(m_name, &NegativeLineEdit::negated, m_ok, &QPushButton::setDisabled);
    connect(browse, &QPushButton::clicked, this, &MVSelectFileDialog::buttonBrowseClicked);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

MVSelectFileDialog::~MVSelectFileDialog() = default;

void MVSelectFileDialog::setCompleterWords(const QStringList &words)
{
    // The name field is the completer's parent, so the completer lives no longer than the field.
    m_name->setCompleter(new QCompleter(words, m_name));
}

void MVSelectFileDialog::setNegative(const QStringList &names)
{
    m_name->setNegative(names);
    // Refusing names before a file was chosen must not enable OK for the empty field.
    m_ok->setEnabled(!m_name->isNegated());
}

void MVSelectFileDialog::setPath(const QString &folder)
{
    m_path = folder;
}

QString MVSelectFileDialog::path() const
{
    return m_path;
}

void MVSelectFileDialog::setFilter(const QString &filter)
{
    m_filter = filter;
}

QString MVSelectFileDialog::name() const
{
    return m_name->text();
}

QString MVSelectFileDialog::fileName() const
{
    return m_file->text();
}

void MVSelectFileDialog::buttonBrowseClicked()
{
    const QString file =
        Prompter::instance()->openFileName(this, tr("Select File"), m_path, m_filter);
    // On cancel the earlier file, its name and any edits to that name stay as they were.
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    m_path = info.absolutePath();
    // Cuts at the first dot, not the last: "grid.v2.txt" proposes "grid". Choosing another file
    // replaces a name the user has edited.
    m_name->setText(info.fileName().section(QLatin1Char('.'), 0, 0));
    m_name->setReadOnly(false);
    // Only the displayed file gets native separators; the folder kept for the next browse has Qt's
    // forward slashes.
    m_file->setText(QDir::toNativeSeparators(file));
    m_ok->setFocus();
}
