// The trace display's seismogram activation, verdict, processing kinds and processing job.
#include "tddatasetheaderwidget.h"
#include "tddisplay.h"
#include "tddisplayprivate.h"
#include "tdmarkinglinesobject.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdprocessingparametersdialog.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"

#include <attributesnamespace.h>
#include <busycursor.h>
#include <datasettrace.h>
#include <graphicsview.h>
#include <gridlayer.h>
#include <hubbody.h>
#include <hubobjectmanager.h>
#include <jproceduresdialog.h>
#include <jproceduresreader.h>
#include <jprocedureswriter.h>
#include <russiannamespace.h>
#include <ssattributesinspector.h>
#include <ssattributesmanager.h>
#include <staysontopguard.h>

#include <QAction>
#include <QBuffer>
#include <QDomDocument>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// In pixels, since showMessage hands it to setPixelSize.
const int verdictFontSize = 30;
// Loading and saving the job must use the same name, or the job written on closing would not be
// found on the next opening.
const QString jobBodyName = QStringLiteral("Job");

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

// Whether the calculation measured anything for the record: a record whose traces lie outside
// every window has its flag cleared with nothing judged. Header words and plain words (the trace
// count, the flags) are copied or set, not measured; without any measured attribute the flag
// alone tells.
bool hasMeasuredValues(const AttributesData &data, const AttributesParameters &parameters)
{
    // Becomes true once an enabled measured attribute turns up blank, which tells "all blank"
    // apart from "nothing to measure".
    bool measured = false;
    for (const AttributeWordParameters *p : parameters) {
        if (!p || !p->isEnabled() || p->type() == AttributesNameSpace::WordKind
            || p->type() == AttributesNameSpace::HeaderWordKind)
            continue;
        if (!AttributesData::isBlank(data.value(p->name())))
            return true;
        measured = true;
    }
    // Two enabled measured attributes, both blank, give false. With no such attribute the loop
    // skips every entry and the result is true, so the flag is believed.
    return !measured;
}

// The query's terms "WORD VALUE" as the table shows the seismogram: a word with a scalar word
// (a coordinate) holds its raw value in the query, shown scaled as the first trace reads it.
QString shownQuery(const QString &query, const TDTraceSet &traces)
{
    const QString separator = QStringLiteral(" : ");
    // Without a first trace there is no header to read a scaled value from, so the query is shown
    // as it stands.
    if (traces.isEmpty())
        return query;
    const DatasetTrace *first = traces.at(0);
    const DatasetHeader header = first->header();
    QStringList terms = query.split(separator);
    for (QString &term : terms) {
        const QString word = term.section(QLatin1Char(' '), 0, 0);
        const int i = header.index(word);
        bool number = false;
        // Only a whole number after the first space is replaced. A term without a value, or with
        // text or a decimal fraction there, keeps its wording.
        term.section(QLatin1Char(' '), 1).toLongLong(&number);
        if (number && i >= 0 && !header.at(i).scalarName().isEmpty())
            term = word + QLatin1Char(' ') + TDNameSpace::headerValueText(first, word);
    }
    return terms.join(separator);
}

} // namespace

