#pragma once

#include <cstdint>

//! The moment from which the circling and spinning animators count their phase: 2007-06-07
//! 00:00:00 UTC, where the scene's clock has always begun counting. A body on a circle therefore
//! stands at the same place for the same date, however long the program has been running.
constexpr std::int64_t ANIMATION_EPOCH_UNIX_SECONDS = 1181174400;
