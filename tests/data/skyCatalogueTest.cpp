#include "core/appContext.h"
#include "pointcloud/catalogueStars.h"
#include "sky/starCatalogue.h"
#include "tests/data/solarSystemFixture.h"
#include "view/constellations.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! The scene direction of a right ascension and declination (J2000, degrees).
core::vector3df sceneDirection(double ra, double dec)
{
    const double r = ra * M_PI / 180, d = dec * M_PI / 180;
    const CatalogueStar star{float(std::cos(d) * std::cos(r)),
                             float(std::cos(d) * std::sin(r)),
                             float(std::sin(d)),
                             0,
                             0,
                             0};
    return sceneDirectionOfStar(star, 1.0f);
}

double arcMinutesBetween(core::vector3df a, core::vector3df b)
{
    return std::acos(std::fmin(1.0, double(a.normalize().dotProduct(b.normalize())))) * 180 / M_PI *
           60;
}

using SkyCatalogueTest = DataArchiveTest;

} // namespace

TEST_F(SkyCatalogueTest, OrionsBeltJoinsAlnitakToAlnilamAndEveryConstellationIsNamed)
{
    loadConstellations();
    ASSERT_EQ(constellationSet().figures.size(), 88u);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
    // Alnitak and Alnilam, from the catalogues of record.
    const core::vector3df alnitak = sceneDirection(85.18970, -1.94257);
    const core::vector3df alnilam = sceneDirection(84.05339, -1.20192);
    const ConstellationFigure* orion = nullptr;
    for (const ConstellationFigure& figure : constellationSet().figures)
    {
        EXPECT_FALSE(figure.name.empty()) << figure.abbreviation;
        EXPECT_GE(figure.lineEnds.size(), 2u) << figure.abbreviation;
        if (figure.name == L"Orion")
            orion = &figure;
    }
    ASSERT_NE(orion, nullptr);
    EXPECT_EQ(orion->abbreviation, "Ori");
    bool belt = false;
    for (size_t i = 0; i + 1 < orion->lineEnds.size(); i += 2)
    {
        const core::vector3df a = orion->lineEnds[i], b = orion->lineEnds[i + 1];
        belt = belt || (arcMinutesBetween(a, alnitak) < 1 && arcMinutesBetween(b, alnilam) < 1) ||
               (arcMinutesBetween(a, alnilam) < 1 && arcMinutesBetween(b, alnitak) < 1);
    }
    EXPECT_TRUE(belt);
    // Orion's name stands among its stars, within 15 degrees of Alnilam.
    EXPECT_LT(arcMinutesBetween(orion->nameDirection, alnilam), 15 * 60);

    // The brightest named star comes first: Sirius.
    ASSERT_FALSE(constellationSet().namedStars.empty());
    EXPECT_EQ(constellationSet().namedStars.front().name, L"Sirius");
    EXPECT_LT(arcMinutesBetween(constellationSet().namedStars.front().direction,
                                sceneDirection(101.28716, -16.71612)),
              1.0);
}

TEST_F(SkyCatalogueTest, TheStarsMapDrawsTheCatalogueByPointSize)
{
    loadSolarSystem();
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
    auto* stars = static_cast<scene::IMeshSceneNode*>(nodeOf("Stars"));
    ASSERT_NE(stars->getMesh(), nullptr);
    ASSERT_EQ(stars->getMesh()->getMeshBufferCount(), 3u);
    u32 total = 0;
    for (u32 b = 0; b < 3; ++b)
    {
        scene::IMeshBuffer* buffer = stars->getMesh()->getMeshBuffer(b);
        EXPECT_FLOAT_EQ(stars->getMaterial(b).Thickness / std::sqrt(6001.0f), f32(b + 1));
        EXPECT_TRUE(stars->getMaterial(b).PointCloud);
        EXPECT_EQ(buffer->getIndexCount(), buffer->getVertexCount());
        total += buffer->getVertexCount();
    }
    // About 9,400 stars to magnitude 6.5, and the few fainter ones the figures end on.
    EXPECT_GT(total, 8500u);
    EXPECT_LT(total, 10000u);

    // The largest points: the brightest stars, Sirius among them, 6000 units out, white-blue.
    scene::IMeshBuffer* brightest = stars->getMesh()->getMeshBuffer(2);
    const core::vector3df sirius = sceneDirection(101.28716, -16.71612);
    bool found = false;
    for (u32 i = 0; i < brightest->getVertexCount(); ++i)
    {
        const video::S3DVertex& v = static_cast<video::S3DVertex*>(brightest->getVertices())[i];
        EXPECT_NEAR(v.Pos.getLength(), 6000.0f, 1.0f);
        if (arcMinutesBetween(v.Pos, sirius) < 1)
        {
            found = true;
            EXPECT_GT(v.Color.getBlue(), 240u);
            EXPECT_GT(v.Color.getBlue(), v.Color.getRed());
        }
    }
    EXPECT_TRUE(found);
}

