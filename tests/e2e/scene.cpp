#include "tests/support/programUnderTest.h"

#include <gtest/gtest.h>

namespace
{

TEST(SceneEndToEnd, FirstFramesShowTheSunAndPlanetsAgainstTheSky)
{
    ProgramUnderTest program;
    ASSERT_TRUE(startAndSettle(program));
    const Capture picture = program.capture();
    picture.saveArtefact("scene_first_frames");

    // The camera starts at Earth's distance looking just past the Sun: the Sun's disc stands
    // a little right of the centre, bright and yellow-white.
    const int cx = picture.width / 2;
    const int cy = picture.height / 2;
    EXPECT_GT(picture.meanBrightness(cx + 60, cy - 25, cx + 140, cy + 25), 170.0);
    EXPECT_GT(picture.meanChannel(0, cx + 60, cy - 25, cx + 140, cy + 25),
              picture.meanChannel(2, cx + 60, cy - 25, cx + 140, cy + 25));
    // The sky box and the stars: a varied picture, dark on the whole.
    EXPECT_GT(picture.distinctColours(0, 50, picture.width, picture.height - 50), 2000);
    EXPECT_LT(picture.meanBrightness(0, 50, picture.width, picture.height - 50), 120.0);

    // The shipped data loads without a single error line; no settings file yet is none either.
    const std::string log = program.logText();
    const size_t error = log.find("ERROR");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 200);
}

} // namespace
