/*
 * Reads the whole data archive into memory and walks its zip local headers in file order, checking
 * each entry's stored checksum against its bytes after unpacking them. Damaged entries are logged
 * and their names overwritten in the in-memory copy, and a broken chain of headers is reported.
 * The engine then mounts either the file itself, when nothing is damaged, or the edited copy.
 * mountFoundDataArchive tries the program's candidate places in turn and mounts the first one that
 * exists.
 */
#include "scene/dataArchive.h"

#include "core/appContext.h"
#include "core/programPlaces.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <zlib.h>

using namespace irr;

namespace
{

constexpr u32 LOCAL_HEADER_SIGNATURE = 0x04034b50;
// The fixed part of a zip local header is 30 bytes; the name and extra field follow it, then the
// entry's data.
constexpr u32 LOCAL_HEADER_SIZE = 30;
//! Entries that unpack to more than this are refused: nothing the program reads is so large.
constexpr u32 MAX_ENTRY_SIZE = 256u * 1024 * 1024;

// Zip fields are little-endian: the bytes 50 4b 03 04 read as 0x04034b50, the local header
// signature.
u32 read16(const unsigned char* b)
{
    return static_cast<u32>(b[0]) | static_cast<u32>(b[1]) << 8;
}

u32 read32(const unsigned char* b)
{
    return read16(b) | read16(b + 2) << 16;
}

//! Unpacks a raw deflate stream of exactly the expected size and gives its checksum; false
//! when the stream is broken or its size differs.
bool inflatedChecksum(const unsigned char* packed, u32 packedSize, u32 expectedSize, u32& crc)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // Negative window bits select raw deflate with no zlib header, which is how zip stores method
    // 8.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(packed);
    stream.avail_in = packedSize;
    unsigned char chunk[64 * 1024];
    uLong checksum = crc32(0L, Z_NULL, 0);
    u32 total = 0;
    int status = Z_OK;
    while (status == Z_OK)
    {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        const u32 produced = static_cast<u32>(sizeof(chunk) - stream.avail_out);
        // total never exceeds expectedSize, so the subtraction cannot wrap. A stream that unpacks
        // more than its header claims is stopped at once instead of being unpacked in full.
        if (produced > expectedSize - total)
        {
            status = Z_DATA_ERROR;
            break;
        }
        checksum = crc32(checksum, chunk, produced);
        total += produced;
        // With no input left and no progress possible, the stream was cut short; the status is not
        // Z_STREAM_END, so false is returned.
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the packed bytes ended before the stream did
    }
    inflateEnd(&stream);
    crc = static_cast<u32>(checksum);
    return status == Z_STREAM_END && total == expectedSize;
}

//! What is wrong with one entry's bytes; nothing when it is sound.
std::optional<std::string> entryFault(const unsigned char* header, const unsigned char* data,
                                      u32 packedSize)
{
    // These are local header offsets: flags at 6, method at 8, CRC at 14, packed size at 18 and
    // unpacked size at 22. Method 0 is stored and 8 is deflate.
    const u32 flags = read16(header + 6);
    const u32 method = read16(header + 8);
    const u32 storedCrc = read32(header + 14);
    const u32 size = read32(header + 22);
    if (flags & 1u)
        return "it is encrypted";
    if (method != 0 && method != 8)
        return "it is packed in an unknown way";
    // This is checked before anything is unpacked, so the limit bounds the work done on a forged
    // size.
    if (size > MAX_ENTRY_SIZE)
        return "it claims to be larger than any file of the program";
    u32 crc = 0;
    if (method == 0)
    {
        if (packedSize != size)
            return "its sizes disagree";
        crc = static_cast<u32>(crc32(crc32(0L, Z_NULL, 0), data, packedSize));
    }
    else if (!inflatedChecksum(data, packedSize, size, crc))
        return "its packed bytes are broken";
    if (crc != storedCrc)
        return "its checksum does not match its bytes";
    return std::nullopt;
}

//! Makes an entry unreachable by name: its name in the copy the engine reads becomes one that
//! no lookup of the program uses.
void hideEntry(std::vector<unsigned char>& bytes, const ArchiveEntryCheck& entry)
{
    // Each name byte is overwritten in place and the length is kept, so every later offset in the
    // copy stays valid.
    const u32 nameLength = read16(&bytes[entry.headerOffset + 26]);
    for (u32 i = 0; i < nameLength; ++i)
        bytes[entry.nameOffset + i] = '~';
    // Flags such as a data descriptor would make the engine read the rest differently.
    bytes[entry.headerOffset + 6] = 0;
    bytes[entry.headerOffset + 7] = 0;
}

