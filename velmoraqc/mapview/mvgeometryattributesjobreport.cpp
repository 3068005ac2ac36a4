/*
 * Passes a job's step texts, percentages and messages to its requester, or drops them when there
 * is none; the last percentage is remembered so that repeats are not sent.
 */
#include "mvgeometryattributesjobreport.h"

#include "mvobject.h"

#include <exemessage.h>
#include <exesignalrequester.h>
#include <QCoreApplication>

// The report keeps the bare pointer and never deletes it, so a requester must outlive the report.
MVGeometryAttributesJobReport::MVGeometryAttributesJobReport(ExeSignalRequester *requester)
    : m_requester(requester)
{ }

QString MVGeometryAttributesJobReport::gridLabel(const MVObject *grid)
{
    return QCoreApplication::translate("MVGeometryAttributesJobReport", "%1 '%2'")
        .arg(RussianNameSpace::inSentence(grid->typeName(RussianNameSpace::Nominative, 1)),
             grid->name());
}

void MVGeometryAttributesJobReport::beginStep(const QString &text)
{
    // -1 equals no real percentage, so the 0 below is sent even if the last step stopped at 0.
    m_percent = -1;
    setProgress(0);
    if (m_requester)
        m_requester->setText(text);
}

void MVGeometryAttributesJobReport::stepProgress(qint64 i, qint64 n)
{
    // An empty step sends nothing, which also avoids dividing by zero. With n = 200, item 1 gives
    // 0.495, rounded to 0 and not resent; item 200 gives 99.
    if (n > 0)
        setProgress(qRound(double(i) * 99.0 / double(n)));
}

void MVGeometryAttributesJobReport::setProgress(int percent)
{
    if (percent == m_percent)
        return;
    m_percent = percent;
    if (m_requester)
        m_requester->setProgress(percent);
}

bool MVGeometryAttributesJobReport::error(const QString &text)
{
    if (m_requester)
        m_requester->setMessage(ExeMessage(ExeMessage::Error, text));
    return false;
}

void MVGeometryAttributesJobReport::warning(const QString &text)
{
    if (m_requester)
        m_requester->setMessage(ExeMessage(ExeMessage::Warning, text));
}

void MVGeometryAttributesJobReport::finish()
{
    if (m_requester)
        m_requester->finish();
}
