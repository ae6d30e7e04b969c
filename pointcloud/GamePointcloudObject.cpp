#include "pointcloud/GamePointcloudObject.h"

void registerPointcloudObjects() {}
