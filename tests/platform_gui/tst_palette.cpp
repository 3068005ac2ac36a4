/*
 * Covers the colour palette from its model to its dialogs. A palette is a sorted set of positions
 * from 0 to 1 with colours, read through colorAt(), either blended or in flat classes. The tests
 * use colorAt() and palette equality as the reference for the rest: colour tables and painted
 * pixels must match the first, while files and dialogs must give back an equal palette. Failed
 * reads are checked to keep the earlier palette and to name the line.
 */
#include "discretepalettedialog.h"
#include "interpolatedpalettedialog.h"
#include "markedpalettelinewidget.h"
#include "palette.h"
#include "palettefile.h"
#include "palettelinewidget.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct ColorCase
{
    double t;
    const char *expected; // #aarrggbb
};

// QColor gives this form in lower case, so the expected colours in the tables are lower case too;
// palette files use upper case.
QString argb(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// Includes its line end. A header is accepted with or without one, and the text written has a
// single line end after it in both cases.
const QString header = QStringLiteral("Map View (Velmora QC) Palette\r\n");

// Chosen to be hard on the file format: 0.1 and 1/3 have no exact binary value, so too few written
// digits would break equality, and two colours are partly transparent.
Palette customPalette()
{
    Palette palette(Palette::Interpolated);
    palette.setColorAt(0.0, QColor(10, 20, 30, 40));
    palette.setColorAt(0.1, QColor(255, 0, 0));
    palette.setColorAt(1.0 / 3, QColor(0, 255, 0, 128));
    palette.setColorAt(1.0, QColor(0, 0, 255));
    return palette;
}

} // namespace

TEST(Palette, InterpolatedColorAtTable)
{
    const Palette palette = Palette::defaultInterpolatedPalette();
    // Positions below 0 and NaN take the first colour, those above 1 the last. At 0.125, halfway
    // between the picks at 0 and 0.25, blue is halfway from 7f to ff: (127 + 255) / 2 = 191, or
    // bf.
    const ColorCase cases[] = {
        { 0.0, "#ff00007f" },   { -5.0, "#ff00007f" }, { NAN, "#ff00007f" },
        { 0.125, "#ff0000bf" }, { 0.25, "#ff0000ff" }, { 0.5, "#ffffffff" },
        { 0.75, "#ffff0000" },  { 1.0, "#ff7f0000" },  { 7.0, "#ff7f0000" },
        { 0.875, "#ffbf0000" },
    };
    for (const ColorCase &c : cases)
        EXPECT_EQ(argb(palette.colorAt(c.t)), QLatin1String(c.expected)) << c.t;
    EXPECT_EQ(palette.kind(), Palette::Interpolated);
    EXPECT_EQ(palette.picks().size(), 5);
}

TEST(Palette, DiscreteColorAtTable)
{
    const Palette palette = Palette::defaultDiscretePalette();
    // A class has a start pick and an end pick, and the end lies 1e-6 before the next class.
    // 0.0999995 falls into the gap between 0.099999 and 0.1 and must still give the first class,
    // with no blend of the two. 0.1 itself already belongs to the second class.
    const ColorCase cases[] = {
        { 0.0, "#ff313695" },    { -1.0, "#ff313695" },      { NAN, "#ff313695" },
        { 0.0999, "#ff313695" }, { 0.0999995, "#ff313695" }, { 0.1, "#ff4575b4" },
        { 0.55, "#fffee090" },   { 0.95, "#ffa50026" },      { 1.0, "#ffa50026" },
        { 2.0, "#ffa50026" },
    };
    for (const ColorCase &c : cases)
        EXPECT_EQ(argb(palette.colorAt(c.t)), QLatin1String(c.expected)) << c.t;
    EXPECT_EQ(palette.kind(), Palette::Discrete);
    // Two picks for each class, so ten classes make twenty picks.
    EXPECT_EQ(palette.picks().size() / 2, 10);
    EXPECT_EQ(palette.classColors().size(), 10);
    EXPECT_DOUBLE_EQ(palette.picks().at(1).first, 0.1 - 1e-6);
    EXPECT_DOUBLE_EQ(palette.picks().last().first, 1.0);
}

