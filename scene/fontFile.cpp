#include "scene/fontFile.h"

#include "core/appContext.h"
#include "scene/elementReader.h"
#include "scene/xmlFile.h"

#include <cstdio>
#include <vector>

using namespace irr;

namespace
{

//! Texture slots a font may name; the engine makes room for every slot up to the highest.
constexpr s32 MAX_FONT_TEXTURES = 16;

bool isElement(io::IXMLReader* reader, const wchar_t* name)
{
    return reader->getNodeType() == io::EXN_ELEMENT && core::stringw(name) == reader->getNodeName();
}

} // namespace

std::optional<core::stringc> checkLoadedFont(gui::IGUIFont* font)
{
    if (!font || font->getType() != gui::EGFT_BITMAP)
        return std::nullopt;
    gui::IGUISpriteBank* bank = static_cast<gui::IGUIFontBitmap*>(font)->getSpriteBank();
    if (!bank || bank->getSprites().empty())
        return "it has no glyph";
    if (bank->getTextureCount() == 0)
        return "it has no texture";
    const u32 rectangles = bank->getPositions().size();
    core::array<gui::SGUISprite>& sprites = bank->getSprites();
    for (u32 i = 0; i < sprites.size(); ++i)
    {
        for (u32 f = 0; f < sprites[i].Frames.size(); ++f)
        {
            const gui::SGUISpriteFrame& frame = sprites[i].Frames[f];
            if (frame.textureNumber >= bank->getTextureCount() || frame.rectNumber >= rectangles)
                return "a glyph names a texture or an area the font does not have";
        }
    }
    return std::nullopt;
}

std::optional<FontFault> findFontFault(io::IXMLReader* reader)
{
    char text[160];
    s32 element = 0;
    s32 textureSlots = 0;
    s32 faultyGlyph = -1;
    s32 highestGlyphTexture = -1;
    while (reader && reader->read())
    {
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        if (isElement(reader, L"Texture"))
        {
            const s32 index = intAttribute(reader, L"index");
            if (index < 0 || index >= MAX_FONT_TEXTURES)
            {
                std::snprintf(text, sizeof(text),
                              "texture element %d has the index %d, outside 0 to %d", element,
                              index, MAX_FONT_TEXTURES - 1);
                return FontFault{element, text};
            }
            textureSlots = core::max_(textureSlots, index + 1);
        }
        else if (isElement(reader, L"c"))
        {
            if (!reader->getAttributeValue(L"c"))
            {
                std::snprintf(text, sizeof(text), "glyph element %d has no character", element);
                return FontFault{element, text};
            }
            const s32 texture = intAttribute(reader, L"i");
            if ((texture < 0 || texture >= MAX_FONT_TEXTURES) && faultyGlyph < 0)
                faultyGlyph = element;
            highestGlyphTexture = core::max_(highestGlyphTexture, texture);
        }
        ++element;
    }
    // Textures may follow the glyphs: a glyph's texture is judged once all are known.
    if (faultyGlyph >= 0 || highestGlyphTexture >= textureSlots)
        return FontFault{faultyGlyph >= 0 ? faultyGlyph : 0,
                         "a glyph names a texture the font does not have"};
    return std::nullopt;
}

gui::IGUIFont* loadFont(const io::path& fileName)
{
    gui::IGUIEnvironment* environment = gContext.guiEnvironment;
    const core::stringc& name = fileName;
    if (gContext.fileSystem->existFile(fileName))
    {
        // The engine reads the file again itself: a description with any unsafe markup is
        // refused whole, not cut before the fault as the map files are.
        std::vector<char> bytes;
        if (!readCheckedXml(name, bytes, false))
            return environment->getBuiltInFont(); // the markup check said why
        io::IXMLReader* reader = openXmlText(name, bytes);
        if (!reader)
            return environment->getBuiltInFont();
        const std::optional<FontFault> fault = findFontFault(reader);
        reader->drop();
        if (fault)
        {
            logMessage("ERROR: Font \"%s\" is not read: %s; the built-in font is used instead.",
                       name.c_str(), fault->reason.c_str());
            return environment->getBuiltInFont();
        }
    }
    gui::IGUIFont* font = environment->getFont(fileName);
    if (!font)
        return environment->getBuiltInFont();
    // What the engine made of the description: it takes some faults silently and leaves a font
    // that cannot even measure a line.
    const std::optional<core::stringc> fault = checkLoadedFont(font);
    if (fault)
    {
        logMessage("ERROR: Font \"%s\" is not used: %s; the built-in font is used instead.",
                   name.c_str(), fault->c_str());
        environment->removeFont(font);
        return environment->getBuiltInFont();
    }
    return font;
}
