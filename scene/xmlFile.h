#pragma once

#include <irrlicht.h>
#include <optional>
#include <vector>

// The engine's XML reader trusts its text: an unfinished tag at the end of a file ("<mesh"),
// a short "<!...>" construct ("<!-->", "<!x>"), a CDATA section closed too soon or 32-bit text
// that ends in a broken character makes it read (or write) past its buffer and usually crash. The
// program's XML files are therefore checked before the reader sees them; of a file the reader
// cannot walk safely it gets only the whole nodes before the fault, after an error line.

//! The engine's XML reader for a file of the engine's file system; null when the file cannot
//! be opened (no message). When its markup would take the reader past the end of the text, an
//! "ERROR: " line is written and the reader gets the text before the broken node (null when
//! there is none). The caller drops the reader.
irr::io::IXMLReader* openXmlFile(const irr::core::stringc& fileName);

//! What the engine's reader can take of a file (its bytes as stored).
struct XmlMarkupCheck
{
    std::optional<irr::s32> unsafeAt; //!< first character where the reader would leave the text
    irr::u32 readableBytes;      //!< leading bytes it can walk: all of them when safe, 0 for none
    irr::s32 readableCharacters; //!< the same length in characters after the byte order mark
};

//! Finds the first unsafe place and the longest leading part made of whole nodes before it
//! that the reader can walk.
XmlMarkupCheck checkXmlMarkup(const char* data, irr::u32 size);

//! The bytes of a file of the engine's file system, checked as openXmlFile checks them; false
//! when it cannot be opened (no message) or read. Unsafe markup gets an "ERROR: " line; the
//! bytes are then cut to the whole nodes before the fault when asked to keep them (and there are
//! some), otherwise the file is refused (false).
bool readCheckedXml(const irr::core::stringc& fileName, std::vector<char>& bytes,
                    bool keepNodesBeforeFault);

//! The engine's XML reader over a copy of bytes already checked, named as the file they came
//! from. The caller drops the reader.
irr::io::IXMLReader* openXmlText(const irr::core::stringc& fileName,
                                 const std::vector<char>& bytes);

//! Index of the first character at which the engine's reader would leave the text of this
//! file (its bytes as stored); nothing when it can walk the whole file.
std::optional<irr::s32> findUnsafeXmlMarkup(const char* data, irr::u32 size);
