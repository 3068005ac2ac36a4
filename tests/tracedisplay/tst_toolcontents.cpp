/*
 * Checks what the tool pages show, copy and export for given computation results. Scripted fitters
 * stand in for the computation: a test sets their result, calls fillContents on a contents
 * controller, then reads the plots, tables, line edits and texts that the controller produced. A
 * recording prompter replaces the dialogs, so exports run without user input. The default locale,
 * the prompter, the file factory and the object manager are process-wide, so they are set before
 * use and reset afterwards. Further tests cover the plot label's drawing, the rendered legends and
 * colours, and the deletion order of pages and controllers.
 */
#include "attributesdata.h"
#include "computefixtures.h"
#include "guinamespace.h"
#include "plottext.h"
#include "prompter.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsquadranglewidgetcontentscontroller.h"
#include "tdinteractivetoolstextexport.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdinteractivetoolswindowswidgetcontentscontroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSaveFile>
#include <QSettings>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <qwt_legend.h>
#include <qwt_legend_data.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

namespace {

// The marker for a value that could not be determined, as float because the result lists it is put
// into take floats. The pages show it as "undefined".
float blank()
{
    return AttributesData::blankValue().toFloat();
}

QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

// Answers the file chooser from a script and records the boxes.
class RecordingPrompter : public Prompter
{
public:
    // Boxes are kept as "title: text", for example "Error: Cannot open file '...'", so a test can
    // compare title and message in one string. Questions are answered with No below and are not
    // recorded.
    int choose(QWidget *, QMessageBox::Icon, const QString &title, const QString &text,
               const QStringList &) override
    {
        boxes.append(title + ": " + text);
        return 0;
    }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &,
                                         QMessageBox::StandardButtons) override
    {
        return QMessageBox::No;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override { return {}; }
    // The folder argument is recorded because it shows where the chooser would have opened. An
    // empty saveFile plays the part of a cancelled chooser, so a test sets this field before it
    // triggers an export.
    QString saveFileName(QWidget *, const QString &, const QString &folder,
                         const QString &) override
    {
        startFolders.append(folder);
        return saveFile;
    }

    QString saveFile;
    QStringList boxes, startFolders;
};

// Opens, then refuses every byte.
class RefusingFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

protected:
    // Returning -1 makes the write fail after a successful open, which is hard to provoke with a
    // real file. QSaveFile replaces its target at commit, so the old file can outlive the failure.
    qint64 writeData(const char *, qint64) override { return -1; }
};

// Gives a result set by the test.
class ScriptedFitter : public TDInteractiveToolsDataFitter
{
public:
    // Counting the calls lets a test tell a refill from a change that was ignored. The result is
    // handed out as it stands, so a test can alter it between two fills.
    TDInteractiveToolsResult fit() override
    {
        ++fits;
        return result;
    }
    TDInteractiveToolsTraceData traceData() override { return data; }

    TDInteractiveToolsResult result;
    TDInteractiveToolsTraceData data;
    int fits = 0;
};

// traceData is not overridden here, unlike in the fitter above, so tests that need traces pass
// them in through setTraces.
class ScriptedWindowsFitter : public TDInteractiveToolsWindowsDataFitter
{
public:
    TDInteractiveToolsResult fit() override
    {
        ++fits;
        return result;
    }

    TDInteractiveToolsResult result;
    int fits = 0;
};

