/*
 * Defines the hover-pick and camera-follow updates; both bodies return without work.
 */
#include "app/hoverFollow.h"

void updateHoverPick() {}

void updateCameraFollow() {}
