// Draws every point symbol at sizes 6, 15 and 30 in three colours beside its icon, and the
// layer icons of the kinds, into one PNG: a picture to look at under a real display server.
#include <mvnamespace.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// Indexed by the symbol's number minus one, so the order must follow the numbers 1 to 14 that main
// draws.
const char *const symbolNames[] = { "filled circle",      "filled rhomb",    "filled square",
                                    "filled star",        "filled triangle", "outlined circle",
                                    "outlined rhomb",     "outlined square", "outlined star",
                                    "outlined triangle",  "skew bold cross", "skew cross",
                                    "upright bold cross", "upright cross" };

const int rowHeight = 48;
const int nameWidth = 150;
const int cellWidth = 48;

// One colour's block: the three sizes, then the icon at 32 pixels.
void drawSymbolRow(QPainter &painter, int type, int y)
{
    const QList<QColor> colors = { QColor(220, 0, 0), QColor(0, 150, 0), QColor(0, 60, 230) };
    int x = nameWidth;
    for (const QColor &color : colors) {
        for (int size : { 6, 15, 30 }) {
            const QPixmap symbol = MVNameSpace::drawPoint(type, size, color);
            // Centred by the pixmap's own size. A pixmap 30 pixels wide gets (48 - 30) / 2 = 9
            // pixels on each side.
            painter.drawPixmap(x + (cellWidth - symbol.width()) / 2,
                               y + (rowHeight - symbol.height()) / 2, symbol);
            x += cellWidth;
        }
        painter.drawPixmap(x + 8, y + 8, MVNameSpace::pointImageIcon(type, color).pixmap(32, 32));
        // The extra 16 pixels part the colours, so one block is 4 * 48 + 16 = 208 wide; the
        // sheet's width in main relies on this.
        x += cellWidth + 16;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the first pixmap or icon is made.
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("symbols.png");
    const QList<MVNameSpace::ObjectType> kinds = MVNameSpace::objectTypes();
    // Counted ahead because the image needs its width before anything is drawn. Kinds without an
    // icon are left out here and in the drawing loop alike.
    int iconCount = 0;
    for (MVNameSpace::ObjectType type : kinds)
        iconCount += MVNameSpace::objectTypeIcon(type).isNull() ? 0 : 1;
    // The wider of the two parts wins: the symbols need 150 + 3 * 208 = 774, the icons 16 + 76
    // each, so from ten icons (776) the icon row decides.
    const int width = std::max(nameWidth + 3 * (4 * cellWidth + 16), 16 + 76 * iconCount);
    // 15 * 48 + 96 + 20 = 836. The icons start at 720 and their names end at 720 + 34 + 60 = 814.
    const int height = rowHeight * (14 + 1) + 2 * rowHeight + 20;
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(QColor(245, 245, 245));
    QPainter painter(&sheet);
    painter.drawText(8, 20, QStringLiteral("sizes 6, 15, 30 and the icon, in red, green, blue"));
    for (int type = 1; type <= 14; ++type) {
        // The first row starts at 32, under the caption, and the last ends at 656 + 48 = 704,
        // above the icons.
        const int y = rowHeight * type - 16;
        painter.drawText(QRect(8, y, nameWidth - 8, rowHeight), Qt::AlignVCenter,
                         QStringLiteral("%1 %2").arg(type).arg(symbolNames[type - 1]));
        drawSymbolRow(painter, type, y);
    }
    // The layer icons: one row of pictures, their kinds' names under them.
    int x = 8;
    const int y = rowHeight * 15;
    for (MVNameSpace::ObjectType type : kinds) {
        const QIcon icon = MVNameSpace::objectTypeIcon(type);
        if (icon.isNull())
            continue;
        // Puts the 32 pixel icon in the middle of its 72 pixel label: 20 + 32 + 20.
        painter.drawPixmap(x + 20, y, icon.pixmap(32, 32));
        painter.drawText(QRect(x, y + 34, 72, 60), Qt::AlignHCenter | Qt::TextWordWrap,
                         MVNameSpace::objectTypeName(type));
        x += 76;
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    if (!sheet.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
