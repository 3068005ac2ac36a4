/*
 * Exports symbols when KEYSORT_LIBRARY is defined and imports them otherwise.
 */
#ifndef KEYSORT_GLOBAL_H
#define KEYSORT_GLOBAL_H

#include <QtGlobal>

#if defined(KEYSORT_LIBRARY)
#define KEYSORT_EXPORT Q_DECL_EXPORT
#else
#define KEYSORT_EXPORT Q_DECL_IMPORT
#endif

#endif // KEYSORT_GLOBAL_H
