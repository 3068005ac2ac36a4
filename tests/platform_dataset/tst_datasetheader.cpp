/*
 * Checks the dataset header, an ordered list of named words, and its writing to and reading from a
 * device. The written helper turns a header into bytes and readBack reads them again, optionally
 * with the layout check switched on. Whole streams must restore each field, while cut or altered
 * ones must fail and leave an empty header.
 */
#include "datasetheader.h"
#include "datasetheaderreader.h"
#include "datasetheaderwriter.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <limits>

namespace {

DatasetHeaderWord makeWord(const QString &name, int position, DatasetNameSpace::DataCoding coding)
{
    DatasetHeaderWord word;
    word.setName(name);
    word.setPosition(position);
    word.setDataCoding(coding);
    return word;
}

// A header whose words use every field with awkward values.
DatasetHeader awkwardHeader()
{
    DatasetHeader header;
    DatasetHeaderWord a = makeWord("FFID", 8, DatasetNameSpace::Integer4Coding);
    a.setMinimum(-3.7);
    a.setMaximum(std::numeric_limits<double>::max());
    // Holds a real tab and line break next to a backslash followed by the letter n. The reader can
    // tell these apart only if the backslash itself is escaped too.
    a.setComment(QString::fromUtf8("Номер\tполевой\nзаписи \\n 'x' %1"));
    header.append(a);
    // The name ends in a backslash, which must not swallow the separator that follows it in the
    // stream.
    DatasetHeaderWord b =
        makeWord(QString::fromUtf8("Скаляр\\"), 70, DatasetNameSpace::Integer2Coding);
    b.setScalar(true);
    b.setMinimum(std::numeric_limits<double>::denorm_min());
    b.setMaximum(1e300);
    header.append(b);
    DatasetHeaderWord c = makeWord("AUTO", -1, DatasetNameSpace::IeeeFloatCoding);
    // A position of -1 has to survive the round trip, and the layout check below accepts it too.
    c.setScalarName(QString::fromUtf8("Скаляр\\"));
    c.setCustom(true);
    c.setMinimum(0.1);
    c.setMaximum(-0.0);
    c.setComment("\r\n");
    header.append(c);
    return header;
}

QByteArray written(const DatasetHeader &header)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(DatasetHeaderWriter(&buffer).write(header));
    return bytes;
}

bool readBack(const QByteArray &bytes, DatasetHeader *header, bool parse = false)
{
    // QBuffer takes a pointer to a non-const array, so it gets a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    DatasetHeaderReader reader(&buffer);
    reader.setParse(parse);
    return reader.read(*header);
}

} // namespace

TEST(DatasetHeaderWord, DefaultsAndSetters)
{
    DatasetHeaderWord word;
    EXPECT_TRUE(word.name().isEmpty());
    EXPECT_EQ(word.dataCoding(), DatasetNameSpace::NoneCoding);
    EXPECT_FALSE(word.isScalar());
    EXPECT_FALSE(word.isCustom());
    word.setCustom(true);
    word.setScalarName("S");
    word.setMinimum(-1);
    word.setMaximum(2);
    EXPECT_TRUE(word.isCustom());
    EXPECT_EQ(word.scalarName(), "S");
    EXPECT_EQ(word.minimum(), -1);
    EXPECT_EQ(word.maximum(), 2);
}

TEST(DatasetHeader, ContainerOperations)
{
    DatasetHeader header = awkwardHeader();
    EXPECT_EQ(header.count(), 3);
    EXPECT_EQ(header.index("AUTO"), 2);
    EXPECT_EQ(header.index("auto"), -1);
    EXPECT_EQ(header[0].name(), "FFID");
    DatasetHeader copy = header;
    EXPECT_EQ(copy, header);
    // Changing the copy must not reach the header it was taken from.
    copy[1].setMinimum(5);
    EXPECT_NE(copy, header);
    // Removing the middle word moves AUTO from index 2 to 1, so indexes held across a removal go
    // stale.
    copy.removeAt(1);
    EXPECT_EQ(copy.index("AUTO"), 1);
    EXPECT_TRUE(DatasetHeader().isEmpty());
}

