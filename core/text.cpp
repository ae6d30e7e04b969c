#include "core/text.h"

using namespace irr;

core::stringw widenText(const char* text)
{
    core::stringw result;
    if (!text)
        return result;
    for (const char* c = text; *c; ++c)
        result.append(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    return result;
}

core::stringw widenText(const core::stringc& text)
{
    return widenText(text.c_str());
}