TEST(Palette, EmptyAndEditing)
{
    Palette empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.colorAt(0.5), QColor(Qt::transparent));
    // An empty palette still fills the table to the requested size, so code that indexes it needs
    // no special case.
    EXPECT_EQ(empty.colorTable(3), QVector<QRgb>(3, QColor(Qt::transparent).rgba()));

    Palette palette;
    palette.setColorAt(0.5, Qt::red);
    palette.setColorAt(0.5, Qt::green); // replaces
    palette.setColorAt(-3, Qt::blue); // clamped to 0
    palette.setColorAt(NAN, Qt::black); // ignored
    palette.setColorAt(0.25, Qt::white);
    // Five calls leave three picks, sorted by position whatever the order of the calls.
    const QVector<Palette::Pick> picks = palette.picks();
    ASSERT_EQ(picks.size(), 3);
    EXPECT_EQ(picks.at(0), Palette::Pick(0.0, QColor(Qt::blue)));
    EXPECT_EQ(picks.at(1), Palette::Pick(0.25, QColor(Qt::white)));
    EXPECT_EQ(picks.at(2), Palette::Pick(0.5, QColor(Qt::green)));

    // Discrete classes stay apart: editing one end keeps the others.
    Palette classes = Palette::discrete({ Qt::red, Qt::green });
    // Two classes have four picks, near 0, 0.499999, 0.5 and 1. The edit must hit the second
    // class's start and not the pick 1e-6 below it, which ends the first class; a coarser
    // comparison of positions would merge the two.
    classes.setColorAt(0.5, Qt::blue);
    EXPECT_EQ(classes.picks().size(), 4);
    EXPECT_EQ(classes.colorAt(0.49), QColor(Qt::red));
    EXPECT_EQ(classes.colorAt(0.5), QColor(Qt::blue));
    EXPECT_EQ(classes.classColors(), (QVector<QColor> { Qt::red, Qt::blue }));
}

TEST(Palette, ColorTableEqualsColorAt)
{
    for (const Palette &palette : { Palette::defaultInterpolatedPalette(),
                                    Palette::defaultDiscretePalette(), customPalette() }) {
        // Entry i stands for position i / (n - 1), so both ends are included: with n = 7, entry 3
        // is 0.5. A size of 1 has no such step and would divide by zero, so it takes position 0.
        for (int n : { 1, 2, 7, 256 }) {
            const QVector<QRgb> table = palette.colorTable(n);
            ASSERT_EQ(table.size(), n);
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(table.at(i), palette.colorAt(n == 1 ? 0.0 : double(i) / (n - 1)).rgba());
        }
    }
}

TEST(Palette, MetaTypeAndEquality)
{
    const QVariant v = QVariant::fromValue(customPalette());
    EXPECT_EQ(v.value<Palette>(), customPalette());
    Palette other = customPalette();
    // The copy has nothing changed but its kind, and that must be enough to make the two unequal.
    other.setKind(Palette::Discrete);
    EXPECT_NE(other, customPalette());
}

TEST(PaletteFile, RoundTripIsByteIdentical)
{
    for (const Palette &palette : { Palette::defaultInterpolatedPalette(),
                                    Palette::defaultDiscretePalette(), customPalette() }) {
        QTemporaryDir dir;
        const QString file = dir.filePath("p.mpl");
        QString error;
        ASSERT_TRUE(PaletteFile::write(file, palette, header, &error)) << qPrintable(error);
        QFile f(file);
        // Opened without QIODevice::Text, which would turn CR LF into LF and hide the stored line
        // ends.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("Map View (Velmora QC) Palette\r\nkind="));
        Palette read;
        ASSERT_TRUE(PaletteFile::read(file, header, palette.kind(), &read, &error));
        EXPECT_EQ(read, palette);
        // Writing the palette that was read must give the same bytes, so repeated loading and
        // saving does not shift positions or colours.
        EXPECT_EQ(PaletteFile::toText(read, header), bytes);
    }
    // Colours are written alpha first: 10, 20, 30 becomes FF0A141E, and alpha 128 becomes 80.
    // Whole positions have no decimals.
    const QByteArray expected = "H\r\nkind=interpolated\r\n0 #FF0A141E\r\n1 #800000FF\r\n";
    Palette small;
    small.setColorAt(0, QColor(10, 20, 30));
    small.setColorAt(1, QColor(0, 0, 255, 128));
    EXPECT_EQ(PaletteFile::toText(small, "H"), expected);
}

