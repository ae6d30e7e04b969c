/*
 * Writes descriptions files as fixtures, loads each into a fresh MapDescriptions and checks both
 * the stored table (itemCount, items, keyCount) and lookup by key. The helpers item and key build
 * the XML, so that in each generated item the text element's end tag is the first end tag inside
 * it. The tests cover which item wins a shared key, misses, how that first inner end tag closes an
 * item, a missing file, the caps on items, keys and text length with the error lines they log, and
 * bytes above 0x7f surviving the load and a widen and narrow round trip.
 */
#include "core/appContext.h"
#include "scene/MapDescriptions.h"
#include "scene/elementReader.h"
#include "tests/scene/sceneTest.h"

#include <memory>
#include <string>

using namespace irr;

namespace
{

class DescriptionsTest : public SceneTest
{
protected:
    //! Loads the text as the descriptions file.
    std::unique_ptr<MapDescriptions> loadDescriptions(const std::string& text)
    {
        writeFixture("maps/_descriptions.xml", text);
        // A new table for every call, so items from an earlier load in the same test never mix
        // into the result.
        auto loaded = std::make_unique<MapDescriptions>();
        loaded->load("maps/_descriptions.xml");
        return loaded;
    }

    // Emits the title first, then the given keys, then the text; the title and keys are
    // self-closing, so the text's end tag is the first inner end tag and the keys come before it
    // and are stored.
    static std::string item(const std::string& title, const std::string& keys,
                            const std::string& text)
    {
        return "<item><title value=\"" + title + "\"/>" + keys + "<text>" + text + "</text></item>";
    }

    // Self-closing, so it adds no end tag that could end the item's contents early.
    static std::string key(const std::string& value) { return "<key value=\"" + value + "\"/>"; }
};

// Both outputs start as "stale", so a miss has to clear them to empty rather than leave them
// untouched; the key is streamed with each failure to name the failing case.
void expectLookup(const MapDescriptions& loaded, const char* key, const char* title,
                  const char* text)
{
    core::stringc foundTitle = "stale";
    core::stringc foundText = "stale";
    loaded.lookup(key, foundTitle, foundText);
    EXPECT_STREQ(foundTitle.c_str(), title) << key;
    EXPECT_STREQ(foundText.c_str(), text) << key;
}

} // namespace

TEST_F(DescriptionsTest, ItemsAreLookedUpByAnyOfTheirKeys)
{
    auto loaded = loadDescriptions("<descriptions>\n" + item("Sun", key("Sun"), "Our star.") +
                                   "\n" + item("Earth", key("Earth") + key("Moon"), "Home.") +
                                   "\n" + item("Moon", key("Moon"), "Second.") + "\n" +
                                   item("Help", key("GUI_Help"), "Keys...") + "\n</descriptions>");
    EXPECT_EQ(loaded->itemCount, 4);
    // Earth holds both its keys in file order, which is why Moon resolves to it rather than to the
    // later Moon item.
    EXPECT_EQ(loaded->items[1].keyCount, 2);
    EXPECT_STREQ(loaded->items[1].keys[0].c_str(), "Earth");
    expectLookup(*loaded, "Sun", "Sun", "Our star.");
    expectLookup(*loaded, "Moon", "Earth", "Home."); // the earlier item holding the key
    expectLookup(*loaded, "GUI_Help", "Help", "Keys...");
    // Keys match case-sensitively: "sun" finds nothing and both outputs come back empty.
    expectLookup(*loaded, "sun", "", "");
    expectLookup(*loaded, "", "", "");
    // Both lines are logged around the load even when nothing goes wrong.
    EXPECT_TRUE(logged("Map description maps/_descriptions.xml loading started..."));
    EXPECT_TRUE(logged("Map description loaded."));
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 0);
}

TEST_F(DescriptionsTest, TheFirstInnerEndTagEndsAnItemsContents)
{
    auto loaded = loadDescriptions(
        "<d>"
        // Text before the keys: its end tag ends the contents; the keys are not stored.
        "<item><title value=\"Early\"/><text>First</text><key value=\"Early\"/></item>"
        // No inner end tag: the item is not counted and the next one takes its slot.
        "<item><title value=\"Lost\"/><key value=\"Lost\"/></item>" +
        item("Mars", key("Mars"), "Red.") +
        // A later title replaces the earlier; the text is the last text before the end tag.
        "<item><title value=\"A\"/><title value=\"B\"/><key value=\"B\"/><t>x</t></item></d>");
    // Early, Mars and B are counted; Lost never closes its contents, so Mars lands in index 1.
    ASSERT_EQ(loaded->itemCount, 3);
    // Early's key follows its text's end tag, so Early keeps its text but has no key to be found
    // by.
    EXPECT_EQ(loaded->items[0].keyCount, 0);
    EXPECT_STREQ(loaded->items[0].text.c_str(), "First");
    expectLookup(*loaded, "Early", "", "");
    expectLookup(*loaded, "Lost", "", "");
    expectLookup(*loaded, "Mars", "Mars", "Red.");
    EXPECT_STREQ(loaded->items[1].title.c_str(), "Mars");
    // The inner element need not be named text: the x inside t becomes the text.
    expectLookup(*loaded, "B", "B", "x");
}

