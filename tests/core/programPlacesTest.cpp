// Where the program looks for its data archive, keeps its settings and puts its pictures.
#include "core/programPlaces.h"

#include "core/appContext.h"
#include "tests/support/nullDevice.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;

// Each case is parsed with home "/home/ann". $HOME is replaced only as a whole name, which is why
// "$HOMEPAGE/x" is refused. A trailing slash is dropped ("/srv/photos/" gives "/srv/photos"), a
// CRLF line end is accepted and escaped quotes lose their backslashes.
TEST(UserDirs, PicturesFolderIsReadAsTheFileFormatDescribes)
{
    struct Case
    {
        const char* text;
        bool found;
        const char* folder;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true, "/home/ann/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/My Pictures\"\r\n",
         true, "/home/ann/My Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/photos/\"\n", true, "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", true, "/home/ann"},
        {"XDG_PICTURES_DIR=\"$HOME/a \\\"quoted\\\" name\"\n", true, "/home/ann/a \"quoted\" name"},
        // The last line that sets the name wins, as when a shell reads the file.
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", true, "/home/ann/New"},
        // Refused: relative, unquoted, another variable, unterminated, commented out.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", false, ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", false, ""},
        {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"\n", false, ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", false, ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", false, ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\" trailing\n", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string folder;
        EXPECT_EQ(picturesFolderFromUserDirs(c.text, "/home/ann", folder), c.found) << c.text;
        // The folder is compared only when a value was found. What a refused line leaves in it is
        // not checked.
        if (c.found)
        {
            EXPECT_EQ(folder, c.folder) << c.text;
        }
    }
}

// An unset, empty or relative variable falls back to the home folder plus "/.config". Only an
// absolute value is taken as it stands.
TEST(UserDirs, ConfigurationHomeIsTheVariableOnlyWhenAbsolute)
{
    EXPECT_EQ(configHomeFolder("/x/conf", "/home/ann"), "/x/conf");
    EXPECT_EQ(configHomeFolder(nullptr, "/home/ann"), "/home/ann/.config");
    EXPECT_EQ(configHomeFolder("", "/home/ann"), "/home/ann/.config");
    EXPECT_EQ(configHomeFolder("conf", "/home/ann"), "/home/ann/.config");
    EXPECT_EQ(homeFolder("/home/ann"), "/home/ann");
    // Unset or relative: the password database's entry, always an absolute path.
    EXPECT_EQ(homeFolder("relative").front(), '/');
    EXPECT_EQ(homeFolder(nullptr), homeFolder(""));
}

// Candidates come in order: the working folder, the executable's folder, share/heliovista beside
// that folder's parent, then the installed share folder. In the second call the executable's
// folder repeats /usr/bin and the sibling share folder repeats /usr/share/heliovista, so only two
// places remain.
TEST(DataArchiveSearch, PlacesInOrderWithoutRepeats)
{
    EXPECT_EQ(dataArchiveCandidates("/work", "/opt/hv/bin/heliovista", "/usr/share/heliovista"),
              (std::vector<std::string>{"/work/data.dat", "/opt/hv/bin/data.dat",
                                        "/opt/hv/share/heliovista/data.dat",
                                        "/usr/share/heliovista/data.dat"}));
    // Started from its own folder of an installed tree: each place is tried once.
    EXPECT_EQ(dataArchiveCandidates("/usr/bin", "/usr/bin/heliovista", "/usr/share/heliovista"),
              (std::vector<std::string>{"/usr/bin/data.dat", "/usr/share/heliovista/data.dat"}));
    // Without /proc the executable's folder is unknown.
    EXPECT_EQ(dataArchiveCandidates("/work", "", "/usr/share/heliovista"),
              (std::vector<std::string>{"/work/data.dat", "/usr/share/heliovista/data.dat"}));
}

class ProgramPlacesTest : public NullDeviceTest
{
protected:
    // Creates the folder and any missing parents under the fixture folder, and returns its full
    // path.
    std::string folder(const std::string& name)
    {
        const std::string path = fixturePath(name);
        fs::create_directories(path);
        return path;
    }
    // Writes a short settings line, so the path becomes a non-empty regular file.
    void touch(const std::string& path) { std::ofstream(path) << "width 640\n"; }
};

TEST_F(ProgramPlacesTest, FirstArchiveThatIsAFileIsTaken)
{
    const std::string work = folder("work"), bin = folder("tree/bin"), share = folder("share");
    // A folder named data.dat takes the first place, so the first answer shows that only regular
    // files are accepted.
    fs::create_directories(work + "/data.dat"); // a folder of that name is no archive
    touch(share + "/data.dat");
    const std::vector<std::string> candidates =
        dataArchiveCandidates(work, bin + "/heliovista", share);
    // Only the fourth candidate holds a file at this point. Each later step adds a file at an
    // earlier place, and each time the earlier place wins.
    EXPECT_EQ(firstExistingFile(candidates), share + "/data.dat");
    folder("tree/share/heliovista");
    touch(fixturePath("tree/share/heliovista/data.dat"));
    EXPECT_EQ(firstExistingFile(candidates), fixturePath("tree/share/heliovista/data.dat"));
    touch(bin + "/data.dat");
    EXPECT_EQ(firstExistingFile(candidates), bin + "/data.dat");
    // The folder is removed first, because a stream cannot open a directory as a file.
    fs::remove(work + "/data.dat");
    touch(work + "/data.dat");
    EXPECT_EQ(firstExistingFile(candidates), work + "/data.dat");
    // With no candidate present, the result is an empty string.
    EXPECT_EQ(firstExistingFile({fixturePath("none")}), "");
}