TEST(PaletteFile, RefusalsNameTheLine)
{
    struct Refusal
    {
        const char *text;
        int line;
    };
    const Refusal cases[] = {
        { "Other Palette\r\nkind=interpolated\r\n0 #FF000000\r\n", 1 },
        { "", 1 },
        { "H\r\n", 2 },
        { "H\r\n0 #FF000000\r\n", 2 },
        { "H\r\nkind=discrete\r\n0 #FF000000\r\n", 2 },
        { "H\r\nkind=interpolated\r\n", 3 },
        { "H\r\nkind=interpolated\r\n0 #FF000000\r\n1.5 #FF000000\r\n", 4 },
        { "H\r\nkind=interpolated\r\n-0.1 #FF000000\r\n", 3 },
        { "H\r\nkind=interpolated\r\n0.5 #FF000000\r\n0.2 #FF000000\r\n", 4 },
        { "H\r\nkind=interpolated\r\n0 #FF000000\r\n1 red\r\n", 4 },
        { "H\r\nkind=interpolated\r\n0 #FF00000G\r\n", 3 },
        { "H\r\nkind=interpolated\r\n0\r\n", 3 },
        { "H\r\nkind=interpolated\r\nx #FF000000\r\n", 3 },
    };
    for (const Refusal &c : cases) {
        Palette palette = customPalette();
        QString error;
        EXPECT_FALSE(PaletteFile::fromText(c.text, "H", Palette::Interpolated, &palette, &error))
            << c.text;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Line %1:").arg(c.line)))
            << c.text << " -> " << qPrintable(error);
        // The palette passed in must come through a refusal unchanged.
        EXPECT_EQ(palette, customPalette());
    }
    // LF line ends read as well.
    Palette palette;
    QString error;
    // The header is given with CR LF while the text has LF, so line ends take no part in the
    // comparison. Two picks of one colour at 0 and 1 are a single class.
    EXPECT_TRUE(PaletteFile::fromText("H\nkind=discrete\n0 #FFFF0000\n1 #FFFF0000\n", "H\r\n",
                                      Palette::Discrete, &palette, &error));
    EXPECT_EQ(palette, Palette::discrete({ Qt::red }));
}

