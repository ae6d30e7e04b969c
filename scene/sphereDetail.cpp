#include "scene/sphereDetail.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameMeshObject.h"
#include "scene/programMeshes.h"

#include <cmath>
#include <limits>

using namespace irr;

namespace
{

//! Puts the mesh into the node. The engine's node takes the new mesh's materials on a change of
//! mesh; the node's own (the map's texture and flags) are put back.
void showMesh(scene::IMeshSceneNode* node, scene::IMesh* mesh)
{
    if (node->getMesh() == mesh)
        return;
    core::array<video::SMaterial> materials;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        materials.push_back(node->getMaterial(i));
    node->setMesh(mesh);
    for (u32 i = 0; i < node->getMaterialCount() && i < materials.size(); ++i)
        node->getMaterial(i) = materials[i];
}

} // namespace

f32 projectedSphereRadius(f32 radius, f32 distance, const core::matrix4& projection, u32 viewHeight)
{
    // The projection's second diagonal entry is the view's half height over the distance it
    // spans at one unit away (1 / tan(fov / 2)); an orthographic projection has no
    // perspective divide (its w row is 0 0 0 1).
    const f32 halfHeightPixels = 0.5f * static_cast<f32>(viewHeight);
    const f32 scale = std::fabs(projection[5]);
    if (projection[11] == 0.0f)
        return radius * scale * halfHeightPixels;
    if (distance <= radius)
        return std::numeric_limits<f32>::infinity();
    return radius * scale * halfHeightPixels / std::sqrt(distance * distance - radius * radius);
}

void matchSphereDetail(GameMap& map, const scene::ICameraSceneNode& camera, u32 viewHeight)
{
    scene::IMesh* coarse = cachedMesh(gContext.sceneManager, COARSE_SPHERE_MESH);
    scene::IMesh* sphere = cachedMesh(gContext.sceneManager, SPHERE_MESH);
    scene::IMesh* fine = cachedMesh(gContext.sceneManager, FINE_SPHERE_MESH);
    if (!coarse)
        return;
    const core::vector3df eye = camera.getAbsolutePosition();
    const core::matrix4& projection = camera.getProjectionMatrix();
    for (const auto& object : map.objects)
    {
        if (object->kind != KIND_MESH)
            continue;
        const GameMeshObject* body = static_cast<const GameMeshObject*>(object.get());
        scene::IMesh* own = body->meshFile == SPHERE_MESH        ? sphere
                            : body->meshFile == FINE_SPHERE_MESH ? fine
                                                                 : nullptr;
        if (!body->meshNode || !own)
            continue;
        // The program's spheres have radius 1; the node's scale makes the body's size.
        const core::matrix4& placed = body->meshNode->getAbsoluteTransformation();
        const core::vector3df scale = placed.getScale();
        const f32 radius = core::max_(std::fabs(scale.X), std::fabs(scale.Y), std::fabs(scale.Z));
        const f32 pixels = projectedSphereRadius(
            radius, placed.getTranslation().getDistanceFrom(eye), projection, viewHeight);
        showMesh(body->meshNode, pixels < COARSE_SPHERE_PIXELS ? coarse : own);
    }
}
