/*
 * Builds the common frame of the palette editors and keeps the palette, value range, file settings
 * and last error in Private. A palette from outside, from a file or from the Default button goes
 * through setPalette(), which updates the preview and then has the subclass refill its editor. An
 * edit made in the subclass comes back through changePalette(), which updates the preview only.
 * The kind is fixed at construction and is forced on each palette taken in.
 */
#include "palettedialog.h"

#include "guinamespace.h"
#include "palettefile.h"
#include "palettelinewidget.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

struct PaletteDialog::Private
{
    Palette::Kind kind;
    Palette palette;
    QString path;
    QString filter;
    QString header;
    QString error;
    double minimum = 0.0;
    double maximum = 1.0;
    PaletteLineWidget *preview = nullptr;
    QLabel *minimumLabel = nullptr;
    QLabel *maximumLabel = nullptr;
    QVBoxLayout *editor = nullptr;
};

PaletteDialog::PaletteDialog(Palette::Kind kind, QWidget *parent)
    : QDialog(parent)
    , d(new Private)
{
    // kind has no initial value in Private, so it must be set before anything reads it.
    d->kind = kind;
    d->palette = kind == Palette::Discrete ? Palette::defaultDiscretePalette()
                                           : Palette::defaultInterpolatedPalette();
    d->filter = tr("Palette files (*.mpl *.dpl);;Text files (*.txt);;All files (*)");
    // The first line of a palette file: data, the same in every language.
    d->header = QStringLiteral("Velmora QC Palette");
    setWindowTitle(tr("Edit Palette"));

    auto *layout = new QVBoxLayout(this);
    d->preview = new PaletteLineWidget(this);
    d->preview->setMinimumHeight(24);
    layout->addWidget(d->preview);
    auto *labels = new QHBoxLayout;
    d->minimumLabel = new QLabel(this);
    d->maximumLabel = new QLabel(this);
    labels->addWidget(d->minimumLabel);
    labels->addStretch();
    labels->addWidget(d->maximumLabel);
    layout->addLayout(labels);
    d->editor = new QVBoxLayout;
    // The stretch factor gives spare height to the subclass's editor.
    layout->addLayout(d->editor, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Buttons with the action and reset roles neither accept nor reject, so the dialog stays open
    // after them.
    QPushButton *load = buttons->addButton(tr("Load..."), QDialogButtonBox::ActionRole);
    QPushButton *save = buttons->addButton(tr("Save..."), QDialogButtonBox::ActionRole);
    QPushButton *reset = buttons->addButton(tr("Default"), QDialogButtonBox::ResetRole);
    connect(load, &QPushButton::clicked, this, &PaletteDialog::loadClicked);
    connect(save, &QPushButton::clicked, this, &PaletteDialog::saveClicked);
    connect(reset, &QPushButton::clicked, this, &PaletteDialog::defaultClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // updateEditor() must not be called here: it is pure virtual and the subclass is not
    // constructed yet. The subclass has to fill its editor for the first time itself.
    refresh();
}

// Defined here because the scoped pointer needs the complete Private type to delete it.
PaletteDialog::~PaletteDialog() = default;

void PaletteDialog::setPalette(const Palette &palette)
{
    d->palette = palette;
    // Only the kind is overwritten; picks of a palette of the other kind are kept unchanged.
    d->palette.setKind(d->kind);
    refresh();
    updateEditor();
}

Palette PaletteDialog::palette() const
{
    // This hides QWidget::palette(), which is not virtual: through a QWidget pointer the same call
    // returns the widget's QPalette.
    return d->palette;
}

void PaletteDialog::setPalettePath(const QString &path)
{
    d->path = path;
}

QString PaletteDialog::palettePath() const
{
    return d->path;
}

void PaletteDialog::setPaletteFileFilter(const QString &filter)
{
    d->filter = filter;
}

QString PaletteDialog::paletteFileFilter() const
{
    return d->filter;
}

void PaletteDialog::setPaletteHeaderString(const QString &header)
{
    // Loading compares this text with the first line of the file, so files saved under a different
    // header are refused.
    d->header = header;
}

QString PaletteDialog::paletteHeaderString() const
{
    return d->header;
}

void PaletteDialog::setRange(double minimum, double maximum)
{
    d->minimum = minimum;
    d->maximum = maximum;
    refresh();
    // The editor is refreshed as well, since a subclass can read minimum() and maximum() to show
    // its values.
    updateEditor();
}

double PaletteDialog::minimum() const
{
    return d->minimum;
}

double PaletteDialog::maximum() const
{
    return d->maximum;
}

Palette::Kind PaletteDialog::paletteKind() const
{
    return d->kind;
}

bool PaletteDialog::loadPalette(const QString &fileName)
{
    // Reads into a local palette, so a failed load leaves the edited palette and the path as they
    // were and only sets the error text.
    Palette loaded;
    if (!PaletteFile::read(fileName, d->header, d->kind, &loaded, &d->error))
        return false;
    d->error.clear();
    d->path = fileName;
    setPalette(loaded);
    return true;
}

bool PaletteDialog::savePalette(const QString &fileName)
{
    // The path is remembered only after a successful write, so the next file dialog starts from
    // the last file that worked.
    if (!PaletteFile::write(fileName, d->palette, d->header, &d->error))
        return false;
    d->error.clear();
    d->path = fileName;
    return true;
}

QString PaletteDialog::lastError() const
{
    return d->error;
}

void PaletteDialog::loadClicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Load Palette"), d->path, d->filter);
    // An empty name means the user cancelled; that is not an error and changes nothing.
    if (!fileName.isEmpty() && !loadPalette(fileName))
        QMessageBox::critical(this, tr("Error"), d->error);
}

void PaletteDialog::saveClicked()
{
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save Palette"), d->path, d->filter);
    if (!fileName.isEmpty() && !savePalette(fileName))
        QMessageBox::critical(this, tr("Error"), d->error);
}

void PaletteDialog::defaultClicked()
{
    // Path, header, filter and range are kept; only the palette is replaced.
    setPalette(d->kind == Palette::Discrete ? Palette::defaultDiscretePalette()
                                            : Palette::defaultInterpolatedPalette());
}

QVBoxLayout *PaletteDialog::editorLayout() const
{
    return d->editor;
}

QColor PaletteDialog::chooseColor(const QColor &initial)
{
    // The result is an invalid colour when the user cancels, so callers have to test isValid()
    // before using it.
    return QColorDialog::getColor(initial, this, tr("Select Color"),
                                  QColorDialog::ShowAlphaChannel);
}

void PaletteDialog::changePalette(const Palette &palette)
{
    // Does not call updateEditor(), so the subclass can call this from its own edit handlers
    // without its editor being refilled in the middle of an edit.
    d->palette = palette;
    d->palette.setKind(d->kind);
    refresh();
}

void PaletteDialog::refresh()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Touches only widgets created by the base class, which is why the constructor can already
    // call it.
    d->preview->setPalette(d->palette);
    d->minimumLabel->setText(
        GuiNameSpace::adjustDoubleDecimals(locale.toString(d->minimum, 'f', 6)));
    d->maximumLabel->setText(
        GuiNameSpace::adjustDoubleDecimals(locale.toString(d->maximum, 'f', 6)));
}
