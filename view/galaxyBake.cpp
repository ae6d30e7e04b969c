/*
 * Replaces the galaxy map's billboards and point clouds with a few merged meshes, fixed as they
 * looked from one camera. bake walks the chosen top-level nodes, turning each visible billboard
 * into a four-vertex quad in world space and copying each point cloud's vertices into world
 * coordinates. Both are grouped by material into buffers small enough for 16-bit indices. It then
 * adds a mesh node for the quads and a point-list node for the points, and setBaked swaps
 * visibility between these and the originals. drawsInPlaceOf tells other code whether a node is
 * currently drawn by the bake.
 */
#include "view/galaxyBake.h"

#include "core/appContext.h"
#include "pointcloud/GamePointListNode.h"
#include "scene/GameObject.h"

#include <vector>

using namespace irr;

namespace
{

//! Quads of one texture and material; 16-bit indices hold 16,384 quads a buffer.
constexpr u32 QUADS_PER_BUFFER = 16384;

// Absolute positions are cached per node; refreshing the whole tree first makes the corners and
// point transforms use where nodes stand now.
void updateTransforms(scene::ISceneNode* node)
{
    node->updateAbsolutePosition();
    for (scene::ISceneNode* child : node->getChildren())
        updateTransforms(child);
}

//! The four corners the engine's billboard gives itself in front of this camera.
void billboardCorners(scene::IBillboardSceneNode* billboard, scene::ICameraSceneNode* camera,
                      video::S3DVertex corners[4])
{
    const core::vector3df position = billboard->getAbsolutePosition();
    // The quad faces the camera only as it stands at the bake; later camera moves do not turn it.
    core::vector3df view = camera->getTarget() - camera->getAbsolutePosition();
    view.normalize();
    const core::vector3df& up = camera->getUpVector();
    core::vector3df horizontal = up.crossProduct(view);
    // When up is parallel to the view the cross product is zero, so a swapped up vector stands in
    // as the sideways axis.
    if (horizontal.getLength() == 0)
        horizontal.set(up.Y, up.X, up.Z);
    horizontal.normalize();
    f32 height = 0, bottomWidth = 0, topWidth = 0;
    billboard->getSize(height, bottomWidth, topWidth);
    const core::vector3df topHorizontal = horizontal * 0.5f * topWidth;
    horizontal *= 0.5f * bottomWidth;
    // vertical is perpendicular to both the sideways axis and the view, so the quad lies flat
    // towards the camera.
    core::vector3df vertical = horizontal.crossProduct(view);
    vertical.normalize();
    vertical *= 0.5f * height;
    video::SColor top, bottom;
    billboard->getColor(top, bottom);

    const core::vector3df normal = -view;
    // Corners 0 and 3 take the bottom width and colour, 1 and 2 the top ones; texture coordinates
    // span (0,0) to (1,1) across them.
    corners[0] = video::S3DVertex(position + horizontal + vertical, normal, bottom, {1, 1});
    corners[1] = video::S3DVertex(position + topHorizontal - vertical, normal, top, {1, 0});
    corners[2] = video::S3DVertex(position - topHorizontal - vertical, normal, top, {0, 0});
    corners[3] = video::S3DVertex(position - horizontal + vertical, normal, bottom, {0, 1});
}

scene::SMeshBuffer* quadBufferFor(scene::SMesh* mesh, const video::SMaterial& material)
{
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        auto* buffer = static_cast<scene::SMeshBuffer*>(mesh->getMeshBuffer(i));
        // Buffers of equal material are shared until one holds 16,384 quads: 65,536 vertices,
        // whose indices up to 65,535 fit in u16.
        if (buffer->Material == material && buffer->getVertexCount() / 4 < QUADS_PER_BUFFER)
            return buffer;
    }
    auto* buffer = new scene::SMeshBuffer();
    buffer->Material = material;
    mesh->addMeshBuffer(buffer);
    // After addMeshBuffer the mesh holds its own reference, so dropping this one leaves the buffer
    // owned by the mesh.
    buffer->drop();
    return buffer;
}

