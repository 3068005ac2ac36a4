#ifndef HUBFILESTEPS_P_H
#define HUBFILESTEPS_P_H

#include <QString>
#include <QVector>

#include <functional>

// One file of a wrapper that opens its files as one unit.
struct HubFileStep
{
    std::function<bool()> open;
    std::function<void()> close;
};

// Names the file and opens it.
template<typename File> HubFileStep hubFileStep(File *file, const QString &fileName)
{
    return { [file, fileName] {
                file->setFileName(fileName);
                return file->open();
            },
             [file] { file->close(); } };
}

// Names the file, gives it the record format and opens it.
template<typename File, typename Format>
HubFileStep hubFileStep(File *file, const QString &fileName, const Format &format)
{
    return { [file, fileName, format] {
                file->setFileName(fileName);
                file->setFormat(format);
                return file->open();
            },
             [file] { file->close(); } };
}

// Opens the files in order; on the first failure closes those opened before it.
inline bool hubOpenAll(const QVector<HubFileStep> &steps)
{
    for (int i = 0; i < steps.size(); ++i) {
        if (!steps.at(i).open()) {
            for (int j = 0; j < i; ++j)
                steps.at(j).close();
            return false;
        }
    }
    return true;
}

// The first of the files that does not exist; empty when all do.
QString hubMissingFile(const QStringList &fileNames);

#endif // HUBFILESTEPS_P_H
