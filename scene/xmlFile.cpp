#include "scene/xmlFile.h"

#include "core/appContext.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

using namespace irr;

namespace
{

//! How the engine's reader takes a file's bytes, told by its byte order mark.
struct TextEncoding
{
    u32 markBytes; //!< length of the byte order mark
    u32 unitBytes; //!< bytes per code unit: 1, 2 or 4
    bool bigEndian;
};

TextEncoding textEncoding(const unsigned char* data, u32 size)
{
    auto starts = [&](std::initializer_list<unsigned char> mark)
    { return size >= mark.size() && std::equal(mark.begin(), mark.end(), data); };
    if (starts({0, 0, 0xfe, 0xff}))
        return {4, 4, true};
    if (starts({0xff, 0xfe, 0, 0}))
        return {4, 4, false};
    if (starts({0xfe, 0xff}))
        return {2, 2, true};
    if (starts({0xff, 0xfe}))
        return {2, 2, false};
    if (starts({0xef, 0xbb, 0xbf}))
        return {3, 1, false};
    return {0, 1, false};
}

//! The text as the engine's reader holds it: one code unit per character, after the byte order
//! mark, followed by a zero terminator.
std::vector<u32> codeUnits(const unsigned char* data, u32 size, const TextEncoding& encoding)
{
    std::vector<u32> units;
    for (u32 i = encoding.markBytes; i < size; i += encoding.unitBytes)
    {
        u32 unit = 0;
        for (u32 k = 0; k < encoding.unitBytes; ++k)
        {
            // A broken last unit reads as if the file went on with zero bytes.
            const u32 byte = i + k < size ? data[i + k] : 0u;
            unit = encoding.bigEndian ? unit << 8 | byte : unit | byte << (8 * k);
        }
        units.push_back(unit);
    }
    return units;
}

//! Walks the text the way the engine's reader does, node by node, and notes the first place
//! where that walk would step beyond the terminator or cut a name of negative length.
class MarkupWalk
{
public:
    explicit MarkupWalk(const std::vector<u32>& units) : text(units) {}

    s32 firstUnsafeIndex()
    {
        const s32 length = static_cast<s32>(text.size());
        while (unsafeAt < 0 && p < length && at(p) != 0)
            node();
        return unsafeAt;
    }
    //! Index of the '<' that opened the node in which the walk failed: the text before it
    //! holds only whole nodes.
    s32 brokenNodeStart() const { return nodeStart; }

private:
    //! The unit at i; the terminator and anything after it read as 0, and a read past the
    //! terminator marks the walk unsafe.
    u32 at(s32 i)
    {
        const s32 length = static_cast<s32>(text.size());
        if (i < 0 || i > length)
        {
            fail(i);
            return 0;
        }
        return i < length ? text[i] : 0;
    }
    //! Notes the first unsafe place, held within the text.
    void fail(s32 i)
    {
        const s32 length = static_cast<s32>(text.size());
        if (unsafeAt < 0)
            unsafeAt = i < 0 ? 0 : (i > length ? length : i);
    }
    static bool isSpace(u32 c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void node()
    {
        while (at(p) != '<' && at(p) != 0)
            ++p;
        if (at(p) == 0)
        {
            p = static_cast<s32>(text.size());
            return;
        }
        nodeStart = p;
        ++p;
        switch (at(p))
        {
        case '/':
            closingTag();
            break;
        case '?':
            definition();
            break;
        case '!':
            if (!cdata())
                comment();
            break;
        default:
            openingTag();
            break;
        }
    }

    //! Scans forward while the condition holds; false when it ran past the terminator.
    template <typename Condition> bool scan(Condition&& condition)
    {
        while (unsafeAt < 0 && condition(at(p)))
        {
            ++p;
            if (p > static_cast<s32>(text.size()))
            {
                fail(p);
                return false;
            }
        }
        return unsafeAt < 0;
    }

    void closingTag()
    {
        ++p;
        if (scan([](u32 c) { return c != '>'; }))
            ++p;
    }

    void definition()
    {
        if (scan([](u32 c) { return c != '>'; }))
            ++p;
    }

    bool cdata()
    {
        if (at(p + 1) != '[')
            return false;
        for (int count = 0; at(p) != 0 && count < 8; ++count)
            ++p;
        if (at(p) == 0)
            return true;
        const s32 begin = p;
        s32 end = -1;
        while (unsafeAt < 0 && at(p) != 0 && end < 0)
        {
            if (at(p) == '>' && at(p - 1) == ']' && at(p - 2) == ']')
                end = p - 2;
            ++p;
        }
        if (end >= 0 && end < begin)
            fail(begin);
        return true;
    }

    void comment()
    {
        ++p;
        const s32 begin = p;
        for (int depth = 1; depth > 0 && unsafeAt < 0; ++p)
        {
            if (p >= static_cast<s32>(text.size()))
            {
                fail(p);
                return;
            }
            if (at(p) == '>')
                --depth;
            else if (at(p) == '<')
                ++depth;
        }
        // The comment's body is cut three characters before the position after its '>'.
        if (p - 3 - (begin + 2) < 0)
            fail(begin);
    }

    void openingTag()
    {
        if (!scan([](u32 c) { return c != '>' && !isSpace(c); }))
            return;
        while (unsafeAt < 0 && at(p) != '>')
        {
            if (p >= static_cast<s32>(text.size()))
            {
                fail(p);
                return;
            }
            if (isSpace(at(p)))
            {
                ++p;
                continue;
            }
            if (at(p) == '/')
            {
                ++p;
                break;
            }
            if (!scan([](u32 c) { return !isSpace(c) && c != '='; }))
                return;
            ++p;
            while (at(p) != '"' && at(p) != '\'' && at(p) != 0)
                ++p;
            if (at(p) == 0)
                return;
            const u32 quote = at(p);
            ++p;
            while (at(p) != quote && at(p) != 0)
                ++p;
            if (at(p) == 0)
                return;
            ++p;
        }
        ++p;
    }

    const std::vector<u32>& text;
    s32 p = 0;
    s32 nodeStart = 0;
    s32 unsafeAt = -1;
};

//! One walk over the first bytes of a file.
struct WalkResult
{
    std::optional<s32> unsafeAt; //!< character index of the fault; nothing when all is walkable
    u32 wholeNodes;              //!< bytes that hold only whole nodes before the fault
    u32 markBytes;               //!< length of the byte order mark
    u32 unitBytes;               //!< bytes per character
};

WalkResult walkMarkup(const unsigned char* bytes, u32 size)
{
    const TextEncoding encoding = textEncoding(bytes, size);
    WalkResult result = {std::nullopt, size, encoding.markBytes, encoding.unitBytes};
    // The reader turns 32-bit text around in place and ends it with four zero bytes, which make
    // a whole zero character only when the file holds whole characters; otherwise it writes
    // and reads past its buffer. The whole characters before the broken one are fine.
    if (encoding.unitBytes == 4 && size % 4 != 0)
    {
        result.unsafeAt = 0;
        result.wholeNodes = size - size % 4;
        return result;
    }
    // 16-bit text without a single whole character after its byte order mark: the reader then
    // reads its empty text from beyond the buffer.
    if (encoding.unitBytes == 2 && size < 4)
    {
        result.unsafeAt = 0;
        result.wholeNodes = 0;
        return result;
    }
    const std::vector<u32> units = codeUnits(bytes, size, encoding);
    MarkupWalk walk(units);
    const s32 unsafe = walk.firstUnsafeIndex();
    if (unsafe < 0)
        return result;
    result.unsafeAt = unsafe;
    result.wholeNodes =
        encoding.markBytes + static_cast<u32>(walk.brokenNodeStart()) * encoding.unitBytes;
    return result;
}

} // namespace

XmlMarkupCheck checkXmlMarkup(const char* data, u32 size)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    XmlMarkupCheck check = {std::nullopt, size, 0};
    u32 length = size;
    for (;;)
    {
        const WalkResult walk = walkMarkup(bytes, length);
        if (!walk.unsafeAt)
        {
            check.readableBytes = length;
            check.readableCharacters = static_cast<s32>((length - walk.markBytes) / walk.unitBytes);
            return check;
        }
        if (!check.unsafeAt)
            check.unsafeAt = walk.unsafeAt;
        // Every cut ends before a '<' or a broken character that lies within the text, so the
        // text shrinks each time; a text with nothing but its byte order mark left is not read.
        length = walk.wholeNodes;
        if (length <= walk.markBytes)
        {
            check.readableBytes = 0;
            check.readableCharacters = 0;
            return check;
        }
    }
}

