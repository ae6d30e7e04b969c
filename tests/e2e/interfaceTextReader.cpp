/*
 * Reads text out of window captures by matching the glyphs of a bitmap font taken from the data
 * archive. load fills the glyph table from the font's XML and its texture, and every later call
 * reads that table; when load fails, every glyph scores -2. decode walks a pattern one glyph at a
 * time, best tries each glyph at a few offsets around the pen, and score rates each try by
 * correlating the glyph's coverage with the capture's brightness. search repeats decode over a 13
 * by 13 grid of start points, read and match report on its result, and unixSecondsOfDateText
 * parses the date panel using the same month names.
 */
#include "tests/e2e/interfaceTextReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <irrlicht.h>

using namespace irr;

namespace
{

// Shared by decode's "MMM" case and the date parser; the index of a name is its tm_mon value, 0 to
// 11.
const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// How far each glyph may sit from where the previous one's advance puts it.
const int searchRadius = 2;

// Mean of the three low bytes of the pixel, 0..255; the top byte is ignored.
double brightness(std::uint32_t pixel)
{
    return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3.0;
}

} // namespace

bool ScreenGlyph::hasInk() const
{
    for (float a : alpha)
    {
        // A glyph whose coverage never passes 0.25, such as a space, counts as blank; decode steps
        // over it, since a flat glyph has no correlation.
        if (a > 0.25f)
            return true;
    }
    return false;
}

bool ScreenTextReader::load(const std::string& archive, const std::string& fontFile)
{
    glyphs.clear();
    // The null driver gives the file system and image loader without opening a window.
    SIrrlichtCreationParameters quiet;
    quiet.DriverType = video::EDT_NULL;
    quiet.LoggingLevel = ELL_NONE;
    IrrlichtDevice* device = createDeviceEx(quiet);
    if (!device)
        return false;
    io::IFileSystem* files = device->getFileSystem();
    // When the archive cannot be added, xml stays null, the loop is skipped, and load returns
    // false.
    bool ok = files->addFileArchive(archive.c_str(), true, false, io::EFAT_ZIP);
    io::IXMLReader* xml = ok ? files->createXMLReader(fontFile.c_str()) : nullptr;
    video::IImage* picture = nullptr;
    struct Area
    {
        unsigned char c;
        int x1, y1, x2, y2, u, o;
    };
    std::vector<Area> areas;
    while (xml && xml->read())
    {
        if (xml->getNodeType() != io::EXN_ELEMENT)
            continue;
        const core::stringw name = xml->getNodeName();
        // Only the first Texture element's picture is loaded.
        if (name == L"Texture" && !picture)
        {
            const core::stringc file = xml->getAttributeValueSafe(L"filename");
            picture = device->getVideoDriver()->createImageFromFile(file.c_str());
        }
        else if (name == L"c")
        {
            Area area{};
            const wchar_t* c = xml->getAttributeValueSafe(L"c");
            // Glyphs are keyed by the low byte of the attribute's first character.
            area.c = static_cast<unsigned char>(c[0]);
            const core::stringc r = xml->getAttributeValueSafe(L"r");
            // The rectangle is read as x1, y1, x2, y2; the copy loops below treat x2 and y2 as
            // exclusive.
            std::sscanf(r.c_str(), "%d, %d, %d, %d", &area.x1, &area.y1, &area.x2, &area.y2);
            area.u = xml->getAttributeValueAsInt(L"u");
            area.o = xml->getAttributeValueAsInt(L"o");
            areas.push_back(area);
        }
    }
    if (xml)
        xml->drop();
    if (picture)
    {
        for (const Area& area : areas)
        {
            ScreenGlyph glyph;
            glyph.width = area.x2 - area.x1;
            glyph.height = area.y2 - area.y1;
            glyph.underhang = area.u;
            glyph.overhang = area.o;
            for (int y = area.y1; y < area.y2; ++y)
            {
                for (int x = area.x1; x < area.x2; ++x)
                    glyph.alpha.push_back(picture->getPixel(x, y).getAlpha() / 255.0f);
            }
            // A later entry with the same key replaces an earlier one.
            glyphs[area.c] = glyph;
        }
        picture->drop();
    }
    device->drop();
    // False when the archive, the font file or its texture is missing.
    return !glyphs.empty();
}