void addQuad(scene::SMesh* mesh, scene::IBillboardSceneNode* billboard,
             scene::ICameraSceneNode* camera)
{
    scene::SMeshBuffer* buffer = quadBufferFor(mesh, billboard->getMaterial(0));
    video::S3DVertex corners[4];
    billboardCorners(billboard, camera, corners);
    // base is taken before the four corners are pushed, so the indices address this quad's
    // vertices.
    const u16 base = static_cast<u16>(buffer->Vertices.size());
    for (const video::S3DVertex& corner : corners)
    {
        buffer->Vertices.push_back(corner);
        buffer->BoundingBox.addInternalPoint(corner.Pos);
    }
    // Two triangles, (0,2,1) and (0,3,2), sharing the diagonal from corner 0 to corner 2.
    for (u16 index : {0, 2, 1, 0, 3, 2})
        buffer->Indices.push_back(static_cast<u16>(base + index));
}

scene::CMeshBuffer<video::S3DVertex>* pointBufferFor(scene::SMesh* mesh,
                                                     const video::SMaterial& material)
{
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        auto* buffer = static_cast<scene::CMeshBuffer<video::S3DVertex>*>(mesh->getMeshBuffer(i));
        // The same rule as for quads, counted in single vertices: a buffer takes points until it
        // holds 65,536.
        if (buffer->Material == material && buffer->Vertices.size() < 65536)
            return buffer;
    }
    auto* buffer = new scene::CMeshBuffer<video::S3DVertex>();
    buffer->Material = material;
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    return buffer;
}

//! The cloud's points in world coordinates, appended to the merged point lists.
void addPoints(scene::SMesh* points, scene::IMeshSceneNode* cloud)
{
    const core::matrix4& toWorld = cloud->getAbsoluteTransformation();
    scene::IMesh* mesh = cloud->getMesh();
    for (u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* source = mesh->getMeshBuffer(b);
        // The source vertices are read as the standard vertex layout.
        const auto* vertices = static_cast<const video::S3DVertex*>(source->getVertices());
        scene::CMeshBuffer<video::S3DVertex>* target = nullptr;
        for (u32 v = 0; v < source->getVertexCount(); ++v)
        {
            // A target is sought afresh for each source buffer, with that buffer's material, and
            // again whenever the current one fills midway.
            if (!target || target->Vertices.size() == 65536)
                target = pointBufferFor(points, cloud->getMaterial(b));
            video::S3DVertex point = vertices[v];
            // Moving points into world coordinates lets the merged node sit at the origin without
            // the cloud's transform.
            toWorld.transformVect(point.Pos);
            // Each point is indexed by its own place in the buffer, so index and vertex counts
            // stay equal.
            target->Indices.push_back(static_cast<u16>(target->Vertices.size()));
            target->Vertices.push_back(point);
            target->BoundingBox.addInternalPoint(point.Pos);
        }
    }
}

void collect(scene::ISceneNode* node, scene::ICameraSceneNode* camera, scene::SMesh* quads,
             scene::SMesh* points)
{
    // A hidden node keeps its whole subtree out of the bake, as it would keep it out of the scene
    // draw.
    if (!node->isVisible())
        return;
    if (node->getType() == scene::ESNT_BILLBOARD)
        addQuad(quads, static_cast<scene::IBillboardSceneNode*>(node), camera);
    else if (node->getType() == scene::ESNT_MESH && node->getMaterialCount() > 0 &&
             node->getMaterial(0).PointCloud)
        addPoints(points, static_cast<scene::IMeshSceneNode*>(node));
    // Children are visited whatever their parent's type, so billboards nested under billboards are
    // gathered too.
    for (scene::ISceneNode* child : node->getChildren())
        collect(child, camera, quads, points);
}

//! True when every node below is a billboard or a point cloud, so the bake draws all of it.
bool onlyBillboardsAndPoints(scene::ISceneNode* node)
{
    const bool points = node->getType() == scene::ESNT_MESH && node->getMaterialCount() > 0 &&
                        node->getMaterial(0).PointCloud;
    // Any other node type anywhere below rejects the whole top-level node.
    if (node->getType() != scene::ESNT_BILLBOARD && !points)
        return false;
    for (scene::ISceneNode* child : node->getChildren())
        if (!onlyBillboardsAndPoints(child))
            return false;
    return true;
}

