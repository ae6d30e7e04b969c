#pragma once

#include <cstddef>

// A shared library's machine code is mapped from its file: the pages of it the program has
// touched count as its resident memory, and unmapping them loses nothing, since the kernel maps
// them again from the file (a minor fault, no disk read while the file is cached) the next time
// they run. The software OpenGL renderer's shader compiler is a library of some 90 MB whose
// start-up runs initialisers spread over all of its code; afterwards only its compiler passes
// run, and only when a new drawing state is first met.

//! Unmaps the resident pages of the executable mappings of every loaded library whose file name
//! contains libraryName, leaving any mapping that holds pages of its own (changed after
//! loading) untouched. Returns the number of bytes that were resident there. Does nothing and
//! returns 0 where the system cannot.
std::size_t releaseLibraryCodePages(const char* libraryName);
