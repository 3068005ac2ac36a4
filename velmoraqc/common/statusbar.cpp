#include "statusbar.h"

#include <QEvent>
#include <QLabel>
#include <QTextLayout>

namespace {

// Lines a message may take: more would push the window's view up.
const int maximumLines = 2;

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_label(new QLabel(this))
{
    m_label->setMinimumWidth(20);
    // Long hints (the Russian ones above all) take a second line instead of being cut, and no
    // more: the whole of a longer one is the label's tool tip. The room for both lines is kept
    // for every message, so that the window's view keeps its height.
    m_label->setWordWrap(true);
    m_label->setFixedHeight(maximumLines * m_label->fontMetrics().lineSpacing());
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addPermanentWidget(m_label, 100);
    m_label->installEventFilter(this);
    connect(this, &QStatusBar::messageChanged, this, &StatusBar::showFlashMessage);
}

StatusBar::~StatusBar() = default;

QString StatusBar::message() const
{
    return m_message;
}

QString StatusBar::labelText() const
{
    return m_label->text();
}

void StatusBar::showMessage(const QString &text)
{
    m_message = text;
    setLabelText(text);
}

void StatusBar::clearMessage()
{
    m_message.clear();
    setLabelText(QString());
}

void StatusBar::showFlashMessage(const QString &text)
{
    setLabelText(text.isEmpty() ? m_message : text);
}

void StatusBar::clearFlashMessage()
{
    setLabelText(m_message);
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Resize)
        m_label->setText(fitted(m_shown));
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::setLabelText(const QString &text)
{
    m_shown = text;
    m_label->setText(fitted(text));
    m_label->setToolTip(text);
}

QString StatusBar::fitted(const QString &text) const
{
    const int width = m_label->contentsRect().width();
    if (text.isEmpty() || width <= 0)
        return text;
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, m_label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int secondStart = -1;
    bool more = false;
    for (int count = 0;; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (count == maximumLines - 1)
            secondStart = line.textStart();
        if (count == maximumLines) {
            more = true;
            break;
        }
    }
    layout.endLayout();
    if (!more)
        return text;
    // The first line as it wraps, the rest run into the second line up to where it is cut.
    const QString first = text.left(secondStart).trimmed();
    const QString rest = text.mid(secondStart).simplified();
    QString second = m_label->fontMetrics().elidedText(rest, Qt::ElideRight, width);
    // Cut between words: a word's first letters (a key's name among them) read as another word.
    const int space = second.lastIndexOf(QLatin1Char(' '));
    if (space > 0 && second.endsWith(QChar(0x2026)))
        second = second.left(space) + QLatin1Char(' ') + QChar(0x2026);
    return first + QLatin1Char('\n') + second;
}
