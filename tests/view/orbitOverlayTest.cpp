/*
 * Records each line the orbit overlay would draw and checks the rings and radius lines it builds
 * from bodyScaleTable and the bodies in the active map. traceOrbitOverlay writes its lines to any
 * OrbitLineSink, and RecordingSink keeps them in call order for inspection. drawOrbitOverlay is
 * checked only through the lookup errors it logs. traceOrbitCircle, orbitCirclePoint and
 * orbitSegmentCount are checked on their own with one ring.
 */
#include "view/orbitOverlay.h"

#include "core/appContext.h"
#include "scene/GameMap.h"
#include "scene/GameObject.h"
#include "tests/support/nullDevice.h"
#include "view/viewState.h"

#include <vector>

using namespace irr;

namespace
{

// Each record is one sink call, with the colour kept as its packed 32-bit value so it can be
// compared with the table colours.
struct RecordedLine
{
    core::vector3df from;
    core::vector3df to;
    u32 color;
};

class RecordingSink : public OrbitLineSink
{
public:
    void line(const core::vector3df& from, const core::vector3df& to, video::SColor color) override
    {
        lines.push_back({from, to, color.color});
    }

    std::vector<RecordedLine> lines;
};

class OrbitOverlayTest : public NullDeviceTest
{
protected:
    // Empty nodes are enough here, since the checks look only at where the radius lines start.
    GameObject* addBody(const char* name, const core::vector3df& position)
    {
        GameObject* object = new GameObject();
        object->name = name;
        object->node = gContext.sceneManager->addEmptySceneNode();
        object->node->setPosition(position);
        object->node->updateAbsolutePosition();
        activeMap->addObject(object);
        return object;
    }
};

// The 0.01 tolerance absorbs float error from the sines and cosines of ring points.
bool near(const core::vector3df& a, const core::vector3df& b)
{
    return a.getDistanceFrom(b) < 0.01f;
}

TEST_F(OrbitOverlayTest, RingsHaveTheirSegmentsAndStartOnThePositiveZAxis)
{
    // Every body but Ceres is in the map, each standing off the ring plane.
    const char* const bodies[] = {"Mercury", "Venus",  "Earth",   "Mars", "Jupiter",
                                  "Saturn",  "Uranus", "Neptune", "Pluto"};
    for (const char* name : bodies)
        addBody(name, core::vector3df(100, 25, -40));

    RecordingSink sink;
    traceOrbitOverlay(sink);

    // These are the expected segment counts for rows 1 to 10 in table order. Each row yields its
    // ring, then its radius line.
    const s32 segments[] = {40, 40, 41, 41, 42, 43, 44, 46, 47, 49};
    size_t at = 0;
    for (s32 row = 1; row <= 10; ++row)
    {
        SCOPED_TRACE(bodyScaleTable[row].name);
        const f32 r = bodyScaleTable[row].sceneDistance;
        const u32 colour = bodyScaleTable[row].orbitColor.color;
        const s32 n = segments[row - 1];
        ASSERT_LE(at + n, sink.lines.size());
        // Line k runs from point k back to point k - 1; the last closes the ring at point 0.
        EXPECT_TRUE(near(sink.lines[at].to, core::vector3df(0, 0, r)));
        // 6.2831855 is 2π as a float. Point k lies at angle k·2π/n from +Z towards +X, so point 1
        // is (r sin step, 0, r cos step).
        const f32 step = 6.2831855f / n;
        EXPECT_TRUE(near(sink.lines[at].from, core::vector3df(r * sinf(step), 0, r * cosf(step))));
        EXPECT_TRUE(near(sink.lines[at + n - 1].from, sink.lines[at + n - 2].from));
        EXPECT_TRUE(near(sink.lines[at + n - 1].to, core::vector3df(0, 0, r)));
        for (s32 k = 0; k < n; ++k)
        {
            const RecordedLine& line = sink.lines[at + k];
            EXPECT_EQ(line.color, colour);
            EXPECT_EQ(line.from.Y, 0.0f);
            EXPECT_NEAR(line.from.getLength(), r, r * 1e-5f);
            // The middle lines form a chain: each one ends where the previous one started.
            if (k > 0 && k < n - 1)
            {
                EXPECT_TRUE(near(line.to, sink.lines[at + k - 1].from)) << k;
            }
        }
        at += n;
        if (row == 5)
            continue; // no Ceres in the map: its ring stands, its radius line does not
        ASSERT_LT(at, sink.lines.size());
        EXPECT_TRUE(near(sink.lines[at].from, core::vector3df(100, 25, -40)));
        EXPECT_TRUE(near(sink.lines[at].to, core::vector3df(0, 0, 0)));
        EXPECT_EQ(sink.lines[at].color, colour);
        ++at;
    }
    // Nothing for the Sun or the Kuiper belt.
    EXPECT_EQ(at, sink.lines.size());
    // A body missing from the map is logged and its radius line skipped, but its ring is still
    // traced.
    EXPECT_TRUE(logged("ERROR: object Ceres not found!"));
}

TEST_F(OrbitOverlayTest, RadiusLinesFollowTheBodies)
{
    GameObject* earth = addBody("Earth", core::vector3df(400, 0, 0));
    RecordingSink before;
    traceOrbitOverlay(before);
    earth->node->setPosition(core::vector3df(0, 0, -400));
    earth->node->updateAbsolutePosition();
    RecordingSink after;
    traceOrbitOverlay(after);

    // Finds the radius line by its colour and by its end at the origin, and returns (−1, −1, −1)
    // if no line matches.
    auto earthLine = [](const RecordingSink& sink)
    {
        for (const RecordedLine& line : sink.lines)
        {
            if (line.color == 0x0040cc40u && line.to == core::vector3df(0, 0, 0))
                return line.from;
        }
        return core::vector3df(-1, -1, -1);
    };
    // The radius line starts wherever the body stands at each trace, so moving the body moves the
    // line on the next call.
    EXPECT_TRUE(near(earthLine(before), core::vector3df(400, 0, 0)));
    EXPECT_TRUE(near(earthLine(after), core::vector3df(0, 0, -400)));
}

TEST_F(OrbitOverlayTest, OverlayDrawsOnlyInRulerMode)
{
    // The map is empty, so every row's lookup that the overlay makes shows in the log.
    viewState().rulerMode = false;
    // With ruler mode off, nothing is looked up, so nothing is logged.
    drawOrbitOverlay();
    EXPECT_EQ(countLinesStartingWith("ERROR: object "), 0);

    viewState().rulerMode = true;
    drawOrbitOverlay();
    // In ruler mode, one failed lookup is logged for each of rows 1 to 10, and none for the Kuiper
    // Belt.
    EXPECT_EQ(countLinesStartingWith("ERROR: object "), 10);
    EXPECT_TRUE(logged("ERROR: object Mercury not found!"));
    EXPECT_TRUE(logged("ERROR: object Pluto not found!"));
    EXPECT_FALSE(logged("ERROR: object Kuiper Belt not found!"));
}

TEST_F(OrbitOverlayTest, SingleRingClosesOnItself)
{
    RecordingSink sink;
    traceOrbitCircle(sink, 40, 150.0f, video::SColor(0x00dbb787));
    ASSERT_EQ(sink.lines.size(), 40u);
    // Point 10 of 40 is a quarter turn and lands on +X. Point 20 is a half turn and lands on −Z.
    EXPECT_TRUE(near(orbitCirclePoint(0, 40, 150.0f), core::vector3df(0, 0, 150)));
    EXPECT_TRUE(near(orbitCirclePoint(10, 40, 150.0f), core::vector3df(150, 0, 0)));
    EXPECT_TRUE(near(orbitCirclePoint(20, 40, 150.0f), core::vector3df(0, 0, -150)));
    EXPECT_TRUE(near(sink.lines[39].from, orbitCirclePoint(39, 40, 150.0f)));
    EXPECT_TRUE(near(sink.lines[39].to, orbitCirclePoint(0, 40, 150.0f)));
    // orbitSegmentCount gives 40 just below a radius of 400, 41 at 400, and 49 at 3700.
    EXPECT_EQ(orbitSegmentCount(3700.0f), 49);
    EXPECT_EQ(orbitSegmentCount(399.0f), 40);
    EXPECT_EQ(orbitSegmentCount(400.0f), 41);
}

} // namespace
