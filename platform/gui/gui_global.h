/*
 * Defines GUI_EXPORT: export where GUI_LIBRARY is defined, import elsewhere.
 */
#ifndef GUI_GLOBAL_H
#define GUI_GLOBAL_H

#include <QtGlobal>

#if defined(GUI_LIBRARY)
#define GUI_EXPORT Q_DECL_EXPORT
#else
#define GUI_EXPORT Q_DECL_IMPORT
#endif

#endif // GUI_GLOBAL_H
