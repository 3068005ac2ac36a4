#ifndef SPSSIOSETTINGS_H
#define SPSSIOSETTINGS_H

#include "spsssnamespace.h"

#include <ioabstract.h>

#include <QList>

// The SPS spreadsheet's settings per project: the row height and the column widths of its R, S
// and X tables.
class SpsSSIOSettings : public IOAbstract
{
public:
    explicit SpsSSIOSettings(QIODevice *device);
    ~SpsSSIOSettings() override;

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height) { m_rowHeight = height; }
    QList<int> widgetRFileSettings() const { return m_widgetRFileSettings; }
    void setWidgetRFileSettings(const QList<int> &widths) { m_widgetRFileSettings = widths; }
    QList<int> widgetSFileSettings() const { return m_widgetSFileSettings; }
    void setWidgetSFileSettings(const QList<int> &widths) { m_widgetSFileSettings = widths; }
    QList<int> widgetXFileSettings() const { return m_widgetXFileSettings; }
    void setWidgetXFileSettings(const QList<int> &widths) { m_widgetXFileSettings = widths; }

protected:
    static const char *const SettingsTag;
    static const char *const RowHeightAttribute;
    // The width lists' elements, in the R, S, X order of the lists.
    static const char *const FileTags[3];
    QList<int> *widths(int file);

private:
    int m_rowHeight = SpsSSNameSpace::DefaultRowHeight;
    QList<int> m_widgetRFileSettings;
    QList<int> m_widgetSFileSettings;
    QList<int> m_widgetXFileSettings;
};

#endif // SPSSIOSETTINGS_H
