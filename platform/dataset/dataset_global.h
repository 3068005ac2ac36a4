/*
 * Exports dataset symbols when DATASET_LIBRARY is defined, imports them otherwise.
 */
#ifndef DATASET_GLOBAL_H
#define DATASET_GLOBAL_H

#include <QtGlobal>

#if defined(DATASET_LIBRARY)
#define DATASET_EXPORT Q_DECL_EXPORT
#else
#define DATASET_EXPORT Q_DECL_IMPORT
#endif

#endif // DATASET_GLOBAL_H
