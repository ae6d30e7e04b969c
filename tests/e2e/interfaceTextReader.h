#pragma once

#include "tests/support/programUnderTest.h"

#include <map>
#include <string>
#include <vector>

//! One glyph of a bitmap font as the program draws it: its coverage and its pen metrics.
struct ScreenGlyph
{
    int width = 0;
    int height = 0;
    int underhang = 0;        //!< added to the pen before the glyph is drawn
    int overhang = 0;         //!< added after the glyph's width
    std::vector<float> alpha; //!< width x height, 0..1

    bool hasInk() const;
};

//! Reads lines of text from window captures by matching the archive's own bitmap font.
class ScreenTextReader
{
public:
    //! The lowest glyph correlation that still counts as read.
    static constexpr double acceptedMatch = 0.6;

    //! Loads the font's glyph table and picture from the data archive; false when missing.
    bool load(const std::string& archive, const std::string& fontFile);

    //! Reads a line drawn near (x, y) that follows a pattern: 'D' any digit, 'M' the first
    //! letter of a three-letter month name (the other two follow it in the pattern as "MMM"),
    //! anything else that literal character. Empty when the line does not match well.
    std::string read(const Capture& capture, int x, int y, const std::string& pattern) const;

    //! How well the exact text stands near (x, y): its worst glyph match, -1..1.
    double match(const Capture& capture, int x, int y, const std::string& text) const;
    //! The best match of the text starting anywhere from fromX to toX on the row near y (a
    //! message box's width follows its text, so its first line moves).
    double matchAlongRow(const Capture& capture, int fromX, int toX, int y,
                         const std::string& text) const;

    //! Lowest glyph match of the last read, -1..1.
    double lastConfidence() const { return confidence; }

private:
    struct Match
    {
        double score = -2;
        int x = 0;
    };

    double score(const Capture& capture, const ScreenGlyph& glyph, int x, int y) const;
    Match best(const Capture& capture, unsigned char c, int penX, int y) const;
    double decode(const Capture& capture, int x, int y, const std::string& pattern, bool literal,
                  std::string& text, double& lowest) const;
    //! The best decode over the start positions near (x, y); its worst glyph match.
    double search(const Capture& capture, int x, int y, const std::string& pattern, bool literal,
                  std::string& text) const;

    std::map<unsigned char, ScreenGlyph> glyphs;
    mutable double confidence = -1;
};

//! The date panel's local date and time ("2008-Jan-01 00:00:00") as seconds since 1970 UTC;
//! -1 if malformed.
long long unixSecondsOfDateText(const std::string& dateText);
