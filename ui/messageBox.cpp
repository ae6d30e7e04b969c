#include "ui/messageBox.h"

void showMessageBox(const irr::core::stringw&, const irr::core::stringw&)
{
}
