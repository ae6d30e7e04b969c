/*
 * Makes a camera-facing billboard object; the constructor creates a white 10 x 10 node at the
 * origin, and load applies the shared children and resizes the node from a size child.
 */
#include "scene/GameBillboardObject.h"

#include "core/appContext.h"
#include "scene/elementReader.h"

using namespace irr;

GameBillboardObject::GameBillboardObject() : billboardNode(nullptr)
{
    kind = KIND_BILLBOARD;
    billboardNode = gContext.sceneManager->addBillboardSceneNode(
        nullptr, core::dimension2df(10, 10), core::vector3df(0, 0, 0), -1,
        video::SColor(255, 255, 255, 255), video::SColor(255, 255, 255, 255));
    node = billboardNode;
    if (node)
        node->setID(id);
}

GameBillboardObject::~GameBillboardObject() = default;

void GameBillboardObject::load(io::IXMLReader* reader)
{
    readElement(reader, "billboard",
                [&](const core::stringc& childName)
                {
                    if (readSharedChild(reader, childName) || childName != "size")
                        return;
                    // Both values are read even without a node; dimension2df takes width first, so
                    // height 2 and width 4 give a rectangle 4 wide and 2 high.
                    const f32 height = floatAttribute(reader, L"height");
                    const f32 width = floatAttribute(reader, L"width");
                    if (billboardNode)
                        billboardNode->setSize(core::dimension2df(width, height));
                });
}
