/*
 * Checks the object child that scene elements share: its name, position, rotation, scale and
 * parent children are read in order and applied to the element's node. Cases cover defaults,
 * missing attributes reading as 0, later children overriding earlier ones, and unknown children
 * being skipped. Parent tests show that a parent may come from an earlier map load. An unknown
 * parent, or one that would close a loop, is logged and leaves the node under the scene root.
 * readObject can also run again on an existing object through a reader placed just after the start
 * tag.
 */
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/scene/sceneTest.h"

#include <string>
#include <vector>

using namespace irr;

namespace
{

using ObjectElementTest = SceneTest;

// EXPECT_FLOAT_EQ allows only a few units in the last place per component.
void expectVector(const core::vector3df& actual, const core::vector3df& expected)
{
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Z, expected.Z);
}

} // namespace

TEST_F(ObjectElementTest, ChildrenNameAndPlaceTheNode)
{
    struct PlacementCase
    {
        const char* title;
        const char* children;
        const char* name;
        core::vector3df position;
        core::vector3df rotation;
        core::vector3df scale;
    };
    // In the end-tag case, name and position are read once with their attributes and again at
    // their end tags without them, so the name ends empty and x falls back to 0.
    const PlacementCase cases[] = {
        {"no object child keeps the defaults",
         nullptr,
         "Object_1001",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1}},
        {"name and full placement",
         "<name value=\"Earth\"/><position x=\"1\" y=\"2\" z=\"3\"/>"
         "<rotation x=\"10\" y=\"20\" z=\"30\"/><scale x=\"4\" y=\"5\" z=\"6\"/>",
         "Earth",
         {1, 2, 3},
         {10, 20, 30},
         {4, 5, 6}},
        {"missing scale attributes are 0",
         "<scale x=\"2\"/>",
         "Object_1001",
         {0, 0, 0},
         {0, 0, 0},
         {2, 0, 0}},
        {"the second position wins",
         "<position x=\"1\"/><position y=\"7\"/>",
         "Object_1001",
         {0, 7, 0},
         {0, 0, 0},
         {1, 1, 1}},
        {"a leaf with an end tag runs again without attributes",
         "<name value=\"Earth\"></name><position x=\"3\"></position>",
         "",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1}},
        {"a name without value is empty", "<name/>", "", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"unknown children are ignored",
         "<colour value=\"red\"/><name value=\"Mars\"/>",
         "Mars",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1}},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        std::string element = "<map><mesh file=\"meshes/square.obj\">";
        // A null children entry means no object element at all, so everything comes from the mesh
        // element's defaults.
        if (c.children)
            element += std::string("<object>") + c.children + "</object>";
        loadMapText(element + "</mesh></map>");
        ASSERT_EQ(activeMap->objects.size(), 1u);
        GameObject* o = object(0);
        EXPECT_STREQ(o->name.c_str(), c.name);
        // The load message carries the name in force at the end, which is empty in the cases that
        // clear it.
        EXPECT_TRUE(logged(std::string("Mesh ") + c.name + " loaded."));
        ASSERT_NE(o->node, nullptr);
        expectVector(o->node->getPosition(), c.position);
        expectVector(o->node->getRotation(), c.rotation);
        expectVector(o->node->getScale(), c.scale);
        EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
    }
}

TEST_F(ObjectElementTest, ParentAttachesUnderAnEarlierObject)
{
    loadMapText("<map><billboard><object><name value=\"Sun\"/><position x=\"100\"/></object>"
                "</billboard></map>",
                "maps/sun.xml");
    // Earth's map names Sun from the earlier load; the light then takes Earth, named in the
    // element before it.
    loadMapText("<map><mesh file=\"meshes/square.obj\"><object><position x=\"5\"/>"
                "<parent value=\"Sun\"/><name value=\"Earth\"/></object></mesh>"
                "<light><object><parent value=\"Earth\"/></object></light></map>",
                "maps/earth.xml");
    GameObject* sun = activeMap->findObject("Sun");
    GameObject* earth = activeMap->findObject("Earth");
    ASSERT_TRUE(sun && earth);
    EXPECT_EQ(earth->node->getParent(), sun->node);
    EXPECT_EQ(lastObject()->node->getParent(), earth->node);
    // The position stays relative to the parent, whatever the order of the children.
    expectVector(earth->node->getPosition(), {5, 0, 0});
    // Sun is updated first because Earth's absolute position is built from its parent's, giving
    // 100 + 5 = 105 on x.
    sun->node->updateAbsolutePosition();
    earth->node->updateAbsolutePosition();
    expectVector(earth->node->getAbsolutePosition(), {105, 0, 0});
}

