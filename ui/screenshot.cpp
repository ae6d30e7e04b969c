#include "ui/screenshot.h"

bool takeScreenshot(AppContext&, irr::core::stringc&)
{
    return false;
}

void screenshotCommand()
{
}
