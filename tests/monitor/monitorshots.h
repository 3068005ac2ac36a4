#ifndef MONITORSHOTS_H
#define MONITORSHOTS_H

#include <QByteArray>

// The field files the monitor's tests and its latency benchmark drop into a monitoring folder.
namespace MonitorShots {

// A SEG-Y shot: FFID RECORD, TRACES traces of SAMPLES IEEE samples at 4 ms.
QByteArray segyShot(int record, int traces, int samples = 1000);
// A SEG-D field file of revision 1.5 in the recorder layout, with source and receiver
// coordinates: FFID RECORD, TRACES traces of SAMPLES IEEE samples at 4 ms.
QByteArray recorderFieldFile(int record, int traces, int samples);

} // namespace MonitorShots

#endif // MONITORSHOTS_H
