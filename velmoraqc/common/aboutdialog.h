#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include <QDialog>

// The splash picture with the program's version and build, shown frameless; a click closes it.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // The built-in picture with the version and build lines; null when the picture is missing.
    static QPixmap splashPixmap();
    static QString versionText();
    static QString buildText();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#endif // ABOUTDIALOG_H