bool readWholeFile(const char* fileName, std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(fileName, "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok)
    {
        bytes.resize(static_cast<size_t>(size));
        ok = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

} // namespace

std::vector<ArchiveEntryCheck> checkZipEntries(const unsigned char* bytes, std::size_t size,
                                               bool& brokenChain)
{
    std::vector<ArchiveEntryCheck> entries;
    brokenChain = false;
    std::size_t offset = 0;
    // Each entry's data is expected to follow its header directly. The walk stops at the first
    // four bytes that are not a local header signature.
    while (offset + 4 <= size && read32(bytes + offset) == LOCAL_HEADER_SIGNATURE)
    {
        ArchiveEntryCheck entry;
        entry.headerOffset = static_cast<u32>(offset);
        if (offset + LOCAL_HEADER_SIZE > size)
        {
            brokenChain = true;
            break;
        }
        const unsigned char* header = bytes + offset;
        const std::size_t nameLength = read16(header + 26);
        const std::size_t extraLength = read16(header + 28);
        const std::size_t packedSize = read32(header + 18);
        const std::size_t dataOffset = offset + LOCAL_HEADER_SIZE + nameLength + extraLength;
        // dataOffset is tested against size first, so size - dataOffset cannot wrap in the second
        // test.
        if (dataOffset > size || packedSize > size - dataOffset)
        {
            brokenChain = true;
            break;
        }
        entry.nameOffset = static_cast<u32>(offset + LOCAL_HEADER_SIZE);
        entry.name.assign(reinterpret_cast<const char*>(bytes + entry.nameOffset), nameLength);
        const std::optional<std::string> fault =
            entryFault(header, bytes + dataOffset, static_cast<u32>(packedSize));
        entry.sound = !fault;
        entry.fault = fault.value_or(std::string());
        entries.push_back(entry);
        offset = dataOffset + packedSize;
    }
    // After the entries comes the central directory (or, in an empty archive, its end record).
    if (!brokenChain && offset + 4 <= size)
    {
        const u32 signature = read32(bytes + offset);
        // These are the central directory header and end of central directory signatures.
        brokenChain = signature != 0x02014b50 && signature != 0x06054b50;
    }
    else if (!brokenChain)
        brokenChain = true;
    return entries;
}

ArchiveReport mountDataArchive(const char* fileName)
{
    ArchiveReport report;
    std::vector<unsigned char> bytes;
    report.found = readWholeFile(fileName, bytes);
    if (!report.found)
    {
        logMessage("ERROR: The data archive \"%s\" is missing or cannot be read.", fileName);
        return report;
    }
    const std::vector<ArchiveEntryCheck> entries =
        checkZipEntries(bytes.data(), bytes.size(), report.brokenChain);
    report.entries = static_cast<u32>(entries.size());
    for (const ArchiveEntryCheck& entry : entries)
    {
        if (entry.sound)
            continue;
        ++report.damaged;
        logMessage("ERROR: \"%s\" in \"%s\" is refused: %s.", entry.name.c_str(), fileName,
                   entry.fault.c_str());
        hideEntry(bytes, entry);
    }
    if (report.brokenChain)
        logMessage("ERROR: \"%s\" is damaged after %u entries; what follows cannot be read.",
                   fileName, report.entries);

    io::IFileSystem* fileSystem = gContext.fileSystem;
    // With nothing damaged the engine reads the file from disk; the bytes read here are discarded.
    if (report.damaged == 0)
        report.mounted = fileSystem->addFileArchive(fileName, true, false, io::EFAT_ZIP);
    else
    {
        // The engine reads the copy with the damaged entries hidden; it owns the copy.
        char* copy = new char[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        io::IReadFile* memory =
            fileSystem->createMemoryReadFile(copy, static_cast<s32>(bytes.size()), fileName, true);
        report.mounted = fileSystem->addFileArchive(memory, true, false, io::EFAT_ZIP);
        // Drops the reference that createMemoryReadFile returned to this function.
        memory->drop();
    }
    if (!report.mounted)
        logMessage("ERROR: \"%s\" could not be mounted.", fileName);
    return report;
}

std::string dataArchivePlacesText()
{
    std::string text;
    for (const std::string& place : programPlaces.dataArchiveCandidates)
    {
        if (!text.empty())
            text += '\n';
        text += place;
    }
    return text;
}

ArchiveReport mountFoundDataArchive()
{
    // An empty path means no candidate exists. The report is then left at its defaults, so found
    // and mounted are false and faulty() holds.
    const std::string path = firstExistingFile(programPlaces.dataArchiveCandidates);
    if (!path.empty())
        return mountDataArchive(path.c_str());
    std::string places;
    for (const std::string& place : programPlaces.dataArchiveCandidates)
    {
        places += places.empty() ? "\"" : ", \"";
        places += place + "\"";
    }
    logMessage("ERROR: The data archive \"data.dat\" was not found; places tried: %s.",
               places.c_str());
    return ArchiveReport();
}
