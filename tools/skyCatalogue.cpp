// The catalogue stars, the constellation lines and names and the names of the brightest stars,
// from the star catalogues and the western sky culture of the planetarium data package.

#include "dataTool.h"
#include "sky/starCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{

//! The faintest catalogue star drawn: about what an eye sees under a dark sky.
constexpr float FAINTEST_MAGNITUDE = 6.5f;
//! Star names are written for stars at least this bright.
constexpr float FAINTEST_NAMED = 2.0f;

//! The data package's folder: the textures folder's parent.
std::string packageFolder(const ToolContext& ctx)
{
    std::string folder = ctx.texturesDir;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "." : folder.substr(0, slash);
}

bool readCatalogue(ToolContext& ctx, const std::string& path, std::vector<CatalogueStar>& stars)
{
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readWholeFile(path, bytes))
    {
        fail(ctx, "cannot read the star catalogue %s", path.c_str());
        return false;
    }
    if (!readZonedCatalogue(bytes.data(), bytes.size(), stars, error))
    {
        fail(ctx, "star catalogue %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

//! "Abbr N hip hip ..." lines: the constellation's N segments as pairs of star numbers.
struct Figure
{
    std::string abbreviation;
    std::string name;
    std::vector<std::uint32_t> ends;
};

std::vector<Figure> readFigures(ToolContext& ctx, const std::string& culture)
{
    std::vector<Figure> figures;
    std::ifstream lines(culture + "/constellationship.fab");
    if (!lines)
    {
        fail(ctx, "cannot read %s/constellationship.fab", culture.c_str());
        return figures;
    }
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        Figure figure;
        int segments = 0;
        if (!(fields >> figure.abbreviation >> segments) || figure.abbreviation[0] == '#')
            continue;
        std::uint32_t number = 0;
        while (fields >> number)
            figure.ends.push_back(number);
        if (segments <= 0 || figure.ends.size() != size_t(segments) * 2)
        {
            fail(ctx, "constellation %s: %d segments but %zu star numbers",
                 figure.abbreviation.c_str(), segments, figure.ends.size());
            continue;
        }
        figures.push_back(figure);
    }
    // Abbr "Name" _("Name"): the English name between the first pair of quotes.
    std::ifstream names(culture + "/constellation_names.eng.fab");
    while (std::getline(names, line))
    {
        std::istringstream fields(line);
        std::string abbreviation;
        fields >> abbreviation;
        const size_t open = line.find('"');
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos)
            continue;
        for (Figure& figure : figures)
            if (figure.abbreviation == abbreviation)
                figure.name = line.substr(open + 1, close - open - 1);
    }
    for (const Figure& figure : figures)
        if (figure.name.empty())
            fail(ctx, "constellation %s has no English name", figure.abbreviation.c_str());
    return figures;
}

//! "   677|_("Alpheratz") 1,2,..." lines: the first name given to each star.
std::map<std::uint32_t, std::string> readStarNames(const std::string& culture)
{
    std::map<std::uint32_t, std::string> names;
    std::ifstream lines(culture + "/star_names.fab");
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t bar = line.find('|');
        const size_t open = line.find("_(\"");
        const size_t close = open == std::string::npos ? open : line.find("\")", open);
        if (bar == std::string::npos || close == std::string::npos || line[0] == '#')
            continue;
        const std::uint32_t number = std::uint32_t(std::strtoul(line.c_str(), nullptr, 10));
        if (number > 0 && !names.count(number))
            names[number] = line.substr(open + 3, close - open - 3);
    }
    return names;
}

} // namespace

void makeSkyCatalogue(ToolContext& ctx)
{
    const std::string package = packageFolder(ctx);
    std::vector<CatalogueStar> all;
    if (!readCatalogue(ctx, package + "/stars/default/stars_0_0v0_8.cat", all) ||
        !readCatalogue(ctx, package + "/stars/default/stars_1_0v0_8.cat", all))
        return;
    // A double star's components share their number; the brightest stands for the star.
    std::map<std::uint32_t, const CatalogueStar*> byNumber;
    for (const CatalogueStar& star : all)
        if (star.number > 0 &&
            (!byNumber.count(star.number) || star.magnitude < byNumber[star.number]->magnitude))
            byNumber[star.number] = &star;

    const std::string culture = package + "/skycultures/western";
    const std::vector<Figure> figures = readFigures(ctx, culture);
    std::set<std::uint32_t> inFigures;
    std::ostringstream text;
    text << "# The constellations of the western sky culture (lines and names CC BY-SA 4.0,\n"
            "# Stellarium's team): \"constellation Abbr Name\", then its segments as pairs of\n"
            "# star numbers (Hipparcos) of the star file; \"star number Name\" names a star.\n";
    for (const Figure& figure : figures)
    {
        text << "constellation " << figure.abbreviation << ' ' << figure.name << '\n';
        for (size_t i = 0; i + 1 < figure.ends.size(); i += 2)
        {
            if (!byNumber.count(figure.ends[i]) || !byNumber.count(figure.ends[i + 1]))
            {
                fail(ctx, "constellation %s joins a star the catalogues lack (%u, %u)",
                     figure.abbreviation.c_str(), figure.ends[i], figure.ends[i + 1]);
                continue;
            }
            inFigures.insert(figure.ends[i]);
            inFigures.insert(figure.ends[i + 1]);
            text << "line " << figure.ends[i] << ' ' << figure.ends[i + 1] << '\n';
        }
    }

    // The stars an eye sees, and every star a constellation line ends on.
    std::vector<CatalogueStar> shown;
    for (const CatalogueStar& star : all)
        if (star.magnitude <= FAINTEST_MAGNITUDE ||
            (star.number > 0 && inFigures.count(star.number) && byNumber[star.number] == &star))
            shown.push_back(star);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const CatalogueStar& a, const CatalogueStar& b)
                     { return a.magnitude < b.magnitude; });

    // The brightest first: the view gives them the first places.
    std::vector<std::pair<float, std::string>> named;
    for (const auto& [number, name] : readStarNames(culture))
    {
        const auto star = byNumber.find(number);
        if (star != byNumber.end() && star->second->magnitude <= FAINTEST_NAMED)
            named.emplace_back(star->second->magnitude,
                               "star " + std::to_string(number) + ' ' + name + '\n');
    }
    std::stable_sort(named.begin(), named.end());
    for (const auto& entry : named)
        text << entry.second;

    ctx.zip.addFile("sky/stars.dat", encodeStarFile(shown));
    const std::string written = text.str();
    ctx.zip.addFile("sky/constellations.txt",
                    std::vector<unsigned char>(written.begin(), written.end()));
    std::printf("hv_datatool: %zu catalogue stars, %zu constellations\n", shown.size(),
                figures.size());
}