double ScreenTextReader::score(const Capture& capture, const ScreenGlyph& glyph, int x, int y) const
{
    // -2 equals a fresh Match's score, and best only takes strictly higher scores, so a position
    // off the capture is never chosen.
    if (x < 0 || y < 0 || x + glyph.width > capture.width || y + glyph.height > capture.height)
        return -2;
    // Text is blended over its background, so brightness is linear in the glyph's coverage
    // wherever the background is even: correlation finds the glyph whatever the colours.
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    const int n = glyph.width * glyph.height;
    for (int j = 0; j < glyph.height; ++j)
    {
        for (int i = 0; i < glyph.width; ++i)
        {
            const double a = glyph.alpha[j * glyph.width + i];
            const double b = brightness(capture.pixel(x + i, y + j));
            sa += a;
            sb += b;
            saa += a * a;
            sbb += b * b;
            sab += a * b;
        }
    }
    // va and vb are n times the variances; a flat glyph or a flat patch gives -1 instead of a
    // division by zero.
    const double va = saa - sa * sa / n;
    const double vb = sbb - sb * sb / n;
    if (va <= 1e-9 || vb <= 1e-9)
        return -1;
    // This is Pearson correlation, -1..1. A patch whose brightness is exactly 40 + 200 × alpha
    // scores 1, whatever the two colours are.
    return (sab - sa * sb / n) / std::sqrt(va * vb);
}

ScreenTextReader::Match ScreenTextReader::best(const Capture& capture, unsigned char c, int penX,
                                               int y) const
{
    Match match;
    const auto found = glyphs.find(c);
    if (found == glyphs.end())
        return match;
    const ScreenGlyph& glyph = found->second;
    // Five pens are tried, from penX - 2 to penX + 2. The glyph is drawn at pen + underhang, and
    // on a tie the leftmost pen wins.
    for (int dx = -searchRadius; dx <= searchRadius; ++dx)
    {
        const int x = penX + dx;
        const double s = score(capture, glyph, x + glyph.underhang, y);
        if (s > match.score)
            match = {s, x};
    }
    return match;
}

double ScreenTextReader::decode(const Capture& capture, int x, int y, const std::string& pattern,
                                bool literal, std::string& text, double& lowest) const
{
    text.clear();
    lowest = 1;
    double total = 0;
    int pen = x;
    // The advance is underhang + width + overhang; a character with no glyph advances 0.
    auto advance = [this](unsigned char c)
    {
        const auto found = glyphs.find(c);
        if (found == glyphs.end())
            return 0;
        return found->second.underhang + found->second.width + found->second.overhang;
    };
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char p = pattern[i];
        std::string chosen;
        Match chosenMatch;
        // All ten digits are tried at the same pen, and the one with the highest score is kept.
        if (p == 'D' && !literal)
        {
            for (char d = '0'; d <= '9'; ++d)
            {
                const Match m = best(capture, static_cast<unsigned char>(d), pen, y);
                if (m.score > chosenMatch.score)
                {
                    chosenMatch = m;
                    chosen = std::string(1, d);
                }
            }
        }
        else if (p == 'M' && !literal && pattern.compare(i, 3, "MMM") == 0)
        {
            // A month name is judged as a whole, letter by letter from its own pen.
            for (const char* month : monthNames)
            {
                int monthPen = pen;
                double worst = 1;
                for (int k = 0; k < 3; ++k)
                {
                    const Match m =
                        best(capture, static_cast<unsigned char>(month[k]), monthPen, y);
                    worst = std::min(worst, m.score);
                    monthPen = m.x + advance(static_cast<unsigned char>(month[k]));
                }
                if (worst > chosenMatch.score)
                {
                    chosenMatch = {worst, monthPen};
                    chosen = month;
                }
            }
            text += chosen;
            total += chosenMatch.score * 3;
            lowest = std::min(lowest, chosenMatch.score);
            pen = chosenMatch.x;
            i += 2;
            continue;
        }
        else
        {
            chosen = std::string(1, p);
            const auto found = glyphs.find(static_cast<unsigned char>(p));
            // A blank glyph only moves the pen; it adds nothing to total or lowest.
            if (found != glyphs.end() && !found->second.hasInk())
            {
                text += chosen;
                pen += advance(static_cast<unsigned char>(p));
                continue;
            }
            chosenMatch = best(capture, static_cast<unsigned char>(p), pen, y);
        }
        text += chosen;
        total += chosenMatch.score;
        lowest = std::min(lowest, chosenMatch.score);
        // The next pen starts from where this glyph actually matched, so drift does not pile up.
        // For example, a match at pen + 1 with an advance of 7 puts the next pen at pen + 8.
        pen = chosenMatch.x + advance(static_cast<unsigned char>(chosen[0]));
    }
    return total;
}

