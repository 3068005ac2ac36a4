#ifndef ASCIICOLUMNFORMATDEFINITIONWIDGET_H
#define ASCIICOLUMNFORMATDEFINITIONWIDGET_H

#include "asciicolumnformat.h"
#include "gui_global.h"

#include <QScopedPointer>
#include <QWidget>

// Edits a column format: its words (each field once, first < last), the first line to read
// and the line count, over a preview of a file's first lines with a column ruler in which
// the current word's columns are highlighted. The table and the ruler count columns from 1, as
// field documents and messages do; the words keep theirs counted from 0. A place where a line
// fails can be marked in the preview. With load/save mode on it loads and saves the format
// itself.
class GUI_EXPORT AsciiColumnFormatDefinitionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AsciiColumnFormatDefinitionWidget(QWidget *parent = nullptr);
    ~AsciiColumnFormatDefinitionWidget() override;

    void setLoadSaveMode(bool on);
    bool isLoadSaveMode() const;
    // The names words may take, in the order offered.
    void setFields(const QStringList &fields);
    QStringList fields() const;
    void setFormat(const AsciiColumnFormat &format);
    AsciiColumnFormat format() const;
    // The file whose first lines are previewed; empty for none.
    void setFileName(const QString &fileName);
    QString fileName() const;
    static int previewLineCount();
    QStringList previewLines() const;

    // Editing; each refuses what would break the format and returns false then.
    bool addWord(const QString &name, int first, int last);
    bool setWordName(int row, const QString &name);
    bool setWordColumns(int row, int first, int last);
    bool removeWord(int row);
    bool moveWord(int row, int offset);
    void setFirstLine(int line);
    void setLineCount(bool apply, int count);
    // Fields not used by a word, in field order.
    QStringList freeFields() const;

    void setCurrentWord(int row);
    int currentWord() const;
    // Columns highlighted in the preview: first and last of the current word, or -1, -1.
    QPair<int, int> highlightedColumns() const;
    // Marks the columns first up to last (counted as a word's) of the file's line (counted
    // from 0) as the place where that line fails, and scrolls the preview to it; a line below 0
    // takes the mark away.
    void setMarkedColumns(int line, int first, int last);
    int markedLine() const;
    QPair<int, int> markedColumns() const;

    bool loadFormat(const QString &fileName);
    bool saveFormat(const QString &fileName);
    QString lastError() const;

public slots:
    void addClicked();
    void removeClicked();
    void upClicked();
    void downClicked();
    void loadClicked();
    void saveClicked();

signals:
    void formatChanged();

private:
    struct Private;
    QScopedPointer<Private> d;

    void changed();
    void refreshTable();
    void refreshLines();
    void refreshPreview();
    void cellEdited(int row, int column);
};

#endif // ASCIICOLUMNFORMATDEFINITIONWIDGET_H