// Runs each test under both locales the tools are used in.
class ToolContents : public ::testing::TestWithParam<const char *>
{
protected:
    // The members, including the controller, are built before this runs, under the earlier default
    // locale. Numbers must therefore be formatted with the locale in force when the pages are
    // filled, not one stored at construction.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(GetParam()));
        // Sends user-scope INI settings to a temporary directory, so folders remembered by one
        // test do not reach the next. It affects QSettings objects created from here on.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        Prompter::setInstance(&prompter);
        fitter.setParameters(&parameters);
        contents.setDataFitter(&fitter);
    }
    void TearDown() override
    {
        // The prompter is a member of the fixture and dies with it, so the global pointer has to
        // be cleared first. The file factory is cleared as well, or the refusing one from
        // ExportFailures would stay in place for later tests.
        Prompter::setInstance(nullptr);
        TDInteractiveToolsTextExport::setFileFactory(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    bool german() const { return QString(GetParam()) == "de_DE"; }
    // The number as the locale writes it: a decimal comma in German.
    QString local(const char *english) const
    {
        // Swaps the two separators by way of '#'. In German "1,234.25" becomes "1#234.25", then
        // "1#234,25", then "1.234,25". Without the placeholder the second replacement would mix
        // the old commas with the new ones. The input must not contain '#' itself.
        QString text = english;
        if (german())
            text.replace(',', '#').replace('.', ',').replace('#', '.');
        return text;
    }
    QComboBox *typeBox() { return contents.amplitudePage()->findChild<QComboBox *>(); }
    static QwtPlot *plot(QWidget *page) { return page->findChild<QwtPlot *>(); }
    // The text of the page's plot label.
    static QString labelText(QWidget *page)
    {
        // A plot's item list mixes curves and other items, so the label is found by its type. The
        // fallback text makes a comparison fail with a readable message instead of dereferencing
        // null.
        for (QwtPlotItem *item : plot(page)->itemList()) {
            if (auto *label = dynamic_cast<PlotText *>(item))
                return label->text;
        }
        return "no label";
    }
    QString amplitudeText() { return contents.amplitudePage()->findChild<QLineEdit *>()->text(); }
    QString folder(const QString &key)
    {
        // Opens new settings on each call, so it reads what was stored rather than an object the
        // test holds. A key that was never written gives an empty string.
        QSettings settings = GuiNameSpace::programSettings();
        return settings.value("TraceDisplay/" + key).toString();
    }
    QByteArray fileBytes(const QString &name)
    {
        QFile file(name);
        // "missing" keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }

    // Members are destroyed in reverse order: the controller goes first, then the fitter it points
    // to, then the parameters the fitter points to. Keep this order when adding members.
    QTemporaryDir settingsDir, exportDir;
    RecordingPrompter prompter;
    TDInteractiveToolsAttributesParameters parameters;
    ScriptedFitter fitter;
    TDInteractiveToolsQuadrangleWidgetContentsController contents;
};

INSTANTIATE_TEST_SUITE_P(Locales, ToolContents, ::testing::Values("en_US", "de_DE"));

} // namespace

TEST_P(ToolContents, AmplitudePage)
{
    EXPECT_EQ(typeBox()->count(), 3);
    EXPECT_EQ(typeBox()->currentData().toInt(), 1);
    EXPECT_TRUE(amplitudeText().isEmpty());

    QStackedWidget stack;
    // Shown twice on purpose: the page must be added to the stack once and just be made current
    // the second time.
    contents.showAmplitude(&stack);
    contents.showAmplitude(&stack);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.currentWidget(), contents.amplitudePage());

    fitter.result.amplitude = 0.5f;
    contents.fillContents();
    // The ten decimals come from the default amplitudeDecimals of 10.
    EXPECT_EQ(amplitudeText(), local("0.5000000000"));
    EXPECT_EQ(fitter.fits, 1);

    // The current entry again: nothing happens.
    typeBox()->setCurrentIndex(0);
    EXPECT_EQ(fitter.fits, 1);
    // Another entry stores its type and refills.
    typeBox()->setCurrentIndex(2);
    // Entry 0 carries type 1 and entry 2 carries type 3, so the stored type is the entry's data,
    // not its index.
    EXPECT_EQ(parameters.amplitudeType(), 3);
    EXPECT_EQ(fitter.fits, 2);
    // A type no entry has: no entry, type 0 stored, one nested refill.
    parameters.setAmplitudeType(7);
    contents.fillContents();
    EXPECT_EQ(typeBox()->currentIndex(), -1);
    EXPECT_EQ(parameters.amplitudeType(), 0);
    // Two fits on top of the earlier two: the fill itself and the one set off when the index
    // changes to -1. The nested fill finds the index at -1 already, which signals no change, so
    // the recursion stops there.
    EXPECT_EQ(fitter.fits, 4);
}

TEST_P(ToolContents, RegionWithoutTraces)
{
    // A fill with results first, so the empty one shows what it keeps.
    fitter.result.spectra = { points({ { 0, 1 }, { 40, 2 } }) };
    fitter.result.signalNoiseCurves = { { points({ { 3, 2 }, { 7, 3 } }) } };
    fitter.result.signalNoiseAverageLines = { { points({ { 3, 2.5 }, { 7, 2.5 } }) } };
    fitter.data.headerValues = { { "A", 1 } };
    fitter.data.amplitudes = { { 0.0f, 1.0f } };
    contents.fillContents();
    // Default-built result and data stand for a region without traces: the lists are empty, and
    // the amplitude is shown as zero rather than as "undefined".
    fitter.result = TDInteractiveToolsResult();
    fitter.data = TDInteractiveToolsTraceData();
    contents.fillContents();

    EXPECT_EQ(amplitudeText(), local("0.0000000000"));
    const QString attributes = labelText(contents.spectrumPage());
    // Four undefined values with three line breaks between them: the label keeps its four lines
    // even without results.
    EXPECT_EQ(attributes.count("undefined"), 4);
    EXPECT_EQ(attributes.count('\n'), 3);
    EXPECT_EQ(labelText(contents.signalNoisePage()), "Average value: undefined");
    for (QWidget *page : { contents.spectrumPage(), contents.signalNoisePage() }) {
        // The cast is sound because the list was filtered to curve items. The curves may stay
        // attached, but must hold no points.
        for (QwtPlotItem *item : plot(page)->itemList(QwtPlotItem::Rtti_PlotCurve))
            EXPECT_EQ(static_cast<QwtPlotCurve *>(item)->dataSize(), 0u);
    }
    // The axes keep the range of the earlier fill, where the spectrum ran from 0 to 40 and
    // signal/noise from 3 to 7.
    EXPECT_EQ(plot(contents.spectrumPage())->axisScaleDiv(QwtPlot::xBottom).upperBound(), 40.0);
    EXPECT_EQ(plot(contents.signalNoisePage())->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 3.0);
    EXPECT_TRUE(contents.spectrumText().isEmpty());
    EXPECT_TRUE(contents.signalNoiseText().isEmpty());
    EXPECT_TRUE(contents.headerText().isEmpty());
    EXPECT_TRUE(contents.amplitudesText().isEmpty());
}

