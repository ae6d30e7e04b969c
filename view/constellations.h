#pragma once

#include <irrlicht.h>
#include <string>
#include <vector>

//! A constellation's figure: its lines as pairs of scene directions (unit vectors) and where its
//! name stands (the mean direction of its stars).
struct ConstellationFigure
{
    irr::core::stringw name;
    std::string abbreviation;
    std::vector<irr::core::vector3df> lineEnds; //!< two directions per line
    irr::core::vector3df nameDirection;
};

//! A named bright star: its name and its scene direction.
struct NamedStar
{
    irr::core::stringw name;
    irr::core::vector3df direction;
};

//! The figures and star names the view draws, loaded at scene set-up; empty until then.
struct ConstellationSet
{
    std::vector<ConstellationFigure> figures;
    std::vector<NamedStar> namedStars;
};

//! The running program's constellations; tests start each case with a fresh set.
ConstellationSet& constellationSet();

//! Reads the constellation text ("constellation Abbr Name", "line hip hip", "star hip Name")
//! against the stars of a star file, into the two lists. Lines naming a star the star file
//! lacks, or that cannot be read, are logged and skipped. False when the star file is refused.
bool readConstellations(const std::string& text, const std::vector<unsigned char>& starFile,
                        std::vector<ConstellationFigure>& figures, std::vector<NamedStar>& stars);

//! Loads "sky/constellations.txt" and "sky/stars.dat" from the archive into the view's set;
//! both stay empty, with an error line, when either is missing or refused.
void loadConstellations();

//! Shows or hides the constellation lines and names, and sets the Constellations button.
void toggleConstellations();

//! While constellations are shown: the lines in a dim colour around the camera and each
//! constellation's name at the mean direction of its stars. While labels are shown: the names
//! of the brightest named stars in view where they overlap no body label or other name.
void drawConstellations();
