#pragma once

#include <string>
#include <vector>

//! Collects files in memory and writes them as one zip archive with plain deflate.
class ZipWriter
{
public:
    //! Adds a file under its archive name ('/' separated, no leading slash).
    void addFile(const std::string& name, const std::vector<unsigned char>& bytes);

    //! True when a file of that name was added already.
    bool hasFile(const std::string& name) const;

    //! Writes the archive; false (with a message on stderr) when a step fails.
    bool write(const std::string& path) const;

private:
    struct Entry
    {
        std::string name;
        std::vector<unsigned char> bytes;
    };
    std::vector<Entry> entries;
};

//! Compresses bytes as a raw deflate stream (no zlib header), as zip entries store them.
bool deflateRaw(const std::vector<unsigned char>& in, std::vector<unsigned char>& out);
