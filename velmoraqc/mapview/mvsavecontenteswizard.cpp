/*
 * Builds a two-page wizard that collects an image file and a scale, then hands over to the saver
 * set by the caller. The first page cannot be left without a file, and the last one cannot be
 * finished until save() returns true. The saver takes no arguments, so the choices are read
 * through the wizard's getters. The scale widgets come from MVScaleChoice, which the wizard keeps
 * for reading them.
 */
#include "mvsavecontenteswizard.h"

#include "mvscalechoice.h"

#include <prompter.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizardPage>

MVSaveContentesWizard::MVSaveContentesWizard(QWidget *parent)
    : QWizard(parent)
    , m_fileName(new QLineEdit)
{
    setWindowTitle(tr("Wizard"));
    resize(477, 300);

    auto *first = new QWizardPage;
    first->setObjectName(QStringLiteral("wizardPage1"));
    first->setTitle(tr("Step 1"));
    first->setSubTitle(tr("Select image file"));
    auto *row = new QHBoxLayout(first);
    row->addWidget(new QLabel(tr("Select file:")));
    m_fileName->setObjectName(QStringLiteral("lineEditFileName"));
    m_fileName->setReadOnly(true);
    m_fileName->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_fileName);
    auto *browse = new QPushButton(tr("Browse..."));
    browse->setObjectName(QStringLiteral("pushButtonBrowse"));
    row->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &MVSaveContentesWizard::buttonBrowseClicked);
    addPage(first);

    auto *second = new QWizardPage;
    second->setObjectName(QStringLiteral("wizardPage2"));
    second->setTitle(tr("Last Step"));
    second->setSubTitle(tr("Select scale type"));
    // The pointer owns only the choice object; the widgets it creates belong to the page through
    // the layout.
    m_choice.reset(new MVScaleChoice(new QVBoxLayout(second)));
    addPage(second);
}

// Defined here, where MVScaleChoice is a complete type, as the scoped pointer needs that to delete
// it.
MVSaveContentesWizard::~MVSaveContentesWizard() = default;

void MVSaveContentesWizard::setPath(const QString &path)
{
    m_path = path;
}

QString MVSaveContentesWizard::path() const
{
    return m_path;
}

QString MVSaveContentesWizard::fileName() const
{
    return m_fileName->text();
}

int MVSaveContentesWizard::scaleType() const
{
    return m_choice->scaleType();
}

double MVSaveContentesWizard::scale() const
{
    return m_choice->scale();
}

void MVSaveContentesWizard::setSaver(const Saver &saver)
{
    m_saver = saver;
}

bool MVSaveContentesWizard::save()
{
    if (!m_saver)
        return true;
    // A failed attempt leaves the flag false, so finishing again runs the saver again; after a
    // success it is not run twice.
    if (!m_saved)
        m_saved = m_saver();
    return m_saved;
}

bool MVSaveContentesWizard::validateCurrentPage()
{
    // addPage numbers the pages from 0, so 0 is the file page. Past it, a page with a successor
    // passes at once, and the last page passes only if the save succeeds.
    if (currentId() != 0)
        return nextId() != -1 || save();
    if (!m_fileName->text().isEmpty())
        return true;
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                 tr("Please, select image file"), { tr("OK") });
    return false;
}

void MVSaveContentesWizard::buttonBrowseClicked()
{
    const QString name = Prompter::instance()->saveFileName(
        this, tr("Select Image File"), m_path,
        tr("BMP file (*.bmp *.BMP);;JPEG file (*.jpg *.JPG *.jpeg *.JPEG);;PNG file(*.png "
           "*.PNG);;TIFF file(*.tiff *.TIFF)"));
    // Cancelling the chooser keeps the earlier file and folder.
    if (name.isEmpty())
        return;
    m_fileName->setText(QDir::toNativeSeparators(name));
    m_path = QFileInfo(name).absolutePath();
}