namespace
{

//! The sky box face and pixel a scene direction is drawn on: the inverse of the data tool's
//! face layout (front -Z, left +X, back +Z, right -X, top +Y, bottom -Y).
int faceOf(const core::vector3df& d, f32& u, f32& v)
{
    const f32 ax = std::fabs(d.X), ay = std::fabs(d.Y), az = std::fabs(d.Z);
    f32 a, b;
    int face;
    if (az >= ax && az >= ay)
    {
        face = d.Z < 0 ? 0 : 2;
        a = d.Z < 0 ? -d.X / az : d.X / az;
        b = -d.Y / az;
    }
    else if (ax >= ay)
    {
        face = d.X > 0 ? 1 : 3;
        a = d.X > 0 ? -d.Z / ax : d.Z / ax;
        b = -d.Y / ax;
    }
    else
    {
        face = d.Y > 0 ? 4 : 5;
        a = -d.Z / ay;
        b = d.Y > 0 ? d.X / ay : -d.X / ay;
    }
    u = (a + 1) / 2;
    v = (b + 1) / 2;
    return face;
}

} // namespace

TEST_F(SkyCatalogueTest, TheMilkyWaysCentreAndPoleStandWhereTheyAreAmongTheStars)
{
    const char* const faces[] = {"front", "left", "back", "right", "top", "bottom"};
    video::IImage* images[6] = {};
    for (int f = 0; f < 6; ++f)
    {
        images[f] = gContext.videoDriver->createImageFromFile(
            (std::string("media_sky/sky_") + faces[f] + ".jpg").c_str());
        ASSERT_NE(images[f], nullptr) << faces[f];
    }
    // Mean brightness of the sky within about 3 degrees of a direction.
    auto glow = [&](const core::vector3df& centre)
    {
        core::vector3df side = centre.crossProduct(core::vector3df(0, 1, 0.1f)).normalize();
        const core::vector3df up = side.crossProduct(centre).normalize();
        double sum = 0;
        int count = 0;
        for (int i = -3; i <= 3; ++i)
            for (int j = -3; j <= 3; ++j)
            {
                const core::vector3df d =
                    (centre + side * (i * 0.009f) + up * (j * 0.009f)).normalize();
                f32 u, v;
                video::IImage* image = images[faceOf(d, u, v)];
                const core::dimension2d<u32> size = image->getDimension();
                const video::SColor c =
                    image->getPixel(core::clamp(u32(u * size.Width), 0u, size.Width - 1),
                                    core::clamp(u32(v * size.Height), 0u, size.Height - 1));
                sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
                ++count;
            }
        return sum / count;
    };
    // The galactic centre and the north galactic pole (J2000).
    const double centre = glow(sceneDirection(266.40, -28.94));
    const double pole = glow(sceneDirection(192.85, 27.13));
    // The brightest patch of the sky, searched on a grid of two-degree steps.
    double brightest = 0;
    for (int dec = -88; dec <= 88; dec += 2)
        for (int ra = 0; ra < 360; ra += 2)
            brightest = std::fmax(brightest, glow(sceneDirection(ra, dec)));
    EXPECT_GT(centre, 0.75 * brightest) << centre << " " << brightest;
    EXPECT_LT(pole, 0.1 * centre) << pole << " " << centre;
    // Across the sky from the centre, the band is fainter but there; the poles' sides are dark.
    EXPECT_GT(glow(sceneDirection(86.40, 28.94)), 3 * pole);
    for (video::IImage* image : images)
        image->drop();
}

TEST_F(SkyCatalogueTest, BodiesTurnAboutTheirPolesAmongTheStars)
{
    loadSolarSystem();
    placeAt(2451545.0);
    // The poles of the IAU (J2000), about which each body turns counter-clockwise but Venus
    // and Uranus, whose north poles they are; the maps' axes are the node's +Y.
    const struct
    {
        const char* body;
        double ra, dec;
    } poles[] = {
        {"Mercury", 281.01, 61.42}, {"Venus", 272.76, 67.16},   {"Earth", 0.0, 90.0},
        {"Mars", 317.27, 54.43},    {"Jupiter", 268.06, 64.50}, {"Uranus", 257.31, -15.18},
        {"Pluto", 132.99, -6.16},
    };
    for (const auto& p : poles)
    {
        core::vector3df axis(0, 1, 0);
        nodeOf(p.body)->getAbsoluteTransformation().rotateVect(axis);
        EXPECT_LT(arcMinutesBetween(axis, sceneDirection(p.ra, p.dec)), 2 * 60) << p.body;
    }
}
