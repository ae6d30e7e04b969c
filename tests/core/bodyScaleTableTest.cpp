// The map generator places the bodies on the orbits the overlay, the orrery and the distance
// text draw and read: its planet rows must agree with the body scale table.
#include "core/bodyScaleTable.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace
{

//! Scene distance of every Planet(...) row of the map generator, by name.
std::map<std::string, float> generatorDistances()
{
    std::ifstream file(std::string(HELIOVISTA_SOURCE_DIR) + "/tools/genmaps.py");
    const std::string text(std::istreambuf_iterator<char>(file), {});
    std::map<std::string, float> distances;
    const std::regex row("Planet\\(\"([A-Za-z ]+)\",\\s*([0-9.]+)\\s*,");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
         it != std::sregex_iterator(); ++it)
        distances[(*it)[1].str()] = std::stof((*it)[2].str());
    return distances;
}

TEST(BodyScaleTable, MapGeneratorPutsEveryBodyOnTheTablesOrbit)
{
    const std::map<std::string, float> generator = generatorDistances();
    ASSERT_FALSE(generator.empty()) << "no Planet rows read from tools/genmaps.py";
    // Every body with an orbit ring is generated at its ring's distance, and nothing else is.
    for (int i = BODY_MERCURY; i < BODY_KUIPER_BELT; ++i)
    {
        const BodyScaleRow& row = bodyScaleTable[i];
        const auto found = generator.find(row.name);
        ASSERT_NE(found, generator.end()) << row.name << " is not generated";
        EXPECT_EQ(found->second, row.sceneDistance) << row.name;
    }
    EXPECT_EQ(generator.size(), static_cast<size_t>(BODY_KUIPER_BELT - BODY_MERCURY));
}

TEST(BodyScaleTable, DistancesGrowOutwardOnBothScales)
{
    // The distance text interpolates between neighbouring rows, the orrery zooms between
    // Mercury's and Pluto's rings: both need the rows in order on both scales.
    for (int i = BODY_SUN + 1; i < BODY_SCALE_ROWS; ++i)
    {
        SCOPED_TRACE(bodyScaleTable[i].name);
        EXPECT_GT(bodyScaleTable[i].sceneDistance, bodyScaleTable[i - 1].sceneDistance);
        EXPECT_GT(bodyScaleTable[i].millionKm, bodyScaleTable[i - 1].millionKm);
    }
}

} // namespace
