#include "scene/elementReader.h"

#include <cwchar>

using namespace irr;

core::stringc narrowText(const wchar_t* text)
{
    core::stringc result;
    if (!text)
        return result;
    // Sized once: the engine's string grows by one character per append otherwise, which
    // made long texts cost quadratic time.
    result.reserve(static_cast<u32>(std::wcslen(text)) + 1);
    for (const wchar_t* c = text; *c; ++c)
    {
        // A character whose low byte is 0 would end the 8-bit text early; it is left out.
        const unsigned char byte = static_cast<unsigned char>(*c & 0xff);
        if (byte)
            result.append(static_cast<char>(byte));
    }
    return result;
}

core::stringc nodeName(io::IXMLReader* reader)
{
    return narrowText(reader->getNodeName());
}

core::stringc textAttribute(io::IXMLReader* reader, const wchar_t* name)
{
    return narrowText(reader->getAttributeValue(name));
}

f32 floatAttribute(io::IXMLReader* reader, const wchar_t* name)
{
    return reader->getAttributeValueAsFloat(name);
}

s32 truncatedToS32(f64 value)
{
    // Converting a value beyond the range to s32 is undefined, and a file may give any number.
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<s32>(value);
}

s32 intAttribute(io::IXMLReader* reader, const wchar_t* name)
{
    // The engine's integer reading stops at the first character that is not a digit, so
    // "1e3" would give 1.
    return truncatedToS32(reader->getAttributeValueAsFloat(name));
}

core::vector3df vectorAttributes(io::IXMLReader* reader)
{
    const f32 x = floatAttribute(reader, L"x");
    const f32 y = floatAttribute(reader, L"y");
    const f32 z = floatAttribute(reader, L"z");
    return core::vector3df(x, y, z);
}