// Without a low cut-off the width and the low cut read "undefined", the others their numbers.
TEST_P(ToolContents, LowCutNotFound)
{
    fitter.result.spectrumWidths = { blank() };
    fitter.result.dominantFrequencies = { 25.5f };
    fitter.result.lowCutFrequencies = { blank() };
    fitter.result.highCutFrequencies = { 1200.0f };
    fitter.result.signalNoiseAverages = { 2.0f };
    contents.fillContents();
    const QStringList lines = labelText(contents.spectrumPage()).split('\n');
    // Has to be an ASSERT, since the at() calls below would run past the end of a shorter list.
    // The lines are width, dominant frequency, low cut and high cut, in that order.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).endsWith(": undefined"));
    EXPECT_TRUE(lines.at(1).endsWith(": " + local("25.500"))) << qPrintable(lines.at(1));
    EXPECT_TRUE(lines.at(2).endsWith(": undefined"));
    EXPECT_TRUE(lines.at(3).endsWith(": " + local("1,200.000"))) << qPrintable(lines.at(3));
    EXPECT_EQ(labelText(contents.signalNoisePage()), "Average value: " + local("2.000"));
}

// The texts of the pages, byte for byte, and their exports.
TEST_P(ToolContents, ExportedTexts)
{
    fitter.result.spectra = { points({ { 0, 1.5 }, { 12.5, 1234.25 }, { 25, 0 } }) };
    fitter.result.signalNoiseCurves = { { points({ { 3, 2.5 } }) } };
    fitter.result.signalNoiseAverageLines = { { points({ { 3, 2.5 }, { 3, 2.5 } }) } };
    fitter.result.signalNoiseAverages = { 2.5f };
    // 16777217 is 2^24 + 1, which float cannot hold: it would come out as 16,777,216. The header
    // values must therefore stay double all the way to the text.
    fitter.data.headerValues = { { "SOU_X", 6543210.12 }, { "CDP", 16777217.0 } };
    fitter.data.amplitudes = { { 0.0f, 1.0f }, { 0.5f, -2.0f }, { 1000.0f, 0.25f } };
    // Replaces the default of 10 decimals, which is why the second column of the amplitudes text
    // below has two.
    parameters.setAmplitudesDecimals(2);
    contents.fillContents();

    EXPECT_EQ(contents.spectrumText(),
              local("0.000000\t1.500000\r\n12.500000\t1,234.250000\r\n25.000000\t0.000000\r\n"));
    EXPECT_EQ(contents.signalNoiseText(), local("3.000000\t2.500000\r\n"));
    // The expected numbers pass through adjustDoubleDecimals too, so this check does not fix what
    // that function does to the decimals. It does fix the separators, the leading tab and the line
    // ends.
    EXPECT_EQ(contents.headerText(),
              "\tSOU_X\t" + GuiNameSpace::adjustDoubleDecimals(local("6,543,210.12")) + "\r\n"
                  + "\tCDP\t" + GuiNameSpace::adjustDoubleDecimals(local("16,777,217.00"))
                  + "\r\n");
    // The first number of a pair is printed without decimals: 0.5 gives 0 and 1000 gives 1,000.
    // The second follows the decimals set above.
    EXPECT_EQ(contents.amplitudesText(), local("\t0\t1.00\r\n\t0\t-2.00\r\n\t1,000\t0.25\r\n"));
    // One signal/noise point: the axis runs one trace either side.
    const QwtScaleDiv axis =
        contents.signalNoisePage()->findChild<QwtPlot *>()->axisScaleDiv(QwtPlot::xBottom);
    EXPECT_EQ(axis.lowerBound(), 2.0);
    EXPECT_EQ(axis.upperBound(), 4.0);

    // Export and copy give the same bytes; the folder is remembered.
    prompter.saveFile = exportDir.filePath("spectrum.txt");
    contents.actionExportSpectrumTriggered();
    EXPECT_EQ(fileBytes(prompter.saveFile), contents.spectrumText().toUtf8());
    contents.actionCopySpectrumTriggered();
    EXPECT_EQ(QApplication::clipboard()->text(), contents.spectrumText());
    // What is stored is the folder of the chosen file, not the file name. Spectrum and header
    // exports have keys of their own.
    EXPECT_EQ(folder("Export/SpectrumDataPath"), exportDir.path());
    prompter.saveFile = exportDir.filePath("header.txt");
    contents.actionExportHeaderTriggered();
    EXPECT_EQ(fileBytes(prompter.saveFile), contents.headerText().toUtf8());
    EXPECT_EQ(folder("Export/TraceHeaderPath"), exportDir.path());
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_P(ToolContents, ExportFailures)
{
    fitter.result.spectra = { points({ { 0, 1 } }) };
    contents.fillContents();
    QSettings settings = GuiNameSpace::programSettings();
    // Seeds a folder that differs from the export directory, so the checks below can tell whether
    // a failed or cancelled export overwrote it.
    settings.setValue("TraceDisplay/Export/SpectrumDataPath", "/remembered");
    settings.sync();

    // Cancelled: nothing written, nothing stored.
    prompter.saveFile.clear();
    contents.actionExportSpectrumTriggered();
    // Shows that the chooser was really asked, and that it was offered the remembered folder.
    EXPECT_EQ(prompter.startFolders.last(), "/remembered");
    EXPECT_TRUE(prompter.boxes.isEmpty());

    // A folder that does not exist: the open error.
    prompter.saveFile = exportDir.filePath("missing/spectrum.txt");
    contents.actionExportSpectrumTriggered();
    // ASSERT guards last(), which needs a list that is not empty. The boxes add up over the test,
    // so the write error further down is the second one.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.last(), "Error: Cannot open file '" + prompter.saveFile + "'");
    EXPECT_EQ(folder("Export/SpectrumDataPath"), "/remembered");

    // A device that refuses the bytes: the write error, the old file kept.
    prompter.saveFile = exportDir.filePath("old.txt");
    {
        // The inner scope closes the file, so its contents are on disk before the export starts.
        QFile old(prompter.saveFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    TDInteractiveToolsTextExport::setFileFactory(
        [](const QString &name) { return std::unique_ptr<QSaveFile>(new RefusingFile(name)); });
    contents.actionExportSpectrumTriggered();
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes.last(), "Error: Cannot write file '" + prompter.saveFile + "'");
    // The new bytes go to a temporary file that replaces the old one at commit, so a failed write
    // leaves the earlier contents readable.
    EXPECT_EQ(fileBytes(prompter.saveFile), QByteArray("old contents"));
    EXPECT_EQ(folder("Export/SpectrumDataPath"), "/remembered");
}

TEST_P(ToolContents, TablesFollowTheTrace)
{
    fitter.data.headerValues = { { "A", 1 }, { "B", 2 }, { "C", 3 } };
    contents.fillContents();
    QTableWidget *header = nullptr;
    // The page holds more than one table, so the wanted one is recognised by the title of its
    // first column.
    for (QTableWidget *t : contents.headerAmplitudesPage()->findChildren<QTableWidget *>()) {
        if (t->horizontalHeaderItem(0)->text() == "Header Word")
            header = t;
    }
    ASSERT_TRUE(header);
    // Remembered so it can be compared after the refill. Going from three rows to one must keep
    // this item and change its text, not build a new one.
    QTableWidgetItem *first = header->item(0, 0);
    EXPECT_EQ(header->rowCount(), 3);
    fitter.data.headerValues = { { "D", 4 } };
    contents.fillContents();
    EXPECT_EQ(header->rowCount(), 1);
    EXPECT_EQ(header->item(0, 0), first); // reused
    EXPECT_EQ(header->item(0, 0)->text(), "D");
}

TEST(PlotText, Drawing)
{
    PlotText label;
    label.brush = QBrush(Qt::black);
    QImage image(100, 60, QImage::Format_ARGB32);
    const auto draw = [&] {
        // Clearing to white first keeps the previous drawing out of the next check. The label is
        // captured by reference, so a draw sees its current settings, and the painter ends with
        // the call, before pixels are read. The scale maps are empty because the label is placed
        // by its ratios within the canvas rectangle.
        image.fill(Qt::white);
        QPainter painter(&image);
        label.draw(&painter, QwtScaleMap(), QwtScaleMap(), QRectF(0, 0, 100, 60));
    };
    draw();
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)); // nothing before the first text

    label.setText("a\r\nb\r\n");
    // "\r\n" and "\n" must split alike, and a break at the end opens one more, empty line: "a",
    // "b" and "".
    EXPECT_EQ(label.lines.size(), 3);
    label.setText("a\nb\n");
    EXPECT_EQ(label.lines.size(), 3);
    EXPECT_EQ(label.lines.last().text(), QString());

    // With the default brush no box is drawn.
    label.brush = QBrush();
    label.xRatio = 0.5;
    label.setText("");
    draw();
    EXPECT_EQ(image.pixel(47, 1), qRgb(255, 255, 255));
    label.brush = QBrush(Qt::black);

    // An empty text is one empty line: a 5 pixel box.
    label.xRatio = 0.5;
    label.setText("");
    draw();
    // On a canvas 100 pixels wide, a ratio of 0.5 means x = 50. The narrow box covers column 47
    // but no longer column 51.
    EXPECT_EQ(image.pixel(47, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(51, 1), qRgb(255, 255, 255));

    // Near the right edge the widest line ends at the canvas's right edge (its box within a
    // pixel of it); without keepInside it runs past.
    label.xRatio = 0.95;
    label.setText("wide line\nx");
    draw();
    EXPECT_EQ(image.pixel(96, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(99, 1), qRgb(255, 255, 255));
    // Takes effect at the next draw without another setText. Column 99 turns from white to black
    // because the box is no longer moved back inside.
    label.keepInside = false;
    draw();
    EXPECT_EQ(image.pixel(99, 1), qRgb(0, 0, 0));
}

namespace {

class WindowsContents : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(GetParam()));
        // Must exist before the windows are created. TearDown deletes it while the fitter and the
        // controller are still alive, so their destructors run without a manager.
        TDObjectManager::createInstance();
        fitter.setParameters(&parameters);
        contents.setDataFitter(&fitter);
        // Twenty windows are one more than the 19 curve colours, so the last one shows the colours
        // starting again. Ids are read back from the objects, not assumed.
        for (int i = 0; i < 20; ++i) {
            TDWindowsObject *w = ComputeFixtures::rectangle(100 + i, 0, 10, 0, 1000);
            w->setName(QString("w%1").arg(i));
            ids.append(w->id());
        }
    }
    void TearDown() override
    {
        TDObjectManager::deleteInstance();
        QLocale::setDefault(QLocale::c());
    }

    QwtPlot *plot(QWidget *page) { return page->findChild<QwtPlot *>(); }
    QTableWidget *table(QWidget *page) { return page->findChild<QTableWidget *>(); }
    QList<QwtPlotCurve *> curves(QWidget *page)
    {
        // Keeps the plot's item order, which the tests rely on when they compare titles or look at
        // the first and last curve.
        QList<QwtPlotCurve *> list;
        for (QwtPlotItem *item : plot(page)->itemList(QwtPlotItem::Rtti_PlotCurve))
            list.append(static_cast<QwtPlotCurve *>(item));
        return list;
    }

    QList<int> ids;
    TDInteractiveToolsAttributesParameters parameters;
    ScriptedWindowsFitter fitter;
    TDInteractiveToolsWindowsWidgetContentsController contents;
};

