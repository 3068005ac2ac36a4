/*
 * Turns a small subset of MathML into a tree of boxes and paints it. setContent runs the whole
 * path: Parser builds the tree, Layout::measure sizes it from the leaves up, Layout::place moves
 * it into position from the root down, and paintEvent draws the stored result without measuring.
 * Measuring and placing change the boxes in place, so each tree goes through them once, and a new
 * point size means parsing the text again. If parsing fails, the former formula is dropped as
 * well.
 */
#include "mmlwidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

const double margin = 2.0;
const double fractionGap = 2.0;
// Length by which the bar sticks out on each side of the wider part.
const double barPadding = 2.0;
const double barThickness = 1.0;
const double scriptScale = 0.71;
const double smallestPointSize = 8.0;

// Reads the element tree into unplaced boxes; false with a reason on anything unknown.
class Parser
{
public:
    explicit Parser(const QString &text)
        : m_reader(text)
    { }

    bool parse(MmlWidget::Box *root, QString *error)
    {
        // Skips what precedes the root, such as an XML declaration. Without any element the name
        // is empty and the test below fails.
        while (!m_reader.atEnd() && !m_reader.isStartElement())
            m_reader.readNext();
        if (m_reader.name() != QLatin1String("math"))
            return fail(error, QStringLiteral("the text is no math element"));
        if (!readChildren(root))
            return fail(error, m_error);
        // Reads on past the formula so that broken XML after it is reported too.
        while (!m_reader.atEnd())
            m_reader.readNext();
        if (m_reader.hasError())
            return fail(error, m_reader.errorString());
        return true;
    }

private:
    // An XML error outranks the given reason. The result is always false, so callers can return
    // the call itself.
    bool fail(QString *error, const QString &reason)
    {
        if (error)
            *error = m_reader.hasError() ? m_reader.errorString() : reason;
        return false;
    }

    // The children of the current element, up to its end.
    bool readChildren(MmlWidget::Box *row)
    {
        while (m_reader.readNextStartElement()) {
            MmlWidget::Box box;
            if (!readElement(&box))
                return false;
            row->children.append(box);
        }
        // The loop ends at the closing tag as well as on an error; this tells them apart.
        if (m_reader.hasError()) {
            m_error = m_reader.errorString();
            return false;
        }
        return true;
    }

    bool readElement(MmlWidget::Box *box)
    {
        const QStringRef name = m_reader.name();
        if (name == QLatin1String("mi") || name == QLatin1String("mn")
            || name == QLatin1String("mo") || name == QLatin1String("mtext")) {
            box->kind = MmlWidget::Box::Token;
            // Both flags are taken before readElementText, which moves the reader on and so
            // invalidates name.
            const bool identifier = name == QLatin1String("mi");
            const bool operatorToken = name == QLatin1String("mo");
            box->text =
                m_reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
            // A one-character identifier such as x becomes italic, a longer one such as sin stays
            // upright. Until measure runs, the font carries just this flag.
            box->font.setItalic(identifier && box->text.size() == 1);
            if (operatorToken)
                box->leftSpace = box->rightSpace = operatorSpace(box->text);
            if (m_reader.hasError()) {
                m_error = m_reader.errorString();
                return false;
            }
            return true;
        }
        if (name == QLatin1String("mrow")) {
            box->kind = MmlWidget::Box::Row;
            return readChildren(box);
        }
        if (name == QLatin1String("mfrac")) {
            box->kind = MmlWidget::Box::Fraction;
            if (!readChildren(box))
                return false;
            // Layout takes both parts by index without a check, so this count must hold.
            if (box->children.size() != 2) {
                m_error = QStringLiteral("mfrac needs two parts, not %1").arg(box->children.size());
                return false;
            }
            return true;
        }
        m_error = QStringLiteral("unsupported element <%1>").arg(name.toString());
        return false;
    }

    // Space around an operator, in eighteenths of an em.
    static double operatorSpace(const QString &text)
    {
        if (text == QLatin1String("="))
            return 5.0 / 18.0;
        if (text == QLatin1String("+") || text == QString(QChar(0x00D7)))
            return 4.0 / 18.0;
        return 0.0;
    }

    QXmlStreamReader m_reader;
    QString m_error;
};

// Named entities the XML reader does not know.
QString resolveEntities(QString text)
{
    // Number 215 is U+00D7, the sign operatorSpace looks for. Any other undeclared entity ends as
    // a parse error.
    return text.replace(QLatin1String("&times;"), QLatin1String("&#215;"));
}

struct Extent
{
    double width = 0.0;
    // Ascent and descent are distances from the baseline, up and down, so a part below it has a
    // positive descent.
    double ascent = 0.0;
    double descent = 0.0;
};

class Layout
{
public:
    explicit Layout(const QFont &base)
        : m_base(base)
    { }