// Brings the whole window in line with the newly activated seismogram: title, traces, grid,
// rulers, navigation and verdict. The traces are refreshed before the geometry steps, because the
// grid, the scene and the time ruler all take their extent from the traces layer's bounding
// rectangle.
void TDDisplay::seismogramActivated()
{
    TDTraceManager *traces = TDTraceManager::instance();
    // The raw list first: asking for it makes the manager forget a processed list, which the
    // traces layer asks for next and which stays cached.
    const TDTraceSet raw = traces->traces(TDTraceManager::RawTraces);
    QString title = tr("Trace Display");
    if (HubObject *object = HubObjectManager::instance(QString())->object(traces->datasetId()))
        title = tr("Seismogram '%1' - %2 '%3' - %4")
                    .arg(shownQuery(traces->query(), raw),
                         object->typeName(RussianNameSpace::Nominative, 1), object->dbPath(),
                         tr("Trace Display"));
    setWindowTitle(title);
    refreshTraces();
    TDObjectManager *objects = TDObjectManager::instance();
    const QRectF rect = objects->tracesObject()->tracesLayer()->boundingRect();
    // The cast is unchecked: the marking lines object must keep a GridLayer as its layer.
    static_cast<GridLayer *>(objects->markingLinesObject()->layer())->setRect(rect);
    d->pView->setSceneRect(rect);
    d->pHeaderWidget->setTraces(raw);
    d->timeRulerMarker.setOrigin(rect.top());
    // Comes after setSceneRect, so that the view is fitted to the new seismogram's extent and not
    // to the previous one's.
    reapplyFitToView();
    SSAttributesManager *attributes = attributesManager();
    const bool open = attributes->isOpen();
    // The manager is asked about neighbours only while it is open; otherwise both navigation
    // actions are disabled.
    d->pActionPrevious->setEnabled(open && attributes->canActivatePrevious());
    d->pActionNext->setEnabled(open && attributes->canActivateNext());
    showVerdict();
}

// A record not calculated yet has a blank flag, one with nothing measured is shown alike: neither
// was judged. A flag set by hand names no attribute.
void TDDisplay::showVerdict()
{
    SSAttributesManager *attributes = attributesManager();
    // With no activated record the label keeps its last text and colour.
    if (!attributes->hasActivated())
        return;
    const AttributesFormat format = attributes->format(AttributesNameSpace::GeophysicalFormat);
    const AttributesData data = attributes->activatedData(format);
    const AttributesParameters parameters =
        attributes->parameters(AttributesNameSpace::GeophysicalFormat);
    const QVariant flag =
        data.value(AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute));
    const bool blank = !flag.isValid() || AttributesData::isBlank(flag);
    // The flag is raised for a record out of limitations: 0 gives accepted, 1 does not, and a
    // blank flag is neither.
    const bool accepted = !blank && !flag.toBool();
    // The search for measured values concerns only a lowered flag. A raised one is shown as out of
    // limitations even when nothing was measured, which keeps a flag set by hand visible.
    if (blank || (accepted && !hasMeasuredValues(data, parameters))) {
        showMessage(tr("<b>NOT CALCULATED</b>"), verdictFontSize, Qt::lightGray);
        return;
    }
    if (accepted) {
        showMessage(tr("<b>ACCEPT</b>"), verdictFontSize, Qt::green);
        return;
    }
    QString name;
    // The name is looked up in the format before it is used as an index. Without a known attribute
    // the plain message below is shown.
    if (SSAttributesInspector::isUnqualified(data, parameters, &name) && format.contains(name)) {
        // The label's text is markup, so a name containing "<" or "&" has to be escaped to appear
        // literally.
        const QString shown = format.at(format.index(name)).realName().toHtmlEscaped();
        showMessage(tr("<b>%1<br /><br />OUT OF LIMITATIONS</b>").arg(shown), verdictFontSize,
                    Qt::red);
        return;
    }
    showMessage(tr("<b>OUT OF LIMITATIONS</b>"), verdictFontSize, Qt::red);
}

// Sets only the text, colour and font. Whether the label is seen is decided by setMonitoring and
// the blink timer, so a verdict can be prepared while monitoring is off.
void TDDisplay::showMessage(QString message, int fontSize, QColor backgroundColor)
{
    d->pMessageLabel->setStyleSheet(
        QStringLiteral("QLabel {background: %1}").arg(backgroundColor.name()));
    d->pMessageLabel->setText(message);
    QFont font = d->pMessageLabel->font();
    font.setPixelSize(fontSize);
    d->pMessageLabel->setFont(font);
}

void TDDisplay::setMonitoring(bool on)
{
    d->monitoring = on;
    d->pMessageLabel->setVisible(on);
    // Runs in both directions, so the label's content is current whenever it is next shown.
    showVerdict();
    if (!on) {
        d->pBlinkTimer->stop();
        return;
    }
    centerMessageLabel();
    d->pBlinkTimer->start();
}

bool TDDisplay::isMonitoring() const
{
    return d->monitoring;
}