std::optional<s32> findUnsafeXmlMarkup(const char* data, u32 size)
{
    return checkXmlMarkup(data, size).unsafeAt;
}

bool readCheckedXml(const core::stringc& fileName, std::vector<char>& bytes,
                    bool keepNodesBeforeFault)
{
    bytes.clear();
    io::IReadFile* file = gContext.fileSystem->createAndOpenFile(fileName);
    if (!file)
        return false;
    const long size = file->getSize();
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    const s32 read = bytes.empty() ? 0 : file->read(bytes.data(), static_cast<u32>(bytes.size()));
    file->drop();
    if (read != static_cast<s32>(bytes.size()))
    {
        logMessage("ERROR: \"%s\" could not be read.", fileName.c_str());
        return false;
    }
    const XmlMarkupCheck check = checkXmlMarkup(bytes.data(), static_cast<u32>(bytes.size()));
    if (check.unsafeAt && (check.readableBytes == 0 || !keepNodesBeforeFault))
    {
        logMessage("ERROR: \"%s\" is not read: its markup is broken near character %d.",
                   fileName.c_str(), *check.unsafeAt);
        return false;
    }
    if (check.unsafeAt)
    {
        // One stray character must not cost the whole file: the nodes before the fault load.
        logMessage("ERROR: \"%s\" is read only up to character %d: its markup is broken near "
                   "character %d.",
                   fileName.c_str(), check.readableCharacters, *check.unsafeAt);
        bytes.resize(check.readableBytes);
    }
    return true;
}

io::IXMLReader* openXmlText(const core::stringc& fileName, const std::vector<char>& bytes)
{
    // The reader gets the very bytes that were checked.
    char* copy = new char[bytes.size() + 1];
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    io::IReadFile* memory = gContext.fileSystem->createMemoryReadFile(
        copy, static_cast<s32>(bytes.size()), fileName, true);
    io::IXMLReader* reader = gContext.fileSystem->createXMLReader(memory);
    memory->drop();
    return reader;
}

io::IXMLReader* openXmlFile(const core::stringc& fileName)
{
    std::vector<char> bytes;
    if (!readCheckedXml(fileName, bytes, true))
        return nullptr;
    // The reader gets the very bytes that were checked.
    return openXmlText(fileName, bytes);
}
