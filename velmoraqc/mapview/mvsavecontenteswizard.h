#ifndef MVSAVECONTENTESWIZARD_H
#define MVSAVECONTENTESWIZARD_H

#include <QScopedPointer>
#include <QWizard>

#include <functional>

class MVScaleChoice;
class QLineEdit;

// Asks where to save the map as an image and at which scale: first the file (chosen through
// "Browse..." only; the field cannot be typed in), then the screen's scale or 1 cm : N m. With a
// saver, finishing saves the image, and the wizard stays open when that fails.
class MVSaveContentesWizard : public QWizard
{
    Q_OBJECT

public:
    // Saves the image of the wizard's choice; false after telling the user why.
    using Saver = std::function<bool()>;

    explicit MVSaveContentesWizard(QWidget *parent = nullptr);
    ~MVSaveContentesWizard() override;

    // The folder the file chooser starts in; after a choice, the chosen file's folder.
    void setPath(const QString &path);
    QString path() const;
    QString fileName() const;
    // 1 screen scale, 2 custom scale, 0 neither.
    int scaleType() const;
    double scale() const;

    void setSaver(const Saver &saver);
    // Runs the saver unless it has saved already; whether the image is saved (true without a
    // saver).
    bool save();

    bool validateCurrentPage() override;

private slots:
    void buttonBrowseClicked();

private:
    QLineEdit *m_fileName;
    QScopedPointer<MVScaleChoice> m_choice;
    QString m_path;
    Saver m_saver;
    bool m_saved = false;
};

#endif // MVSAVECONTENTESWIZARD_H
