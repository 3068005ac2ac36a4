#ifndef INTERPOLATEDPALETTEDIALOG_H
#define INTERPOLATEDPALETTEDIALOG_H

#include "palettedialog.h"

class QTableWidget;
class QTableWidgetItem;

// Edits the picks of an interpolated palette: position and colour, at least two.
class GUI_EXPORT InterpolatedPaletteDialog : public PaletteDialog
{
    Q_OBJECT
public:
    explicit InterpolatedPaletteDialog(QWidget *parent = nullptr);
    ~InterpolatedPaletteDialog() override;

    int pickCount() const;

public slots:
    // A pick halfway to the next one (or the previous one after the last).
    void addPick(int row);
    void removePick(int row);
    void editPickColor(int row);
    void setPickPosition(int row, double position);

protected:
    void updateEditor() override;

private:
    QTableWidget *m_table;
    bool m_filling = false;

    void itemChanged(QTableWidgetItem *item);
    int currentRow() const;
};

#endif // INTERPOLATEDPALETTEDIALOG_H
