#ifndef MVSAVECONTENTESWIZARD_H
#define MVSAVECONTENTESWIZARD_H

#include <QScopedPointer>
#include <QWizard>

class MVScaleChoice;
class QLineEdit;

// Asks where to save the map as an image and at which scale: first the file (chosen through
// "Browse..." only; the field cannot be typed in), then the screen's scale or 1 cm : N m.
class MVSaveContentesWizard : public QWizard
{
    Q_OBJECT

public:
    explicit MVSaveContentesWizard(QWidget *parent = nullptr);
    ~MVSaveContentesWizard() override;

    // The folder the file chooser starts in; after a choice, the chosen file's folder.
    void setPath(const QString &path);
    QString path() const;
    QString fileName() const;
    // 1 screen scale, 2 custom scale, 0 neither.
    int scaleType() const;
    double scale() const;

    bool validateCurrentPage() override;

private slots:
    void buttonBrowseClicked();

private:
    QLineEdit *m_fileName;
    QScopedPointer<MVScaleChoice> m_choice;
    QString m_path;
};

#endif // MVSAVECONTENTESWIZARD_H
