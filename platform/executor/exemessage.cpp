/*
 * Builds job messages, compares them by kind and text, and turns a kind into a display name, plain
 * or coloured. Names are translated at the moment of the call, so they follow the translator
 * installed then.
 */
#include "exemessage.h"

#include <QCoreApplication>

namespace {

// Registered once when the library loads so that no caller has to do it before connecting.
const int exeMessageMetaTypeId = qRegisterMetaType<ExeMessage>("ExeMessage");

} // namespace

ExeMessage::ExeMessage()
    : m_type(Information)
{
    // Naming the constant keeps the compiler from reporting it as unused; its registration runs
    // during static initialisation.
    Q_UNUSED(exeMessageMetaTypeId)
}

ExeMessage::ExeMessage(Type type, const QString &message)
    : m_type(type)
    , m_message(message)
{ }

bool ExeMessage::operator==(const ExeMessage &other) const
{
    return m_type == other.m_type && m_message == other.m_message;
}

QString ExeMessage::typeName(Type type)
{
    switch (type) {
    case Information:
        return QCoreApplication::translate("ExeMessage", "Information");
    case Warning:
        return QCoreApplication::translate("ExeMessage", "Warning");
    case Error:
        return QCoreApplication::translate("ExeMessage", "Error");
    case Debug:
        return QCoreApplication::translate("ExeMessage", "Debug");
    case Critical:
        return QCoreApplication::translate("ExeMessage", "Critical");
    case Separator:
        // A separator has no name: it leaves the switch and yields a null string.
        break;
    }
    return QString();
}

QString ExeMessage::typeNameMarked(Type type)
{
    // Escaped before the markup is added, so a "<" or "&" in a translation shows as text.
    const QString name = typeName(type).toHtmlEscaped();
    switch (type) {
    case Warning:
        return QStringLiteral("<font color=\"#b07800\">%1</font>").arg(name);
    case Error:
    case Critical:
        return QStringLiteral("<font color=\"#c00000\">%1</font>").arg(name);
    default:
        return name;
    }
}
