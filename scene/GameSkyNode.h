#pragma once

#include <irrlicht.h>

//! The sky box: a cube of six textured faces around the camera, drawn as the engine draws its
//! own. On OpenGL the drawn sky is kept in a picture of the window's size and copied into each
//! frame while the camera looks the same way: on a software renderer the magnified, filtered
//! faces were most of a frame's cost at large windows, and a copy costs a small part of that.
class GameSkyNode : public irr::scene::ISceneNode
{
public:
    //! Faces in the order of the engine's sky box: top, bottom, left, right, front, back; a
    //! null face is drawn untextured.
    GameSkyNode(irr::video::ITexture* const faces[6], irr::scene::ISceneManager* manager,
                irr::s32 id);
    ~GameSkyNode() override;

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    irr::u32 getMaterialCount() const override;
    irr::video::SMaterial& getMaterial(irr::u32 index) override;
    irr::scene::ESCENE_NODE_TYPE getType() const override;

    //! Times the faces were drawn, into the kept picture or straight into the frame.
    irr::u32 facesDrawnCount() const { return facesDrawn; }

private:
    void drawFaces();
    //! True when the kept picture shows the sky as the camera sees it now.
    bool keptPictureHolds(const irr::core::matrix4& view, const irr::core::matrix4& projection,
                          const irr::core::dimension2d<irr::u32>& size) const;
    //! Makes the kept picture of that size; false when the driver cannot.
    bool makeKeptPicture(const irr::core::dimension2d<irr::u32>& size);
    void dropKeptPicture();

    irr::video::SMaterial materials[6];
    irr::video::S3DVertex vertices[24];
    irr::core::aabbox3d<irr::f32> box;
    irr::u32 facesDrawn = 0;

    //! The kept picture: an OpenGL frame buffer and its colour buffer (0 while there is none).
    unsigned int keptFrameBuffer = 0;
    unsigned int keptColourBuffer = 0;
    bool keptValid = false;
    irr::core::dimension2d<irr::u32> keptSize;
    irr::core::matrix4 keptView;
    irr::core::matrix4 keptProjection;
};
