#pragma once
#include "core/settings.h"
#include "ui/commands.h"
