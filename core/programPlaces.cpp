/*
 * Works out where the program looks for its data archive, reads and saves its settings, and writes
 * its pictures, and makes the folders for them. findProgramPlaces builds a ProgramPlaces value
 * from the working folder, the home folder and the XDG settings. The global programPlaces is what
 * readSettingsFile, prepareSettingsFolder and preparePictureFolder read. Any config.dat entry in
 * the working folder keeps the defaults, so settings and pictures stay there. Otherwise settings
 * go under the configuration home and pictures under the user's pictures folder.
 */
#include "core/programPlaces.h"

#include "core/appContext.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

ProgramPlaces programPlaces;

namespace
{

bool isAbsolute(const char* path)
{
    return path && path[0] == '/';
}

bool isFolder(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool pathExists(const std::string& path)
{
    struct stat status;
    // lstat does not follow links, so a dangling link still counts as present.
    return lstat(path.c_str(), &status) == 0;
}

//! The folder part of a path, without the closing slash ("/" for a file at the root).
std::string folderOf(const std::string& path)
{
    // A path without a slash, such as "data.dat", has "." as its folder. "/usr/bin/x" gives
    // "/usr/bin" and "/x" gives "/".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name, and a slash already at the end is not doubled: "/" and
    // "a" give "/a".
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

//! The value of a user-dirs.dirs line after the '=': a double-quoted string whose backslash
//! escapes stand for the next character. False for anything else.
bool unquoteValue(const std::string& text, std::string& value)
{
    size_t i = 0;
    // The value must start right after the '=', with the opening quote.
    if (i >= text.size() || text[i] != '"')
        return false;
    value.clear();
    for (++i; i < text.size(); ++i)
    {
        // A backslash that is the last character has nothing to escape and is taken as itself. The
        // missing closing quote then fails the check below.
        if (text[i] == '\\' && i + 1 < text.size())
            value += text[++i];
        else if (text[i] == '"')
            break;
        else
            value += text[i];
    }
    // Reached only when the text ran out before a closing quote.
    if (i >= text.size())
        return false;
    // Only blanks or a comment may follow the closing quote.
    for (++i; i < text.size() && text[i] != '#'; ++i)
    {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
            return false;
    }
    return true;
}

} // namespace

std::string homeFolder(const char* homeVariable)
{
    // A relative or empty $HOME is passed over in favour of the password database, and "/" is the
    // last resort when neither gives an absolute path.
    if (isAbsolute(homeVariable))
        return homeVariable;
    const passwd* entry = getpwuid(getuid());
    if (entry && isAbsolute(entry->pw_dir))
        return entry->pw_dir;
    return "/";
}

std::string configHomeFolder(const char* xdgConfigHome, const std::string& home)
{
    if (isAbsolute(xdgConfigHome))
        return xdgConfigHome;
    return joinPath(home, ".config");
}

bool picturesFolderFromUserDirs(const std::string& text, const std::string& home,
                                std::string& folder)
{
    const std::string key = "XDG_PICTURES_DIR=";
    bool found = false;
    std::istringstream lines(text);
    std::string line;
    // The file is read by a shell: the last line that sets the name wins.
    while (std::getline(lines, line))
    {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value;
        if (!unquoteValue(line.substr(start + key.size()), value))
            continue;
        // Only "$HOME" alone or followed by a slash is expanded: "$HOME/Pics" with home "/home/u"
        // gives "/home/u/Pics". Other variables, or a relative path, match neither branch and
        // leave the line without effect.
        if (value == "$HOME" || value.compare(0, 6, "$HOME/") == 0)
        {
            folder = home + value.substr(5);
            found = true;
        }
        else if (isAbsolute(value.c_str()))
        {
            folder = value;
            found = true;
        }
    }
    // "$HOME/" names the home folder itself.
    while (found && folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return found;
}

std::string userPicturesFolder(const std::string& configHome, const std::string& home)
{
    // A missing file, or one naming no usable folder, falls back to HOME/Pictures, and to the home
    // folder itself when that is not a folder.
    std::ifstream file(joinPath(configHome, "user-dirs.dirs"), std::ios::binary);
    if (file)
    {
        std::stringstream text;
        text << file.rdbuf();
        std::string folder;
        if (picturesFolderFromUserDirs(text.str(), home, folder))
            return folder;
    }
    const std::string pictures = joinPath(home, "Pictures");
    return isFolder(pictures) ? pictures : home;
}

std::vector<std::string> dataArchiveCandidates(const std::string& workingFolder,
                                               const std::string& executablePath,
                                               const std::string& installDataFolder)
{
    std::vector<std::string> candidates;
    auto add = [&candidates](const std::string& path)
    {
        // Paths are compared as strings only, so the same file spelled two ways is listed twice.
        for (const std::string& known : candidates)
        {
            if (known == path)
                return;
        }
        candidates.push_back(path);
    };
    add(joinPath(workingFolder, "data.dat"));
    if (!executablePath.empty())
    {
        const std::string programFolder = folderOf(executablePath);
        add(joinPath(programFolder, "data.dat"));
        // For an executable at /usr/bin/heliovista this gives /usr/share/heliovista/data.dat.
        add(joinPath(folderOf(programFolder), "share/heliovista/data.dat"));
    }
    if (!installDataFolder.empty())
        add(joinPath(installDataFolder, "data.dat"));
    return candidates;
}

std::string firstExistingFile(const std::vector<std::string>& candidates)
{
    for (const std::string& path : candidates)
    {
        struct stat status;
        // Only regular files count, so a folder named data.dat is passed over.
        if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            return path;
    }
    return "";
}

ProgramPlaces findProgramPlaces(const std::string& workingFolder, const std::string& home,
                                const char* xdgConfigHome, const std::string& executablePath,
                                const std::string& installDataFolder)
{
    ProgramPlaces places;
    places.dataArchiveCandidates =
        dataArchiveCandidates(workingFolder, executablePath, installDataFolder);
    // Any entry named config.dat counts, a link or one that cannot be read included: the
    // settings reader reports what is wrong with it.
    // The settings file and the pictures then stay where they always were (the defaults).
    if (pathExists(joinPath(workingFolder, "config.dat")))
        return places;
    const std::string configHome = configHomeFolder(xdgConfigHome, home);
    places.settingsFolder = joinPath(configHome, "heliovista");
    places.settingsFile = joinPath(places.settingsFolder, "config.dat");
    // With no XDG_PICTURES_DIR and no Pictures folder, pictures go to HOME/Heliovista.
    places.pictureFolder = joinPath(userPicturesFolder(configHome, home), "Heliovista");
    return places;
}

WriteResult makeFolderPath(const std::string& folder, mode_t mode)
{
    // An existing folder is accepted whatever its mode; the mode applies only to folders made
    // here.
    if (isFolder(folder))
        return WriteResult::done();
    const std::string parent = folderOf(folder);
    // The recursion climbs until a parent exists. For "/" the parent equals the folder, which ends
    // it there.
    if (parent != folder && !isFolder(parent))
    {
        // Folders above the one asked for get the usual mode.
        const WriteResult above = makeFolderPath(parent, 0777);
        if (!above.ok)
            return above;
    }
    // EEXIST together with a folder covers one made between the check above and mkdir. A file of
    // that name fails with the system's word.
    if (mkdir(folder.c_str(), mode) == 0 || (errno == EEXIST && isFolder(folder)))
        return WriteResult::done();
    return WriteResult::failed("the folder " + folder + " cannot be made: " + std::strerror(errno));
}

std::optional<Settings> readSettingsFile(bool tellWhenMissing)
{
    const std::string& file = programPlaces.settingsFile;
    // lstat is used, so a broken link at the settings path is handed to loadConfig rather than
    // taken for a first start.
    if (!pathExists(file))
    {
        if (tellWhenMissing)
            logMessage("No settings saved yet (\"%s\"): the defaults are used.", file.c_str());
        return std::nullopt;
    }
    return loadConfig(file.c_str());
}

WriteResult prepareSettingsFolder()
{
    // An empty settings folder means the settings live in the working folder, so there is nothing
    // to make.
    if (programPlaces.settingsFolder.empty())
        return WriteResult::done();
    return makeFolderPath(programPlaces.settingsFolder, 0700);
}

WriteResult preparePictureFolder(const std::string& workingFolder, std::string& folder)
{
    // The folder is set before anything is made, so the caller has its name even when the result
    // is not ok. An existing working folder succeeds at once.
    folder = programPlaces.pictureFolder.empty() ? workingFolder : programPlaces.pictureFolder;
    return makeFolderPath(folder, 0777);
}
