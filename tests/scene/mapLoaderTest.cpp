/*
 * Drives GameMap's loader over map text and checks the objects it registers, with their kinds,
 * names, ids, nodes and positions, and the lines it logs. Object elements are found anywhere in
 * the reader's flat node sequence, and default names and ids continue from one file to the next. A
 * mapshift element offsets the later top-level objects of its file, a mesh outside the program's
 * set leaves an object without a node, and pointcloud elements load only once pointcloudFactory is
 * set. The last tests use the registry directly for free ids and for deleting the objects it owns.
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

using MapLoaderTest = SceneTest;

//! A point-cloud stand-in: an object with a node that reads only the shared children.
class FakePointcloud : public GameObject
{
public:
    // Sets its kind and gives itself an empty node carrying its own id, so the node id matches the
    // object id as it does for the other kinds.
    FakePointcloud()
    {
        kind = KIND_POINTCLOUD;
        node = gContext.sceneManager->addEmptySceneNode();
        node->setID(id);
    }
};

// A plain function, so that it can be assigned to pointcloudFactory.
GameObject* createFakePointcloud()
{
    return new FakePointcloud();
}

//! Counts its own destructions.
class CountedObject : public GameObject
{
public:
    // Holds a reference to the caller's counter, which must outlive the object.
    explicit CountedObject(int& deletionCount) : deletions(deletionCount) {}
    // Adds one per destruction, so the count shows how many owned objects the registry deleted.
    ~CountedObject() override { ++deletions; }

private:
    int& deletions;
};

// Wraps object children in a billboard, the kind these tests use when the kind does not matter.
std::string billboardAt(const std::string& objectChildren)
{
    return "<billboard><object>" + objectChildren + "</object></billboard>";
}

} // namespace

TEST_F(MapLoaderTest, FileWithoutObjectsStillLogsBothLines)
{
    // Comments, unknown elements and bare text are passed over without errors; the missing file is
    // treated the same way and still logs both lines.
    writeFixture("maps/empty.xml", "<map><!-- nothing here --><other a=\"1\"/>text</map>");
    for (const char* file : {"maps/empty.xml", "maps/missing.xml"})
    {
        SCOPED_TRACE(file);
        log.lines.clear();
        activeMap->loadMap(file);
        EXPECT_TRUE(logged(std::string("Map ") + file + " loading started..."));
        EXPECT_TRUE(logged(std::string("Map ") + file + " loaded."));
        EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
    }
    EXPECT_EQ(activeMap->objects.size(), 0u);
}

TEST_F(MapLoaderTest, ObjectElementsAreFoundAnywhereInTheFlatNodeSequence)
{
    // The mesh sits two unknown elements deep and is still read, because the loader scans nodes in
    // order rather than by nesting.
    loadMapText("<map><group><deeper><mesh file=\"meshes/square.obj\"><object>"
                "<name value=\"Inner\"/></object></mesh></deeper></group>"
                "<light><object><name value=\"Lamp\"/></object></light></map>");
    ASSERT_EQ(activeMap->objects.size(), 2u);
    EXPECT_EQ(object(0)->kind, KIND_MESH);
    EXPECT_STREQ(object(0)->name.c_str(), "Inner");
    EXPECT_NE(object(0)->node, nullptr);
    EXPECT_EQ(object(1)->kind, KIND_LIGHT);
    EXPECT_TRUE(logged("Mesh Inner loaded."));
    EXPECT_TRUE(logged("Light Lamp loaded."));
}

TEST_F(MapLoaderTest, EmptyObjectElementSwallowsTheElementsAfterIt)
{
    // Without its end tag the billboard reads on: the light's "object" child names the
    // billboard, and neither the light nor the mesh becomes an object.
    loadMapText("<map><billboard/><light><object><name value=\"Lamp\"/></object></light>"
                "<mesh file=\"meshes/square.obj\"></mesh></map>");
    // Only the billboard is registered, under Lamp's name; the light and mesh elements are
    // consumed while reading it.
    ASSERT_EQ(activeMap->objects.size(), 1u);
    EXPECT_EQ(object(0)->kind, KIND_BILLBOARD);
    EXPECT_STREQ(object(0)->name.c_str(), "Lamp");
    EXPECT_TRUE(logged("Billboard Lamp loaded."));
    EXPECT_EQ(countLinesStartingWith("Light "), 0);
    EXPECT_EQ(countLinesStartingWith("Mesh "), 0);
}

TEST_F(MapLoaderTest, DefaultNamesAndIdsContinueAcrossFiles)
{
    // The first file takes ids 1001 to 1003 and the second 1004 and 1005, each named Object_
    // followed by its id.
    loadMapText("<map><light></light><billboard></billboard><skybox></skybox></map>",
                "maps/first.xml");
    loadMapText("<map><animatedmesh file=\"meshes/square.obj\"></animatedmesh>"
                "<mesh file=\"meshes/square.obj\"></mesh></map>",
                "maps/second.xml");
    ASSERT_EQ(activeMap->objects.size(), 5u);
    const s32 expectedKinds[] = {KIND_LIGHT, KIND_BILLBOARD, KIND_SKYBOX, KIND_ANIMATED_MESH,
                                 KIND_MESH};
    for (s32 i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        GameObject* o = object(i);
        EXPECT_EQ(o->kind, expectedKinds[i]);
        EXPECT_EQ(o->id, 1001 + i);
        EXPECT_EQ(o->name, core::stringc("Object_") + core::stringc(1001 + i));
        ASSERT_NE(o->node, nullptr);
        EXPECT_EQ(o->node->getID(), o->id);
    }
    EXPECT_TRUE(logged("Light Object_1001 loaded."));
    EXPECT_TRUE(logged("Billboard Object_1002 loaded."));
    // The sky box line carries no name.
    EXPECT_TRUE(logged("Skybox loaded."));
    EXPECT_TRUE(logged("AnimatedMesh Object_1004 loaded."));
    EXPECT_TRUE(logged("Mesh Object_1005 loaded."));
}

TEST_F(MapLoaderTest, FindObjectReturnsTheFirstRegisteredAndLogsMisses)
{
    loadMapText("<map>" + billboardAt("<name value=\"Twin\"/>") + "</map>", "maps/a.xml");
    loadMapText("<map>" + billboardAt("<name value=\"Twin\"/>") + "</map>", "maps/b.xml");
    ASSERT_EQ(activeMap->objects.size(), 2u);
    // Of the two objects named Twin, the one registered first is returned, and a hit logs nothing.
    EXPECT_EQ(activeMap->findObject("Twin"), object(0));
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);

    // Names match whole and case-sensitively: other case, a trailing space, a prefix and the empty
    // name each miss and log one not-found line.
    for (const char* miss : {"twin", "Twin ", "Twi", ""})
    {
        log.lines.clear();
        EXPECT_EQ(activeMap->findObject(miss), nullptr) << miss;
        EXPECT_TRUE(logged(std::string("ERROR: object ") + miss + " not found!")) << miss;
    }
}

TEST_F(MapLoaderTest, MapShiftMovesTopLevelObjectsThatFollowIt)
{
    struct ShiftCase
    {
        const char* title;
        std::string body;
        core::vector3df expected; // position of the file's last object
    };
    // Cases run in order, each in its own file, so a case also checks that the shift from the case
    // before does not carry over. A shift of 0.01 has squared length 0.0001 and counts as none,
    // while 0.02 moves x from 5 to 5.02.
    const std::vector<ShiftCase> cases = {
        {"no shift", billboardAt("<position x=\"5\"/>"), {5, 0, 0}},
        {"squared length 0.0001 is no shift",
         "<mapshift x=\"0.01\"/>" + billboardAt("<position x=\"5\"/>"),
         {5, 0, 0}},
        {"0.02 is applied",
         "<mapshift x=\"0.02\"/>" + billboardAt("<position x=\"5\"/>"),
         {5.02f, 0, 0}},
        {"the next file starts without shift", billboardAt("<position x=\"5\"/>"), {5, 0, 0}},
        {"added to the element's own position",
         "<mapshift x=\"10\" y=\"20\" z=\"30\"/>" +
             billboardAt("<position x=\"1\" y=\"2\" z=\"3\"/>"),
         {11, 22, 33}},
        {"every following object, missing attributes 0",
         "<mapshift y=\"3\"/>" + billboardAt("") + billboardAt("<position x=\"5\"/>"),
         {5, 3, 0}},
        {"a later shift replaces the earlier",
         "<mapshift x=\"10\"/><mapshift y=\"3\"/>" + billboardAt("<position x=\"5\"/>"),
         {5, 3, 0}},
        {"an end tag resets the shift",
         "<mapshift x=\"10\"></mapshift>" + billboardAt("<position x=\"5\"/>"),
         {5, 0, 0}},
        {"a parented object is not shifted",
         billboardAt("<name value=\"Anchor\"/>") + "<mapshift x=\"10\"/>" +
             billboardAt("<parent value=\"Anchor\"/><position x=\"5\"/>"),
         {5, 0, 0}},
        {"the sky box is shifted too", "<mapshift z=\"7\"/><skybox></skybox>", {0, 0, 7}},
    };
    // Gives each case a file name of its own.
    int fileNumber = 0;
    for (const ShiftCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        loadMapText("<map>" + c.body + "</map>",
                    "maps/shift" + std::to_string(fileNumber++) + ".xml");
        // The sky box and billboards must have a node before their positions are read.
        ASSERT_NE(lastObject()->node, nullptr);
        const core::vector3df position = lastObject()->node->getPosition();
        EXPECT_FLOAT_EQ(position.X, c.expected.X);
        EXPECT_FLOAT_EQ(position.Y, c.expected.Y);
        EXPECT_FLOAT_EQ(position.Z, c.expected.Z);
    }
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}

TEST_F(MapLoaderTest, MeshThatCannotBeLoadedLeavesAnObjectWithoutNode)
{
    loadMapText("<map><billboard><object><name value=\"Holder\"/></object></billboard>"
                "<mapshift x=\"5\"/>"
                "<mesh file=\"meshes/none.obj\"><object><name value=\"Ghost\"/>"
                "<parent value=\"Holder\"/><position x=\"1\"/><rotation y=\"2\"/>"
                "<scale x=\"3\"/></object>"
                "<material><type value=\"EMT_SOLID\"/><flag name=\"EMF_LIGHTING\" value=\"OFF\"/>"
                "<texture file=\"textures/a.tga\" layer=\"0\"/>"
                "<diffusecolor r=\"0.5\" layer=\"0\"/></material>"
                "<rotationanimator><rotation y=\"1\"/></rotationanimator>"
                "<flycircleanimator></flycircleanimator></mesh>"
                "<animatedmesh file=\"\"></animatedmesh>"
                "<billboard><object><name value=\"Child\"/><parent value=\"Ghost\"/></object>"
                "</billboard></map>");
    // Holder, Ghost, the animated mesh and Child make four objects; Ghost's material and animator
    // children do not stop the load.
    ASSERT_EQ(activeMap->objects.size(), 4u);
    GameObject* ghost = activeMap->findObject("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->node, nullptr);
    // Ghost takes 1002 after Holder's 1001, so a mesh that is not read still uses up an id.
    EXPECT_EQ(ghost->id, 1002);
    EXPECT_TRUE(logged("Mesh Ghost loaded."));
    EXPECT_TRUE(logged("ERROR: Mesh file \"meshes/none.obj\" of object Ghost is none of the "
                       "program's meshes; it is not read and the object has no node."));
    EXPECT_EQ(object(2)->node, nullptr);
    EXPECT_TRUE(logged("AnimatedMesh Object_1003 loaded."));
    EXPECT_TRUE(logged("ERROR: Mesh file \"\" of object Object_1003 is none of the program's "
                       "meshes; it is not read and the object has no node."));

    // A child naming the node-less object keeps the scene's root as parent.
    GameObject* child = activeMap->findObject("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->node->getParent(), gContext.sceneManager->getRootSceneNode());
    // With Ghost having no node, Child is placed as an unparented object and gets the mapshift of
    // 5.
    EXPECT_TRUE(child->node->getPosition().equals(core::vector3df(5, 0, 0)));
    // Runs virtual time on with the node-less objects still in the map.
    advanceVirtualTime(100);
}

TEST_F(MapLoaderTest, PointcloudElementsNeedTheInstalledFactory)
{
    loadMapText("<map><pointcloud><object><name value=\"Belt\"/></object>"
                "<mesh file=\"meshes/square.obj\"></mesh></pointcloud>"
                "<light></light></map>",
                "maps/without.xml");
    // The element's contents are passed over, the mesh inside it included.
    ASSERT_EQ(activeMap->objects.size(), 1u);
    EXPECT_EQ(object(0)->kind, KIND_LIGHT);
    // A single error line for the whole element.
    EXPECT_EQ(countLinesStartingWith("ERROR: Pointcloud element cannot be read"), 1);
    EXPECT_EQ(countLinesStartingWith("Pointcloud "), 0);

    // With the factory set, the same element loads: it takes 1002 after the light's 1001 from the
    // earlier file, and the mapshift of 4 moves it.
    activeMap->pointcloudFactory = createFakePointcloud;
    loadMapText("<map><mapshift x=\"4\"/><pointcloud><object><name value=\"Belt\"/></object>"
                "</pointcloud></map>",
                "maps/with.xml");
    ASSERT_EQ(activeMap->objects.size(), 2u);
    EXPECT_EQ(object(1)->kind, KIND_POINTCLOUD);
    EXPECT_EQ(object(1)->id, 1002);
    EXPECT_STREQ(object(1)->name.c_str(), "Belt");
    EXPECT_TRUE(logged("Pointcloud Belt loaded."));
    EXPECT_TRUE(object(1)->node->getPosition().equals(core::vector3df(4, 0, 0)));
}

TEST_F(MapLoaderTest, FreeIdIsTheSmallestUnusedFrom1001)
{
    GameMap* registry = activeMap;
    // An empty registry starts its free ids at 1001.
    EXPECT_EQ(registry->getFreeId(), 1001);
    GameObject* first = new GameObject();
    registry->addObject(first);
    GameObject* third = new GameObject();
    // Set by hand to leave a gap at 1002.
    third->id = 1003;
    registry->addObject(third);
    EXPECT_EQ(registry->objects.size(), 2u);
    EXPECT_EQ(registry->getFreeId(), 1002);
    GameObject* second = new GameObject();
    // A newly constructed object already holds the free id 1002 and its default name before it is
    // added.
    EXPECT_EQ(second->id, 1002);
    EXPECT_STREQ(second->name.c_str(), "Object_1002");
    registry->addObject(second);
    // With 1001 to 1003 taken, the next free id is 1004.
    EXPECT_EQ(registry->getFreeId(), 1004);
}

TEST_F(MapLoaderTest, RegistryDeletesEveryObjectItOwns)
{
    int deletions = 0;
    // A map of its own rather than the fixture's, so deleting it touches only these two objects.
    GameMap* registry = new GameMap();
    registry->addObject(new CountedObject(deletions));
    registry->addObject(new CountedObject(deletions));
    delete registry;
    EXPECT_EQ(deletions, 2);
}
