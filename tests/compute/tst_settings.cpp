/*
 * Checks the XML form of the spreadsheet settings in both directions: the exact text written, what
 * the reader accepts or ignores, and that values survive writing and reading back. Data passes
 * through a QBuffer: written() expects a successful write and returns the bytes, readText() loads
 * bytes and returns a reader that has already read them. expectDefaults() holds the values that
 * must remain when the text offers nothing usable. The last test calls write() directly, because
 * there a failure is the expected result.
 */
#include "sssettingsreader.h"
#include "sssettingswriter.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The buffer must be the device the writer was constructed on, already open for writing. A failed
// write is reported with EXPECT_TRUE, as the ASSERT macros cannot be used in a function that
// returns a value.
QByteArray written(SSSettingsWriter &writer, QBuffer &buffer)
{
    EXPECT_TRUE(writer.write());
    return buffer.data();
}

// The caller owns the returned reader. The reader was given the buffer's address, so callers
// declare the buffer first and it is destroyed last.
SSSettingsReader *readText(const QByteArray &text, QBuffer &buffer)
{
    // QBuffer ignores setData() while it is open, so the text has to go in before open().
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    auto *reader = new SSSettingsReader(&buffer);
    // Success is expected even for an empty text or one that is not XML, since the defaults test
    // sends both through here.
    EXPECT_TRUE(reader->read());
    return reader;
}

// The argument what is the text that was read; it is added to each failure message to tell the
// cases apart.
void expectDefaults(const SSIOSettings &settings, const char *what)
{
    EXPECT_FALSE(settings.applyJob()) << what;
    EXPECT_TRUE(settings.showMessageInTraceDisplay()) << what;
    const SSRealTimeMonitoringParameters monitoring = settings.realTimeMonitoringParameters();
    EXPECT_EQ(monitoring.objectType(), 8) << what;
    EXPECT_TRUE(monitoring.monitoringPath().isEmpty()) << what;
    EXPECT_TRUE(monitoring.storagePath().isEmpty()) << what;
    EXPECT_EQ(monitoring.storageMaximumSize(), 1048576000LL) << what;
    EXPECT_EQ(settings.tableSettings().rowHeight(), 20) << what;
}

} // namespace

// No setter is called, so the writer puts out its defaults. The comparison is byte for byte:
// attribute order, line breaks, 0 and 1 for booleans and the absence of an XML declaration are all
// fixed by it.
TEST(SpreadSheetSettings, GoldenDocumentOfTheDefaults)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SSSettingsWriter writer(&buffer);
    EXPECT_EQ(written(writer, buffer),
              QByteArray("<Settings>\n"
                         "<SpreadSheet applyJob=\"0\" showMessageInTraceDisplay=\"1\"/>\n"
                         "<RealTimeMonitoringParameters objectType=\"8\" monitoringPath=\"\" "
                         "storagePath=\"\" storageMaximumSize=\"1048576000\"/>\n"
                         "<TableSettings rowHeight=\"20\"/>\n"
                         "</Settings>\n"));
}

TEST(SpreadSheetSettings, DefaultsFromTextsWithoutSettings)
{
    // Two texts carry applyJob="1" where it must not count: in an element of another name, and in
    // a SpreadSheet one level too deep. Taking either would turn applyJob() true.
    const char *texts[] = {
        "",
        "not xml at all",
        "<Settings/>",
        "<Settings><Other applyJob=\"1\"/><!-- note -->text</Settings>",
        "<Settings><Deeper><SpreadSheet applyJob=\"1\"/></Deeper></Settings>",
        // Present elements whose numbers do not parse keep the defaults.
        "<Settings><RealTimeMonitoringParameters objectType=\"8\" storageMaximumSize=\"lots\"/>"
        "<TableSettings rowHeight=\"tall\"/></Settings>",
        "<Settings><TableSettings/></Settings>",
    };
    for (const char *text : texts) {
        // A new buffer for each text, because readText() leaves its buffer open and a second
        // setData() would be ignored.
        QBuffer buffer;
        std::unique_ptr<SSSettingsReader> reader(readText(text, buffer));
        expectDefaults(*reader, text);
    }
}

