/*
 * Exports core symbols when CORE_LIBRARY is defined, imports them otherwise.
 */
#ifndef CORE_GLOBAL_H
#define CORE_GLOBAL_H

#include <QtGlobal>

#if defined(CORE_LIBRARY)
#define CORE_EXPORT Q_DECL_EXPORT
#else
#define CORE_EXPORT Q_DECL_IMPORT
#endif

#endif // CORE_GLOBAL_H