INSTANTIATE_TEST_SUITE_P(Locales, WindowsContents, ::testing::Values("en_US", "de_DE"));

} // namespace

TEST_P(WindowsContents, MergedSpectrum)
{
    // Two windows, but separate mode is not switched on, so their spectra count as one: a single
    // row, with the name column hidden.
    fitter.setWindowIds(ids.mid(0, 2));
    fitter.result.spectra = { points({ { 0, 1 }, { 10, 2 } }) };
    fitter.result.spectrumWidths = { 4.0f };
    fitter.result.dominantFrequencies = { blank() };
    contents.fillContents();
    QTableWidget *t = table(contents.spectrumPage());
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_TRUE(t->isColumnHidden(0));
    EXPECT_EQ(t->item(0, 1)->text(), QLocale().toString(4.0, 'f', 3));
    EXPECT_EQ(t->item(0, 2)->text(), "undefined");
    EXPECT_EQ(t->item(0, 3)->text(), "undefined"); // past the end of its list
    QStringList titles;
    for (QwtPlotCurve *c : curves(contents.spectrumPage()))
        titles.append(c->title().text());
    EXPECT_EQ(titles,
              QStringList({ "- magnitude of averaged spectrum", "- spectrum width",
                            "- dominant frequency" }));
    // %L1 writes a number in the default locale, and format 'f' without a precision gives six
    // decimals, so 10.0 reads 10.000000 in English.
    EXPECT_EQ(contents.spectrumText(),
              QString("%L1\t%L2\r\n%L3\t%L4\r\n")
                  .arg(0.0, 0, 'f')
                  .arg(1.0, 0, 'f')
                  .arg(10.0, 0, 'f')
                  .arg(2.0, 0, 'f'));
}

