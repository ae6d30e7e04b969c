#include "ui/infoWindows.h"

void showHelp()
{
}

void toggleSystemInfo()
{
}

void showAdvancedSysInfo()
{
}
