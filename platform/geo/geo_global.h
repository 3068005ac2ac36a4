/*
 * Exports the library's symbols when GEO_LIBRARY is defined, as its own build does, and imports
 * them otherwise.
 */
#ifndef GEO_GLOBAL_H
#define GEO_GLOBAL_H

#include <QtGlobal>

#if defined(GEO_LIBRARY)
#define GEO_EXPORT Q_DECL_EXPORT
#else
#define GEO_EXPORT Q_DECL_IMPORT
#endif

#endif // GEO_GLOBAL_H
