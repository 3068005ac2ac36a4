#ifndef SELECTFILESWIDGET_H
#define SELECTFILESWIDGET_H

#include "gui_global.h"

#include <QScopedPointer>
#include <QWidget>

class QTableWidget;

// A list of chosen files, each with the name of the object it becomes. New rows get the
// file's base name kept to the object-name filter and made unique; names edit in place.
class GUI_EXPORT SelectFilesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectFilesWidget(QWidget *parent = nullptr);
    ~SelectFilesWidget() override;

    void setMultiSelection(bool on);
    void setObjectNameColumnTitle(const QString &title);
    void setFileNameColumnTitle(const QString &title);
    void setObjectNameColumnVisible(bool visible);
    bool isObjectNameColumnVisible() const;
    // The word for the kind of files in the widget's texts ("SEG-Y", "R").
    void setFileType(const QString &type);
    QString fileType() const;
    void setFileFilter(const QString &filter);
    QString fileFilter() const;
    // A regular expression the whole object name must match.
    void setObjectNameFilter(const QString &pattern);
    QString objectNameFilter() const;
    // Names that no row may take.
    void setUsedObjectNames(const QStringList &names);
    QStringList usedObjectNames() const;
    // Names offered for completion.
    void setPossibleObjectNames(const QStringList &names);
    void setDefaultFileDir(const QString &dir);
    QString defaultFileDir() const;

    // Replaces the rows.
    void setFileNames(const QStringList &fileNames);
    // Adds rows for the files not listed yet; returns how many.
    int addFiles(const QStringList &fileNames);
    void removeRow(int row);
    QStringList fileNames() const;
    QStringList objectNames() const;
    // Sets a row's object name unless it is refused; false then.
    bool setObjectName(int row, const QString &name);
    bool isObjectNameAcceptable(int row, const QString &name) const;
    int selectedRow() const;

    QTableWidget *tableWidget() const;

public slots:
    void addClicked();
    void removeClicked();

signals:
    void contentsChanged();
    void selectionChanged(int row);

private:
    struct Private;
    QScopedPointer<Private> d;

    QString proposedName(const QString &fileName) const;
    QStringList namesTaken(int exceptRow) const;
};

#endif // SELECTFILESWIDGET_H
