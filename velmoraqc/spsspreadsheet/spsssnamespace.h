#ifndef SPSSSNAMESPACE_H
#define SPSSSNAMESPACE_H

#include <QMetaType>

// Names shared by the SPS spreadsheet and the windows that talk to it.
namespace SpsSSNameSpace {

// The three files of an SPS object, in the order of the spreadsheet's tabs.
enum FileType {
    RFile = 0,
    SFile = 1,
    XFile = 2
};

// The tables' row height in pixels until a project's settings or the user set another.
const int DefaultRowHeight = 20;

} // namespace SpsSSNameSpace

// Carried by the spreadsheet's signals, also across threads.
Q_DECLARE_METATYPE(SpsSSNameSpace::FileType)

#endif // SPSSSNAMESPACE_H