double ScreenTextReader::search(const Capture& capture, int x, int y, const std::string& pattern,
                                bool literal, std::string& text) const
{
    // The line's exact start depends on the element's padding: try a small window around it.
    double bestTotal = -1e9;
    double bestLowest = -1;
    // There are 169 decodes. The one with the highest total wins, with ties going to the first
    // tried, and its lowest glyph score is what gets returned.
    for (int dy = -6; dy <= 6; ++dy)
    {
        for (int dx = -6; dx <= 6; ++dx)
        {
            std::string candidate;
            double lowest = 0;
            const double total =
                decode(capture, x + dx, y + dy, pattern, literal, candidate, lowest);
            if (total > bestTotal)
            {
                bestTotal = total;
                text = candidate;
                bestLowest = lowest;
            }
        }
    }
    // confidence is mutable, so the const reads can leave it for lastConfidence.
    confidence = bestLowest;
    return bestLowest;
}

std::string ScreenTextReader::read(const Capture& capture, int x, int y,
                                   const std::string& pattern) const
{
    std::string text;
    // The text is accepted only when its worst glyph scores at least 0.6.
    return search(capture, x, y, pattern, false, text) >= acceptedMatch ? text : std::string();
}

double ScreenTextReader::match(const Capture& capture, int x, int y, const std::string& text) const
{
    std::string same;
    return search(capture, x, y, text, true, same);
}

double ScreenTextReader::matchAlongRow(const Capture& capture, int fromX, int toX, int y,
                                       const std::string& text) const
{
    double best = -2;
    // Each glyph is looked for within the search radius of its pen position.
    for (int x = fromX; x <= toX; x += searchRadius * 2 + 1)
        best = std::max(best, match(capture, x, y, text));
    return best;
}

long long unixSecondsOfDateText(const std::string& dateText)
{
    unsigned year = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    char month[4] = {};
    // %3c reads exactly three characters without a terminator; the zeroed fourth byte ends the
    // string. Anything short of all six fields gives -1.
    if (std::sscanf(dateText.c_str(), "%4u-%3c-%2u %2u:%2u:%2u", &year, month, &day, &hours,
                    &minutes, &seconds) != 6)
        return -1;
    int monthIndex = -1;
    for (int m = 0; m < 12; ++m)
    {
        if (std::strncmp(month, monthNames[m], 3) == 0)
            monthIndex = m;
    }
    // A day is not checked against its month; mktime carries an overflow over, so Feb 31 becomes a
    // date in March.
    if (monthIndex < 0 || day < 1 || day > 31 || hours > 23 || minutes > 59 || seconds > 59)
        return -1;
    // The panel shows local time; the C library knows the zone's rules.
    std::tm local = {};
    local.tm_year = static_cast<int>(year) - 1900;
    local.tm_mon = monthIndex;
    local.tm_mday = static_cast<int>(day);
    local.tm_hour = static_cast<int>(hours);
    local.tm_min = static_cast<int>(minutes);
    local.tm_sec = static_cast<int>(seconds);
    // -1 lets mktime decide from the zone's rules whether daylight saving applies. mktime also
    // returns -1 when it fails, the same value as for malformed text.
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}