TEST_F(DescriptionsTest, MissingFileLeavesTheTableEmpty)
{
    // A file that does not exist logs the same two lines, no error, and leaves zero items.
    auto loaded = std::make_unique<MapDescriptions>();
    loaded->load("maps/none.xml");
    EXPECT_EQ(loaded->itemCount, 0);
    expectLookup(*loaded, "Sun", "", "");
    EXPECT_TRUE(logged("Map description maps/none.xml loading started..."));
    EXPECT_TRUE(logged("Map description loaded."));
}

TEST_F(DescriptionsTest, ItemsAndKeysPastTheTableAreIgnoredWithOneLineEach)
{
    std::string text = "<d>";
    std::string nineKeys;
    for (int k = 0; k < 9; ++k)
        nineKeys += key("K" + std::to_string(k));
    text += item("Keys", nineKeys, "Many keys.");
    // T1 to T65 after the Keys item make 66 items offered for a table of 64.
    for (int i = 1; i < 66; ++i)
        text += item("T" + std::to_string(i), key("N" + std::to_string(i)), "text");
    auto loaded = loadDescriptions(text + "</d>");

    // Keys and T1 to T63 fill the 64 slots; T64 and T65 are each dropped with their own error
    // line.
    EXPECT_EQ(loaded->itemCount, MAX_DESCRIPTION_ITEMS);
    // Of the nine keys K0 to K8 only eight are kept, so K8 misses and logs the third error line.
    EXPECT_EQ(loaded->items[0].keyCount, MAX_DESCRIPTION_KEYS);
    expectLookup(*loaded, "K7", "Keys", "Many keys.");
    expectLookup(*loaded, "K8", "", "");
    expectLookup(*loaded, "N63", "T63", "text");
    expectLookup(*loaded, "N64", "", "");
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 3);
    EXPECT_TRUE(logged("ERROR: Description key \"K8\" ignored: an item holds at most 8 keys."));
    EXPECT_TRUE(
        logged("ERROR: Description item \"T64\" ignored: the table holds at most 64 items."));
    EXPECT_TRUE(
        logged("ERROR: Description item \"T65\" ignored: the table holds at most 64 items."));
}

TEST_F(DescriptionsTest, TextsKeepEachByteOfTheFile)
{
    // Title, key and text carry bytes above 0x7f and a bare &, and lookup must hand each back byte
    // for byte.
    auto loaded =
        loadDescriptions("<d>" + item("Caf\xe9", key("K\xe9y"), "na\xefve & more") + "</d>");
    ASSERT_EQ(loaded->itemCount, 1);
    expectLookup(*loaded, "K\xe9y", "Caf\xe9", "na\xefve & more");
    // Widening for the interface keeps the byte's value (no sign extension).
    const core::stringw wide = widenText(loaded->items[0].title.c_str());
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_EQ(static_cast<u32>(wide[3]), 0xe9u);
    // Narrowing the widened title gives back the same four bytes.
    EXPECT_STREQ(narrowText(wide.c_str()).c_str(), "Caf\xe9");
}

TEST_F(DescriptionsTest, OverlongTextIsCutToWhatABoxCanShow)
{
    const std::string longText(300000, 'a');
    // A text of exactly the limit is the boundary case and must be kept whole without an error.
    const std::string fullText(MAX_DESCRIPTION_TEXT_LENGTH, 'b');
    const auto loaded =
        loadDescriptions("<descriptions>" + item("Long", "<key value=\"L\"/>", longText) +
                         item("Full", "<key value=\"F\"/>", fullText) + "</descriptions>");
    ASSERT_EQ(loaded->itemCount, 2);
    // The 300000-byte text keeps only its first 8000 bytes, so the single error line comes from it
    // alone.
    EXPECT_EQ(loaded->items[0].text,
              core::stringc(longText.substr(0, MAX_DESCRIPTION_TEXT_LENGTH).c_str()));
    EXPECT_EQ(loaded->items[1].text, core::stringc(fullText.c_str()));
    EXPECT_EQ(countLinesStartingWith("ERROR: "), 1);
    EXPECT_TRUE(logged("ERROR: A description text of 300000 characters is cut to its first 8000."));
}