TEST_F(ObjectElementTest, UnknownParentLogsAndKeepsReading)
{
    loadMapText("<map><billboard><object><parent value=\"Vulcan\"/><position x=\"2\"/>"
                "<name value=\"Moon\"/></object></billboard></map>");
    GameObject* moon = object(0);
    EXPECT_TRUE(logged("ERROR: object Vulcan not found!"));
    // The unknown parent leaves the node under the scene root, and the children after it are still
    // read.
    EXPECT_EQ(moon->node->getParent(), gContext.sceneManager->getRootSceneNode());
    EXPECT_STREQ(moon->name.c_str(), "Moon");
    expectVector(moon->node->getPosition(), {2, 0, 0});
}

TEST_F(ObjectElementTest, ParentThatWouldCloseALoopIsRefused)
{
    // The element may name its own object by the default name; that parent is refused.
    loadMapText("<map><billboard><object><parent value=\"Object_1001\"/><name value=\"A\"/>"
                "<position x=\"3\"/></object></billboard>"
                "<billboard><object><name value=\"B\"/><parent value=\"A\"/></object></billboard>"
                "<billboard><object><name value=\"C\"/><parent value=\"B\"/></object></billboard>"
                "</map>");
    GameObject* a = activeMap->findObject("A");
    GameObject* b = activeMap->findObject("B");
    GameObject* c = activeMap->findObject("C");
    ASSERT_TRUE(a && b && c);
    // The default name is the object's own at that point, so the parent would be itself; the name
    // A is only set afterwards.
    EXPECT_TRUE(logged("ERROR: object Object_1001 cannot take Object_1001 as its parent: it is "
                       "the object itself or lies below it!"));
    EXPECT_EQ(a->node->getParent(), gContext.sceneManager->getRootSceneNode());
    expectVector(a->node->getPosition(), {3, 0, 0});
    EXPECT_EQ(b->node->getParent(), a->node);
    EXPECT_EQ(c->node->getParent(), b->node);

    // Reading an object element for A again: its child and grandchild are refused as parents.
    for (const char* below : {"B", "C", "A"})
    {
        SCOPED_TRACE(below);
        log.lines.clear();
        // The reader starts past the object start tag, so readObject reads the children as it
        // would inside an element; the caller drops the reader afterwards.
        io::IXMLReader* reader = readerAfterStartTag(std::string("<object><parent value=\"") +
                                                     below + "\"/><position y=\"9\"/></object>");
        a->readObject(reader);
        reader->drop();
        EXPECT_TRUE(logged(std::string("ERROR: object A cannot take ") + below +
                           " as its parent: it is the object itself or lies below it!"));
        EXPECT_EQ(a->node->getParent(), gContext.sceneManager->getRootSceneNode());
        // The new position child replaces x=3 with (0, 9, 0) because missing attributes read as 0.
        expectVector(a->node->getPosition(), {0, 9, 0});
    }

    // Moving C up under A is no loop.
    log.lines.clear();
    io::IXMLReader* reader = readerAfterStartTag("<object><parent value=\"A\"/></object>");
    // C lies below A, not above it, so taking A as its parent closes no loop.
    c->readObject(reader);
    reader->drop();
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
    EXPECT_EQ(c->node->getParent(), a->node);
}

TEST_F(ObjectElementTest, SharedReadersWithoutReaderChangeNothing)
{
    loadMapText("<map><mesh file=\"meshes/square.obj\"></mesh></map>");
    GameObject* o = object(0);
    // Null readers are accepted and change nothing; readSharedChild then reports the child as not
    // handled.
    o->readObject(nullptr);
    o->readMaterial(nullptr);
    o->readRotationAnimator(nullptr);
    EXPECT_STREQ(o->name.c_str(), "Object_1001");
    EXPECT_TRUE(o->node->getAnimators().empty());
    EXPECT_FALSE(o->readSharedChild(nullptr, "size"));
}
