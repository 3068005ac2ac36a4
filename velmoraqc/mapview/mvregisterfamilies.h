#ifndef MVREGISTERFAMILIES_H
#define MVREGISTERFAMILIES_H

// Registers every family of map objects, settings-page controllers, common records and edit
// modes that the program has with the map view's registries. The main window calls it once,
// before it builds the map window; each family of layers adds its call here.
void mvRegisterFamilies();

#endif // MVREGISTERFAMILIES_H