    // Sizes the box at the given point size; rects hold the extent relative to a zero origin.
    Extent measure(MmlWidget::Box *box, double pointSize, bool display)
    {
        box->displayStyle = display;
        Extent extent;
        if (box->kind == MmlWidget::Box::Token) {
            const bool italic = box->font.italic();
            box->font = m_base;
            box->font.setPointSizeF(pointSize);
            box->font.setItalic(italic);
            const QFontMetricsF metrics(box->font);
            const double em = metrics.height();
            // Turns the parser's fractions into pixels in place; a second run would scale them
            // again. The font height serves as the em: at 18, an equals sign gets 5 on each side.
            box->leftSpace *= em;
            box->rightSpace *= em;
            extent.width = box->leftSpace + metrics.horizontalAdvance(box->text) + box->rightSpace;
            extent.ascent = metrics.ascent();
            extent.descent = metrics.descent();
        } else if (box->kind == MmlWidget::Box::Row) {
            for (MmlWidget::Box &child : box->children) {
                const Extent part = measure(&child, pointSize, display);
                extent.width += part.width;
                extent.ascent = std::max(extent.ascent, part.ascent);
                extent.descent = std::max(extent.descent, part.descent);
            }
        } else {
            // A fraction in display style keeps the full size for its parts, but measures them
            // with display off, so fractions inside them shrink: 12 points become 8.52, and one
            // level deeper 8 instead of 6.05.
            const double partSize =
                display ? pointSize : std::max(pointSize * scriptScale, smallestPointSize);
            const Extent top = measure(&box->children[0], partSize, false);
            const Extent bottom = measure(&box->children[1], partSize, false);
            QFont font = m_base;
            font.setPointSizeF(pointSize);
            const double axis = QFontMetricsF(font).xHeight() / 2.0;
            extent.width = std::max(top.width, bottom.width) + 2.0 * barPadding;
            // The bar is centred half an x-height above the baseline. With an x-height of 6 and
            // parts of ascent 10 and descent 3, the axis is 3, the ascent 3 + 0.5 + 2 + 13 = 18.5,
            // the descent 13 + 2 + 0.5 - 3 = 12.5 and the bar's top -3.5.
            extent.ascent = axis + barThickness / 2.0 + fractionGap + top.ascent + top.descent;
            extent.descent =
                bottom.ascent + bottom.descent + fractionGap + barThickness / 2.0 - axis;
            box->bar = QRectF(0.0, -axis - barThickness / 2.0, extent.width, barThickness);
        }
        box->rect = QRectF(0.0, -extent.ascent, extent.width, extent.ascent + extent.descent);
        return extent;
    }

    // Moves the measured box to x on the baseline.
    static void place(MmlWidget::Box *box, double x, double baseline)
    {
        // Expects the rectangle as measure left it, relative to a zero origin.
        box->rect.translate(x, baseline);
        box->baseline = baseline;
        if (box->kind == MmlWidget::Box::Row) {
            double left = x;
            for (MmlWidget::Box &child : box->children) {
                place(&child, left, baseline);
                left += child.rect.width();
            }
        } else if (box->kind == MmlWidget::Box::Fraction) {
            box->bar.translate(x, baseline);
            MmlWidget::Box &top = box->children[0];
            MmlWidget::Box &bottom = box->children[1];
            const double centre = box->rect.center().x();
            // The part's rectangle still has its own baseline at 0, so its bottom is its descent.
            // In the example, with the fraction on baseline 0, the upper baseline is -3.5 - 2 - 3
            // = -8.5 and the part's top -18.5, the fraction's top.
            place(&top, centre - top.rect.width() / 2.0,
                  box->bar.top() - fractionGap - (top.rect.bottom()));
            // Likewise the lower baseline is -2.5 + 2 + 10 = 9.5, and the part ends at 12.5.
            place(&bottom, centre - bottom.rect.width() / 2.0,
                  box->bar.bottom() + fractionGap - bottom.rect.top());
        }
    }

private:
    QFont m_base;
};

void paintBox(QPainter *painter, const MmlWidget::Box &box)
{
    if (box.kind == MmlWidget::Box::Token) {
        painter->setFont(box.font);
        painter->drawText(QPointF(box.rect.left() + box.leftSpace, box.baseline), box.text);
        return;
    }
    // The bar takes the pen's colour to match the text; the two parts follow in the loop shared
    // with rows.
    if (box.kind == MmlWidget::Box::Fraction)
        painter->fillRect(box.bar, painter->pen().color());
    for (const MmlWidget::Box &child : box.children)
        paintBox(painter, child);
}

} // namespace

MmlWidget::MmlWidget(QWidget *parent)
    : QWidget(parent)
{
    // A font sized in pixels reports a point size of -1, which the lower bound turns into 1.
    m_pointSize = std::max(1, font().pointSize());
}

bool MmlWidget::setContent(const QString &text, QString *error)
{
    Box root;
    Parser parser(resolveEntities(text));
    if (!parser.parse(&root, error)) {
        m_root = Box();
        m_content.clear();
        updateGeometry();
        update();
        return false;
    }
    m_root = root;
    // Keeps the text as given, entities included, so that setBaseFontPointSize can pass it through
    // setContent again.
    m_content = text;
    layout();
    return true;
}

void MmlWidget::setBaseFontPointSize(int size)
{
    m_pointSize = size;
    if (!m_content.isEmpty())
        setContent(m_content);
}

void MmlWidget::layout()
{
    // The formula is in display style: its top fraction keeps the base size.
    const Extent extent = Layout(font()).measure(&m_root, m_pointSize, true);
    // Puts the formula's top at the margin: an ascent of 18.5 gives the baseline 20.5.
    Layout::place(&m_root, margin, margin + extent.ascent);
    updateGeometry();
    update();
}

QSize MmlWidget::sizeHint() const
{
    if (isEmpty())
        return QSize(0, 0);
    // Rounded up, so that a partly covered last pixel still fits.
    return QSize(int(std::ceil(m_root.rect.width() + 2.0 * margin)),
                 int(std::ceil(m_root.rect.height() + 2.0 * margin)));
}

void MmlWidget::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    paintBox(&painter, m_root);
}
