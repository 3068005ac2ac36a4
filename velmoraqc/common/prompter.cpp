/*
 * Puts message boxes and file choosers behind one replaceable object. Callers go through
 * instance(), which returns the installed prompter or else the static widget one. Both kinds of
 * choice box there end in run(), which differs between them only in the window flags.
 */
#include "prompter.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

class WidgetPrompter : public Prompter
{
public:
    int choose(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
               const QStringList &buttons) override
    {
        return run(parent, icon, title, text, buttons, Qt::WindowFlags());
    }

    int chooseInTitleOnlyBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                             const QString &text, const QStringList &buttons) override
    {
        // CustomizeWindowHint drops the default title bar hints and only the title is asked for
        // again, hence no close button.
        return run(parent, icon, title, text, buttons,
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons) override
    {
        return QMessageBox::question(parent, title, text, buttons);
    }

    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }

    QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) override
    {
        // A chosen link stays the path the user picked.
        return QFileDialog::getExistingDirectory(
            parent, caption, folder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    }

private:
    // Accept-role buttons only, so neither Escape nor the title bar ends the box.
    static int run(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                   const QString &text, const QStringList &buttons, Qt::WindowFlags flags)
    {
        QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
        // Empty flags mean that the box keeps its own; setting them would take away its dialog
        // window type.
        if (flags)
            box.setWindowFlags(flags);
        QList<QAbstractButton *> added;
        for (const QString &button : buttons)
            added.append(
                static_cast<QAbstractButton *>(box.addButton(button, QMessageBox::AcceptRole)));
        box.exec();
        // Positions follow the order of the texts: the second button gives 1. A null clicked
        // button is not in the list and gives -1.
        return added.indexOf(box.clickedButton());
    }
};

WidgetPrompter widgetPrompter;
// A bare pointer: whoever installs a prompter must install another, or null, before destroying it.
Prompter *installed = nullptr;

} // namespace

Prompter::~Prompter() = default;

// Has a body, unlike openFileName(), so a prompter that does not override it shows the real
// chooser.
QStringList Prompter::openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString Prompter::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                               const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

// A prompter that implements only choose() thus answers both kinds of box.
int Prompter::chooseInTitleOnlyBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                   const QString &text, const QStringList &buttons)
{
    return choose(parent, icon, title, text, buttons);
}

Prompter *Prompter::instance()
{
    return installed ? installed : &widgetPrompter;
}

void Prompter::setInstance(Prompter *prompter)
{
    installed = prompter;
}
