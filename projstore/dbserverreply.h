#ifndef DBSERVERREPLY_H
#define DBSERVERREPLY_H

#include "projstore_global.h"

#include <QString>

// The fixed error texts of the project-database server's replies. The server speaks English
// whatever the program's language; the client shows a received error equal to one of these
// texts in the user's language (translation context "DBServer") and any other text, those
// with arguments among them, as it came.
class PROJSTORE_EXPORT DBServerReply
{
public:
    enum Text { NotSignedIn, WrongLoginOrPassword, InvalidLogin, DatabaseNotOpen };

    // The English text the server sends.
    static QString text(Text text);
    // A received error as the user reads it.
    static QString translated(const QString &received);
};

#endif // DBSERVERREPLY_H
