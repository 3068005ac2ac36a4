/*
 * Marks library symbols as exported when NOXBASE_LIBRARY is defined, otherwise as imported.
 */
#ifndef NOXBASE_GLOBAL_H
#define NOXBASE_GLOBAL_H

#include <QtGlobal>

#if defined(NOXBASE_LIBRARY)
#define NOXBASE_EXPORT Q_DECL_EXPORT
#else
#define NOXBASE_EXPORT Q_DECL_IMPORT
#endif

#endif // NOXBASE_GLOBAL_H
