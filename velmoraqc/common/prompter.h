#ifndef PROMPTER_H
#define PROMPTER_H

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box and file or folder chooser of the program goes through the installed
// prompter, so that tests can answer them from a script instead of a modal loop.
class Prompter
{
public:
    virtual ~Prompter();

    // The installed prompter; the one that shows real boxes when none was installed.
    static Prompter *instance();
    // Installs a prompter (not owned); null brings the real one back.
    static void setInstance(Prompter *prompter);

    // A box with the given icon, title and text and one accept-role button per text, added in
    // order; the position of the clicked button, -1 when the box was closed otherwise.
    virtual int choose(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                       const QString &text, const QStringList &buttons) = 0;
    // The same box with a title bar that has no buttons, for choices the user must make; a
    // prompter that shows no real boxes answers it as choose().
    virtual int chooseInTitleOnlyBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                     const QString &text, const QStringList &buttons);
    // QMessageBox::question with standard buttons; the clicked one.
    virtual QMessageBox::StandardButton
    question(QWidget *parent, const QString &title, const QString &text,
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No) = 0;
    // An existing file to open; empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    // Existing files to open; empty when cancelled.
    virtual QStringList openFileNames(QWidget *parent, const QString &caption,
                                      const QString &folder, const QString &filter);
    // A file to write, possibly new; empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter);
    // An existing folder, links kept as chosen; empty when cancelled.
    virtual QString existingFolder(QWidget *parent, const QString &caption,
                                   const QString &folder) = 0;
};

#endif // PROMPTER_H
