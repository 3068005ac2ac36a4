#ifndef HUBSPSTEXTFILEINFO_H
#define HUBSPSTEXTFILEINFO_H

#include "hubspsnamespace.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

// What the import wizard learns of an SPS text file before the import: the kinds of records it
// holds (crews often write R, S and X records into one file, which then serves every kind) and
// the SPS revision its H00 header record declares. A file whose first record line does not lie
// within its leading lines is taken for no SPS file; after it the whole file is looked through,
// since a file of several kinds keeps each kind in a block of its own.
class HubSpsTextFileInfo
{
    Q_DECLARE_TR_FUNCTIONS(HubSpsTextFileInfo)

public:
    // Lines within which the first record must lie.
    static const int LeadingLines = 1000;

    // How far the file is read: up to its first record (for the revision), or to its end.
    enum Extent { Header, WholeFile };

    explicit HubSpsTextFileInfo(const QString &fileName, Extent extent = WholeFile);

    // In kind order; none when the file cannot be opened or holds no record line. Read up to
    // the header only, the kind of the first record.
    QVector<HubSpsNameSpace::Kind> kinds() const;
    // The revision the header declares before the first record; unknown without one.
    HubSpsNameSpace::Revision revision() const;
    // Why the file is taken for no SPS file, for the user; empty when it holds a record.
    QString problem() const;

private:
    enum Problem { NoProblem, NotOpened, Empty, BlankBeforeRecords, NoRecord, NoLeadingRecord };

    void read(const QString &fileName, Extent extent);

    bool m_held[HubSpsNameSpace::KindCount] = {};
    HubSpsNameSpace::Revision m_revision = HubSpsNameSpace::UnknownRevision;
    Problem m_problem = NoProblem;
};

#endif // HUBSPSTEXTFILEINFO_H
