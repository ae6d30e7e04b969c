#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzz targets share one NULL-driver device for the whole run, with its log silenced and
// the program's context filled from it, and one private folder that is mounted in the engine's
// file system, so that "maps/x.xml" reaches a file written there.

//! Creates the device and the private folder (removed again at exit); fills gContext.
void startFuzzDevice();
//! Absolute path of a file in the private folder.
std::string fuzzPath(const std::string& relativePath);
//! Writes the bytes to a file of the private folder, creating its folders.
void writeFuzzFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size);
//! Writes a text file into the private folder.
void writeFuzzText(const std::string& relativePath, const std::string& text);
//! Mounts the private folder; the folder archive lists its files now, so every file an input
//! is written to must exist before this call.
void mountFuzzFolder();
//! Stops the run with a message when a reader broke one of its own guarantees.
void fuzzCheck(bool condition, const char* what);
