#pragma once

#include <irrlicht.h>
#include <vector>

// The engine's XML reader trusts its text: an unfinished tag at the end of a file ("<mesh"),
// a short "<!...>" construct ("<!-->", "<!x>"), a CDATA section closed too soon or 32-bit text
// that ends in a broken character makes it read (or write) past its buffer and usually crash. The
// program's XML files are therefore checked before the reader sees them; a file the reader cannot
// walk safely is refused with an error line.

//! The engine's XML reader for a file of the engine's file system; null when the file cannot
//! be opened (no message) or when its markup would take the reader past the end of the text
//! (an "ERROR: " line). The caller drops the reader.
irr::io::IXMLReader* openXmlFile(const irr::core::stringc& fileName);

//! The bytes of a file of the engine's file system, checked as openXmlFile checks them; false
//! when it cannot be opened (no message) or read, or its markup is unsafe (an "ERROR: " line).
bool readCheckedXml(const irr::core::stringc& fileName, std::vector<char>& bytes);

//! The engine's XML reader over a copy of bytes already checked, named as the file they came
//! from. The caller drops the reader.
irr::io::IXMLReader* openXmlText(const irr::core::stringc& fileName,
                                 const std::vector<char>& bytes);

//! Index of the first character at which the engine's reader would leave the text of this
//! file (its bytes as stored), or -1 when it can walk the whole file.
irr::s32 findUnsafeXmlMarkup(const char* data, irr::u32 size);
