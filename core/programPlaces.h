#pragma once

#include "core/settings.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Where the program finds its data archive, keeps its settings and puts its pictures. A
// settings file in the working folder keeps the program's first way: settings, screenshots
// and time-lapses all stay in that folder. Otherwise the settings live in the user's
// configuration folder and the pictures in a folder of the user's pictures folder.

//! The places of this run; start-up fills them, everything else reads them.
struct ProgramPlaces
{
    //! Where the data archive is looked for, in this order.
    std::vector<std::string> dataArchiveCandidates{"data.dat"};
    //! The settings file that is read and saved.
    std::string settingsFile = "config.dat";
    //! The folder made (mode 0700) before the first save; empty when the settings file lives
    //! in the working folder.
    std::string settingsFolder;
    //! Where screenshots and time-lapse folders go; empty for the working folder.
    std::string pictureFolder;
};

//! The running program's places; the defaults are the working folder's.
extern ProgramPlaces programPlaces;

//! The user's home folder: $HOME when it is absolute, else the password database's entry.
std::string homeFolder(const char* homeVariable);

//! $XDG_CONFIG_HOME when it is set to an absolute path, else HOME/.config.
std::string configHomeFolder(const char* xdgConfigHome, const std::string& home);

//! Reads XDG_PICTURES_DIR from the text of a user-dirs.dirs file: a line
//! XDG_PICTURES_DIR="$HOME/path" or XDG_PICTURES_DIR="/absolute/path" (the value in double
//! quotes, backslash escapes allowed). False when the file names none, or names one that is
//! neither under $HOME nor absolute.
bool picturesFolderFromUserDirs(const std::string& text, const std::string& home,
                                std::string& folder);

//! The user's pictures folder: XDG_PICTURES_DIR of CONFIG_HOME/user-dirs.dirs, else
//! HOME/Pictures when it exists, else the home folder.
std::string userPicturesFolder(const std::string& configHome, const std::string& home);

//! The places the data archive is looked for: the working folder, beside the executable,
//! ../share/heliovista beside the executable's folder, and the installed data folder.
//! Duplicates are left out; an empty executable path or install folder adds nothing.
std::vector<std::string> dataArchiveCandidates(const std::string& workingFolder,
                                               const std::string& executablePath,
                                               const std::string& installDataFolder);

//! The first candidate that is a file (links followed); empty when there is none.
std::string firstExistingFile(const std::vector<std::string>& candidates);

//! The places for a program started in the working folder with this environment.
ProgramPlaces findProgramPlaces(const std::string& workingFolder, const std::string& home,
                                const char* xdgConfigHome, const std::string& executablePath,
                                const std::string& installDataFolder);

//! Makes the folder and any missing folder above it with this mode; ok when it is there, else
//! the reason names the folder and the system's word.
WriteResult makeFolderPath(const std::string& folder, mode_t mode);

//! The settings file of programPlaces over the defaults; nothing when it cannot be read. A
//! missing file is the first start: it is told in an ordinary log line when tellWhenMissing is
//! set, else not at all.
std::optional<Settings> readSettingsFile(bool tellWhenMissing);

//! Makes the settings folder (mode 0700) when the settings live in the configuration folder;
//! not ok, with the reason, when it cannot be made.
WriteResult prepareSettingsFolder();

//! The folder pictures go to, made when it is missing: the working folder or the program's
//! pictures folder. Not ok, with the reason, when it cannot be made.
WriteResult preparePictureFolder(const std::string& workingFolder, std::string& folder);
