// Whole numbers of the map files are read as floats, truncated toward zero and held within the
// integer range, whatever way they are written.
#include "core/appContext.h"
#include "scene/elementReader.h"
#include "tests/support/nullDevice.h"

#include <climits>
#include <string>

using namespace irr;

using AttributeNumbers = NullDeviceTest;

// Attribute i of the one element holds case i's text, and intAttribute must turn it into the
// case's value.
TEST_F(AttributeNumbers, WholeNumbersAreTruncatedFloatsWithinTheIntegerRange)
{
    // "2.5E2" is read as 250.0 and gives 250; "3e-1" is 0.3 and truncates to 0; "2147483648" and
    // "1e40" lie above INT_MAX and are held there.
    const struct
    {
        const char* text;
        s32 value;
    } cases[] = {
        {"12", 12},
        {"12.9", 12},
        {"-3.7", -3},
        {"1e3", 1000},
        {"2.5E2", 250},
        {"0.2e1", 2},
        {"3e-1", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"1e40", INT_MAX},
        {"-1e40", INT_MIN},
        {"abc", 0},
        {"", 0},
    };
    std::string element = "<numbers";
    // Names the attributes n0, n1 and so on in case order, so the loop below can read them back by
    // index.
    for (u32 i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        element += " n" + std::to_string(i) + "=\"" + cases[i].text + "\"";
    writeFixture("numbers.xml", element + "/>");
    io::IXMLReader* reader =
        gContext.fileSystem->createXMLReader(fixturePath("numbers.xml").c_str());
    ASSERT_NE(reader, nullptr);
    // One read lands on the element, and every attribute is then taken from it without moving the
    // reader.
    ASSERT_TRUE(reader->read());
    for (u32 i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const core::stringw name = core::stringw(L"n") + core::stringw(i);
        EXPECT_EQ(intAttribute(reader, name.c_str()), cases[i].value) << cases[i].text;
    }
    // A name the element does not have gives 0, the same as unreadable text.
    EXPECT_EQ(intAttribute(reader, L"missing"), 0);
    reader->drop();
}
