/*
 * Exports symbols while the library itself is built, otherwise imports them.
 */
#ifndef SYSINFO_GLOBAL_H
#define SYSINFO_GLOBAL_H

#include <QtGlobal>

#if defined(SYSINFO_LIBRARY)
#define SYSINFO_EXPORT Q_DECL_EXPORT
#else
#define SYSINFO_EXPORT Q_DECL_IMPORT
#endif

#endif // SYSINFO_GLOBAL_H
