#include "pointcloud/GamePointcloudObject.h"

#include "core/appContext.h"
#include "core/random.h"
#include "pointcloud/GamePointListNode.h"
#include "pointcloud/catalogueStars.h"
#include "scene/GameMap.h"
#include "scene/GameRotationAnimator.h"
#include "scene/elementReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace irr;

namespace
{

//! Texture names are formatted into this many characters, the terminator included.
constexpr int TEXTURE_NAME_SIZE = 256;

//! A value generation divides by: 0 would divide by zero, so it is logged and becomes 1.
s32 nonZeroSpan(s32 span, const char* what, const core::stringc& cloudName)
{
    if (span != 0)
        return span;
    logMessage("ERROR: Pointcloud %s: %s is 0, using 1", cloudName.c_str(), what);
    return 1;
}

//! A texture count of a feature that is enabled must be at least 1.
s32 usableTextureCount(s32 count, s32 everyPointAt, const char* what,
                       const core::stringc& cloudName)
{
    if (everyPointAt <= 0 || count >= 1)
        return count;
    logMessage("ERROR: Pointcloud %s: %s %d is below 1, using 1", cloudName.c_str(), what, count);
    return 1;
}

//! The pattern of an enabled feature, or null after an error line when it is unsafe.
const char* usablePattern(const core::stringc& pattern, s32 everyPointAt, const char* what,
                          const core::stringc& cloudName)
{
    if (everyPointAt <= 0 || isSafeTexturePattern(pattern))
        return pattern.c_str();
    logMessage("ERROR: Pointcloud %s: %s \"%s\" is not a name pattern with one integer, no "
               "texture used",
               cloudName.c_str(), what, pattern.c_str());
    return nullptr;
}

//! Draws the texture number (always, so later draws keep their order) and looks the formatted
//! name up; null when the pattern was refused or the texture cannot be loaded.
video::ITexture* drawTexture(const char* pattern, s32 textureCount)
{
    const s32 number = nextRandom() % textureCount;
    if (!pattern)
        return nullptr;
    char textureName[TEXTURE_NAME_SIZE];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The pattern was checked to hold at most one integer conversion, so one int is its
    // whole argument list; snprintf cuts longer names at 255 characters.
    const int length = std::snprintf(textureName, sizeof textureName, pattern, number);
#pragma GCC diagnostic pop
    if (length < 0)
        return nullptr;
    return gContext.videoDriver->getTexture(textureName);
}

void addBillboard(scene::IMeshSceneNode* parent, const core::vector3df& position,
                  const char* pattern, s32 textureCount)
{
    const f32 size = static_cast<f32>(nextRandom() % 100) / 100.0f;
    const video::SColor white(255, 255, 255, 255);
    scene::IBillboardSceneNode* billboard = gContext.sceneManager->addBillboardSceneNode(
        parent, core::dimension2d<f32>(size, size), position, -1, white, white);
    video::ITexture* texture = drawTexture(pattern, textureCount);
    if (!billboard)
        return;
    billboard->setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    billboard->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
    billboard->setMaterialFlag(video::EMF_LIGHTING, false);
    billboard->setMaterialTexture(0, texture);
}

//! The optional slow spin of a sphere: one draw decides, two more give axis and speed.
void addSpin(scene::ISceneNode* sphere)
{
    if (nextRandom() % 2 != 0)
        return;
    const s32 axis = nextRandom() % 3;
    const f32 speed = static_cast<f32>(nextRandom() % 10) / 10000.0f;
    core::vector3df rotation(axis == 0 ? speed : 0.0f, axis == 1 ? speed : 0.0f,
                             axis == 2 ? speed : 0.0f);
    if (!sphere)
        return;
    scene::ISceneNodeAnimator* spin = new GameRotationAnimator(rotation);
    sphere->addAnimator(spin);
    spin->drop();
}

void addVolume(scene::IMeshSceneNode* parent, const core::vector3df& position, const char* pattern,
               s32 textureCount)
{
    const f32 scaleY = static_cast<f32>(nextRandom() % 10) / 10.0f + 0.5f;
    const f32 scaleX = static_cast<f32>(nextRandom() % 10) / 10.0f + 0.5f;
    const f32 rotationZ = static_cast<f32>(nextRandom() % 360);
    const f32 rotationY = static_cast<f32>(nextRandom() % 360);
    const f32 rotationX = static_cast<f32>(nextRandom() % 360);
    const s32 polyCount = nextRandom() % 3 + 3;
    const f32 radius = static_cast<f32>((nextRandom() % 200 + 50) / 80.0);

    scene::IMeshSceneNode* sphere = gContext.sceneManager->addSphereSceneNode(
        radius, polyCount, parent, -1, position, core::vector3df(rotationX, rotationY, rotationZ),
        core::vector3df(scaleX, scaleY, 0.75f));
    addSpin(sphere);
    if (sphere && sphere->getMaterialCount() > 0 && parent->getMaterialCount() > 0)
    {
        // The spheres look like the cloud's map material, but are solid, lit bodies.
        sphere->getMaterial(0) = parent->getMaterial(0);
        sphere->setMaterialFlag(video::EMF_BACK_FACE_CULLING, true);
        sphere->setMaterialFlag(video::EMF_POINTCLOUD, false);
        sphere->setMaterialFlag(video::EMF_LIGHTING, true);
    }
    video::ITexture* texture = drawTexture(pattern, textureCount);
    if (sphere)
        sphere->setMaterialTexture(0, texture);
}

//! A missing attribute reads as 0 or "", not as the default.
void readDescriptionChild(io::IXMLReader* reader, const core::stringc& childName,
                          PointcloudDescription& description)
{
    if (childName == "radiusrange")
    {
        description.radiusFrom = floatAttribute(reader, L"from");
        description.radiusTo = floatAttribute(reader, L"to");
    }
    else if (childName == "heightrange")
    {
        description.heightFrom = floatAttribute(reader, L"from");
        description.heightTo = floatAttribute(reader, L"to");
    }
    else if (childName == "brightrange")
    {
        description.brightFrom = floatAttribute(reader, L"from");
        description.brightTo = floatAttribute(reader, L"to");
    }
    else if (childName == "points")
    {
        description.pointCount = intAttribute(reader, L"count");
    }
    else if (childName == "volumes")
    {
        description.volumesEveryPointAt = intAttribute(reader, L"everypointat");
        description.volumesTextures = textAttribute(reader, L"textures");
        description.volumesTexturesCount = intAttribute(reader, L"texturescount");
    }
    else if (childName == "catalogue")
    {
        description.catalogueFile = textAttribute(reader, L"file");
        description.catalogueDistance = floatAttribute(reader, L"distance");
    }
    else if (childName == "billboards")
    {
        description.billboardsEveryPointAt = intAttribute(reader, L"everypointat");
        description.billboardsTextures = textAttribute(reader, L"textures");
        description.billboardsTexturesCount = intAttribute(reader, L"texturescount");
    }
}

//! Appends the indices of a buffer's points, one for each: the points are drawn as a point
//! list, and the engine's buffers want an index array.
void indexPoints(scene::CMeshBuffer<video::S3DVertex>* buffer)
{
    const u32 vertexCount = buffer->Vertices.size();
    buffer->Indices.reallocate(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
        buffer->Indices.push_back(static_cast<u16>(i));
}

} // namespace

GamePointcloudObject::GamePointcloudObject() : meshNode(nullptr)
{
    kind = KIND_POINTCLOUD;

    // The node exists from the start with one material, so that the shared readers can name,
    // place and dress it before any point exists.
    scene::SMesh* placeholder = new scene::SMesh();
    scene::CMeshBuffer<video::S3DVertex>* emptyBuffer = new scene::CMeshBuffer<video::S3DVertex>();
    placeholder->addMeshBuffer(emptyBuffer);
    emptyBuffer->drop();
    meshNode = new GamePointListNode(placeholder, gContext.sceneManager->getRootSceneNode(),
                                     gContext.sceneManager, -1);
    meshNode->drop(); // the root node holds it
    placeholder->drop();
    node = meshNode;
    if (!meshNode)
        return;
    meshNode->setMaterialFlag(video::EMF_POINTCLOUD, true);
    meshNode->setMaterialFlag(video::EMF_BACK_FACE_CULLING, false);
    meshNode->setAutomaticCulling(scene::EAC_BOX);
    meshNode->setID(id);
}

GamePointcloudObject::~GamePointcloudObject() = default;

void GamePointcloudObject::load(io::IXMLReader* reader)
{
    PointcloudDescription description;
    readElement(reader, "pointcloud",
                [&](const core::stringc& childName)
                {
                    if (readSharedChild(reader, childName))
                        return;
                    readDescriptionChild(reader, childName, description);
                });
    // A cloud of catalogue stars takes its points from the star file instead of the ranges.
    if (description.catalogueFile.size() > 0)
    {
        if (!(description.catalogueDistance > 0.0f))
        {
            logMessage("ERROR: Pointcloud %s: catalogue distance %g is not above 0, using 6000",
                       name.c_str(), static_cast<f64>(description.catalogueDistance));
            description.catalogueDistance = 6000.0f;
        }
        fillWithCatalogueStars(meshNode, description.catalogueFile, description.catalogueDistance,
                               name);
        return;
    }
    generate(description);
}

void GamePointcloudObject::generate(const PointcloudDescription& description)
{
    if (!meshNode)
        return;

    // Radii and heights step in whole units above their lower bounds; greys in 1/255.
    const s32 radiusSpan = nonZeroSpan(
        truncatedToS32(description.radiusTo - description.radiusFrom), "radius span", name);
    const s32 heightSpan = nonZeroSpan(
        truncatedToS32(description.heightTo - description.heightFrom), "height span", name);
    const s32 brightSpan =
        nonZeroSpan(truncatedToS32((description.brightTo - description.brightFrom) * 255),
                    "brightness span", name);
    const s32 brightBase = truncatedToS32(description.brightFrom * 255);

    s32 pointCount = description.pointCount;
    if (pointCount < 0)
    {
        logMessage("ERROR: Pointcloud %s: point count %d is negative, using 0", name.c_str(),
                   pointCount);
        pointCount = 0;
    }
    else if (pointCount > MAX_POINT_COUNT)
    {
        // A count from a map file with a few digits too many would ask for more memory than
        // there is, and a failed allocation ends the program; the largest cloud is drawn.
        logMessage("ERROR: Pointcloud %s: point count %d is above %d, using %d", name.c_str(),
                   pointCount, MAX_POINT_COUNT, MAX_POINT_COUNT);
        pointCount = MAX_POINT_COUNT;
    }
    const s32 billboardsEvery = description.billboardsEveryPointAt;
    const s32 volumesEvery = description.volumesEveryPointAt;
    const s32 billboardTextureCount = usableTextureCount(
        description.billboardsTexturesCount, billboardsEvery, "billboard texture count", name);
    const s32 volumeTextureCount = usableTextureCount(description.volumesTexturesCount,
                                                      volumesEvery, "volume texture count", name);
    const char* billboardPattern =
        usablePattern(description.billboardsTextures, billboardsEvery, "billboard textures", name);
    const char* volumePattern =
        usablePattern(description.volumesTextures, volumesEvery, "volume textures", name);

    // 16-bit indices reach 65,536 points; a larger cloud continues in further buffers.
    scene::SMesh* mesh = new scene::SMesh();
    const s32 bufferCount =
        pointCount == 0 ? 1 : (pointCount - 1) / POINTCLOUD_POINTS_PER_BUFFER + 1;
    for (s32 b = 0; b < bufferCount; ++b)
    {
        scene::CMeshBuffer<video::S3DVertex>* buffer = new scene::CMeshBuffer<video::S3DVertex>();
        const s32 first = b * POINTCLOUD_POINTS_PER_BUFFER;
        const s32 inBuffer = core::min_(pointCount - first, POINTCLOUD_POINTS_PER_BUFFER);
        if (inBuffer > 0)
            buffer->Vertices.reallocate(static_cast<u32>(inBuffer));
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }

    for (s32 i = 0; i < pointCount; ++i)
    {
        // The angle is used as radians as drawn (0 to 327.67), not converted from degrees.
        const f32 angle = static_cast<f32>((nextRandom() % 36000) / 100.0);
        const f32 cosine = static_cast<f32>(std::cos(angle));
        const f32 x = (nextRandom() % radiusSpan + description.radiusFrom) * cosine;
        const f32 sine = static_cast<f32>(std::sin(angle));
        const f32 z = (nextRandom() % radiusSpan + description.radiusFrom) * sine;
        const f32 y = nextRandom() % heightSpan + description.heightFrom;
        // Added without sign, so a base near the top of the range wraps instead of overflowing;
        // the low 8 bits are the same.
        const u32 grey =
            (static_cast<u32>(nextRandom() % brightSpan) + static_cast<u32>(brightBase)) & 0xffu;

        const core::vector3df position(x, y, z);
        auto* buffer = static_cast<scene::CMeshBuffer<video::S3DVertex>*>(
            mesh->getMeshBuffer(static_cast<u32>(i / POINTCLOUD_POINTS_PER_BUFFER)));
        buffer->Vertices.push_back(video::S3DVertex(position, core::vector3df(0, 0, 1),
                                                    video::SColor(255, grey, grey, grey),
                                                    core::vector2df(0, 0)));

        if (billboardsEvery > 0 && i % billboardsEvery == 0)
            addBillboard(meshNode, position, billboardPattern, billboardTextureCount);
        if (volumesEvery > 0 && i % volumesEvery == 0)
            addVolume(meshNode, position, volumePattern, volumeTextureCount);
    }

    // The box comes from the ranges, not from the points; the engine culls the cloud by it.
    const core::aabbox3df box(-description.radiusTo, description.heightFrom, -description.radiusTo,
                              description.radiusTo, description.heightTo, description.radiusTo);
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        auto* buffer = static_cast<scene::CMeshBuffer<video::S3DVertex>*>(mesh->getMeshBuffer(b));
        indexPoints(buffer);
        // Carries the point flag and the map's material over to the points.
        buffer->getMaterial() = meshNode->getMaterial(0);
        buffer->setBoundingBox(box);
    }

    meshNode->setMesh(mesh);
    mesh->drop();
    meshNode->getMesh()->setBoundingBox(box);
}

namespace
{

GameObject* createPointcloudObject()
{
    return new GamePointcloudObject();
}

} // namespace

bool isSafeTexturePattern(const core::stringc& pattern)
{
    int conversions = 0;
    const char* c = pattern.c_str();
    while (*c)
    {
        if (*c++ != '%')
            continue;
        if (*c == '%')
        {
            ++c;
            continue;
        }
        while (*c == '-' || *c == '+' || *c == ' ' || *c == '#' || *c == '0')
            ++c;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (*c == '.')
        {
            ++c;
            while (*c >= '0' && *c <= '9')
                ++c;
        }
        if (!*c || !std::strchr("diuxXo", *c))
            return false;
        ++c;
        if (++conversions > 1)
            return false;
    }
    return true;
}

void registerPointcloudObjects(GameMap& map)
{
    map.pointcloudFactory = createPointcloudObject;
}
