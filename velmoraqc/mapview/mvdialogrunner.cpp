/*
 * Keeps one replaceable runner for the whole program; while it is empty, dialogs run through
 * exec().
 */
#include "mvdialogrunner.h"

#include <QDialog>

namespace {

MVDialogRunner &runner()
{
    static MVDialogRunner installed;
    return installed;
}

} // namespace

int mvRunDialog(QDialog *dialog)
{
    return runner() ? runner()(dialog) : dialog->exec();
}

void mvSetDialogRunner(const MVDialogRunner &dialogRunner)
{
    runner() = dialogRunner;
}
