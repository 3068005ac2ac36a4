/*
 * Lets the user edit the settings of both window kinds in one dialog, each on its own page. No
 * settings object is kept: the setters load values into the page widgets, and the getters build a
 * new object from whatever the widgets hold. The caller therefore sets both kinds, runs the dialog
 * and reads them back only if it was accepted. Fields shared by the kinds pass through common
 * helpers, and each setter and getter adds the colours of its own kind.
 */
#include "tdwindowssettingsdialog.h"
#include "ui_tdmoveoutcurvewindowssettingswidget.h"
#include "ui_tdquadranglewindowssettingswidget.h"
#include "ui_tdwindowssettingsdialog.h"

#include <QVBoxLayout>

namespace {

// The fill is half transparent whatever colour was chosen; a selected window adds 100.
constexpr int WindowAlpha = 78;
constexpr int VertexSize = 10;

// A template because the two generated form classes share no base class, only the names of their
// widgets; renaming one in a single form breaks the build here.
template <typename Form>
void showCommon(Form &form, const TDWindowsSettings &settings)
{
    form.comboBoxColor->setColor(settings.color());
    form.checkBoxFill->setChecked(settings.fill());
    form.checkBoxShowLabel->setChecked(settings.showLabel());
    form.comboBoxLabelColor->setColor(settings.labelColor());
    // The label colour is chosen only for a shown label, also when nobody toggled the box.
    form.comboBoxLabelColor->setEnabled(settings.showLabel());
    form.label_39->setEnabled(settings.showLabel());
}

template <typename Form>
void readCommon(const Form &form, TDWindowsSettings &settings)
{
    QColor color = form.comboBoxColor->color();
    // Replaces any alpha the colour box returns, so every fill colour read from the dialog has the
    // same one. The label colour below is stored as chosen.
    color.setAlpha(WindowAlpha);
    settings.setColor(color);
    settings.setFill(form.checkBoxFill->isChecked());
    settings.setShowLabel(form.checkBoxShowLabel->isChecked());
    settings.setLabelColor(form.comboBoxLabelColor->color());
}

template <typename Form>
void buildTab(Form &form, QWidget *page)
{
    // The form goes on a child widget of the page, and the layout without margins stretches it
    // over the whole page. The page must not have a layout yet, as Qt refuses a second one.
    auto *widget = new QWidget(page);
    form.setupUi(widget);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
}

} // namespace

struct TDWindowsSettingsDialog::Private
{
    Ui::TDWindowsSettingsDialog dialog;
    Ui::TDQuadrangleWindowsSettingsWidget quadrangle;
    Ui::TDMoveoutCurveWindowsSettingsWidget moveoutCurve;
};

TDWindowsSettingsDialog::TDWindowsSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , d(new Private)
{
    // Must come first: it creates the pages that buildTab() fills and the button connected below.
    d->dialog.setupUi(this);
    connect(d->dialog.pushButtonReset, &QPushButton::clicked, this,
            &TDWindowsSettingsDialog::buttonResetClicked);
    buildTab(d->quadrangle, d->dialog.quadrangleSettingsWidget);
    buildTab(d->moveoutCurve, d->dialog.moveoutCurveSettingsWidget);
    const QString custom = tr("Custom Color...");
    for (ComboColorBox *box : { d->quadrangle.comboBoxColor, d->quadrangle.comboBoxLabelColor,
                                d->quadrangle.comboBoxVertexColor, d->moveoutCurve.comboBoxColor,
                                d->moveoutCurve.comboBoxLabelColor,
                                d->moveoutCurve.comboBoxMoveoutCurveColor })
        box->setCustomColorItemText(custom);
}

TDWindowsSettingsDialog::~TDWindowsSettingsDialog() = default;

void TDWindowsSettingsDialog::setQuadrangleWindowsSettings(
        const TDQuadrangleWindowsSettings &settings)
{
    showCommon(d->quadrangle, settings);
    d->quadrangle.comboBoxVertexColor->setColor(settings.vertexShape().color());
}

void TDWindowsSettingsDialog::setMoveoutCurveWindowsSettings(
        const TDMoveoutCurveWindowsSettings &settings)
{
    showCommon(d->moveoutCurve, settings);
    d->moveoutCurve.comboBoxMoveoutCurveColor->setColor(settings.moveoutCurveColor());
}

TDQuadrangleWindowsSettings TDWindowsSettingsDialog::quadrangleWindowsSettings() const
{
    // Starts from the defaults, so whatever the page has no widget for returns to its default
    // value.
    TDQuadrangleWindowsSettings settings;
    readCommon(d->quadrangle, settings);
    const QColor vertex = d->quadrangle.comboBoxVertexColor->color();
    // One chosen colour serves both shapes: it fills the normal vertex and outlines the white
    // selected one. The setter reads it back from the normal shape, so the colour has to be stored
    // there.
    settings.setVertexShape(Shape(VertexSize, 0, vertex, QPen()));
    settings.setSelectedVertexShape(Shape(VertexSize, 2, Qt::white, QPen(vertex)));
    return settings;
}

TDMoveoutCurveWindowsSettings TDWindowsSettingsDialog::moveoutCurveWindowsSettings() const
{
    TDMoveoutCurveWindowsSettings settings;
    readCommon(d->moveoutCurve, settings);
    settings.setMoveoutCurveColor(d->moveoutCurve.comboBoxMoveoutCurveColor->color());
    return settings;
}

void TDWindowsSettingsDialog::buttonResetClicked()
{
    // Default-constructed settings are loaded into the widgets only; the caller's settings stay
    // unchanged unless the dialog is accepted.
    setQuadrangleWindowsSettings(TDQuadrangleWindowsSettings());
    setMoveoutCurveWindowsSettings(TDMoveoutCurveWindowsSettings());
}