// Per window: one colour each, round again after 19; the text as long as the shortest
// spectrum; lists shorter than the window list are never read past their end.
TEST_P(WindowsContents, SpectrumPerWindow)
{
    fitter.setWindowIds(ids);
    fitter.setSeparate(true);
    // Window 1 gets an empty spectrum and window 2, just below, the widest range. The shared axis
    // must then run from 0.5 to 9 although the other spectra cover 1 to 3.
    for (int i = 0; i < 20; ++i)
        fitter.result.spectra.append(i == 1 ? QPolygonF()
                                            : points({ { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    fitter.result.spectra[2] = points({ { 0.5, 1 }, { 9, 2 } });
    fitter.result.spectrumWidths = { 1.0f };
    contents.fillContents();
    EXPECT_EQ(table(contents.spectrumPage())->rowCount(), 20);
    EXPECT_EQ(table(contents.spectrumPage())->item(1, 0)->text(), "w1");
    EXPECT_EQ(table(contents.spectrumPage())->item(5, 1)->text(), "undefined");
    const QList<QwtPlotCurve *> list = curves(contents.spectrumPage());
    // Each of the 19 windows with points gets three curves: spectrum, width and dominant
    // frequency. That makes 57, even where a width or frequency is missing.
    ASSERT_EQ(list.size(), 19 * 3); // the empty spectrum draws nothing
    EXPECT_EQ(list.first()->pen().color(), QColor("#000000"));
    // Index 19 modulo 19 colours is 0, so the 20th window is drawn in the first colour, black.
    EXPECT_EQ(list.last()->pen().color(), QColor("#000000")); // the 20th window
    const QwtScaleDiv axis = plot(contents.spectrumPage())->axisScaleDiv(QwtPlot::xBottom);
    EXPECT_EQ(axis.lowerBound(), 0.5);
    EXPECT_EQ(axis.upperBound(), 9.0);

    // There is no fillContents after this change, so spectrumText has to work from the fitter's
    // current ids and result.
    fitter.setWindowIds(ids.mid(0, 3));
    fitter.result.spectra = { points({ { 1, 1 }, { 2, 2 }, { 3, 3 } }),
                              points({ { 1, 5 }, { 2, 6 } }) };
    const QString number = QString("%L1").arg(1.0, 0, 'f');
    const QStringList lines = contents.spectrumText().split("\r\n");
    // The second spectrum has two points, so the text stops after two rows although the first has
    // three. With the two heading lines that makes four; a final break would add an empty fifth.
    ASSERT_EQ(lines.size(), 4); // names, titles and two rows, no final break
    EXPECT_EQ(lines.at(0), "\tw0\t \tw1\t \tw2\t ");
    // Three windows are named but just two spectra exist, so there are two pairs of column titles.
    EXPECT_EQ(lines.at(1), "\tFrequency\tAmplitude\tFrequency\tAmplitude");
    EXPECT_TRUE(lines.at(2).startsWith("\t" + number + "\t")) << qPrintable(lines.at(2));
}

TEST_P(WindowsContents, SignalNoise)
{
    // The last arguments, 11 to 13, turn up in the second column of the text. Row 2 shows 12 and
    // row 3 shows 13, so curve positions count traces from 1.
    const TDTraceSet traces = TDTraceSet(DatasetTraceList(
        { ComputeFixtures::makeTrace({ 1 }, 5, 11), ComputeFixtures::makeTrace({ 1 }, 5, 12),
          ComputeFixtures::makeTrace({ 1 }, 5, 13) }));
    fitter.setTraces(traces);
    fitter.setWindowIds(ids.mid(0, 2));
    fitter.result.signalNoiseCurves = { { points({ { 2, 1.5 }, { 3, 2.5 } }) },
                                        { points({ { 3, 4.5 } }) } };
    fitter.result.signalNoiseAverageLines = { { points({ { 2, 2 }, { 3, 2 } }) },
                                              { points({ { 3, 4.5 }, { 3, 4.5 } }) } };
    fitter.result.signalNoiseAverages = { 2.0f };
    contents.fillContents();
    // Separate mode is not switched on here, yet signal/noise still has one row per window. The
    // single average belongs to the first window and the second reads "undefined".
    EXPECT_EQ(table(contents.signalNoisePage())->rowCount(), 2);
    EXPECT_EQ(table(contents.signalNoisePage())->item(1, 1)->text(), "undefined");
    const QwtScaleDiv axis = plot(contents.signalNoisePage())->axisScaleDiv(QwtPlot::xBottom);
    EXPECT_EQ(axis.lowerBound(), 2.0);
    EXPECT_EQ(axis.upperBound(), 3.0);
    const auto ratio = [](double r) { return QString("%L1").arg(r, 0, 'f'); };
    // The second window has no point at trace 2, so its cell there is "-". The rows are joined by
    // breaks, with none after the last.
    EXPECT_EQ(contents.signalNoiseText(),
              " \t \tw0\tw1\r\n2\t12\t" + ratio(1.5) + "\t-\r\n3\t13\t" + ratio(2.5) + "\t"
                  + ratio(4.5));

    // One point: the axis runs one either side, and row 4 has no trace and is left out.
    fitter.result.signalNoiseCurves = { { points({ { 3, 2.5 } }) } };
    fitter.result.signalNoiseAverageLines = { { points({ { 3, 2.5 }, { 3, 2.5 } }) } };
    contents.fillContents();
    const QwtScaleDiv one = plot(contents.signalNoisePage())->axisScaleDiv(QwtPlot::xBottom);
    EXPECT_EQ(one.lowerBound(), 2.0);
    EXPECT_EQ(one.upperBound(), 4.0);
    // Rows run along the axis range, here 2 to 4, and there are three traces. The heading and rows
    // 2 and 3 remain, joined by two breaks.
    EXPECT_EQ(contents.signalNoiseText().count("\r\n"), 2);
}

// The windows pages export what their texts give, under the keys the region pages share.
TEST_P(WindowsContents, Export)
{
    QTemporaryDir settingsDir, exportDir;
    // This fixture does not redirect the settings, so the test does it itself, before anything is
    // exported.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    RecordingPrompter prompter;
    Prompter::setInstance(&prompter);
    fitter.setWindowIds(ids.mid(0, 1));
    fitter.result.spectra = { points({ { 0, 1 }, { 2, 3 } }) };
    contents.fillContents();
    prompter.saveFile = exportDir.filePath("spectrum.txt");
    // The slot is called by name, so renaming it would still compile. The call would then do
    // nothing, and the ASSERT on the exported file below would catch it.
    QMetaObject::invokeMethod(&contents, "actionExportSpectrumTriggered");
    // Cleared before the next ASSERT: a failing one leaves the function at once, and the global
    // pointer would outlive the local prompter.
    Prompter::setInstance(nullptr);
    QFile file(prompter.saveFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), contents.spectrumText().toUtf8());
    QSettings settings = GuiNameSpace::programSettings();
    EXPECT_EQ(settings.value("TraceDisplay/Export/SpectrumDataPath").toString(), exportDir.path());
}

// Switching the check box recomputes every window and refills.
TEST_P(WindowsContents, SeparateSwitch)
{
    fitter.setWindowIds(ids.mid(0, 2));
    // A single changed window would normally limit the recomputation. The switch must put this
    // back to -1, because a change of mode concerns all windows.
    fitter.setChangedWindowId(ids.at(1));
    QCheckBox *box = contents.spectrumPage()->findChild<QCheckBox *>();
    ASSERT_TRUE(box);
    box->setChecked(true);
    EXPECT_TRUE(fitter.isSeparate());
    EXPECT_EQ(fitter.changedWindowId(), -1);
    EXPECT_EQ(fitter.fits, 1);
}

// Whichever goes first, the contents or the stack holding their pages, nothing is freed twice.
TEST(ToolContentsOwnership, WindowsStackOrContentsFirst)
{
    TDObjectManager::createInstance();
    TDInteractiveToolsAttributesParameters parameters;
    ScriptedWindowsFitter fitter;
    fitter.setParameters(&parameters);
    fitter.result.spectra = { points({ { 0, 1 }, { 2, 3 } }) };
    // showSpectrum puts the page into the stack, which as its Qt parent deletes it. The controller
    // must then leave that page alone, yet still free pages that were never shown. There are no
    // expectations: a second delete would show as a crash or in a memory checker.
    for (bool stackFirst : { true, false }) {
        auto *stack = new QStackedWidget;
        auto *contents = new TDInteractiveToolsWindowsWidgetContentsController;
        contents->setDataFitter(&fitter);
        contents->showSpectrum(stack);
        contents->fillContents(); // curves on both plots
        if (stackFirst) {
            delete stack;
            delete contents;
        } else {
            delete contents;
            delete stack;
        }
    }
    TDObjectManager::deleteInstance();
}

TEST(ToolContentsOwnership, StackOrContentsFirst)
{
    TDInteractiveToolsAttributesParameters parameters;
    ScriptedFitter fitter;
    fitter.setParameters(&parameters);
    for (bool stackFirst : { true, false }) {
        auto *stack = new QStackedWidget;
        auto *contents = new TDInteractiveToolsQuadrangleWidgetContentsController;
        contents->setDataFitter(&fitter);
        contents->showSpectrum(stack);
        contents->fillContents();
        if (stackFirst) {
            delete stack;
            // Called when the stack has already deleted the page, so it must not touch the page's
            // widgets. The scripted result has no spectra, hence the empty text.
            EXPECT_TRUE(contents->spectrumText().isEmpty());
            delete contents;
        } else {
            delete contents;
            delete stack;
        }
    }
}

namespace {

// The legend's texts of a plot, in order.
QStringList legendTexts(QwtPlot *plot)
{
    // Needs a plot that has a legend, as the pointer is used unchecked. The labels come in the
    // order in which they were added as children.
    QStringList texts;
    for (const QwtLegendLabel *label : plot->legend()->findChildren<QwtLegendLabel *>())
        texts.append(label->data().title().text());
    return texts;
}

// Whether the plot rendered into an image shows a pixel of about the colour (lines are
// antialiased).
bool rendersColor(QwtPlot *plot, const QColor &color)
{
    plot->resize(400, 300);
    plot->replot();
    QImage image(plot->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    plot->render(&image);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The sum of the three channel differences must stay below 120. For pure red, a
            // blended pixel of (255, 50, 50) differs by 100 and counts, while (255, 60, 60)
            // reaches 120 and does not. The white background is 510 away.
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                    + std::abs(c.blue() - color.blue())
                < 120)
                return true;
        }
    }
    return false;
}

} // namespace

// The plots as drawn: the legends list the curves only, never the grid or the label.
TEST_P(ToolContents, RenderedPlots)
{
    // The width marker is a level line and the dominant frequency marker an upright one at 50.
    // Both lie inside the spectrum's range, so both appear in the rendered image.
    fitter.result.spectra = { points({ { 0, 0 }, { 50, 10 }, { 100, 0 } }) };
    fitter.result.spectrumWidthMarkers = { points({ { 20, 1.5 }, { 80, 1.5 } }) };
    fitter.result.dominantFrequencyMarkers = { points({ { 50, 0 }, { 50, 10 } }) };
    contents.fillContents();
    QwtPlot *spectrum = plot(contents.spectrumPage());
    EXPECT_EQ(legendTexts(spectrum),
              QStringList({ "- magnitude of averaged spectrum", "- spectrum width",
                            "- dominant frequency" }));
    // No signal/noise data is set, yet both entries are listed: the legend does not depend on the
    // curves having points.
    EXPECT_EQ(legendTexts(plot(contents.signalNoisePage())),
              QStringList({ "- signal/noise", "- average value" }));
    EXPECT_TRUE(rendersColor(spectrum, Qt::red)); // the dominant frequency marker
    EXPECT_TRUE(rendersColor(spectrum, Qt::blue)); // the width marker
}

TEST_P(WindowsContents, RenderedPerWindowLegend)
{
    fitter.setWindowIds(ids.mid(0, 3));
    fitter.setSeparate(true);
    fitter.result.spectra = { points({ { 0, 0 }, { 50, 10 } }), QPolygonF(),
                              points({ { 0, 5 }, { 50, 0 } }) };
    fitter.result.spectrumWidthMarkers = { points({ { 10, 1 }, { 40, 1 } }) };
    contents.fillContents();
    QwtPlot *spectrum = plot(contents.spectrumPage());
    // The window with the empty spectrum is left out of the legend, but the third one keeps the
    // colour of its place in the window list, as the next check shows.
    EXPECT_EQ(legendTexts(spectrum), QStringList({ "- w0", "- w2" }));
    EXPECT_TRUE(rendersColor(spectrum, QColor("#00FF00"))); // the third window's colour

    // A window split at a gap is listed once.
    fitter.result.signalNoiseCurves = { { points({ { 2, 1 }, { 3, 2 } }), points({ { 6, 1 } }) } };
    fitter.result.signalNoiseAverageLines = { { points({ { 2, 1.5 }, { 3, 1.5 } }),
                                                points({ { 6, 1.5 }, { 6, 1.5 } }) } };
    contents.fillContents();
    EXPECT_EQ(legendTexts(plot(contents.signalNoisePage())), QStringList({ "- w0" }));
    // Two pieces, each with a curve and an average line, make four plot items behind the single
    // legend entry.
    EXPECT_EQ(curves(contents.signalNoisePage()).size(), 4);
}