TEST(SpreadSheetSettings, ReadsByNameWhateverTheRootAndOrder)
{
    struct Case
    {
        const char *text;
        bool applyJob, showMessage;
        int rowHeight;
    };
    // A number other than 0 is true, so "2" gives true, while the words "true" and "yes" give
    // false. Of two SpreadSheet elements the later one decides. A SpreadSheet without
    // showMessageInTraceDisplay gives false, although the default without the element is true. A
    // row height of 0 is a parsed number and replaces the default 20.
    const Case cases[] = {
        { "<Other><TableSettings rowHeight=\"31\"/><SpreadSheet showMessageInTraceDisplay=\"0\" "
          "applyJob=\"1\"/></Other>",
          true, false, 31 },
        { "<Settings><SpreadSheet applyJob=\"2\" showMessageInTraceDisplay=\"1\"/></Settings>",
          true, true, 20 },
        { "<Settings><SpreadSheet applyJob=\"true\" showMessageInTraceDisplay=\"yes\"/></Settings>",
          false, false, 20 },
        { "<Settings><SpreadSheet applyJob=\"1\"/><SpreadSheet applyJob=\"0\"/>"
          "<TableSettings rowHeight=\"0\"/></Settings>",
          false, false, 0 },
    };
    for (const Case &c : cases) {
        QBuffer buffer;
        std::unique_ptr<SSSettingsReader> reader(readText(c.text, buffer));
        EXPECT_EQ(reader->applyJob(), c.applyJob) << c.text;
        EXPECT_EQ(reader->showMessageInTraceDisplay(), c.showMessage) << c.text;
        EXPECT_EQ(reader->tableSettings().rowHeight(), c.rowHeight) << c.text;
    }
}

TEST(SpreadSheetSettings, RoundTrip)
{
    struct Case
    {
        QString monitoringPath, storagePath;
        qint64 size;
    };
    // The first paths hold characters that XML must escape, a tab, which a parser turns into a
    // space if it stands unescaped in an attribute, and letters outside ASCII. The sizes include 0
    // and values beyond 32 bits.
    const Case cases[] = {
        { "/data/field & \"raw\" <new>", "/store/'quoted'\tтрасса", 3000000000LL },
        { "", "", 1048576000LL },
        { "C:\\data", "/s", 0 },
        { "/x", "/y", std::numeric_limits<qint64>::max() },
    };
    for (const Case &c : cases) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        SSSettingsWriter writer(&out);
        // The values set here differ from the defaults (4 against 8, 27 against 20), so one that
        // is lost on the way shows up.
        writer.setApplyJob(true);
        writer.setShowMessageInTraceDisplay(false);
        SSRealTimeMonitoringParameters monitoring;
        monitoring.setObjectType(4);
        monitoring.setMonitoringPath(c.monitoringPath);
        monitoring.setStoragePath(c.storagePath);
        monitoring.setStorageMaximumSize(c.size);
        writer.setRealTimeMonitoringParameters(monitoring);
        SSTableSettings table;
        table.setRowHeight(27);
        writer.setTableSettings(table);
        const QByteArray text = written(writer, out);
        // One line break follows the opening root tag, each of the three elements and the closing
        // tag.
        EXPECT_EQ(text.count('\n'), 5);
        EXPECT_FALSE(text.contains("& ")) << "ampersand written escaped";

        QBuffer in;
        std::unique_ptr<SSSettingsReader> reader(readText(text, in));
        EXPECT_TRUE(reader->applyJob());
        EXPECT_FALSE(reader->showMessageInTraceDisplay());
        const SSRealTimeMonitoringParameters back = reader->realTimeMonitoringParameters();
        EXPECT_EQ(back.objectType(), 4);
        EXPECT_EQ(back.monitoringPath(), c.monitoringPath);
        EXPECT_EQ(back.storagePath(), c.storagePath);
        EXPECT_EQ(back.storageMaximumSize(), c.size);
        EXPECT_EQ(reader->tableSettings().rowHeight(), 27);
    }
}

TEST(SpreadSheetSettings, ReaderStartsAtTheBeginning)
{
    QBuffer buffer;
    buffer.setData("<Settings><TableSettings rowHeight=\"44\"/></Settings>");
    buffer.open(QIODevice::ReadOnly);
    // The tag <Settings> is 10 characters long, so parsing from here would take TableSettings for
    // the root and miss the row height.
    buffer.seek(10);
    SSSettingsReader reader(&buffer);
    reader.read();
    EXPECT_EQ(reader.tableSettings().rowHeight(), 44);
}

TEST(SpreadSheetSettings, DeviceThatTakesNothingFailsTheWrite)
{
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    SSSettingsWriter intoReadOnly(&readOnly);
    EXPECT_FALSE(intoReadOnly.write());

    // On Linux this device opens for writing but refuses the data as if the disk were full.
    // Unbuffered lets the refusal reach write() itself instead of a later flush. Where the device
    // cannot be opened, this half is skipped.
    QFile full("/dev/full");
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        SSSettingsWriter intoFull(&full);
        EXPECT_FALSE(intoFull.write());
    }
}
