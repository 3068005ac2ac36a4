#ifndef MVDIALOGRUNNER_H
#define MVDIALOGRUNNER_H

#include <functional>

class QDialog;

// Every modal dialog the map view builds itself runs through here, so that headless tests can
// fill and answer it instead of entering a modal loop.
using MVDialogRunner = std::function<int(QDialog *dialog)>;

// The dialog's result: exec(), or the installed runner's answer.
int mvRunDialog(QDialog *dialog);
// An empty runner brings exec() back.
void mvSetDialogRunner(const MVDialogRunner &runner);

#endif // MVDIALOGRUNNER_H
