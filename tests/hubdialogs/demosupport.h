#ifndef DEMOSUPPORT_H
#define DEMOSUPPORT_H

class DBManager;
class DBManagerImplementation;
class GeoPointFile;

// The store of the demos: a local database "demo.sqlite".
DBManagerImplementation *demoLocalStore(DBManager *manager);
// Gives the open file stations every 50 units along lines lineStep apart, as a survey lays them
// out, served at every scale.
void addDemoGrid(GeoPointFile *file, double lineStep, double offset);

#endif // DEMOSUPPORT_H
