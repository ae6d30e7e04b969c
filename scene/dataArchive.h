#pragma once

#include <irrlicht.h>
#include <string>
#include <vector>

// The engine's zip reader hands out an entry's bytes without checking them against the
// checksum stored beside them, so one damaged byte in the archive reaches the font, mesh or
// map reader as it is. The archive is therefore checked entry by entry when it is mounted: a
// damaged entry is refused with an error line and hidden from the engine, which then reports
// it missing to whoever asks for it.

//! What mounting the data archive found.
struct ArchiveReport
{
    bool found = false;       //!< the file exists and could be read
    bool mounted = false;     //!< the engine took it as an archive
    irr::u32 entries = 0;     //!< entries found in it
    irr::u32 damaged = 0;     //!< entries refused
    bool brokenChain = false; //!< the entries stop before the archive's directory does

    //! True when what the program shows may be incomplete.
    bool faulty() const { return !found || !mounted || damaged > 0 || brokenChain; }
};

//! One entry as the engine's zip reader walks them: each local header in turn.
struct ArchiveEntryCheck
{
    std::string name;
    bool sound = false;
    std::string fault; //!< why it is refused
    irr::u32 headerOffset = 0;
    irr::u32 nameOffset = 0;
};

//! Walks the local entries of zip bytes as the engine does and checks each one's stored
//! checksum against its unpacked bytes. brokenChain is set when the walk stops on bytes that
//! are neither an entry nor the archive's directory.
std::vector<ArchiveEntryCheck> checkZipEntries(const unsigned char* bytes, std::size_t size,
                                               bool& brokenChain);

//! Checks the archive and mounts it in the engine's file system (names compared without case,
//! paths kept). Damaged entries are logged and hidden.
ArchiveReport mountDataArchive(const char* fileName);

//! Mounts the first data archive found among the program's places (the working folder, beside
//! the program, its share folder, the installed data folder); when there is none, one error
//! line lists every place tried.
ArchiveReport mountFoundDataArchive();

//! The places tried for the data archive, one a line, for the user to read.
std::string dataArchivePlacesText();
