/*
 * Defines the three text-panel updates; each body returns without doing any work.
 */
#include "app/textPanels.h"

void updateDateText() {}

void updateDistanceText() {}

void updateSysInfoText() {}
