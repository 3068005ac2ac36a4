/*
 * Checks how DatasetTraceHeaderWriter places header records on a device and what it leaves behind
 * on failure. An index of zero or more selects the byte position index * record size, while a
 * negative index writes at the current position. Two QBuffer subclasses provoke the failures, one
 * by accepting only part of a write and one by refusing to seek. In each failure case the writer
 * must return WriteError and the device must be back where it was.
 */
#include <datasettrace.h>
#include <datasettraceheaderwriter.h>

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A trace whose header record holds BYTES bytes valued 1, 2, 3 ...
DatasetTrace recordTrace(int bytes)
{
    QByteArray record(bytes, '\0');
    // Up to 255 bytes no value is zero, so the record can be told from the zeros that fill a gap.
    for (int i = 0; i < bytes; ++i)
        record[i] = char(i + 1);
    DatasetHeader header;
    // One header word per four bytes keeps the header in line with the record size, so the size
    // should be a multiple of 4.
    for (int i = 0; i < bytes / 4; ++i)
        header.append(DatasetHeaderWord());
    return DatasetTrace(record.constData(), bytes, header);
}

// Takes at most LIMIT bytes per write.
class ShortWriteBuffer : public QBuffer
{
public:
    explicit ShortWriteBuffer(qint64 limit)
        : m_limit(limit)
    { }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // Returns the number of bytes really taken, so the caller sees a short count and not an
        // error code.
        return QBuffer::writeData(data, qMin(length, m_limit));
    }

private:
    qint64 m_limit;
};

// Refuses every seek to a non-zero position.
class NoSeekBuffer : public QBuffer
{
public:
    // Position 0 stays reachable, so only moving to a later record fails.
    bool seek(qint64 position) override { return position == 0 && QBuffer::seek(0); }
};

} // namespace

TEST(DatasetTraceHeaderWriter, WritesRecordAtItsIndex)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    DatasetTrace trace = recordTrace(240);
    DatasetTraceHeaderWriter writer(&buffer);

    // Index 3 starts at 3 * 240 = 720. The buffer is empty, so the seek goes past its end and
    // QBuffer fills the gap with zeros.
    EXPECT_EQ(writer.write(&trace, 3), AbstractDatasetWriter::NoError);
    EXPECT_EQ(buffer.size(), 4 * 240);
    EXPECT_EQ(buffer.data().mid(720), QByteArray(trace.headerData(), 240));
    EXPECT_EQ(buffer.data().left(720), QByteArray(720, '\0'));
}

TEST(DatasetTraceHeaderWriter, NegativeIndexWritesAtCurrentPosition)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    DatasetTrace first = recordTrace(8);
    DatasetTrace second = recordTrace(12);
    DatasetTraceHeaderWriter writer(&buffer);

    EXPECT_EQ(writer.write(&first, -1), AbstractDatasetWriter::NoError);
    // The second record follows directly at byte 8, although the records differ in size.
    EXPECT_EQ(writer.write(&second, -1), AbstractDatasetWriter::NoError);
    EXPECT_EQ(buffer.data(),
              QByteArray(first.headerData(), 8) + QByteArray(second.headerData(), 12));
}

TEST(DatasetTraceHeaderWriter, ShortWriteFailsAndRestoresPosition)
{
    ShortWriteBuffer buffer(100);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    // Moves the position away from 0, so that restoring it can be told from a plain rewind. Ten
    // bytes are under the limit and go through whole.
    buffer.write(QByteArray(10, 'x'));
    DatasetTrace trace = recordTrace(240);
    DatasetTraceHeaderWriter writer(&buffer);

    // The seek to 480 succeeds, then only 100 of 240 bytes are taken. The position must return to
    // 10, not stay at 580.
    EXPECT_EQ(writer.write(&trace, 2), AbstractDatasetWriter::WriteError);
    EXPECT_EQ(buffer.pos(), 10);
    EXPECT_EQ(writer.write(&trace, -1), AbstractDatasetWriter::WriteError);
    EXPECT_EQ(buffer.pos(), 10);
}

TEST(DatasetTraceHeaderWriter, FailedSeekWritesNothing)
{
    NoSeekBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    DatasetTrace trace = recordTrace(16);
    DatasetTraceHeaderWriter writer(&buffer);

    // Index 1 needs a seek to 16. If its refusal were ignored, the record would land at 0 and
    // overwrite the first one.
    EXPECT_EQ(writer.write(&trace, 1), AbstractDatasetWriter::WriteError);
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST(DatasetTraceHeaderWriter, WithoutDeviceOrTraceFails)
{
    DatasetTrace trace = recordTrace(4);
    DatasetTraceHeaderWriter writer;
    EXPECT_EQ(writer.device(), nullptr);
    EXPECT_EQ(writer.write(&trace, 0), AbstractDatasetWriter::WriteError);

    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    // Copying and assigning carry the device pointer along, so the assigned writer ends up on the
    // same buffer.
    DatasetTraceHeaderWriter copy(writer);
    copy.setDevice(&buffer);
    DatasetTraceHeaderWriter assigned;
    assigned = copy;
    EXPECT_EQ(assigned.device(), &buffer);
    // The device is valid here, so the error comes from the missing trace alone.
    EXPECT_EQ(assigned.write(nullptr, 0), AbstractDatasetWriter::WriteError);
}
