#include "measurer/GameMeasurer.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace irr;

namespace
{
std::wstring text(const core::stringw& value)
{
    return std::wstring(value.c_str());
}
} // namespace

TEST(FormatDistance, UnitsAndThresholds)
{
    struct Case
    {
        f32 kilometres;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0.0f, L"0 m"},
        {50.0f, L"50000 m"},
        {99.9f, L"99900 m"},
        {100.0f, L"100 km"},
        // 149598 km is just under 0.001 au: the unit appears only above it.
        {149598.0f, L"149598 km"},
        {149599.0f, L"149599 km (0.001 au)"},
        {1740000.0f, L"1740000 km (0.012 au)"},
        // 9460730880 km is the light-year threshold itself; the next float lies above it.
        {9460730880.0f, L"9460730880 km (63.241 au)"},
        {9460731904.0f, L"9460731904 km (63.241 au) (0.001 ly)"},
        {35184372088832.0f, L"35184372088832 km (235192.999 au) (3.719 ly)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(formatDistance(c.kilometres)), c.expected) << "for " << c.kilometres;
}

TEST(FormatDistance, WidestFloatsFitTheText)
{
    const std::wstring largest = text(formatDistance(FLT_MAX));
    EXPECT_EQ(largest.substr(0, 39), L"340282346638528859811704183484516925440");
    EXPECT_NE(largest.find(L" au) ("), std::wstring::npos);
    EXPECT_EQ(largest.substr(largest.size() - 3), L"ly)");
    EXPECT_EQ(text(formatDistance(-FLT_MAX)).substr(0, 43),
              L"-340282346638528859811704183484516925440000");
}

class MeasurerScale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        measurer.init();
        measurer.updateScale(); // closed: sets the scale only
    }

    GameMeasurer measurer;
};

TEST_F(MeasurerScale, StartValues)
{
    EXPECT_FALSE(measurer.isActive());
    EXPECT_FALSE(measurer.dragging);
    EXPECT_EQ(measurer.panX, 0.0f);
    EXPECT_EQ(measurer.zoom, 512.0f);
    // The Sun's picture is zoom pixels across: half a pixel per thousand km at twice the scale.
    EXPECT_FLOAT_EQ(measurer.scale, 512.0f / 2784.0f);
    EXPECT_EQ(measurer.toScreenX(0), 0);
}

TEST_F(MeasurerScale, ScreenColumnsTruncateTowardZero)
{
    // 57930 x 512 / 1392 = 21307.59: both signs drop the fraction.
    EXPECT_EQ(measurer.toScreenX(57930.0f), 21307);
    EXPECT_EQ(measurer.toScreenX(-57930.0f), -21307);
    measurer.panX = 57930.0f;
    EXPECT_EQ(measurer.toScreenX(57930.0f), 0);
    EXPECT_EQ(measurer.toScreenX(0), -21307);
}

TEST_F(MeasurerScale, WorldAndScreenRoundTrip)
{
    struct Case
    {
        f32 zoom;
        f32 panX;
        f32 distance;
    };
    const Case cases[] = {
        {512, 0, 0},          {512, 0, 149600},     {512, 0, -3000.5f},   {512, 140000, 149600},
        {3000, -500, 777.7f}, {0.001f, 0, 4497000}, {1e6f, 57929, 57930}, {20, 4490000, 4497000},
    };
    for (const Case& c : cases)
    {
        measurer.zoom = c.zoom;
        measurer.panX = c.panX;
        measurer.updateScale();
        const s32 column = measurer.toScreenX(c.distance);
        const f32 back = measurer.toWorldX(column);
        // Truncating to a whole column loses less than one column's worth of distance.
        const f32 column1 = 1 / (2 * measurer.scale);
        const f32 slack = column1 + std::fabs(c.distance) * 1e-6f;
        EXPECT_LE(std::fabs(back - c.distance), slack)
            << "zoom " << c.zoom << " pan " << c.panX << " distance " << c.distance;
        // Truncation toward zero never carries the column past the distance, seen from column 0.
        EXPECT_LE(std::fabs(back - c.panX), std::fabs(c.distance - c.panX) + slack);
    }
}

TEST_F(MeasurerScale, ColumnsOutsideTheIntegerRangeAreReportedNotConverted)
{
    measurer.zoom = 1e9f;
    measurer.updateScale();
    s32 column = 12345;
    // Neptune at a billion pixels per Sun lies some 3e12 columns out.
    EXPECT_FALSE(measurer.toScreenXChecked(4497000.0f, column));
    EXPECT_EQ(column, 12345);
    EXPECT_EQ(measurer.toScreenX(4497000.0f), INT_MAX);
    EXPECT_EQ(measurer.toScreenX(-4497000.0f), INT_MIN);
    EXPECT_TRUE(measurer.toScreenXChecked(0.0f, column));
    EXPECT_EQ(column, 0);

    // A pan or a scale that is no number at all places nothing either.
    measurer.panX = NAN;
    EXPECT_FALSE(measurer.toScreenXChecked(0.0f, column));
    EXPECT_EQ(measurer.toScreenX(0.0f), 0);
    measurer.panX = INFINITY;
    EXPECT_FALSE(measurer.toScreenXChecked(0.0f, column));
    EXPECT_EQ(measurer.toScreenX(0.0f), INT_MIN);
}

TEST_F(MeasurerScale, LastColumnsInsideTheRange)
{
    // With scale 0.5 a distance maps to the same number of columns.
    measurer.scale = 0.5f;
    s32 column = 0;
    EXPECT_TRUE(measurer.toScreenXChecked(2147483520.0f, column)); // largest float below 2^31
    EXPECT_EQ(column, 2147483520);
    EXPECT_FALSE(measurer.toScreenXChecked(2147483648.0f, column));
    EXPECT_TRUE(measurer.toScreenXChecked(-2147483648.0f, column));
    EXPECT_EQ(column, INT_MIN);
    EXPECT_FALSE(measurer.toScreenXChecked(-2147483904.0f, column));
}
