#pragma once
#include "scene/orbit.h"
