#pragma once

#include "core/writeResult.h"

#include <cstddef>

//! Writes the bytes to a new file in the same folder as the path, checks every write, the
//! flush to the disk and the close, and only then renames it over the path. On failure the
//! temporary file is removed, whatever stood at the path stays as it was, and the result's
//! reason names the failing step and the system's word for it. A symbolic link at the path
//! is followed and the file it points to replaced; a replaced file keeps its mode and owner,
//! and one without its owner's write permission is refused.
WriteResult replaceFileContents(const char* path, const void* data, std::size_t size);
