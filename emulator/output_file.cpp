#include "output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ce::emu {

namespace {

std::runtime_error cannotWrite(const std::filesystem::path& file, const std::string& reason)
{
    return std::runtime_error("cannot write '" + file.string() + "': " + reason);
}

// Where a link that points nowhere finally points (relative targets taken from the link's
// folder), so the file is made there; the path itself when it is no link.
std::filesystem::path followLinks(std::filesystem::path path)
{
    std::error_code error;
    for (int step = 0; step < 40 && std::filesystem::is_symlink(path, error); ++step) {
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

struct OutputTarget {
    std::filesystem::path path; // the file replaced, links resolved
    bool exists = false;
    bool direct = false; // a device or a pipe, written in place
    mode_t mode = 0;
};

OutputTarget resolveTarget(const std::filesystem::path& file)
{
    OutputTarget target{file};
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        target.path = followLinks(file);
        return target;
    }
    if (S_ISDIR(status.st_mode))
        throw cannotWrite(file, "it is a folder");
    target.exists = true;
    target.mode = status.st_mode & 07777;
    target.direct = !S_ISREG(status.st_mode);
    if (char* real = target.direct ? nullptr : ::realpath(file.c_str(), nullptr)) {
        target.path = real;
        std::free(real);
    }
    return target;
}

// A new, empty file beside `target`: its descriptor (or -1 with errno set) and its path.
std::pair<int, std::filesystem::path> createTemporaryBeside(const std::filesystem::path& target,
                                                            mode_t mode)
{
    std::filesystem::path folder = folderOf(target);
    // Short enough to stay a valid name whatever the target's name.
    std::string stem = target.filename().string().substr(0, 200);
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temporary = folder / ("." + stem + "." + std::to_string(::getpid()) +
                                                    "-" + std::to_string(attempt) + ".tmp");
        int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST || attempt == 99)
            return {fd, temporary};
    }
}

std::string errnoText()
{
    return std::strerror(errno);
}

// Writes all of `contents` to `fd`; the reason of a failure, or "".
std::string writeAll(int fd, const std::string& contents)
{
    for (size_t written = 0; written < contents.size();) {
        ssize_t count = ::write(fd, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count < 0 ? errnoText() : "nothing was written";
        written += static_cast<size_t>(count);
    }
    return "";
}

// The file's data on the disk, so that the rename never makes a file the disk lacks.
std::string flushToDisk(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errnoText();
    std::string reason = ::fsync(fd) == 0 ? "" : errnoText();
    ::close(fd);
    return reason;
}

void flushFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void checkWritable(const std::filesystem::path& file)
{
    OutputTarget target = resolveTarget(file);
    if (target.direct)
        return;
    std::filesystem::path folder = folderOf(target.path);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw cannotWrite(file, "no folder '" + folder.string() + "'");
    auto [fd, temporary] = createTemporaryBeside(target.path, 0600);
    if (fd < 0)
        throw cannotWrite(file, "cannot make a file in the folder '" + folder.string() + "' (" +
                                    errnoText() + ")");
    ::close(fd);
    ::unlink(temporary.c_str());
}

void replaceOutputFile(const std::filesystem::path& file, const FileWriter& write)
{
    OutputTarget target = resolveTarget(file);
    if (target.direct) {
        std::string reason = write(target.path);
        if (!reason.empty())
            throw cannotWrite(file, reason);
        return;
    }
    // A replaced file keeps its permissions; a new one gets the usual ones (umask applies).
    auto [fd, temporary] = createTemporaryBeside(target.path, target.exists ? target.mode : 0666);
    if (fd < 0)
        throw cannotWrite(file, errnoText());
    if (target.exists)
        ::fchmod(fd, target.mode);
    ::close(fd);
    std::string reason = write(temporary);
    if (reason.empty())
        reason = flushToDisk(temporary);
    if (reason.empty() && ::rename(temporary.c_str(), target.path.c_str()) != 0)
        reason = errnoText();
    if (!reason.empty()) {
        ::unlink(temporary.c_str());
        throw cannotWrite(file, reason);
    }
    flushFolder(folderOf(target.path));
}

void writeOutputFile(const std::filesystem::path& file, const std::string& contents)
{
    replaceOutputFile(file, [&](const std::filesystem::path& path) {
        int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return errnoText();
        std::string reason = writeAll(fd, contents);
        if (::close(fd) != 0 && reason.empty())
            reason = errnoText();
        return reason;
    });
}

} // namespace ce::emu
