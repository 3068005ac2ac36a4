/*
 * Fills the pane for a line or survey by passing the dataset's source and receiver files, not its
 * CDP file, to the preview.
 */
#include "hubdatasetwidgetcontroller.h"

#include "hubdataset.h"

HubDatasetWidgetController::HubDatasetWidgetController(QObject *parent)
    : HubPointsWidgetController(HubPointsPreview::DatasetPreview,
                                DBNameSpace::Line | DBNameSpace::Survey, parent)
{ }

void HubDatasetWidgetController::fillTabs(HubObject *object)
{
    auto *dataset = static_cast<HubDataset *>(object);
    preview()->refill(dataset->sourcesFile(), dataset->receiversFile());
}
