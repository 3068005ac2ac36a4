/*
 * Paints the version and build lines onto the splash picture and makes the result the background
 * of a fixed-size dialog. splashPixmap() is static and does all the drawing, so the picture can be
 * had without a dialog; the constructor only turns it into a palette brush.
 */
#include "aboutdialog.h"

#include "velmoraresources.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace {

void drawLine(QPainter &painter, const QFontMetrics &metrics, const QString &text, double y)
{
    // The rectangle is just as large as the text, so the metrics must belong to the font set on
    // the painter.
    const QRectF rect(500.0, y, metrics.horizontalAdvance(text), metrics.height());
    painter.drawText(rect, text, QTextOption());
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::CustomizeWindowHint)
{
    const QPixmap picture = splashPixmap();
    QPalette pal;
    pal.setBrush(backgroundRole(), QBrush(picture));
    setPalette(pal);
    setFixedSize(picture.size());
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::versionText()
{
    return QStringLiteral("3.1");
}

QString AboutDialog::buildText()
{
    return QStringLiteral("3585 (02.04.2015)");
}

QPixmap AboutDialog::splashPixmap()
{
    // The resources come first: a ":/" path can be loaded only once its resource is registered.
    initVelmoraResources();
    QPixmap picture(QStringLiteral(":/velmoraqcsplash.png"));
    // A painter cannot be started on a null pixmap.
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    // "Arial" falls back to the system's sans font where it is not installed.
    QFont font(QStringLiteral("Arial"), 10, QFont::Normal, false);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    drawLine(painter, metrics, QObject::tr("Version number: %1").arg(versionText()), 280.0);
    drawLine(painter, metrics, QObject::tr("Build number: %1").arg(buildText()), 300.0);
    painter.end();
    return picture;
}

void AboutDialog::mousePressEvent(QMouseEvent *)
{
    accept();
}