TEST_F(ProgramPlacesTest, SettingsInTheWorkingFolderKeepEverythingThere)
{
    const std::string work = folder("work"), home = folder("home");
    touch(work + "/config.dat");
    const ProgramPlaces places = findProgramPlaces(work, home, nullptr, "", "");
    // Settings in the working folder are named relative to it. The empty folders mean the working
    // folder too: preparePictureFolder later falls back to its first argument when the picture
    // folder is empty.
    EXPECT_EQ(places.settingsFile, "config.dat");
    EXPECT_EQ(places.settingsFolder, "");
    EXPECT_EQ(places.pictureFolder, "");
    // A link counts too, even a dangling one: the settings reader tells what is wrong with it.
    fs::remove(work + "/config.dat");
    // The link points at a path that does not exist, yet its presence alone still selects the
    // working folder.
    fs::create_symlink(fixturePath("nowhere"), work + "/config.dat");
    EXPECT_EQ(findProgramPlaces(work, home, nullptr, "", "").settingsFile, "config.dat");
}

TEST_F(ProgramPlacesTest, OtherwiseSettingsAndPicturesGoToTheUsersFolders)
{
    const std::string work = folder("work"), home = folder("home");
    // No Pictures folder: the home folder holds the program's folder.
    ProgramPlaces places = findProgramPlaces(work, home, nullptr, "", "");
    EXPECT_EQ(places.settingsFolder, home + "/.config/heliovista");
    EXPECT_EQ(places.settingsFile, home + "/.config/heliovista/config.dat");
    EXPECT_EQ(places.pictureFolder, home + "/Heliovista");

    folder("home/Pictures");
    // An empty configuration variable acts like an unset one, and now that home/Pictures exists
    // the program's picture folder goes inside it.
    EXPECT_EQ(findProgramPlaces(work, home, "", "", "").pictureFolder,
              home + "/Pictures/Heliovista");

    // user-dirs.dirs is read from the configuration folder the variable names.
    const std::string config = folder("xdg");
    std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    // The variable names the configuration folder. Settings go to its heliovista subfolder, and
    // its user-dirs.dirs points the pictures at $HOME/Fotos.
    places = findProgramPlaces(work, home, config.c_str(), "", "");
    EXPECT_EQ(places.settingsFile, config + "/heliovista/config.dat");
    EXPECT_EQ(places.pictureFolder, home + "/Fotos/Heliovista");
    // A relative value there is refused and the usual folder taken.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"Fotos\"\n";
    EXPECT_EQ(findProgramPlaces(work, home, config.c_str(), "", "").pictureFolder,
              home + "/Pictures/Heliovista");
}

TEST_F(ProgramPlacesTest, FirstSaveMakesAPrivateSettingsFolder)
{
    const std::string home = folder("home");
    // Sets the shared programPlaces that readSettingsFile, prepareSettingsFolder and
    // preparePictureFolder read, so it must be set before those are called.
    programPlaces = findProgramPlaces(folder("work"), home, nullptr, "", "");
    // A first start is no fault, and gives nothing to lay over the defaults.
    EXPECT_FALSE(readSettingsFile(true).has_value());
    EXPECT_EQ(countLinesStartingWith("ERROR"), 0);
    EXPECT_EQ(countLinesStartingWith("No settings saved yet (\"" + home +
                                     "/.config/heliovista/config.dat\")"),
              1);
    EXPECT_FALSE(fs::exists(home + "/.config"));

    const WriteResult folderMade = prepareSettingsFolder();
    ASSERT_TRUE(folderMade.ok) << folderMade.reason;
    struct stat status;
    ASSERT_EQ(stat((home + "/.config/heliovista").c_str(), &status), 0);
    // Masking with 07777 also keeps the setuid, setgid and sticky bits, so the folder must be
    // exactly 0700: private to its owner.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    Settings settings;
    settings.width = 1024;
    const WriteResult written = writeConfigFile(programPlaces.settingsFile.c_str(), settings);
    ASSERT_TRUE(written.ok) << written.reason;
    const std::optional<Settings> readBack = readSettingsFile(true);
    ASSERT_TRUE(readBack.has_value());
    EXPECT_EQ(readBack->width, 1024);

    // A folder that cannot be made is told with the reason.
    std::ofstream(home + "/blocked") << "a file";
    // A regular file stands where a parent folder is needed, so creation must fail, and the reason
    // must name that path.
    programPlaces.settingsFolder = home + "/blocked/heliovista";
    const WriteResult blocked = prepareSettingsFolder();
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.reason.find(home + "/blocked"), std::string::npos) << blocked.reason;
}

TEST_F(ProgramPlacesTest, PictureFolderIsMadeWhenFirstNeeded)
{
    const std::string work = folder("work");
    std::string made;
    // With the picture folder still empty, the working folder given as the first argument is
    // reported and accepted as it is.
    EXPECT_TRUE(preparePictureFolder(work, made).ok);
    EXPECT_EQ(made, work);

    programPlaces.pictureFolder = fixturePath("home/Pictures/Heliovista");
    const WriteResult picturesMade = preparePictureFolder(work, made);
    ASSERT_TRUE(picturesMade.ok) << picturesMade.reason;
    EXPECT_EQ(made, programPlaces.pictureFolder);
    EXPECT_TRUE(fs::is_directory(made));
}

} // namespace
