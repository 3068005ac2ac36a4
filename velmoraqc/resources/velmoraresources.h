#ifndef VELMORARESOURCES_H
#define VELMORARESOURCES_H

// Registers the program's built-in pictures and icons (":/velmoraqcsplash.png", ...). The
// resource object sits in a static library, so users call this before the first look-up.
void initVelmoraResources();

#endif // VELMORARESOURCES_H
