#pragma once

#include <irrlicht.h>

struct CatalogueStar;

//! Colour of a star of that B-V colour index, from blue-white (-0.4) through white (0.4) to
//! orange-red (2.0), at full brightness.
irr::video::SColor starColour(irr::f32 colourIndex);
//! Brightness (0..1) a star of that magnitude is drawn with: full to 1.5, fading to a third at
//! the faintest drawn magnitudes.
irr::f32 starBrightness(irr::f32 magnitude);
//! Point size in pixels of a star of that magnitude: 3 brighter than 1, 2 to 2.5, else 1.
irr::s32 starPointSize(irr::f32 magnitude);

//! Where a catalogue star stands in the scene at a distance: its J2000 equatorial direction
//! turned into the J2000 ecliptic and then into the scene's axes, as the bodies are placed.
irr::core::vector3df sceneDirectionOfStar(const CatalogueStar& star, irr::f32 distance);

//! Fills a point-list node with the stars of a star file of the archive, one buffer per point
//! size (its material's thickness makes up for the driver's shrinking of distant points), at the
//! given distance around the node, and keeps the node on the active camera (but in the galaxy
//! view, see below), so that the stars stand in their directions wherever one flies. False, with an
//! error line, when the file is missing or refused; the node is left as it was.
bool fillWithCatalogueStars(irr::scene::IMeshSceneNode* node, const irr::core::stringc& file,
                            irr::f32 distance, const irr::core::stringc& cloudName);
//! When the node is a cloud of catalogue stars, it no longer follows that camera while the
//! camera is active (the galaxy view's, which looks at the galaxy from far outside); other
//! nodes are left alone.
void leaveCatalogueStarsBehind(irr::scene::ISceneNode* node,
                               const irr::scene::ICameraSceneNode* camera);
