// Files whose markup would take the engine's XML reader past the end of its text (and so crash
// the program) reach it only up to the node that is broken, after an error line; every other
// file reaches the reader unchanged.
#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "scene/MapDescriptions.h"
#include "scene/xmlFile.h"
#include "tests/support/nullDevice.h"

#include <string>

using namespace irr;

namespace
{

struct MarkupCase
{
    std::string text;
    bool safe;
    std::string readable; //!< the leading part the reader is given when the text is unsafe
};

const MarkupCase markupCases[] = {
    {"", true, ""},
    {"plain text", true, ""},
    {"<map/>", true, ""},
    {"<?xml version=\"1.0\"?>\n<map><mesh file=\"a.obj\">\n</mesh></map>\n", true, ""},
    {"<map><!-- <mesh file=\"a.obj\"> --></map>", true, ""},
    {"<map><!----></map>", true, ""},
    {"<map><![CDATA[x]]></map>", true, ""},
    {"<map a='1' b=\"2\"/>", true, ""},
    // an unfinished tag at the end of the file: the reader looks for its '>' beyond the text
    {"<", false, ""},
    {"<map><mesh", false, "<map>"},
    {"<map></mesh", false, "<map>"},
    {"<map><mesh file=\"a.obj\"", false, "<map>"},
    {"<map><mesh file", false, "<map>"},
    {"<map/><?xml", false, "<map/>"},
    {"<map b></map>", false, ""},
    // "<!" constructs whose '>' comes within three characters: a body of negative length
    {"<map><!--></map>", false, "<map>"},
    {"<map><!x></map>", false, "<map>"},
    {"<map><!></map>", false, "<map>"},
    // a CDATA section whose "]]>" lies inside its own opening
    {"<map><![abcd]]></map>", false, "<map>"},
    // the same faults in 16-bit text behind a byte order mark
    {std::string("\xff\xfe<\0a\0/\0>\0", 10), true, ""},
    {std::string("\xff\xfe<\0a\0", 6), false, ""},
    // 32-bit text: whole characters are read as they are; a broken last character made the
    // reader turn bytes around past its buffer
    {std::string("\0\0\xfe\xff\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 20), true, ""},
    {std::string("\0\0\xfe\xff\0\0\0<\0\0\0a\0\0\0/\0\0\0>\x20", 21), false,
     std::string("\0\0\xfe\xff\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 20)},
    {std::string("\xff\xfe\0\0o\0\0\0o", 9), false, std::string("\xff\xfe\0\0o\0\0\0", 8)},
    // whole nodes after the broken one are not given to the reader either
    {"<map><a/>text<!x><b/></map>", false, "<map><a/>text"},
    {"<map><a/>\n<", false, "<map><a/>\n"},
    // a byte order mark of 16-bit text and nothing after it
    {std::string("\xff\xfe", 2), false, ""},
};

} // namespace

TEST(RobustnessXmlMarkup, GuardPassesExactlyTheMarkupTheReaderCanWalk)
{
    for (const MarkupCase& markup : markupCases)
    {
        const std::optional<s32> unsafe =
            findUnsafeXmlMarkup(markup.text.data(), static_cast<u32>(markup.text.size()));
        EXPECT_EQ(!unsafe, markup.safe) << "\"" << markup.text << "\"";
        if (unsafe)
        {
            EXPECT_LE(*unsafe, static_cast<s32>(markup.text.size())) << markup.text;
        }

        // The reader gets the whole of a safe text, else the part before the broken node,
        // which it can walk in turn.
        const XmlMarkupCheck check =
            checkXmlMarkup(markup.text.data(), static_cast<u32>(markup.text.size()));
        EXPECT_EQ(check.unsafeAt, unsafe);
        const std::string readable = markup.safe ? markup.text : markup.readable;
        EXPECT_EQ(markup.text.substr(0, check.readableBytes), readable) << markup.text;
        EXPECT_FALSE(findUnsafeXmlMarkup(readable.data(), static_cast<u32>(readable.size())))
            << markup.text;
    }
}

using RobustnessXmlFiles = NullDeviceTest;

TEST_F(RobustnessXmlFiles, MapCutShortInsideATagLoadsWhatComesBeforeAndTheNextMapLoads)
{
    writeFixture("maps/cut.xml", "<map>\n<light><object><name value=\"Lamp\"/></object></light>\n"
                                 "<mesh file=\"meshes/a.obj\"");
    writeFixture("maps/good.xml",
                 "<map><light><object><name value=\"Sun\"/></object></light></map>");

    activeMap->loadMap("maps/cut.xml");
    ASSERT_EQ(activeMap->objects.size(), 1u);
    EXPECT_EQ(activeMap->objects[0]->name, "Lamp");
    EXPECT_TRUE(logged("Map maps/cut.xml loading started..."));
    EXPECT_TRUE(logged("ERROR: \"maps/cut.xml\" is read only up to character 59: its markup is "
                       "broken near character 84."));
    EXPECT_TRUE(logged("Map maps/cut.xml loaded."));

    activeMap->loadMap("maps/good.xml");
    ASSERT_EQ(activeMap->objects.size(), 2u);
    EXPECT_EQ(activeMap->objects[1]->name, "Sun");
}

TEST_F(RobustnessXmlFiles, OneStrayCharacterAtTheEndCostsNothingBeforeIt)
{
    writeFixture("maps/stray.xml", "<map><light><object><name value=\"Mercury\"/></object>"
                                   "</light></map>\n<");
    activeMap->loadMap("maps/stray.xml");
    ASSERT_EQ(activeMap->objects.size(), 1u);
    EXPECT_EQ(activeMap->objects[0]->name, "Mercury");
    EXPECT_EQ(countLinesStartingWith("ERROR: \"maps/stray.xml\" is read only up to character"), 1);

    writeFixture("maps/_descriptions.xml",
                 "<descriptions><item><title value=\"Sun\"/><key value=\"Sun\"/>"
                 "<text>The star.</text></item></descriptions><");
    MapDescriptions loaded;
    loaded.load("maps/_descriptions.xml");
    EXPECT_EQ(loaded.itemCount, 1);
    core::stringc title;
    core::stringc text;
    loaded.lookup("Sun", title, text);
    EXPECT_EQ(title, "Sun");
    EXPECT_EQ(text, "The star.");
    EXPECT_EQ(countLinesStartingWith("ERROR: \"maps/_descriptions.xml\" is read only up to"), 1);
}

TEST_F(RobustnessXmlFiles, DescriptionsStopBeforeAShortComment)
{
    writeFixture("maps/_descriptions.xml",
                 "<descriptions><item><title value=\"Sun\"/><key value=\"Sun\"/><!x>"
                 "<text>The star.</text></item></descriptions>");
    MapDescriptions loaded;
    loaded.load("maps/_descriptions.xml");

    // The item is cut off before its text and never completed.
    EXPECT_EQ(loaded.itemCount, 0);
    EXPECT_EQ(countLinesStartingWith("ERROR: \"maps/_descriptions.xml\" is read only up to"), 1);
    EXPECT_TRUE(logged("Map description loaded."));
    core::stringc title = "x";
    core::stringc text = "x";
    loaded.lookup("Sun", title, text);
    EXPECT_EQ(title, "");
    EXPECT_EQ(text, "");
}

TEST_F(RobustnessXmlFiles, EmptyOrMissingFilesLoadNothingWithoutAnError)
{
    writeFixture("maps/empty.xml", "");
    activeMap->loadMap("maps/empty.xml");
    activeMap->loadMap("maps/none.xml");
    MapDescriptions loaded;
    loaded.load("maps/empty.xml");

    EXPECT_EQ(activeMap->objects.size(), 0u);
    EXPECT_EQ(loaded.itemCount, 0);
    EXPECT_TRUE(logged("Map maps/empty.xml loaded."));
    EXPECT_TRUE(logged("Map maps/none.xml loaded."));
    EXPECT_EQ(countLinesStartingWith("ERROR"), 0);
}
