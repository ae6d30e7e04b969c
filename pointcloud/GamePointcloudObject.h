#pragma once

#include "scene/GameObject.h"

//! Lets the map loader create point clouds for "pointcloud" elements.
void registerPointcloudObjects();
