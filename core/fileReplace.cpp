#include "core/fileReplace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

WriteResult failure(const char* step, int error)
{
    return WriteResult::failed(std::string(step) + ": " + std::strerror(error));
}

//! Every byte, through short writes and interruptions; false with errno set otherwise.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

//! The folder part of a path, for the sync that makes the rename itself last.
std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

//! The permissions a newly created file gets under the process's file mode mask.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

//! Symbolic links followed at most, as the system does before it reports a loop.
constexpr int LINK_LIMIT = 40;

//! The file a path names in the end: a symbolic link is followed (a relative target counts from
//! the link's folder), so that the file it points to is replaced, in that file's folder, and
//! the link stays. A dangling link gives the path its target would have. False, with errno
//! set, when the links loop or a link cannot be read.
bool finalPath(const char* path, std::string& result)
{
    result = path;
    for (int followed = 0;; ++followed)
    {
        struct stat status;
        if (lstat(result.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        if (followed == LINK_LIMIT)
        {
            errno = ELOOP;
            return false;
        }
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = readlink(result.c_str(), &target[0], target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
        {
            if (length >= 0)
                errno = ENAMETOOLONG;
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.empty() || target[0] != '/')
            target = folderOf(result) + "/" + target;
        result = target;
    }
}

} // namespace

WriteResult replaceFileContents(const char* path, const void* data, std::size_t size)
{
    std::string finalName;
    if (!finalPath(path, finalName))
    {
        return failure("the symbolic link cannot be followed", errno);
    }
    path = finalName.c_str();
    // A file the user made read-only is left alone (its owner may write it, so the folder
    // would let the replacement through), and a replaced file keeps its mode and owner.
    struct stat old;
    const bool replacing = stat(path, &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && (old.st_mode & S_IWUSR) == 0)
    {
        char mode[64];
        std::snprintf(mode, sizeof(mode), "the file is read-only (mode %04o)",
                      static_cast<unsigned>(old.st_mode & 07777));
        return WriteResult::failed(mode);
    }

    // The temporary name keeps the final one as its start, so it lands in the same folder (a
    // rename never crosses file systems) and never ends in the final file's extension.
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
    {
        return failure("the temporary file cannot be created", errno);
    }

    const char* failedStep = nullptr;
    int error = 0;
    if (!writeAll(fd, static_cast<const unsigned char*>(data), size))
        failedStep = "writing failed";
    else if (fchmod(fd, replacing ? old.st_mode & 07777 : newFileMode()) != 0)
        failedStep = "the file mode cannot be set";
    else if (replacing && fchown(fd, old.st_uid, old.st_gid) != 0)
        failedStep = "the file's owner cannot be kept";
    else if (fsync(fd) != 0)
        failedStep = "flushing to the disk failed";
    if (failedStep)
        error = errno;
    if (close(fd) != 0 && !failedStep)
    {
        failedStep = "closing failed";
        error = errno;
    }
    if (!failedStep && rename(temporary.c_str(), path) != 0)
    {
        failedStep = "the file cannot be put in place";
        error = errno;
    }
    if (failedStep)
    {
        unlink(temporary.c_str());
        return failure(failedStep, error);
    }

    // The new name is on the disk only once its folder is; a failure here loses nothing.
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    return WriteResult::done();
}
