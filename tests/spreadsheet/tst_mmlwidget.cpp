/*
 * Checks a small MathML renderer in three ways: by the geometry of its box tree, by the pixels it
 * paints, and by the text it refuses. The first two tests share one formula with a fraction
 * holding three smaller ones, and find its parts by walking the tree from the root. The expected
 * boxes are reached by their position among the children, so the formula and the indexes in the
 * tests have to change together.
 */
#include "mmlwidget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Box = MmlWidget::Box;

// Reads as QC = ((S/N / 1.00 + Width / 90.0 + F / 35.0) / 3.0) × 1.00: five items on the top row
// and four fractions in all.
const QString formula = QStringLiteral(
    "<math><mi>QC</mi><mo>=</mo><mfrac><mrow><mfrac><mrow><mi>S/N</mi></mrow><mrow>"
    "<mi>1.00</mi></mrow></mfrac><mo>+</mo><mfrac><mrow><mi>Width</mi></mrow><mrow>"
    "<mi>90.0</mi></mrow></mfrac><mo>+</mo><mfrac><mrow><mi>F</mi></mrow><mrow>"
    "<mi>35.0</mi></mrow></mfrac></mrow><mrow><mi>3.0</mi></mrow></mfrac><mo>&times;</mo>"
    "<mi>1.00</mi></math>");

// Visits a box before its children, left to right, so boxes come out in the order in which they
// stand in the formula.
void visit(const Box &box, const std::function<void(const Box &)> &use)
{
    use(box);
    for (const Box &child : box.children)
        visit(child, use);
}

// The outer fraction comes first, then those of S/N, Width and F at indexes 1, 2 and 3. The
// pointers lead into the widget's own tree, so they are collected afresh after a change that may
// lay it out again.
QVector<const Box *> fractions(const Box &root)
{
    QVector<const Box *> found;
    visit(root, [&](const Box &b) {
        if (b.kind == Box::Fraction)
            found << &b;
    });
    return found;
}

} // namespace

TEST(MmlWidgetTest, FormulaLaysOutAsStackedFractions)
{
    MmlWidget widget;
    widget.setBaseFontPointSize(14);
    QString error;
    ASSERT_TRUE(widget.setContent(formula, &error)) << qPrintable(error);
    const Box &root = widget.root();
    ASSERT_EQ(root.children.size(), 5); // QC = fraction × 1.00
    EXPECT_EQ(root.children[4].text, QStringLiteral("1.00"));
    EXPECT_EQ(root.children[3].text, QString(QChar(0x00D7)));
    EXPECT_FALSE(root.children[0].font.italic()); // "QC": longer than one character
    const QVector<const Box *> all = fractions(root);
    ASSERT_EQ(all.size(), 4);
    for (const Box *f : all) {
        const Box &top = f->children[0];
        const Box &bottom = f->children[1];
        EXPECT_NEAR(top.rect.center().x(), f->bar.center().x(), 0.01);
        EXPECT_NEAR(bottom.rect.center().x(), f->bar.center().x(), 0.01);
        // The bar is as wide as the wider of the two parts plus 4 in total, and both parts are
        // centred on it.
        EXPECT_NEAR(f->bar.width(), std::max(top.rect.width(), bottom.rect.width()) + 4.0, 0.01);
        EXPECT_LE(top.rect.bottom(), f->bar.top());
        EXPECT_GE(bottom.rect.top(), f->bar.bottom());
        EXPECT_DOUBLE_EQ(f->bar.height(), 1.0);
    }
    // Rows run left to right without overlap.
    visit(root, [](const Box &b) {
        if (b.kind != Box::Row)
            return;
        for (int i = 1; i < b.children.size(); ++i)
            EXPECT_LE(b.children[i - 1].rect.right(), b.children[i].rect.left() + 1e-9);
    });
    // The display-style fraction keeps the size; the fractions inside it shrink.
    const Box *outer = all[0];
    EXPECT_TRUE(outer->displayStyle);
    EXPECT_DOUBLE_EQ(outer->children[1].children[0].font.pointSizeF(), 14.0);
    const Box &inner = outer->children[0].children[0];
    ASSERT_EQ(inner.kind, Box::Fraction);
    // A nested fraction is set at 0.71 of the base size: 14 points give 9.94.
    EXPECT_NEAR(inner.children[0].children[0].font.pointSizeF(), 14.0 * 0.71, 0.01);
    EXPECT_TRUE(inner.children[1].children[0].font.pointSizeF() > 0);
    // Index 3 is the last of the inner fractions, F / 35.0. A one-letter identifier is italic,
    // unlike the longer "QC" above.
    const Box &letter = all[3]->children[0].children[0];
    EXPECT_EQ(letter.text, QStringLiteral("F"));
    EXPECT_TRUE(letter.font.italic());

    widget.setBaseFontPointSize(10); // 7.1 pt would be too small
    // 10 × 0.71 gives 7.1, which is raised to the lower limit of 8. The list is built again
    // because the size change may have replaced the boxes.
    EXPECT_DOUBLE_EQ(fractions(widget.root())[1]->children[0].children[0].font.pointSizeF(), 8.0);
}

