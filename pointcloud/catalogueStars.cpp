#include "pointcloud/catalogueStars.h"

#include "core/appContext.h"
#include "scene/bodyPlacement.h"
#include "sky/ephemeris.h"
#include "sky/starCatalogue.h"

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace
{

//! Point sizes the stars are grouped by; one mesh buffer each.
constexpr s32 POINT_SIZES[] = {1, 2, 3};

//! The engine's type of the animator below, so that it can be found among a node's animators.
const auto KEEP_AT_CAMERA_ANIMATOR =
    static_cast<scene::ESCENE_NODE_ANIMATOR_TYPE>(MAKE_IRR_ID('h', 'v', 'k', 'c'));

//! Keeps its node where the active camera stands, so that the stars around it show directions
//! only. The camera it is told to stay behind from (the galaxy view's) leaves the node behind,
//! far out of its reach.
class KeepAtCameraAnimator : public scene::ISceneNodeAnimator
{
public:
    void animateNode(scene::ISceneNode* node, u32 /*timeMs*/) override
    {
        scene::ICameraSceneNode* camera = gContext.sceneManager->getActiveCamera();
        if (!node || !camera || camera == stayBehindFrom)
            return;
        node->setPosition(camera->getAbsolutePosition());
    }
    scene::ISceneNodeAnimator* createClone(scene::ISceneNode* /*node*/,
                                           scene::ISceneManager* /*manager*/) override
    {
        auto* clone = new KeepAtCameraAnimator();
        clone->stayBehindFrom = stayBehindFrom;
        return clone;
    }
    scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return KEEP_AT_CAMERA_ANIMATOR; }

    const scene::ICameraSceneNode* stayBehindFrom = nullptr; //!< the engine owns the camera
};

bool readArchiveFile(const core::stringc& file, std::vector<unsigned char>& bytes)
{
    io::IReadFile* read = gContext.fileSystem->createAndOpenFile(file.c_str());
    if (!read)
        return false;
    bytes.resize(static_cast<size_t>(read->getSize()));
    const bool whole =
        bytes.empty() || read->read(bytes.data(), bytes.size()) == static_cast<s32>(bytes.size());
    read->drop();
    return whole;
}

} // namespace

video::SColor starColour(f32 colourIndex)
{
    struct Stop
    {
        f32 index;
        u32 r, g, b;
    };
    // Roughly the colours of black bodies of the temperatures these indices stand for.
    static const Stop stops[] = {
        {-0.4f, 155, 178, 255}, {0.0f, 200, 214, 255}, {0.4f, 250, 248, 255}, {0.8f, 255, 232, 205},
        {1.2f, 255, 212, 160},  {1.6f, 255, 190, 125}, {2.0f, 255, 165, 100},
    };
    const f32 t = core::clamp(colourIndex, stops[0].index, stops[6].index);
    u32 i = 0;
    while (i + 2 < 7 && t > stops[i + 1].index)
        ++i;
    const Stop& a = stops[i];
    const Stop& b = stops[i + 1];
    const f32 f = (t - a.index) / (b.index - a.index);
    auto mix = [f](u32 x, u32 y) { return static_cast<u32>(core::round32(x + f * (f32(y) - x))); };
    return video::SColor(255, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

f32 starBrightness(f32 magnitude)
{
    return core::clamp(1.0f - (magnitude - 1.5f) / 5.0f * 0.67f, 0.33f, 1.0f);
}

s32 starPointSize(f32 magnitude)
{
    if (magnitude < 1.0f)
        return 3;
    return magnitude < 2.5f ? 2 : 1;
}

core::vector3df sceneDirectionOfStar(const CatalogueStar& star, f32 distance)
{
    SkyPlace place{0, 0, 1};
    eclipticOfEquatorial(star.x, star.y, star.z, place.longitude, place.latitude);
    return scenePosition(place, distance);
}

bool fillWithCatalogueStars(scene::IMeshSceneNode* node, const core::stringc& file, f32 distance,
                            const core::stringc& cloudName)
{
    std::vector<unsigned char> bytes;
    std::vector<CatalogueStar> stars;
    std::string error = "cannot be read";
    if (!node || !readArchiveFile(file, bytes) ||
        !decodeStarFile(bytes.data(), bytes.size(), stars, error))
    {
        logMessage("ERROR: Pointcloud %s: star file %s %s", cloudName.c_str(), file.c_str(),
                   error.c_str());
        return false;
    }
    // The engine's OpenGL driver shrinks points with their distance from the eye, to their
    // size over sqrt(1 + distance), and never below a pixel; every star stands at the same
    // distance, so the sizes are asked for that much larger.
    const f32 shrink = std::sqrt(1.0f + distance);
    scene::SMesh* mesh = new scene::SMesh();
    for (s32 size : POINT_SIZES)
    {
        auto* buffer = new scene::CMeshBuffer<video::S3DVertex>();
        buffer->getMaterial() = node->getMaterial(0);
        buffer->getMaterial().Thickness = static_cast<f32>(size) * shrink;
        for (const CatalogueStar& star : stars)
        {
            // 16-bit indices: a star file of more stars than a buffer holds keeps its brightest.
            if (starPointSize(star.magnitude) != size || buffer->Vertices.size() >= 65535)
                continue;
            const f32 light = starBrightness(star.magnitude);
            const video::SColor full = starColour(star.colourIndex);
            const video::SColor colour(255, u32(full.getRed() * light),
                                       u32(full.getGreen() * light), u32(full.getBlue() * light));
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(video::S3DVertex(sceneDirectionOfStar(star, distance),
                                                        core::vector3df(0, 0, 1), colour,
                                                        core::vector2df(0, 0)));
        }
        buffer->setBoundingBox(
            core::aabbox3df(-distance, -distance, -distance, distance, distance, distance));
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    mesh->setBoundingBox(
        core::aabbox3df(-distance, -distance, -distance, distance, distance, distance));
    node->setMesh(mesh);
    mesh->drop();
    // The node stands on the camera: its box always holds the eye.
    node->setAutomaticCulling(scene::EAC_OFF);
    scene::ISceneNodeAnimator* follow = new KeepAtCameraAnimator();
    node->addAnimator(follow);
    follow->drop();
    return true;
}

void leaveCatalogueStarsBehind(scene::ISceneNode* node, const scene::ICameraSceneNode* camera)
{
    if (!node)
        return;
    for (scene::ISceneNodeAnimator* animator : node->getAnimators())
        if (animator->getType() == KEEP_AT_CAMERA_ANIMATOR)
            static_cast<KeepAtCameraAnimator*>(animator)->stayBehindFrom = camera;
}
