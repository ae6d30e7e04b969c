#include "view/scenePick.h"

#include "core/appContext.h"
#include "core/settings.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "view/galaxyBake.h"

using namespace irr;

namespace
{

// The button rows along the top and the speed panels along both sides are not scene, even
// where no element is drawn.
const s32 topStripHeight = 45;
const s32 sideStripWidth = 30;

// A point of a cloud counts when it is drawn this close to the cursor.
const f64 pointPickPixels = 3.0;

typedef core::vector3d<f64> Vec;

Vec widen(const core::vector3df& v)
{
    return Vec(v.X, v.Y, v.Z);
}

//! A ray from the camera: unit direction, and the far plane's distance as its length.
struct PickRay
{
    Vec origin;
    Vec direction;
    f64 length = 0.0;
    f64 pixelSlope = 0.0; //!< sideways distance of one pixel per unit of distance
    core::line3df line;   //!< the same ray for the engine's box tests
};

bool makeRay(const core::position2d<s32>& screen, PickRay& ray)
{
    scene::ICameraSceneNode* camera = gContext.sceneManager->getActiveCamera();
    if (!camera)
        return false;
    // The ray comes from the frustum of the last drawn frame: what the user sees.
    ray.line = gContext.collisionManager->getRayFromScreenCoordinates(screen, camera);
    ray.origin = widen(ray.line.start);
    const Vec along = widen(ray.line.end) - ray.origin;
    ray.length = along.getLength();
    if (ray.length <= 0.0)
        return false;
    ray.direction = along / ray.length;
    const s32 viewHeight = gContext.videoDriver->getViewPort().getHeight();
    ray.pixelSlope = 2.0 * tan(camera->getFOV() * 0.5) / core::max_(viewHeight, 1);
    return true;
}

//! Distance along the ray to a triangle, or a negative value when the ray misses it. Both
//! faces count: rings and other open meshes are seen from either side.
f64 hitTriangle(const Vec& origin, const Vec& direction, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec edge1 = b - a;
    const Vec edge2 = c - a;
    const Vec p = direction.crossProduct(edge2);
    const f64 det = edge1.dotProduct(p);
    // Zero area or seen edge-on: nothing is drawn there.
    if (core::iszero(det, 1e-12))
        return -1.0;
    const Vec s = origin - a;
    const f64 u = s.dotProduct(p) / det;
    if (u < 0.0 || u > 1.0)
        return -1.0;
    const Vec q = s.crossProduct(edge1);
    const f64 v = direction.dotProduct(q) / det;
    if (v < 0.0 || u + v > 1.0)
        return -1.0;
    return edge2.dotProduct(q) / det;
}

u32 indexAt(const scene::IMeshBuffer* buffer, u32 i)
{
    if (buffer->getIndexType() == video::EIT_32BIT)
        return reinterpret_cast<const u32*>(buffer->getIndices())[i];
    return buffer->getIndices()[i];
}

//! Nearest distance at which the ray meets a triangle of the mesh, or a negative value.
f64 hitMeshTriangles(const scene::IMesh* mesh, const core::matrix4& toWorld, const PickRay& ray)
{
    // The triangles are tested in the node's own frame; a hit goes back to the scene's frame
    // to measure its distance, so scaling does not bend the result.
    core::matrix4 toLocal;
    if (!toWorld.getInverse(toLocal))
        return -1.0;
    core::vector3df start = ray.line.start;
    core::vector3df end = ray.line.end;
    toLocal.transformVect(start);
    toLocal.transformVect(end);
    const core::line3df localLine(start, end);
    const Vec origin = widen(start);
    const Vec direction = widen(end) - origin;

    f64 nearest = -1.0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer->getBoundingBox().intersectsWithLine(localLine))
            continue;
        const u32 vertexCount = buffer->getVertexCount();
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            const u32 ia = indexAt(buffer, i), ib = indexAt(buffer, i + 1),
                      ic = indexAt(buffer, i + 2);
            if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount)
                continue;
            const f64 t =
                hitTriangle(origin, direction, widen(buffer->getPosition(ia)),
                            widen(buffer->getPosition(ib)), widen(buffer->getPosition(ic)));
            if (t < 0.0 || t > 1.0)
                continue;
            core::vector3df hit = (start + (end - start) * static_cast<f32>(t));
            toWorld.transformVect(hit);
            const f64 distance = (widen(hit) - ray.origin).getLength();
            if (nearest < 0.0 || distance < nearest)
                nearest = distance;
        }
    }
    return nearest;
}

//! Nearest distance of a point of the mesh drawn within a few pixels of the ray, or negative.
f64 hitMeshPoints(const scene::IMesh* mesh, const core::matrix4& toWorld, const PickRay& ray)
{
    const f64 reach = ray.pixelSlope * pointPickPixels;
    f64 nearest = -1.0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            core::vector3df p = buffer->getPosition(i);
            toWorld.transformVect(p);
            const Vec offset = widen(p) - ray.origin;
            const f64 t = offset.dotProduct(ray.direction);
            if (t <= 0.0 || t > ray.length || (nearest >= 0.0 && t >= nearest))
                continue;
            const f64 sideways = (offset - ray.direction * t).getLength();
            if (sideways <= reach * t)
                nearest = t;
        }
    }
    return nearest;
}