// One tick of the blink.
void TDDisplay::updateMessageLabelVisibility()
{
    // The state flips on each tick: a shown label gets false, a hidden one true. With monitoring
    // off the result is false, so a late tick cannot bring the label back. isHidden looks at the
    // label's own state, not at whether its window is visible.
    d->pMessageLabel->setVisible(d->pMessageLabel->isHidden() && d->monitoring);
}

void TDDisplay::centerMessageLabel()
{
    const QRect area = centralWidget()->geometry();
    const QPoint center = area.center();
    int left = area.left() + 200;
    int right = area.right() - 200;
    // The label leaves 200 pixels at either side unless that makes it too narrow. An area from 0
    // to 1199 gives 200 to 999, which is kept. One from 0 to 799 would give 200 to 599, a span of
    // 399, so it becomes 99 to 699 around the centre 399.
    if (right - left < 600) {
        left = center.x() - 300;
        right = center.x() + 300;
    }
    d->pMessageLabel->setGeometry(
        QRect(QPoint(left, center.y() - 200), QPoint(right, center.y() + 200)));
    d->pMessageLabel->raise();
}

// The build runs in this thread and lets events through: the modal dialog keeps the user from
// starting anything else meanwhile; loads asked for during the build follow it.
void TDDisplay::buildIndexesStarted()
{
    QProgressDialog *dialog = createProgressDialog(1);
    TDTraceManager *traces = TDTraceManager::instance();
    // deleteLater only schedules the deletion, so the hide connected after it still reaches a live
    // dialog. Deleting the dialog also drops these connections, and the next build starts with its
    // own.
    connect(traces, &TDTraceManager::buildIndexesFinished, dialog, &QObject::deleteLater);
    connect(traces, &TDTraceManager::buildIndexesFinished, dialog, &QWidget::hide);
    connect(traces, &TDTraceManager::indexProgressChanged, dialog, &QProgressDialog::setValue);
    // Has to be set before show, as a change of modality does not take effect on a visible window.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
}

void TDDisplay::projectOpened()
{
    loadProcedures();
    if (!isVisible()) {
        // The job is loaded at once, but a hidden window puts off its settings. settingsLoaded is
        // not set here, so closing the project before they are loaded does not save them.
        d->loadSettingsOnShow = true;
        return;
    }
    loadSettings();
    d->settingsLoaded = true;
}

// A load still pending belongs to this project: it must not run later and store this
// project's defaults into the next one.
void TDDisplay::projectClosed()
{
    // Not tied to settingsLoaded, because projectOpened loads the job even when the window is
    // hidden.
    saveProcedures();
    d->loadSettingsOnShow = false;
    if (d->settingsLoaded) {
        saveSettings();
        d->settingsLoaded = false;
    }
}

void TDDisplay::chooseProcessingKind(int kind, bool on)
{
    QAction *const actions[] = { d->pActionAgc, d->pActionDan, d->pActionAan, d->pActionApplyJob };
    // The array must follow the order of the kinds, starting at Agc: kind 2 takes entry 0 and kind
    // 5 entry 3. A kind outside 2 to 5 would index past the array.
    QAction *own = actions[kind - TDTraceManager::Agc];
    bool otherChecked = false;
    for (QAction *action : actions) {
        if (action == own)
            continue;
        otherChecked = otherChecked || action->isChecked();
        if (on) {
            // Without the blocker, unchecking another action could run its own slot and come back
            // into this method.
            const QSignalBlocker blocker(action);
            action->setChecked(false);
        }
    }
    // An action going off while another is checked has no say in the kind. If DAN is switched off
    // while AGC is checked, nothing changes; with none checked the display falls back to the raw
    // traces.
    if (!on && otherChecked)
        return;
    d->tracesLayerParameters.setAmplitudesControlType(on ? kind : int(TDTraceManager::RawTraces));
    refreshTraces();
}

void TDDisplay::agcTriggered(bool on)
{
    chooseProcessingKind(TDTraceManager::Agc, on);
}

void TDDisplay::danTriggered(bool on)
{
    chooseProcessingKind(TDTraceManager::Dan, on);
}

