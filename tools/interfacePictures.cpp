#include "dataTool.h"

void makeInterfacePictures(ToolContext&) {}