//! A billboard always faces the camera: it counts as a disc of its smaller side.
f64 hitBillboard(scene::IBillboardSceneNode* node, const PickRay& ray)
{
    const core::vector3df scale = node->getAbsoluteTransformation().getScale();
    const f64 radius = 0.5 * core::min_(node->getSize().Width, node->getSize().Height) *
                       core::max_(scale.X, scale.Y, scale.Z);
    const Vec offset = widen(node->getAbsolutePosition()) - ray.origin;
    const f64 t = offset.dotProduct(ray.direction);
    if (t <= 0.0 || t > ray.length)
        return -1.0;
    return (offset - ray.direction * t).getLength() <= radius ? t : -1.0;
}

const scene::IMesh* meshOf(scene::ISceneNode* node)
{
    switch (node->getType())
    {
    case scene::ESNT_MESH:
    case scene::ESNT_CUBE:
    case scene::ESNT_SPHERE:
    case scene::ESNT_OCTREE:
        return static_cast<scene::IMeshSceneNode*>(node)->getMesh();
    case scene::ESNT_ANIMATED_MESH:
    {
        scene::IAnimatedMeshSceneNode* animated = static_cast<scene::IAnimatedMeshSceneNode*>(node);
        scene::IAnimatedMesh* mesh = animated->getMesh();
        return mesh ? mesh->getMesh(static_cast<s32>(animated->getFrameNr())) : nullptr;
    }
    default:
        return nullptr;
    }
}

//! A node that draws nothing: its mesh has no extent (a pivot that only carries children).
bool drawsNothing(scene::ISceneNode* node)
{
    const core::vector3df extent = node->getBoundingBox().getExtent();
    return core::iszero(extent.X) && core::iszero(extent.Y) && core::iszero(extent.Z);
}

//! Distance along the ray at which the node is drawn under it, or a negative value.
f64 hitNode(scene::ISceneNode* node, const PickRay& ray)
{
    if (!node || !(node->isTrulyVisible() || galaxyBake().drawsInPlaceOf(node)) ||
        node->getMaterialCount() == 0 || drawsNothing(node))
        return -1.0;
    core::aabbox3df box = node->getTransformedBoundingBox();
    // A box around the camera (star shells, belts, the body being ridden) would be met by
    // every ray.
    if (box.isPointInside(ray.line.start))
        return -1.0;
    const bool points = node->getMaterial(0).PointCloud;
    if (points)
    {
        // Points count a few pixels beyond the box, and a cloud may be flat.
        const f32 reach =
            static_cast<f32>(ray.pixelSlope * pointPickPixels) *
            (box.getCenter().getDistanceFrom(ray.line.start) + box.getExtent().getLength());
        box.MinEdge -= core::vector3df(reach);
        box.MaxEdge += core::vector3df(reach);
    }
    if (!box.intersectsWithLine(ray.line))
        return -1.0;
    if (node->getType() == scene::ESNT_BILLBOARD)
        return hitBillboard(static_cast<scene::IBillboardSceneNode*>(node), ray);
    const scene::IMesh* mesh = meshOf(node);
    if (!mesh)
        return -1.0;
    if (points)
        return hitMeshPoints(mesh, node->getAbsoluteTransformation(), ray);
    return hitMeshTriangles(mesh, node->getAbsoluteTransformation(), ray);
}

} // namespace

bool isOverInterface(const core::position2d<s32>& screen)
{
    if (screen.Y <= topStripHeight || screen.X <= sideStripWidth ||
        screen.X >= gSettings.width - sideStripWidth)
        return true;
    if (!gContext.guiEnvironment)
        return false;
    // Every shown element counts, from the buttons and panels to any open window.
    gui::IGUIElement* root = gContext.guiEnvironment->getRootGUIElement();
    gui::IGUIElement* under = root->getElementFromPoint(screen);
    return under && under != root;
}

GameObject* pickObjectAt(const core::position2d<s32>& screen)
{
    return pickObjectAt(screen, nullptr);
}

GameObject* pickObjectAt(const core::position2d<s32>& screen, bool (*accepts)(GameObject*))
{
    PickRay ray;
    if (!activeMap || !gContext.collisionManager || !makeRay(screen, ray))
        return nullptr;
    GameObject* nearest = nullptr;
    f64 nearestDistance = 0.0;
    for (u32 i = 0; i < activeMap->objects.size(); ++i)
    {
        GameObject* object = activeMap->objects[i].get();
        if (accepts && !accepts(object))
            continue;
        const f64 distance = hitNode(object->node, ray);
        if (distance >= 0.0 && (!nearest || distance < nearestDistance))
        {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}