void TDDisplay::aanTriggered(bool on)
{
    chooseProcessingKind(TDTraceManager::Aan, on);
}

void TDDisplay::applyJobTriggered(bool on)
{
    chooseProcessingKind(TDTraceManager::UserJob, on);
}

void TDDisplay::processingParametersTriggered()
{
    StaysOnTopGuard guard(this);
    TDTraceManager *traces = TDTraceManager::instance();
    const JDanProcedureParameters dan = traces->danParameters();
    const JAgcProcedureParameters agc = traces->agcParameters();
    TDProcessingParametersDialog dialog(this);
    dialog.setDanParameters(dan);
    dialog.setAgcParameters(agc);
    dialog.setWindowTitle(tr("Processing Parameters"));
    if (d->runDialog(&dialog) != QDialog::Accepted)
        return;
    // Only a different operator length counts as a change. Accepting the dialog with both lengths
    // untouched neither sets parameters nor refreshes the traces.
    const bool danChanged = dialog.danParameters().operatorsLength() != dan.operatorsLength();
    const bool agcChanged = dialog.agcParameters().operatorsLength() != agc.operatorsLength();
    if (danChanged)
        traces->setDanParameters(dialog.danParameters());
    if (agcChanged)
        traces->setAgcParameters(dialog.agcParameters());
    if (danChanged || agcChanged)
        refreshTraces();
}

void TDDisplay::editJobTriggered()
{
    StaysOnTopGuard guard(this);
    TDTraceManager *traces = TDTraceManager::instance();
    const JProcedures job = traces->procedures();
    JProceduresDialog dialog(this);
    // The dialog edits a clone, so cancelling leaves the manager's job as it was.
    dialog.setProcedures(job.clone());
    dialog.setWindowTitle(tr("Edit Job"));
    const bool accepted = d->runDialog(&dialog) == QDialog::Accepted;
    const JProcedures edited = dialog.procedures();
    if (accepted && edited != job) {
        // The edited procedures pass to the manager here, and the early return keeps them from the
        // deletion below.
        traces->setProcedures(edited);
        refreshTraces();
        return;
    }
    // Reached when the dialog was cancelled or the job is unchanged: nobody takes the list, so its
    // procedures are deleted here.
    qDeleteAll(edited);
}

// A body that does not parse keeps the current job.
void TDDisplay::loadProcedures()
{
    BusyCursor busy;
    HubBody *body = HubBody::projectBody(jobBodyName, DBNameSpace::JobBody, false);
    if (!body)
        return;
    QByteArray bytes = body->data().toUtf8();
    // A trial parse into a throwaway document, done before the reader starts, so that malformed
    // text never replaces the manager's job.
    if (!QDomDocument().setContent(bytes))
        return;
    // The buffer works directly on bytes, which must therefore outlive the reading.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    JProceduresReader reader(&buffer);
    reader.read();
    buffer.close();
    TDTraceManager::instance()->setProcedures(reader.procedures());
}

void TDDisplay::saveProcedures()
{
    BusyCursor busy;
    HubBody *body = HubBody::projectBody(jobBodyName, DBNameSpace::JobBody, true);
    if (!body)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JProceduresWriter writer(&buffer);
    writer.setProcedures(TDTraceManager::instance()->procedures());
    writer.write();
    buffer.close();
    // The text is UTF-8 in both directions, matching toUtf8 in loadProcedures. The body takes it
    // before updateObject is called for its object.
    body->setData(QString::fromUtf8(buffer.data()));
    HubObjectManager::instance(QString())->updateObject(body->objectId());
}

// Like the two getters below, asks the trace manager on each call; the window keeps no copy that
// could go stale.
JProcedures TDDisplay::procedures() const
{
    return TDTraceManager::instance()->procedures();
}

JAgcProcedureParameters TDDisplay::agcParameters() const
{
    return TDTraceManager::instance()->agcParameters();
}

JDanProcedureParameters TDDisplay::danParameters() const
{
    return TDTraceManager::instance()->danParameters();
}
