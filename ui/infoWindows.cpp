#include "ui/infoWindows.h"

#include "core/appContext.h"
#include "core/globals.h"
#include "core/interfaceScale.h"
#include "core/text.h"
#include "scene/MapDescriptions.h"
#include "ui/messageBox.h"

using namespace irr;

namespace
{

constexpr s32 SYSINFO_WINDOW_ID = 8888;

struct FeatureLine
{
    video::E_VIDEO_DRIVER_FEATURE feature;
    const wchar_t* line;
};

// Listed by name: the engine's numbering moved when it gained new features. The stencil buffer
// and non-square textures are not reported.
const FeatureLine featureLines[] = {
    {video::EVDF_RENDER_TO_TARGET, L"\n+ Render to target"},
    {video::EVDF_HARDWARE_TL, L"\n+ Hardware transform and lighting"},
    {video::EVDF_MULTITEXTURE, L"\n+ Multiple textures per material"},
    {video::EVDF_BILINEAR_FILTER, L"\n+ Bilinear filtering"},
    {video::EVDF_MIP_MAP, L"\n+ Mip maps"},
    {video::EVDF_MIP_MAP_AUTO_UPDATE, L"\n+ Driver updates mip maps automatically"},
    {video::EVDF_VERTEX_SHADER_1_1, L"\n+ Vertex Shader 1.1"},
    {video::EVDF_VERTEX_SHADER_2_0, L"\n+ Vertex Shader 2.0"},
    {video::EVDF_VERTEX_SHADER_3_0, L"\n+ Vertex Shader 3.0"},
    {video::EVDF_PIXEL_SHADER_1_1, L"\n+ Pixel Shader 1.1"},
    {video::EVDF_PIXEL_SHADER_1_2, L"\n+ Pixel Shader 1.2"},
    {video::EVDF_PIXEL_SHADER_1_3, L"\n+ Pixel Shader 1.3"},
    {video::EVDF_PIXEL_SHADER_1_4, L"\n+ Pixel Shader 1.4"},
    {video::EVDF_PIXEL_SHADER_2_0, L"\n+ Pixel Shader 2.0"},
    {video::EVDF_PIXEL_SHADER_3_0, L"\n+ Pixel Shader 3.0"},
    {video::EVDF_ARB_VERTEX_PROGRAM_1, L"\n+ ARB vertex programs 1.0"},
    {video::EVDF_ARB_FRAGMENT_PROGRAM_1, L"\n+ ARB fragment programs 1.0"},
    {video::EVDF_ARB_GLSL, L"\n+ GLSL"},
    {video::EVDF_HLSL, L"\n+ HLSL"},
    {video::EVDF_TEXTURE_NPOT, L"\n+ Non-power-of-two textures support"},
    {video::EVDF_FRAMEBUFFER_OBJECT, L"\n+ Framebuffer objects"},
    {video::EVDF_VERTEX_BUFFER_OBJECT, L"\n+ Vertex buffer objects"},
};

} // namespace

void showHelp()
{
    if (!descriptions)
        return;
    core::stringc title;
    core::stringc text;
    descriptions->lookup("GUI_Help", title, text);
    if (text.empty())
        return;
    showMessageBox(widenText(title), widenText(text));
}

void toggleSystemInfo()
{
    gui::IGUIEnvironment* env = gContext.guiEnvironment;
    if (sysInfoText)
    {
        sysInfoText->getParent()->remove();
        sysInfoText = nullptr;
        env->setFocus(nullptr);
        return;
    }

    gui::IGUIWindow* window = env->addWindow(scaledRect(6, 48, 580, 140), false,
                                             L"System Information", nullptr, SYSINFO_WINDOW_ID);
    // Pressing SysInfo again is the only way to close it, so the text pointer never dangles.
    window->getCloseButton()->remove();
    const s32 width = window->getRelativePosition().getWidth();
    const s32 height = window->getRelativePosition().getHeight();
    // The placeholder lasts until the next frame writes the real text.
    sysInfoText = env->addStaticText(L"x", core::rect<s32>(scaledPixels(10), scaledPixels(24),
                                                     width - scaledPixels(10),
                                                     height - scaledPixels(10)), false,
                                     true, window, -1, false);
    env->setFocus(nullptr);
}

core::stringw driverFeatureText(const std::function<bool(video::E_VIDEO_DRIVER_FEATURE)>& supported)
{
    core::stringw text = L"Detected video device features:";
    for (const FeatureLine& row : featureLines)
    {
        if (supported(row.feature))
            text += row.line;
    }
    return text;
}

void showAdvancedSysInfo()
{
    video::IVideoDriver* driver = gContext.videoDriver;
    const core::stringw text = driverFeatureText([driver](video::E_VIDEO_DRIVER_FEATURE feature)
                                                 { return driver->queryFeature(feature); });
    showMessageBox(L"Advanced SysInfo", text);
}