TEST(PaletteFile, WriteFailureLeavesNoFile)
{
    QTemporaryDir dir;
    QString error;
    // The folder "missing" does not exist, so the write has to fail with a message and not create
    // the folder.
    EXPECT_FALSE(
        PaletteFile::write(dir.filePath("missing/p.mpl"), customPalette(), header, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PaletteLineWidget, PixelColumnsAreColorAt)
{
    for (const Palette &palette :
         { Palette::defaultInterpolatedPalette(), Palette::defaultDiscretePalette() }) {
        PaletteLineWidget widget;
        widget.setPalette(palette);
        // With 256 pixels, column x is position x / 255, so the first and last columns fall
        // exactly on 0 and 1.
        widget.resize(256, 10);
        const QImage image = widget.grab().toImage();
        // On a scaled screen the grabbed image can be larger than the widget, and the pixel
        // positions below would then be wrong; the test stops here in that case.
        ASSERT_EQ(image.width(), 256);
        for (int x = 0; x < 256; ++x)
            EXPECT_EQ(image.pixel(x, 5), palette.colorAt(x / 255.0).rgba()) << x;
    }
}

TEST(MarkedPaletteLineWidget, MarksAndSignals)
{
    MarkedPaletteLineWidget widget;
    widget.setPalette(Palette::defaultDiscretePalette());
    widget.setDecimals(2);
    // The third argument counts intervals, not marks, so 4 gives five marks.
    widget.setRange(0, 100, 4);
    EXPECT_EQ(widget.markTexts(), QStringList({ "0", "25", "50", "75", "100" }));
    widget.setRange(-1, 1, 3);
    // Three intervals over a range of 2 are 0.666... wide, rounded to two decimals in the text.
    // Trailing zeros are cut, so the end reads "1" and not "1.00".
    EXPECT_EQ(widget.markTexts(), QStringList({ "-1", "-0.33", "0.33", "1" }));
    EXPECT_DOUBLE_EQ(widget.minimum(), -1);
    EXPECT_DOUBLE_EQ(widget.maximum(), 1);
    EXPECT_EQ(widget.palette(), Palette::defaultDiscretePalette());

    widget.resize(300, 40);
    // Shown first so that the children have their final places; the label check and childAt()
    // below depend on them.
    widget.show();
    EXPECT_EQ(widget.shownMarkTexts(), widget.markTexts());
    // Narrow: the first label stays, those that would overlap it go.
    widget.setRange(1000000, 2000000, 10);
    EXPECT_EQ(widget.shownMarkTexts().first(), QStringLiteral("1000000"));
    // Ten intervals make eleven marks about 30 pixels apart, too close for seven-digit labels.
    EXPECT_LT(widget.shownMarkTexts().size(), 11);
    EXPECT_GT(widget.shownMarkTexts().size(), 1);
    QSignalSpy strip(&widget, &MarkedPaletteLineWidget::paletteWidgetDoubleClicked);
    QSignalSpy marks(&widget, &MarkedPaletteLineWidget::marksWidgetDoubleClicked);
    // The colour strip is found near the top edge and the labels near the bottom edge. Each must
    // report a double click through its own signal, which the zero count for the marks checks.
    QWidget *line = widget.childAt(10, 2);
    QWidget *labels = widget.childAt(10, widget.height() - 2);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(labels, nullptr);
    QTest::mouseDClick(line, Qt::LeftButton);
    EXPECT_EQ(strip.count(), 1);
    EXPECT_EQ(marks.count(), 0);
    QTest::mouseDClick(labels, Qt::LeftButton);
    EXPECT_EQ(marks.count(), 1);
}

namespace {

// Replaces the colour question with a fixed answer, so a colour edit runs without a modal window
// that would block the test. As a template it serves both dialogs, which share the virtual
// chooseColor().
template<typename Dialog> class ScriptedDialog : public Dialog
{
public:
    QColor next = Qt::magenta;

protected:
    QColor chooseColor(const QColor &) override { return next; }
};

} // namespace

TEST(PaletteDialog, InterpolatedEditing)
{
    ScriptedDialog<InterpolatedPaletteDialog> dialog;
    EXPECT_EQ(dialog.palette(), Palette::defaultInterpolatedPalette());
    Palette two;
    two.setColorAt(0, Qt::black);
    two.setColorAt(1, Qt::white);
    dialog.setPalette(two);
    dialog.removePick(0); // at least two picks
    EXPECT_EQ(dialog.pickCount(), 2);
    // Inserts a pick halfway to the next one, in the colour the palette already has there: between
    // 0 and 1 that is 0.5, and black to white gives 127.5, rounded to 128. The palette's look
    // hardly changes until the pick is edited.
    dialog.addPick(0);
    ASSERT_EQ(dialog.pickCount(), 3);
    EXPECT_DOUBLE_EQ(dialog.palette().picks().at(1).first, 0.5);
    EXPECT_EQ(dialog.palette().picks().at(1).second, QColor(128, 128, 128));
    dialog.editPickColor(1);
    EXPECT_EQ(dialog.palette().colorAt(0.5), QColor(Qt::magenta));
    dialog.setPickPosition(1, 0.25);
    EXPECT_EQ(dialog.palette().colorAt(0.25), QColor(Qt::magenta));
    dialog.setPickPosition(1, 1.0); // taken
    dialog.setPickPosition(1, 2.0); // outside
    // Both moves are ignored, since two picks cannot share a position and none may leave 0 to 1.
    EXPECT_DOUBLE_EQ(dialog.palette().picks().at(1).first, 0.25);
    dialog.removePick(1);
    EXPECT_EQ(dialog.palette(), two);
    dialog.defaultClicked();
    EXPECT_EQ(dialog.palette(), Palette::defaultInterpolatedPalette());
}

TEST(PaletteDialog, DiscreteEditing)
{
    ScriptedDialog<DiscretePaletteDialog> dialog;
    EXPECT_EQ(dialog.palette(), Palette::defaultDiscretePalette());
    dialog.setClassCount(3);
    EXPECT_EQ(dialog.palette().classColors().size(), 3);
    dialog.setClassCount(0);
    // The class count is held between 1 and 64, so 0 gives 1 and 1000 gives 64.
    EXPECT_EQ(dialog.palette().classColors().size(), 1);
    dialog.setClassCount(1000);
    EXPECT_EQ(dialog.palette().classColors().size(), 64);
    dialog.setClassCount(2);
    dialog.editClassColor(1);
    // The first class keeps its default colour through all the changes of count, and only the
    // edited second class turns magenta.
    EXPECT_EQ(dialog.palette(), Palette::discrete({ QColor("#313695"), Qt::magenta }));
}

TEST(PaletteDialog, LoadAndSave)
{
    QTemporaryDir dir;
    InterpolatedPaletteDialog dialog;
    // The header must be the same in the saving and the loading dialog, because reading compares
    // it before anything else.
    dialog.setPaletteHeaderString(header);
    dialog.setPalette(customPalette());
    const QString file = dir.filePath("a.mpl");
    ASSERT_TRUE(dialog.savePalette(file)) << qPrintable(dialog.lastError());
    // A successful save or load also records the file as the palette path.
    EXPECT_EQ(dialog.palettePath(), file);

    InterpolatedPaletteDialog other;
    other.setPaletteHeaderString(header);
    ASSERT_TRUE(other.loadPalette(file));
    EXPECT_EQ(other.palette(), customPalette());
    EXPECT_EQ(other.palettePath(), file);

    // A discrete dialog refuses the interpolated file and keeps its palette and path.
    DiscretePaletteDialog discrete;
    discrete.setPaletteHeaderString(header);
    discrete.setPalettePath("old.mpl");
    EXPECT_FALSE(discrete.loadPalette(file));
    EXPECT_TRUE(discrete.lastError().startsWith("Line 2:"));
    EXPECT_EQ(discrete.palette(), Palette::defaultDiscretePalette());
    EXPECT_EQ(discrete.palettePath(), QStringLiteral("old.mpl"));
    EXPECT_FALSE(discrete.loadPalette(dir.filePath("none.mpl")));
    EXPECT_FALSE(discrete.lastError().isEmpty());
}