TEST(MmlWidgetTest, RenderedFormulaShowsFourBars)
{
    MmlWidget widget;
    widget.setBaseFontPointSize(14);
    ASSERT_TRUE(widget.setContent(formula));
    // The widget takes its preferred size first, so the image is large enough for the whole
    // formula.
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    const QColor ink = widget.palette().color(QPalette::WindowText);
    int bars = 0;
    for (const Box *f : fractions(widget.root())) {
        const int y = int(f->bar.top());
        int inked = 0;
        // One pixel is left out at each end, where the bar may cover a pixel only in part. A bar
        // from 10 to 50 is checked at x from 11 to 48, which is 38 pixels, and needs at least 37
        // in the text colour.
        for (int x = int(f->bar.left()) + 1; x < int(f->bar.right()) - 1; ++x)
            inked += QColor(image.pixel(x, y)) == ink ? 1 : 0;
        bars += inked >= int(f->bar.width()) - 3 ? 1 : 0;
    }
    EXPECT_EQ(bars, 4);
}

TEST(MmlWidgetTest, TextOutsideTheSubsetIsRefusedWithAReason)
{
    struct Case
    {
        const char *text;
        const char *reason;
    };
    // The refused texts are an unsupported element, a missing end tag, a fraction with one part, a
    // root other than math, an unknown entity and no text at all.
    const Case cases[] = {
        { "<math><msup><mi>x</mi><mn>2</mn></msup></math>", "msup" },
        { "<math><mi>x</mi>", "" },
        { "<math><mfrac><mi>x</mi></mfrac></math>", "mfrac" },
        { "<mrow><mi>x</mi></mrow>", "math" },
        { "<math><mi>&alpha;</mi></math>", "" },
        { "", "" },
    };
    for (const Case &c : cases) {
        MmlWidget widget;
        // A valid formula is loaded first, so that the checks below show that a refusal also
        // clears what was there, down to a size hint of 0 by 0.
        ASSERT_TRUE(widget.setContent(QStringLiteral("<math><mn>1</mn></math>")));
        QString error;
        EXPECT_FALSE(widget.setContent(QString::fromUtf8(c.text), &error)) << c.text;
        EXPECT_FALSE(error.isEmpty()) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.text << qPrintable(error);
        EXPECT_TRUE(widget.isEmpty());
        EXPECT_EQ(widget.sizeHint(), QSize(0, 0));
    }
    // A numeric character reference is accepted, though the named entity &alpha; above is refused.
    MmlWidget widget;
    EXPECT_TRUE(widget.setContent(QStringLiteral("<math><mn>&#215;</mn></math>")));
}
