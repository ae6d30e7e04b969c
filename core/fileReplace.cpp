#include "core/fileReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace irr;

namespace
{

void describeFailure(const char* step, int error, core::stringc& reason)
{
    reason = step;
    reason += ": ";
    reason += std::strerror(error);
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

} // namespace

bool replaceFileContents(const char* path, const void* data, std::size_t size,
                         core::stringc& reason)
{
    // The temporary name keeps the final one as its start, so it lands in the same folder (a
    // rename never crosses file systems) and never ends in the final file's extension.
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
    {
        describeFailure("the temporary file cannot be created", errno, reason);
        return false;
    }

    const char* failedStep = nullptr;
    int error = 0;
    if (!writeAll(fd, static_cast<const unsigned char*>(data), size))
        failedStep = "writing failed";
    else if (fchmod(fd, newFileMode()) != 0)
        failedStep = "the file mode cannot be set";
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
        describeFailure(failedStep, error, reason);
        return false;
    }

    // The new name is on the disk only once its folder is; a failure here loses nothing.
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    reason = "";
    return true;
}