//! Every buffer's vertex count added up.
u32 vertexCount(const scene::SMesh* mesh)
{
    u32 count = 0;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        count += mesh->getMeshBuffer(i)->getVertexCount();
    return count;
}

} // namespace

GalaxyBake& galaxyBake()
{
    static GalaxyBake bake;
    return bake;
}

void GalaxyBake::bake(const std::vector<std::unique_ptr<GameObject>>& objects, u32 first, u32 end,
                      scene::ICameraSceneNode* camera)
{
    scene::ISceneManager* manager = gContext.sceneManager;
    if (!camera || !manager)
        return;
    // The earlier bake's records are forgotten first; nodes that fail the checks below keep
    // drawing themselves.
    originalNodes_.clear();
    bakedQuads_ = nullptr;
    bakedPoints_ = nullptr;
    updateTransforms(manager->getRootSceneNode());

    scene::SMesh* quads = new scene::SMesh();
    scene::SMesh* points = new scene::SMesh();
    // The range is clipped to the object list's size, and empty entries are skipped.
    for (u32 i = first; i < end && i < objects.size(); ++i)
    {
        scene::ISceneNode* node = objects[i] ? objects[i]->node : nullptr;
        // A top-level node of the galaxy map with anything else in it (a mesh, a light) is
        // left to draw itself.
        if (!node || node->getParent() != manager->getRootSceneNode() ||
            !onlyBillboardsAndPoints(node) || !node->isVisible())
            continue;
        collect(node, camera, quads, points);
        // Only the top-level node is recorded: hiding it hides its children when the scene draws.
        originalNodes_.push_back(node);
    }
    // Each merged mesh's box is the union of its buffers' boxes, which grew point by point as
    // vertices were added.
    for (u32 i = 0; i < quads->getMeshBufferCount(); ++i)
        quads->BoundingBox.addInternalBox(quads->getMeshBuffer(i)->getBoundingBox());
    for (u32 i = 0; i < points->getMeshBufferCount(); ++i)
        points->BoundingBox.addInternalBox(points->getMeshBuffer(i)->getBoundingBox());
    // Each quad has four vertices of its own; each point is one vertex.
    quadCount_ = vertexCount(quads) / 4;
    pointCount_ = vertexCount(points);

    // A node is added only for a mesh with buffers, so an empty part leaves its pointer null and
    // setBaked passes it by.
    if (quads->getMeshBufferCount() > 0)
        bakedQuads_ = manager->addMeshSceneNode(quads);
    if (points->getMeshBufferCount() > 0)
    {
        bakedPoints_ = new GamePointListNode(points, manager->getRootSceneNode(), manager, -1);
        bakedPoints_->drop();
    }
    quads->drop();
    points->drop();
    // The bake takes effect at once: originals hidden, merged nodes shown.
    setBaked(true);
}

void GalaxyBake::setBaked(bool baked)
{
    baked_ = baked;
    for (scene::ISceneNode* node : originalNodes_)
        node->setVisible(!baked);
    if (bakedQuads_)
        bakedQuads_->setVisible(baked);
    if (bakedPoints_)
        bakedPoints_->setVisible(baked);
}

bool GalaxyBake::drawsInPlaceOf(scene::ISceneNode* node) const
{
    // While the bake is off, nothing is drawn in place of any node.
    if (!baked_)
        return false;
    // The bake hides the galaxy's top nodes only; below them each node's own flag still counts.
    for (scene::ISceneNode* n = node; n; n = n->getParent())
    {
        // Originals are matched before visibility is checked, since setBaked hides them; checking
        // visibility first would answer false at the very nodes the bake replaces.
        for (scene::ISceneNode* original : originalNodes_)
            if (n == original)
                return true;
        // A node hidden by its own flag, or by a hidden parent below the original, is not drawn by
        // the bake.
        if (!n->isVisible())
            return false;
    }
    // Reaching the root without meeting an original means the node draws itself.
    return false;
}
