/*
 * Holds the one definition the abstract interface needs, its virtual destructor.
 */
#include "mveditedobjectscontroller.h"

MVEditedObjectsController::~MVEditedObjectsController() = default;
