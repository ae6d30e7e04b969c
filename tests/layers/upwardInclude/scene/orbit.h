#pragma once
#include "core/globals.h"
#include "ui/commands.h"
