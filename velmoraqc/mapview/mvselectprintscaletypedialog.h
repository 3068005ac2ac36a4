#ifndef MVSELECTPRINTSCALETYPEDIALOG_H
#define MVSELECTPRINTSCALETYPEDIALOG_H

#include <QDialog>
#include <QScopedPointer>

class MVScaleChoice;

// Asks for the scale of a print: the screen's scale, or 1 cm on paper to N metres of map. Made
// anew for every print, so it always opens with the screen's scale and N = 10.
class MVSelectPrintScaleTypeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVSelectPrintScaleTypeDialog(QWidget *parent = nullptr);
    ~MVSelectPrintScaleTypeDialog() override;

    // 1 screen scale, 2 custom scale, 0 neither.
    int scaleType() const;
    double scale() const;

private:
    QScopedPointer<MVScaleChoice> m_choice;
};

#endif // MVSELECTPRINTSCALETYPEDIALOG_H
