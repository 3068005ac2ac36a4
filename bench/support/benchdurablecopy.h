#ifndef BENCHDURABLECOPY_H
#define BENCHDURABLECOPY_H

// The floor of storing a file: a copy in 1 MiB blocks, durable when the measured code writes
// durably (QSaveFile's commit syncs its file), timed on settled data.

#include <QFile>
#include <QString>

#include <algorithm>
#include <unistd.h>

// Copies FROM into TO in 1 MiB blocks; with DURABLE, the copy is on the disk when it returns.
inline bool benchCopyInBlocks(const QString &from, const QString &to, bool durable)
{
    const qint64 block = 1 << 20;
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd())
        if (out.write(in.read(block)) < 0)
            return false;
    return !durable || (out.flush() && ::fsync(out.handle()) == 0);
}

// Waits until what was written so far has reached the disk: a floor timed after it does not pay
// for the write-back of files written before, which the code it is compared with did not wait for.
inline void benchSettle()
{
    ::sync();
}

#endif // BENCHDURABLECOPY_H
