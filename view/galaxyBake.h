#pragma once

#include <irrlicht.h>
#include <memory>
#include <vector>

class GameObject;

//! Redraws the galaxy, seen only from the fixed galaxy camera, as a few prebuilt buffers: its
//! billboards become one buffer of camera-facing quads per texture and material, its point
//! clouds one point list. The map's nodes stay in the scene graph (hidden), so the registry,
//! lookups and descriptions are unchanged. Objects [first, end) of the list are the galaxy's.
void bakeGalaxyView(const std::vector<std::unique_ptr<GameObject>>& objects, irr::u32 first,
                    irr::u32 end, irr::scene::ICameraSceneNode* camera);
//! Draws the galaxy from the prebuilt buffers (true) or from the map's own nodes (false).
void setGalaxyBaked(bool baked);
//! Quads and points in the prebuilt buffers (0 before baking).
irr::u32 bakedGalaxyQuadCount();
irr::u32 bakedGalaxyPointCount();
//! True for a node of the galaxy that the prebuilt buffers draw in its place (hidden itself,
//! but on screen as far as the user can tell).
bool isDrawnFromBakedGalaxy(irr::scene::ISceneNode* node);
