#ifndef MVACTIVETRACESETTINGS_H
#define MVACTIVETRACESETTINGS_H

#include "mvpointmarkersettings.h"

#include <QStringList>

// The active trace marker and the header words shown for the active trace in the status bar,
// each pane with its text colour.
class MVActiveTraceSettings : public MVPointMarkerSettings
{
public:
    MVActiveTraceSettings();

    // Absent attributes read as the marker's do and as one empty header word; the text colours
    // are then made as many as the header words ("#FF0000" for missing or empty ones).
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    QStringList headerWordNames() const { return m_headerWordNames; }
    void setHeaderWordNames(const QStringList &names) { m_headerWordNames = names; }
    QStringList textColorNames() const { return m_textColorNames; }
    void setTextColorNames(const QStringList &names) { m_textColorNames = names; }

private:
    QStringList m_headerWordNames;
    QStringList m_textColorNames;
};

#endif // MVACTIVETRACESETTINGS_H
