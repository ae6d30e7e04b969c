#include "dataTool.h"

void makeFonts(ToolContext&) {}
