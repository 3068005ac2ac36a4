#ifndef IMPORTFIXTURE_H
#define IMPORTFIXTURE_H

#include <exemessage.h>
#include <exesignalrequester.h>
#include <hubdatasetsimporter.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>
#include <tracefixtures.h>

#include <QTemporaryDir>
#include <QVector>

#include <functional>
#include <gtest/gtest.h>

// Records every report of a job in order; a hook sees each message as it arrives.
class RecordingRequester : public ExeSignalRequester
{
public:
    struct Report
    {
        enum Kind { Progress, StepProgress, Text, Message, Finish };
        Kind kind;
        int value; // progress, or the message type
        QString group;
        QString text;
        bool grouped;
    };

    void setProgress(int percent) override;
    void setIntermediateProgress(int value) override;
    void setText(const QString &text) override;
    void setMessage(const ExeMessage &message, const QString &group) override;
    void setMessage(const ExeMessage &message) override;
    void finish() override;

    QVector<Report> messages() const;
    QStringList texts() const;
    QVector<int> values(Report::Kind kind) const;
    bool finished() const;

    std::function<void(const QString &text)> onMessage;
    QVector<Report> reports;
};

// A local project store with one project, the object manager over it and the project's
// attribute store with the grouping keys of the test, in a temporary folder.
class ImportTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the attribute store with these keys; call before making an importer.
    void openStore(const SSKeysFormat &keys);
    static SSKeysFormat shotKeys();
    static SSKeysFormat receiverKeys();

    // A shot survey: SHOTS shots of CHANNELS channels, source X = 1000 x shot, receiver
    // X = 10 x channel, both scaled by SCALAR, samples from the function.
    static TraceFixtures::SegyFixture survey(int shots, int channels, int formatCode = 5,
                                             int sampleCount = 4, qint16 scalar = 1);
    QString writeSegy(const QString &name, const TraceFixtures::SegyFixture &fixture) const;

    // Runs an importer of surveys over the files.
    bool runImport(const QStringList &files, const QStringList &names,
                   ExeSignalRequester *requester, HubDatasetsImporter *importer = nullptr);

    QString projectFolder() const;
    QString datasetFolder(const QString &name) const;
    // Relative path -> SHA-1 of every file below the folder.
    static QMap<QString, QByteArray> hashTree(const QString &folder);
    // Rows of the Attributes table of an object: FileOffset and SeismogramQuery.
    QVector<QPair<int, QString>> attributeRows(int objectId) const;
    int datasetId(const QString &name) const;

    QTemporaryDir dir;
    HubObjectManager *manager = nullptr;
    SSAttributesManager *store = nullptr;
    int projectId = -1;
};

#endif // IMPORTFIXTURE_H
