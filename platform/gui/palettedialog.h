#ifndef PALETTEDIALOG_H
#define PALETTEDIALOG_H

#include "gui_global.h"
#include "palette.h"

#include <QDialog>

class QLabel;
class QVBoxLayout;
class PaletteLineWidget;

// Base of the palette editors: preview strip with the value range, Load…, Save…, Default.
// Files are those of PaletteFile with the caller's header and filter.
class GUI_EXPORT PaletteDialog : public QDialog
{
    Q_OBJECT
public:
    ~PaletteDialog() override;

    void setPalette(const Palette &palette);
    Palette palette() const;

    void setPalettePath(const QString &path);
    QString palettePath() const;
    void setPaletteFileFilter(const QString &filter);
    QString paletteFileFilter() const;
    void setPaletteHeaderString(const QString &header);
    QString paletteHeaderString() const;
    void setRange(double minimum, double maximum);

    bool loadPalette(const QString &fileName);
    bool savePalette(const QString &fileName);
    QString lastError() const;

    Palette::Kind paletteKind() const;

public slots:
    void loadClicked();
    void saveClicked();
    void defaultClicked();

protected:
    PaletteDialog(Palette::Kind kind, QWidget *parent);

    // Where the subclass puts its editor.
    QVBoxLayout *editorLayout() const;
    double minimum() const;
    double maximum() const;
    // The colour picker; tests replace it.
    virtual QColor chooseColor(const QColor &initial);
    // Shows the current palette in the editor.
    virtual void updateEditor() = 0;
    // Takes a palette edited by the subclass.
    void changePalette(const Palette &palette);

private:
    struct Private;
    QScopedPointer<Private> d;

    void refresh();
};

#endif // PALETTEDIALOG_H
