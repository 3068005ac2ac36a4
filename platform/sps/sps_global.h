/*
 * Exports symbols while the library itself is built, otherwise imports them.
 */
#ifndef SPS_GLOBAL_H
#define SPS_GLOBAL_H

#include <QtGlobal>

#if defined(SPS_LIBRARY)
#define SPS_EXPORT Q_DECL_EXPORT
#else
#define SPS_EXPORT Q_DECL_IMPORT
#endif

#endif // SPS_GLOBAL_H
