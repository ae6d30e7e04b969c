#pragma once

#include <irrlicht.h>

// The spheres, Saturn's rings and the pivot that the maps name are built here rather than read
// from files, and put into the engine's mesh cache under the names the maps use; the map
// objects take meshes from that cache only.

//! Mesh names in the cache, as the maps write them.
constexpr const char* SPHERE_MESH = "media_meshes/sphere.irrmesh";
constexpr const char* FINE_SPHERE_MESH = "media_meshes/sphere_fine.irrmesh";
//! The sphere that stands in for either of the two above while it is drawn only a few pixels
//! across (scene/sphereDetail.h); no map names it.
constexpr const char* COARSE_SPHERE_MESH = "media_meshes/sphere_coarse.irrmesh";
constexpr const char* RINGS_MESH = "media_meshes/rings.irrmesh";
constexpr const char* PIVOT_MESH = "media_meshes/pivot.irrmesh";

//! Unit sphere with equirectangular texture coordinates: u runs west to east from longitude
//! -180 at u = 0, v from the north pole (+Y) at v = 0 to the south pole at v = 1. The caller
//! drops the result.
irr::scene::SMeshBuffer* buildSphereBuffer(int segments, int rings);

//! Flat ring in the plane y = 0 between the two radii; u runs from the inner (0) to the outer
//! edge (1). The caller drops the result.
irr::scene::SMeshBuffer* buildRingBuffer(float inner, float outer, int segments);

//! A node anchor that draws nothing: one triangle of zero area at its origin. The caller drops
//! the result.
irr::scene::SMeshBuffer* buildPivotBuffer();

//! The mesh of that name from the scene manager's mesh cache, where the program's own meshes
//! are; null for any other name. Map objects take their meshes only through here, so that no
//! map can make the engine parse a mesh file.
irr::scene::IAnimatedMesh* cachedMesh(irr::scene::ISceneManager* sceneManager,
                                      const irr::core::stringc& name);

//! Adds the five meshes to the scene manager's mesh cache; a name already cached is left as it
//! is, so calling it again (after the cache dropped unused meshes) only fills the gaps.
void addProgramMeshes(irr::scene::ISceneManager* sceneManager);
