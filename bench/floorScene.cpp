// The floor of the frame-rate benchmark: a bare engine scene of about the same content as the
// program's solar view (ten textured, lit spheres, twenty thousand points, a few GUI elements)
// built with the engine's defaults, drawn as fast as it goes on OpenGL (800 by 600 unless a size
// is given) until it is closed. What the engine alone costs is the floor the program is measured
// against.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <irrlicht.h>
#include <vector>

using namespace irr;

namespace
{

constexpr int sphereCount = 10;
constexpr int pointCount = 20000;

//! A banded 1024 by 512 picture in the sphere's own colours, a planetary map's size.
video::ITexture* makeBandTexture(video::IVideoDriver* driver, int index)
{
    const core::dimension2d<u32> size(1024, 512);
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, size);
    for (u32 y = 0; y < size.Height; ++y)
    {
        for (u32 x = 0; x < size.Width; ++x)
        {
            const float band = 0.5f + 0.5f * std::sin(y * 0.05f * (index + 1) + x * 0.003f);
            const u32 red = static_cast<u32>(90 + 150 * band);
            const u32 green = static_cast<u32>(60 + 20 * index + 80 * band) & 0xff;
            const u32 blue = static_cast<u32>(200 - 120 * band);
            image->setPixel(x, y, video::SColor(255, red, green, blue));
        }
    }
    char name[32];
    std::snprintf(name, sizeof(name), "band%d", index);
    video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
}

//! Twenty thousand white points in a flat ring, drawn as one point list.
class PointRingNode : public scene::ISceneNode
{
public:
    PointRingNode(scene::ISceneNode* parent, scene::ISceneManager* manager)
        : ISceneNode(parent, manager)
    {
        material.Lighting = false;
        material.Thickness = 1.0f;
        for (int i = 0; i < pointCount; ++i)
        {
            const float angle = i * 0.6180339f * 6.2831853f;
            const float radius = 600.0f + (i % 97) * 4.0f;
            vertices.emplace_back(radius * std::cos(angle), ((i % 13) - 6) * 2.0f,
                                  radius * std::sin(angle), 0, 0, 0,
                                  video::SColor(255, 255, 255, 255), 0, 0);
            box.addInternalPoint(vertices.back().Pos);
        }
        for (int i = 0; i < pointCount; ++i)
            indices.push_back(static_cast<u16>(i % 65536));
    }

    void OnRegisterSceneNode() override
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this);
        ISceneNode::OnRegisterSceneNode();
    }

    void render() override
    {
        video::IVideoDriver* driver = SceneManager->getVideoDriver();
        driver->setMaterial(material);
        driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
        driver->drawVertexPrimitiveList(vertices.data(), pointCount, indices.data(), pointCount,
                                        video::EVT_STANDARD, scene::EPT_POINTS, video::EIT_16BIT);
    }

    const core::aabbox3d<f32>& getBoundingBox() const override { return box; }
    u32 getMaterialCount() const override { return 1; }
    video::SMaterial& getMaterial(u32) override { return material; }

private:
    video::SMaterial material;
    core::aabbox3d<f32> box;
    std::vector<video::S3DVertex> vertices;
    std::vector<u16> indices;
};

} // namespace

int main(int argc, char** argv)
{
    // "bench_floor [WIDTH HEIGHT]": the window size, 800 by 600 when none is given.
    const u32 width = argc > 2 ? static_cast<u32>(std::atoi(argv[1])) : 800;
    const u32 height = argc > 2 ? static_cast<u32>(std::atoi(argv[2])) : 600;
    IrrlichtDevice* device =
        createDevice(video::EDT_OPENGL,
                     core::dimension2d<u32>(width > 0 ? width : 800, height > 0 ? height : 600), 32,
                     false, false, false, nullptr);
    if (!device)
        return 1;
    device->setWindowCaption(L"Floor");
    video::IVideoDriver* driver = device->getVideoDriver();
    scene::ISceneManager* manager = device->getSceneManager();
    gui::IGUIEnvironment* gui = device->getGUIEnvironment();

    manager->addLightSceneNode(nullptr, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1), 5000.0f);
    for (int i = 0; i < sphereCount; ++i)
    {
        const float angle = i * 0.6283185f;
        const float distance = 80.0f + 60.0f * i;
        scene::IMeshSceneNode* sphere = manager->addSphereSceneNode(
            10.0f + 3.0f * i, 32, nullptr, -1,
            core::vector3df(distance * std::cos(angle), 0, distance * std::sin(angle)));
        sphere->setMaterialTexture(0, makeBandTexture(driver, i));
        sphere->addAnimator(manager->createRotationAnimator(core::vector3df(0, 0.2f, 0)));
    }
    new PointRingNode(manager->getRootSceneNode(), manager);
    manager->addCameraSceneNode(nullptr, core::vector3df(0, 300, -900), core::vector3df(0, 0, 0));

    const wchar_t* labels[] = {L"Exit", L"Help", L"Options", L"Labels", L"Galaxy", L"Ruler"};
    for (int i = 0; i < 6; ++i)
        gui->addButton(core::rect<s32>(5 + i * 84, 2, 85 + i * 84, 22), nullptr, -1, labels[i]);
    gui::IGUIStaticText* date = gui->addStaticText(L"", core::rect<s32>(560, 570, 790, 592), true);
    gui->addStaticText(L"150 Mkm = 1.00 a.u.", core::rect<s32>(10, 570, 260, 592), true);

    while (device->run())
    {
        wchar_t text[64];
        std::swprintf(text, 64, L"%u ms", device->getTimer()->getTime());
        date->setText(text);
        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        manager->drawAll();
        gui->drawAll();
        driver->endScene();
    }
    device->drop();
    return 0;
}
