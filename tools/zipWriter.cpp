/*
 * Builds a zip archive in memory from named files and writes it to disk in one go. addFile only
 * stores each name with its bytes. write compresses every entry with raw deflate and emits its
 * local header and data into the archive buffer. At the same time it builds a matching central
 * directory record in a second buffer, holding the offset of that local header. After the last
 * entry it appends the directory and the end record, then writes the whole buffer at once.
 */
#include "zipWriter.h"

#include <cstdio>
#include <zlib.h>

namespace
{

void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void put32(std::vector<unsigned char>& out, unsigned long v)
{
    put16(out, v & 0xffff);
    put16(out, (v >> 16) & 0xffff);
}

// A fixed DOS time stamp keeps the archive byte-identical between builds.
const unsigned dosTime = 0;
// The DOS date packs the years since 1980 into bits 9 to 15, the month into bits 5 to 8 and the
// day into bits 0 to 4.
const unsigned dosDate = (2007 - 1980) << 9 | 6 << 5 | 7;

} // namespace

bool deflateRaw(const std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    z_stream zs = {};
    // Negative window bits: raw deflate, which is what a zip entry of method 8 holds.
    if (deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the largest possible output for this input, so the single Z_FINISH call
    // below can always finish the stream without a second output buffer.
    out.resize(deflateBound(&zs, in.size()));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&zs, Z_FINISH);
    // Trims the buffer to the bytes deflate actually produced.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // Z_STREAM_END is the only result that means the whole input was compressed and the stream
    // closed.
    return result == Z_STREAM_END;
}

void ZipWriter::addFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    // A second file of the same name becomes another entry; hasFile lets a caller check for this
    // first.
    entries.push_back({name, bytes});
}

bool ZipWriter::hasFile(const std::string& name) const
{
    for (const Entry& e : entries)
        if (e.name == name)
            return true;
    return false;
}

namespace
{

// The fields that the local header and the central directory entry share.
void putEntryFields(std::vector<unsigned char>& out, unsigned long crc, size_t packedSize,
                    size_t size, size_t nameLength)
{
    put16(out, 0); // flags: sizes known up front, no data descriptor
    put16(out, 8); // method: deflate
    put16(out, dosTime);
    put16(out, dosDate);
    put32(out, crc);
    put32(out, packedSize);
    put32(out, size);
    put16(out, nameLength);
    put16(out, 0); // extra field
}

} // namespace

bool ZipWriter::write(const std::string& path) const
{
    std::vector<unsigned char> archive;
    std::vector<unsigned char> directory;
    for (const Entry& e : entries)
    {
        std::vector<unsigned char> packed;
        if (!deflateRaw(e.bytes, packed))
        {
            std::fprintf(stderr, "hv_datatool: cannot compress %s\n", e.name.c_str());
            return false;
        }
        // The CRC is taken over the uncompressed bytes, as both headers require.
        const unsigned long crc =
            crc32(crc32(0, Z_NULL, 0), e.bytes.data(), static_cast<uInt>(e.bytes.size()));
        // The directory record stores this offset so a reader can find the entry's local header.
        const unsigned long offset = archive.size();

        // Local file header signature.
        put32(archive, 0x04034b50);
        put16(archive, 20); // version needed: deflate
        putEntryFields(archive, crc, packed.size(), e.bytes.size(), e.name.size());
        archive.insert(archive.end(), e.name.begin(), e.name.end());
        archive.insert(archive.end(), packed.begin(), packed.end());

        // Central directory header signature; this record repeats the local header's fields.
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by: MS-DOS attributes, zip version 2.0
        // Version needed to extract, the same value as in the local header.
        put16(directory, 20);
        putEntryFields(directory, crc, packed.size(), e.bytes.size(), e.name.size());
        put16(directory, 0); // comment
        put16(directory, 0); // disk number
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
    }
    // The directory starts right after the last entry's data, which is the offset the end record
    // stores.
    const unsigned long directoryOffset = archive.size();
    archive.insert(archive.end(), directory.begin(), directory.end());
    // End of central directory record: disk numbers 0, entry count on this disk and in total,
    // directory size and offset, and a comment length of 0.
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, entries.size());
    put16(archive, entries.size());
    put32(archive, directory.size());
    put32(archive, directoryOffset);
    put16(archive, 0);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        std::fprintf(stderr, "hv_datatool: cannot create %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(archive.data(), 1, archive.size(), f) == archive.size();
    // The file is closed even when the write fell short. fclose is checked too, because buffered
    // data is flushed there and can still fail.
    return std::fclose(f) == 0 && ok;
}
