#ifndef ATTRIBUTEPAGES_H
#define ATTRIBUTEPAGES_H

#include <QString>

#include <functional>

class QWidget;
class SSAttributeParametersWidget;

// Shows each page of the attribute configuration dialog in turn, every tab of it, as a user
// choosing the format, the attribute and the tab shows it, and calls VISIT for each with
// "format / attribute / tab". The pages stay hidden until their attribute is chosen. False (with
// the reason) when the dialog lacks its format tabs or a format has no attributes.
bool forEachAttributePage(
        QWidget *dialog,
        const std::function<void(const QString &where, SSAttributeParametersWidget *page)> &visit,
        QString *error);

#endif // ATTRIBUTEPAGES_H
