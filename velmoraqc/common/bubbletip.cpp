/*
 * Builds a balloon-shaped window from ordinary child widgets and cuts its outline with a mask.
 * showTip() deletes the current balloon, creates the next and calls placeAndShow(), which picks
 * the arrow's corner, moves the window and draws one path twice: into the mask and into the pixmap
 * that paintEvent() shows. s_current points to the balloon made by showTip(); hideTip() and the
 * destructor clear it, so a balloon closed by timer, click or button leaves no dangling pointer.
 */
#include "bubbletip.h"

#include <QBitmap>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>
#include <QToolButton>

BubbleTip *BubbleTip::s_current = nullptr;

namespace {

const int ArrowHeight = 18;
const int ArrowOffset = 18;
const int ArrowWidth = 18;
const int Radius = 7;

QScreen *screenAt(const QPoint &pos)
{
    QScreen *screen = QGuiApplication::screenAt(pos);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect availableGeometry(const QPoint &pos)
{
    // A point on no screen gets the primary one; the fixed rectangle serves only when there is no
    // primary screen either.
    QScreen *screen = screenAt(pos);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QStyle::StandardPixmap iconOf(int kind)
{
    switch (kind) {
    case 1:
        return QStyle::SP_MessageBoxInformation;
    case 2:
        return QStyle::SP_MessageBoxWarning;
    case 3:
        return QStyle::SP_MessageBoxCritical;
    default:
        // Stands for "no icon": the constructor tests for this value and lets the title take the
        // icon's column too.
        return QStyle::SP_CustomBase;
    }
}

} // namespace

BubbleTip::BubbleTip(const QString &title, const QString &message, int icon, QWidget *parent)
    : QWidget(parent, Qt::ToolTip)
    , m_timerId(-1)
    , m_arrowAtTop(true)
    , m_arrowAtLeft(true)
{
    // Closing also deletes the balloon, so a pointer to it must not be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    QFont titleFont = font();
    titleFont.setWeight(QFont::Bold);
    const int s = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int closeSide = s - 2;

    auto *titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(titleFont);
    titleLabel->setText(title);

    auto *closeButton = new QToolButton(this);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setIconSize(QSize(closeSide, closeSide));
    closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    closeButton->setFixedSize(closeSide, closeSide);
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);

    auto *messageLabel = new QLabel(this);
    messageLabel->setTextFormat(Qt::RichText);
    messageLabel->setText(message);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The message may take half the available width, 960 of 1920 pixels, and wraps only when its
    // natural width is larger.
    const int limit = availableGeometry(messageLabel->mapToGlobal(QPoint())).width() / 2;
    if (messageLabel->sizeHint().width() > limit)
        messageLabel->setWordWrap(true);
    setMaximumWidth(limit);

    auto *layout = new QGridLayout;
    // The title shares its row with the icon (s) and the close button (s - 2), hence 2 * s - 2: 30
    // pixels more for an s of 16.
    const int width =
        qMax(messageLabel->sizeHint().width(), titleLabel->sizeHint().width() + 2 * s - 2);
    layout->setGeometry(QRect(0, 0, width, 0));
    const QStyle::StandardPixmap standard = iconOf(icon);
    if (standard != QStyle::SP_CustomBase) {
        auto *iconLabel = new QLabel(this);
        iconLabel->setPixmap(style()->standardIcon(standard).pixmap(s, s));
        iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        iconLabel->setMargin(2);
        layout->addWidget(iconLabel, 0, 0);
        layout->addWidget(titleLabel, 0, 1);
    } else {
        layout->addWidget(titleLabel, 0, 0, 1, 2);
    }
    layout->addWidget(closeButton, 0, 2);
    layout->addWidget(messageLabel, 1, 0, 1, 3);
    // Holds the window at its size hint, the size for which placeAndShow() makes the mask and the
    // pixmap.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(3, 3, 3, 3);
    setLayout(layout);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(pal);
}

BubbleTip::~BubbleTip()
{
    // A balloon that is not the current one must leave the pointer to the other alone.
    if (s_current == this)
        s_current = nullptr;
}

void BubbleTip::showTip(const QString &title, const QString &message, const QPoint &pos, int msecs,
                        bool showArrow, bool preferAbove, QWidget *parent)
{
    hideTip();
    s_current = new BubbleTip(title, message, 3, parent);
    s_current->placeAndShow(pos, msecs, showArrow, preferAbove);
}

void BubbleTip::hideTip()
{
    if (!s_current)
        return;
    // The pointer is cleared first, so current() is already null while the old balloon is being
    // hidden and destroyed.
    BubbleTip *tip = s_current;
    s_current = nullptr;
    tip->hide();
    delete tip;
}

BubbleTip *BubbleTip::current()
{
    return s_current;
}

bool BubbleTip::arrowAtTop() const
{
    return m_arrowAtTop;
}

bool BubbleTip::arrowAtLeft() const
{
    return m_arrowAtLeft;
}

void BubbleTip::placeAndShow(const QPoint &pos, int msecs, bool showArrow, bool preferAbove)
{
    const QRect screen = availableGeometry(pos);
    QSize sz = sizeHint();
    // The balloon goes above the point only if asked to and if there is room: with a height of 60
    // and y = 70, 10 pixels remain, less than the arrow's 18, so it goes below with the arrow on
    // top.
    m_arrowAtTop = !preferAbove || pos.y() - sz.height() < ArrowHeight;
    // The balloon extends to the right of the arrow if it fits: at x = 1800 and 200 wide it would
    // reach 1982, past a width of 1920, so the arrow moves to the right end and the body extends
    // left.
    m_arrowAtLeft = pos.x() + sz.width() - ArrowOffset < screen.width();

    if (m_arrowAtTop)
        setContentsMargins(4, ArrowHeight + 3, 4, 3);
    else
        setContentsMargins(4, 3, 4, ArrowHeight + 3);
    // The margins now reserve the arrow's strip on its side, which changes the size hint; the
    // outline and position below need the new size.
    updateGeometry();
    sz = sizeHint();

    // Right, top and bottom edge of the body without the arrow: for a height of 100 it spans 18 to
    // 99 with the arrow on top and 0 to 81 with it below.
    const int mr = sz.width() - 1;
    const int mt = m_arrowAtTop ? ArrowHeight : 0;
    const int mb = m_arrowAtTop ? sz.height() - 1 : sz.height() - ArrowHeight - 1;
    const int d = 2 * Radius;
    // Shifts the window so that the arrow's tip, ArrowOffset in from the side, meets pos.x(): for
    // x = 500 the left edge is 482. Near a screen edge the 2-pixel gap wins and the tip no longer
    // meets the point.
    const int leftX = qMax(pos.x() - ArrowOffset, screen.left() + 2);
    const int rightX = qMin(pos.x() - sz.width() + ArrowOffset, screen.right() - sz.width() - 2);

    QPainterPath path;
    // The outline runs clockwise from the left end of the top edge, so a top arrow is inserted
    // before the first corner. Qt counts angles counterclockwise, hence the sweep of -90 at each
    // corner.
    path.moveTo(Radius, mt);
    if (m_arrowAtTop && m_arrowAtLeft) {
        if (showArrow) {
            path.lineTo(ArrowOffset, mt);
            path.lineTo(ArrowOffset, mt - ArrowHeight);
            path.lineTo(ArrowOffset + ArrowWidth, mt);
        }
        move(leftX, pos.y());
    } else if (m_arrowAtTop) {
        if (showArrow) {
            path.lineTo(mr - ArrowOffset - ArrowWidth, mt);
            path.lineTo(mr - ArrowOffset, mt - ArrowHeight);
            path.lineTo(mr - ArrowOffset, mt);
        }
        move(rightX, pos.y());
    }
    path.lineTo(mr - Radius, mt);
    path.arcTo(QRect(mr - d, mt, d, d), 90, -90);
    path.lineTo(mr, mb - Radius);
    path.arcTo(QRect(mr - d, mb - d, d, d), 0, -90);
    // The bottom edge is drawn from right to left, so the arrow's points come in that order too.
    // The window is moved in each branch even when no arrow is drawn.
    if (!m_arrowAtTop && !m_arrowAtLeft) {
        if (showArrow) {
            path.lineTo(mr - ArrowOffset, mb);
            path.lineTo(mr - ArrowOffset, mb + ArrowHeight);
            path.lineTo(mr - ArrowOffset - ArrowWidth, mb);
        }
        move(rightX, pos.y() - sz.height());
    } else if (!m_arrowAtTop) {
        if (showArrow) {
            path.lineTo(ArrowOffset + ArrowWidth, mb);
            path.lineTo(ArrowOffset, mb + ArrowHeight);
            path.lineTo(ArrowOffset, mb);
        }
        move(leftX, pos.y() - sz.height());
    }
    path.lineTo(Radius, mb);
    path.arcTo(QRect(0, mb - d, d, d), -90, -90);
    path.lineTo(0, mt + Radius);
    path.arcTo(QRect(0, mt, d, d), 180, -90);

    // Pixels of color1 stay visible and the cleared rest is cut away. The inner block ends the
    // painter before the bitmap is used as the mask.
    QBitmap mask(sz);
    mask.clear();
    {
        QPainter painter(&mask);
        painter.setPen(QPen(Qt::color1, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::color1);
        painter.drawPath(path);
    }
    setMask(mask);

    m_pixmap = QPixmap(sz);
    m_pixmap.fill(Qt::transparent);
    {
        QPainter painter(&m_pixmap);
        // The same path and pen width as in the mask keep the black line on the window's visible
        // edge.
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawPath(path);
    }

    if (msecs > 0)
        m_timerId = startTimer(msecs);
    show();
}

void BubbleTip::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // The timer works once: a balloon spared because the pointer is over it has no timer left and
    // does not close by itself when the pointer leaves.
    killTimer(m_timerId);
    m_timerId = -1;
    // A balloon under the pointer stays until it is clicked or closed.
    if (!testAttribute(Qt::WA_UnderMouse))
        close();
}

void BubbleTip::mousePressEvent(QMouseEvent *)
{
    close();
}

void BubbleTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the background is painted here; the labels and the button are child widgets and draw
    // themselves on top.
    painter.drawPixmap(rect(), m_pixmap);
}
