#pragma once

#include "scene/GameObject.h"

#include <irrlicht.h>

class GameMap;

//! Largest number of points one cloud generates (sixteen full 16-bit buffers).
constexpr irr::s32 MAX_POINT_COUNT = 16 * 65536;

//! What a "pointcloud" element describes: the ranges and counts a cloud is generated from.
struct PointcloudDescription
{
    irr::f32 radiusFrom = 0.0f;            //!< inner distance from the cloud's vertical axis
    irr::f32 radiusTo = 100.0f;            //!< outer distance; also the bounding box's extent
    irr::f32 heightFrom = -10.0f;          //!< lowest height along the node's Y axis
    irr::f32 heightTo = 10.0f;             //!< highest height along the node's Y axis
    irr::f32 brightFrom = 0.0f;            //!< darkest grey, as a fraction of white
    irr::f32 brightTo = 1.0f;              //!< brightest grey, as a fraction of white
    irr::s32 pointCount = 100;             //!< number of points
    irr::s32 volumesEveryPointAt = 0;      //!< a sphere at every N-th point; 0 or less: none
    irr::core::stringc volumesTextures;    //!< printf pattern of the spheres' texture names
    irr::s32 volumesTexturesCount = 0;     //!< number of numbered sphere textures
    irr::s32 billboardsEveryPointAt = 0;   //!< a billboard at every N-th point; 0 or less: none
    irr::core::stringc billboardsTextures; //!< printf pattern of the billboards' texture names
    irr::s32 billboardsTexturesCount = 0;  //!< number of numbered billboard textures
    irr::core::stringc catalogueFile;      //!< a star file of the archive; empty: generated
    irr::f32 catalogueDistance = 6000.0f;  //!< how far from the camera catalogue stars stand
};

//! A swarm of points generated from a few ranges at load time, with optional billboards and
//! small spheres hung under its node at every N-th point.
class GamePointcloudObject : public GameObject
{
public:
    //! Creates the node with an empty placeholder mesh drawn as points.
    GamePointcloudObject();
    //! The scene graph owns the node, the mesh and everything hung under the node.
    ~GamePointcloudObject() override;

    //! Reads the "pointcloud" element through its end tag, then generates the cloud once (also
    //! when there is no reader).
    void load(irr::io::IXMLReader* reader) override;
    //! Replaces the placeholder mesh with the generated points and adds the billboards and
    //! spheres; draws from the program's random generator in a fixed order.
    void generate(const PointcloudDescription& description);

    irr::scene::IMeshSceneNode* meshNode; //!< the same node as `node`
};

//! Most points one 16-bit indexed mesh buffer holds; larger clouds take several buffers.
constexpr irr::s32 POINTCLOUD_POINTS_PER_BUFFER = 65536;

//! True when a texture name pattern holds at most one integer conversion (d i u x X o, with
//! flags, width and precision) besides "%%", so it is safe to format with one int.
bool isSafeTexturePattern(const irr::core::stringc& pattern);

//! Lets the registry's map loader create point clouds for "pointcloud" elements.
void registerPointcloudObjects(GameMap& map);
