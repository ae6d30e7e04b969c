#include "dataTool.h"

void makeCloudPictures(ToolContext&) {}
