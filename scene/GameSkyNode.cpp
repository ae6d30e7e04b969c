#include "scene/GameSkyNode.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

using namespace irr;

namespace
{

//! The engine's faces in the order it keeps them (front, left, back, right, top, bottom), each
//! as three corners of the unit cube: the first, the one along the picture's rows and the one
//! along its columns; and which inset edge of the picture the first corner sits on.
struct FaceCorners
{
    core::vector3df origin, alongRows, alongColumns;
    bool farU, farV;
};

const FaceCorners faceCorners[6] = {
    {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, true, true}, // front
    {{1, -1, -1}, {1, -1, 1}, {1, 1, -1}, true, true},    // left
    {{1, -1, 1}, {-1, -1, 1}, {1, 1, 1}, true, true},     // back
    {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, 1}, true, true},  // right
    {{1, 1, -1}, {1, 1, 1}, {-1, 1, -1}, true, true},     // top
    {{1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, false, false}, // bottom
};

//! The engine's face order from the order the faces are handed in (top, bottom, left, right,
//! front, back).
const u32 handedIndex[6] = {4, 5, 2, 3, 0, 1};

bool sameMatrix(const core::matrix4& a, const core::matrix4& b)
{
    for (u32 i = 0; i < 16; ++i)
    {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

GameSkyNode::GameSkyNode(video::ITexture* const faces[6], scene::ISceneManager* manager, s32 id)
    : scene::ISceneNode(manager->getRootSceneNode(), manager, id)
{
    setAutomaticCulling(scene::EAC_OFF);
    video::SMaterial material;
    material.Lighting = false;
    material.ZBuffer = video::ECFN_NEVER; // never tested against the depth buffer
    material.ZWriteEnable = false;
    material.AntiAliasing = 0;
    material.TextureLayer[0].TextureWrapU = video::ETC_CLAMP_TO_EDGE;
    material.TextureLayer[0].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
    for (u32 handed = 0; handed < 6; ++handed)
    {
        materials[handedIndex[handed]] = material;
        materials[handedIndex[handed]].setTexture(0, faces[handed]);
    }

    const video::SColor white(255, 255, 255, 255);
    for (u32 face = 0; face < 6; ++face)
    {
        video::ITexture* texture = materials[face].getTexture(0);
        // The engine keeps its faces a third of a texel inside the picture's edges.
        const f32 inset = texture ? 1.0f / (texture->getSize().Width * 1.5f) : 0.0f;
        const FaceCorners& c = faceCorners[face];
        const f32 u0 = c.farU ? 1.0f - inset : inset, u1 = c.farU ? inset : 1.0f - inset;
        const f32 v0 = c.farV ? 1.0f - inset : inset, v1 = c.farV ? inset : 1.0f - inset;
        const core::vector3df across = c.alongRows - c.origin + c.alongColumns;
        const core::vector3df normal =
            (c.alongRows - c.origin).crossProduct(c.alongColumns - c.origin).normalize() * -1.0f;
        video::S3DVertex* v = &vertices[face * 4];
        v[0] = video::S3DVertex(c.origin, normal, white, core::vector2df(u0, v0));
        v[1] = video::S3DVertex(c.alongRows, normal, white, core::vector2df(u1, v0));
        v[2] = video::S3DVertex(across, normal, white, core::vector2df(u1, v1));
        v[3] = video::S3DVertex(c.alongColumns, normal, white, core::vector2df(u0, v1));
    }
}

GameSkyNode::~GameSkyNode()
{
    dropKeptPicture();
}

void GameSkyNode::OnRegisterSceneNode()
{
    if (IsVisible)
        SceneManager->registerNodeForRendering(this, scene::ESNRP_SKY_BOX);
    ISceneNode::OnRegisterSceneNode();
}

void GameSkyNode::drawFaces()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    for (u32 face = 0; face < 6; ++face)
    {
        driver->setMaterial(materials[face]);
        driver->drawIndexedTriangleList(&vertices[face * 4], 4, indices, 2);
    }
    ++facesDrawn;
}

bool GameSkyNode::keptPictureHolds(const core::matrix4& view, const core::matrix4& projection,
                                   const core::dimension2d<u32>& size) const
{
    // The sky is centred on the camera: moving it changes nothing, turning it does.
    core::matrix4 turn = view;
    turn.setTranslation(core::vector3df(0, 0, 0));
    core::matrix4 keptTurn = keptView;
    keptTurn.setTranslation(core::vector3df(0, 0, 0));
    return keptValid && size == keptSize && sameMatrix(turn, keptTurn) &&
           sameMatrix(projection, keptProjection);
}

bool GameSkyNode::makeKeptPicture(const core::dimension2d<u32>& size)
{
    dropKeptPicture();
    glGenFramebuffers(1, &keptFrameBuffer);
    glGenRenderbuffers(1, &keptColourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, keptColourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, static_cast<GLsizei>(size.Width),
                          static_cast<GLsizei>(size.Height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, keptFrameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              keptColourBuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        dropKeptPicture();
        return false;
    }
    keptSize = size;
    return true;
}

void GameSkyNode::dropKeptPicture()
{
    if (keptFrameBuffer)
        glDeleteFramebuffers(1, &keptFrameBuffer);
    if (keptColourBuffer)
        glDeleteRenderbuffers(1, &keptColourBuffer);
    keptFrameBuffer = 0;
    keptColourBuffer = 0;
    keptValid = false;
}

void GameSkyNode::render()
{
    scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!camera || !driver || camera->isOrthogonal())
        return;
    // Centred on the camera, halfway between its near and far planes.
    core::matrix4 transform(AbsoluteTransformation);
    transform.setTranslation(camera->getAbsolutePosition());
    core::matrix4 scale;
    scale.setScale(core::vector3df((camera->getNearValue() + camera->getFarValue()) * 0.5f));
    driver->setTransform(video::ETS_WORLD, transform * scale);

    // The kept picture needs OpenGL and a frame that fills the window (not a picture drawn
    // into a texture or a part of the window).
    const core::dimension2d<u32> screen = driver->getScreenSize();
    const core::rect<s32> viewport = driver->getViewPort();
    GLint drawing = 0;
    if (driver->getDriverType() == video::EDT_OPENGL)
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    // The first frame is drawn straight away: the copy's first use costs the renderer time.
    if (facesDrawn == 0 || driver->getDriverType() != video::EDT_OPENGL || drawing != 0 ||
        viewport != core::rect<s32>(0, 0, screen.Width, screen.Height) || screen.Width == 0 ||
        screen.Height == 0)
    {
        drawFaces();
        return;
    }

    const core::matrix4 view = driver->getTransform(video::ETS_VIEW);
    const core::matrix4 projection = driver->getTransform(video::ETS_PROJECTION);
    if (!keptPictureHolds(view, projection, screen))
    {
        if (keptSize != screen || !keptFrameBuffer)
        {
            if (!makeKeptPicture(screen))
            {
                drawFaces();
                return;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, keptFrameBuffer);
        drawFaces();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        keptValid = true;
        keptView = view;
        keptProjection = projection;
    }
    // A copy of equal size, without filtering.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFrameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLint w = static_cast<GLint>(screen.Width), h = static_cast<GLint>(screen.Height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const core::aabbox3d<f32>& GameSkyNode::getBoundingBox() const
{
    return box;
}

u32 GameSkyNode::getMaterialCount() const
{
    return 6;
}

video::SMaterial& GameSkyNode::getMaterial(u32 index)
{
    return materials[index < 6 ? index : 0];
}

scene::ESCENE_NODE_TYPE GameSkyNode::getType() const
{
    return scene::ESNT_SKY_BOX;
}
