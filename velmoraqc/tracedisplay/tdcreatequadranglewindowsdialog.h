#ifndef TDCREATEQUADRANGLEWINDOWSDIALOG_H
#define TDCREATEQUADRANGLEWINDOWSDIALOG_H

#include <QDialog>
#include <QScopedPointer>

class TDWindowsObject;

// Asks for the name and the limitation word of a new quadrangle window. OK stays disabled
// while the name is one of the project's window names, enabled or not; on acceptance the
// dialog makes the scene window (not yet in the scene, not yet stored).
class TDCreateQuadrangleWindowsDialog : public QDialog
{
    Q_OBJECT

public:
    TDCreateQuadrangleWindowsDialog(const QString &defaultName, QWidget *parent = nullptr);
    ~TDCreateQuadrangleWindowsDialog() override;

    int exec() override;
    // The window made by an accepted exec(); null before. It belongs to the object manager.
    TDWindowsObject *window() const;

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDCREATEQUADRANGLEWINDOWSDIALOG_H
