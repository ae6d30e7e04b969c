/*
 * Defines buildInterface, whose body returns at once without any work.
 */
#include "app/interface.h"

void buildInterface() {}
