#ifndef DISCRETEPALETTEDIALOG_H
#define DISCRETEPALETTEDIALOG_H

#include "palettedialog.h"

class QListWidget;
class QSpinBox;

// Edits the class colours of a discrete palette, 1 to 64 classes.
class GUI_EXPORT DiscretePaletteDialog : public PaletteDialog
{
    Q_OBJECT
public:
    explicit DiscretePaletteDialog(QWidget *parent = nullptr);
    ~DiscretePaletteDialog() override;

    static int maximumClassCount();

public slots:
    // New classes repeat the default colours; removed ones go from the end.
    void setClassCount(int count);
    void editClassColor(int index);

protected:
    void updateEditor() override;

private:
    QSpinBox *m_count;
    QListWidget *m_list;
};

#endif // DISCRETEPALETTEDIALOG_H
