/*
 * Pins the values that newly made quadrangle and moveout curve window settings return, and checks
 * that the moveout curve's setters replace them.
 */
#include "tdmoveoutcurvewindowssettings.h"
#include "tdquadranglewindowssettings.h"

#include <gtest/gtest.h>

TEST(WindowsSettings, QuadrangleDefaults)
{
    const TDQuadrangleWindowsSettings settings;
    // The fourth number is the alpha: 78 of 255 leaves the fill about 31 percent opaque, so what
    // lies under a window shows through.
    EXPECT_EQ(settings.color(), QColor(139, 0, 255, 78));
    EXPECT_TRUE(settings.fill());
    EXPECT_TRUE(settings.showLabel());
    EXPECT_EQ(settings.labelColor(), QColor(Qt::black));
    const Shape vertex = settings.vertexShape();
    EXPECT_EQ(vertex.size(), 10);
    EXPECT_EQ(vertex.shapeType(), 0);
    EXPECT_EQ(vertex.color(), QColor(Qt::blue));
    EXPECT_EQ(vertex.pen(), QPen());
    const Shape selected = settings.selectedVertexShape();
    EXPECT_EQ(selected.size(), 10);
    EXPECT_EQ(selected.shapeType(), 2);
    EXPECT_EQ(selected.color(), QColor(Qt::white));
    EXPECT_EQ(selected.pen().color(), QColor(Qt::blue));
}

TEST(WindowsSettings, MoveoutCurveDefaults)
{
    TDMoveoutCurveWindowsSettings settings;
    EXPECT_EQ(settings.color(), QColor(214, 4, 221, 78));
    EXPECT_EQ(settings.moveoutCurveColor(), QColor(Qt::green));
    EXPECT_TRUE(settings.fill());
    EXPECT_TRUE(settings.showLabel());
    EXPECT_EQ(settings.labelColor(), QColor(Qt::black));
    // Both new values differ from the defaults checked above, so a setter without effect would
    // fail here.
    settings.setFill(false);
    settings.setMoveoutCurveColor(Qt::red);
    EXPECT_FALSE(settings.fill());
    EXPECT_EQ(settings.moveoutCurveColor(), QColor(Qt::red));
}
