#include "core/text.h"

#include <cstring>

using namespace irr;

core::stringw widenText(const char* text)
{
    core::stringw result;
    if (!text)
        return result;
    // Sized once: the engine's string grows by one character per append otherwise, which
    // made long texts cost quadratic time.
    result.reserve(static_cast<u32>(std::strlen(text)) + 1);
    for (const char* c = text; *c; ++c)
        result.append(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    return result;
}

core::stringw widenText(const core::stringc& text)
{
    return widenText(text.c_str());
}
