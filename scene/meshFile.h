#pragma once

#include <irrlicht.h>

// The engine's mesh loader reads its XML meshes (.irrmesh) with the same trusting XML reader as
// the maps, reserves room for whatever vertex and index counts a file claims, and takes any
// index and material type it finds. A mesh file is checked before the engine reads it and the
// mesh after: a mesh the renderer could not draw safely is refused with an error line.

//! What is wrong with a loaded mesh that a renderer would trip over (an index past its buffer's
//! vertices); empty when it is sound. Material types the driver does not know are set to
//! solid, each with an error line.
irr::core::stringc checkLoadedMesh(irr::scene::IMesh* mesh, irr::video::IVideoDriver* driver,
                                   const irr::core::stringc& fileName);

//! The mesh of the archive, through the engine's mesh cache; an XML mesh is checked before and
//! after the engine reads it. Null (with an "ERROR: " line) when it is refused or cannot load;
//! such a file is not read again (the engine's loader leaks a buffer on some broken files).
irr::scene::IAnimatedMesh* loadMesh(const irr::io::path& fileName);

//! Forgets which XML meshes failed, so that they are read again.
void forgetFailedMeshes();
