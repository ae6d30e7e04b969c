#include "ui/optionsDialog.h"

void openOptionsDialog()
{
}

bool handleOptionsEvent(const irr::SEvent&)
{
    return false;
}

void saveConfig(irr::gui::IGUIElement*)
{
}
