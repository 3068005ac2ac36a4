/*
 * Edits a discrete palette through a class count and a list of colour ranges. The palette in the
 * base class is the single state: setClassCount and editClassColor each copy its colours, change
 * the copy, hand it to changePalette and let updateEditor rebuild both widgets from it.
 */
#include "discretepalettedialog.h"

#include "guinamespace.h"

#include <QFormLayout>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

DiscretePaletteDialog::DiscretePaletteDialog(QWidget *parent)
    : PaletteDialog(Palette::Discrete, parent)
    , m_count(new QSpinBox(this))
    , m_list(new QListWidget(this))
{
    // A new spin box holds 0, so this range moves it to 1 and emits valueChanged. It comes before
    // the connection, or the palette would be cut to one class.
    m_count->setRange(1, maximumClassCount());
    auto *form = new QFormLayout;
    form->addRow(tr("Number of classes:"), m_count);
    editorLayout()->addLayout(form);
    editorLayout()->addWidget(m_list);
    connect(m_count, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DiscretePaletteDialog::setClassCount);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { editClassColor(m_list->row(item)); });
    updateEditor();
}

DiscretePaletteDialog::~DiscretePaletteDialog() = default;

int DiscretePaletteDialog::maximumClassCount()
{
    return 64;
}

void DiscretePaletteDialog::setClassCount(int count)
{
    count = qBound(1, count, maximumClassCount());
    QVector<QColor> colors = palette().classColors();
    const QVector<QColor> defaults = Palette::defaultDiscretePalette().classColors();
    // A new class takes the default at its own index, wrapped round: with 4 defaults, class index
    // 5 gets default 1.
    while (colors.size() < count)
        colors.append(defaults.at(colors.size() % defaults.size()));
    colors.resize(count);
    changePalette(Palette::discrete(colors));
    updateEditor();
}

void DiscretePaletteDialog::editClassColor(int index)
{
    QVector<QColor> colors = palette().classColors();
    if (index < 0 || index >= colors.size())
        return;
    const QColor color = chooseColor(colors.at(index));
    if (!color.isValid())
        return;
    colors[index] = color;
    changePalette(Palette::discrete(colors));
    updateEditor();
}

void DiscretePaletteDialog::updateEditor()
{
    const QVector<QColor> colors = palette().classColors();
    {
        // Without the blocker, a changed value would call setClassCount again from inside this
        // update.
        const QSignalBlocker blocker(m_count);
        m_count->setValue(qMax(colors.size(), 1));
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    auto text = [&locale](double v) {
        return GuiNameSpace::adjustDoubleDecimals(locale.toString(v, 'f', 6));
    };
    m_list->clear();
    const int n = colors.size();
    for (int i = 0; i < n; ++i) {
        QPixmap swatch(16, 16);
        swatch.fill(colors.at(i));
        // Equal shares of the range: from 0 to 10 with 4 classes, index 1 covers 2.5 to 5.
        const double low = minimum() + (maximum() - minimum()) * i / n;
        const double high = minimum() + (maximum() - minimum()) * (i + 1) / n;
        m_list->addItem(new QListWidgetItem(QIcon(swatch),
                                            QStringLiteral("%1 – %2").arg(text(low), text(high))));
    }
}
