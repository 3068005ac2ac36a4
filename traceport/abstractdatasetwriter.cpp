/*
 * Hands the device on to IOAbstract; the writing itself is left to subclasses.
 */
#include "abstractdatasetwriter.h"

AbstractDatasetWriter::AbstractDatasetWriter() = default;

AbstractDatasetWriter::AbstractDatasetWriter(QIODevice *device)
    : IOAbstract(device)
{ }

AbstractDatasetWriter::~AbstractDatasetWriter() = default;