TEST(DatasetHeaderStream, RoundTripKeepsEveryField)
{
    const DatasetHeader cases[] = { DatasetHeader(), awkwardHeader() };
    for (const DatasetHeader &header : cases) {
        DatasetHeader back;
        // A word already in the target shows whether reading replaces the content or appends to
        // it.
        back.append(makeWord("stale", 0, DatasetNameSpace::Integer1Coding));
        EXPECT_TRUE(readBack(written(header), &back));
        EXPECT_EQ(back, header);
    }
}

TEST(DatasetHeaderStream, TextIsUtf8)
{
    const QByteArray bytes = written(awkwardHeader());
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("Номер").toUtf8()));
    EXPECT_TRUE(bytes.startsWith("VelmoraQC-DatasetHeader 1\n"));
}

TEST(DatasetHeaderStream, TruncatedOrDamagedStreamFails)
{
    const QByteArray good = written(awkwardHeader());
    // Tries each proper prefix, from no bytes up to one byte short of the whole, so even the loss
    // of the last byte must be noticed.
    for (int length = 0; length < good.size(); ++length) {
        // Filled beforehand, so that an empty result proves the failed read cleared it.
        DatasetHeader back = awkwardHeader();
        EXPECT_FALSE(readBack(good.left(length), &back)) << length;
        EXPECT_TRUE(back.isEmpty()) << length;
    }
    QByteArray damaged[] = { good, good, good, good };
    // The four changes are a word count above the words present, another format version, a
    // position that is no number, and an unknown escape sequence.
    damaged[0].replace("words 3", "words 4");
    damaged[1].replace("VelmoraQC-DatasetHeader 1", "VelmoraQC-DatasetHeader 2");
    damaged[2].replace("\t8\t", "\tx\t");
    damaged[3].replace("\\n", "\\q");
    for (const QByteArray &bytes : damaged) {
        DatasetHeader back;
        EXPECT_FALSE(readBack(bytes, &back)) << bytes.constData();
        EXPECT_TRUE(back.isEmpty());
    }
}

TEST(DatasetHeaderStream, ParsingChecksTheLayout)
{
    DatasetHeader usable;
    // A four-byte word at 236 ends at 240 and passes, while word C at 237 would end at 241 and is
    // refused.
    usable.append(makeWord("A", 236, DatasetNameSpace::Integer4Coding));
    usable.append(makeWord("B", -1, DatasetNameSpace::Integer2Coding));
    DatasetHeader back;
    EXPECT_TRUE(readBack(written(usable), &back, true));
    EXPECT_EQ(back, usable);

    // Each word breaks one rule: it runs past the end, has no coding, repeats the name A, or has
    // no name.
    const DatasetHeaderWord bad[] = { makeWord("C", 237, DatasetNameSpace::Integer4Coding),
                                      makeWord("D", 0, DatasetNameSpace::NoneCoding),
                                      makeWord("A", 0, DatasetNameSpace::Integer1Coding),
                                      makeWord("", 0, DatasetNameSpace::Integer1Coding) };
    for (const DatasetHeaderWord &word : bad) {
        DatasetHeader header = usable;
        header.append(word);
        EXPECT_FALSE(readBack(written(header), &back, true)) << qPrintable(word.name());
        // Without the layout check the same bytes are read without complaint, so a caller that
        // needs a usable layout must switch it on.
        EXPECT_TRUE(readBack(written(header), &back, false));
    }
}

TEST(DatasetHeaderStream, NoDeviceFails)
{
    DatasetHeader header;
    EXPECT_FALSE(DatasetHeaderWriter(nullptr).write(header));
    EXPECT_FALSE(DatasetHeaderReader(nullptr).read(header));
}
