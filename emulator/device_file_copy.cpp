/*
 * Copies a host file into the state folder by descriptor rather than by path. The device path is
 * matched to host names, the source is opened and checked, and the folders are then entered one at
 * a time, each relative to the descriptor of the one before, so a link swapped in midway is
 * refused rather than followed. The data goes to a temporary file in the last folder, is flushed
 * and closed, and takes the target's name by a rename.
 */
#include "device_file_copy.h"

#include "base/text.h"
#include "kernel/device_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ce::emu {

namespace {

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

std::runtime_error systemError(const std::string& what, int error)
{
    return std::runtime_error(what + ": " + std::strerror(error));
}

// A file descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    // The old descriptor moves into `other` and is closed when that goes, which for `folder =
    // enterFolder(...)` is right after the child folder was opened from it.
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Closes now and reports whether that went well (a write may fail only here).
    bool close()
    {
        // Given up before closing, so the destructor cannot close the same number again. An empty
        // descriptor counts as closed well.
        int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

Descriptor openHostFile(const std::filesystem::path& hostFile)
{
    std::string name = quoted(hostFile.string());
    // Not blocking, so that a named pipe is refused below instead of waiting for a writer.
    Descriptor file(::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        // Saved at once, as building the message may change errno.
        int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw std::runtime_error("no host file " + name);
        throw systemError("cannot read the host file " + name, error);
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // later.
    if (::fstat(file.get(), &status) != 0)
        throw systemError("cannot read the host file " + name, errno);
    if (S_ISDIR(status.st_mode))
        throw std::runtime_error("the host file " + name + " is a folder");
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("the host file " + name + " is not a regular file");
    return file;
}

// What is at `name` in the folder, without following a link; nothing when nothing is.
std::optional<mode_t> entryType(int folder, const std::string& name)
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return status.st_mode & S_IFMT;
}

// The folder `name` inside `parent`, made when missing; never through a symbolic link.
Descriptor enterFolder(int parent, const std::string& name, const std::string& devicePath)
{
    // The first round may find the folder missing and make it; the second opens it. Two rounds are
    // the limit, so a folder that keeps vanishing ends in the error below.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            return Descriptor(fd);
        int error = errno;
        std::optional<mode_t> type = entryType(parent, name);
        if (type == S_IFLNK)
            throw std::runtime_error(devicePath + " goes through a symbolic link in the state " +
                                     "folder (" + quoted(name) + ")");
        if (type && type != S_IFDIR)
            throw std::runtime_error(devicePath + " goes through " + quoted(name) +
                                     ", which is a file, not a folder");
        if (error != ENOENT)
            throw systemError("cannot open the folder " + quoted(name) + " of " + devicePath,
                              error);
        // EEXIST means something else made the entry in the meantime; the next round opens or
        // refuses it.
        if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST)
            throw systemError("cannot make the folder " + quoted(name) + " of " + devicePath,
                              errno);
    }
    throw std::runtime_error("cannot open the folder " + quoted(name) + " of " + devicePath);
}

// A new file beside the target, to be renamed over it once complete.
std::pair<Descriptor, std::string> createTemporary(int folder, const std::string& devicePath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            ".put-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        // O_EXCL fails on a name already taken, links included, so no existing file is
        // overwritten; the next number is tried then: .put-812-0.tmp, then .put-812-1.tmp.
        int fd = ::openat(folder, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {Descriptor(fd), name};
        if (errno != EEXIST)
            throw systemError("cannot write " + devicePath, errno);
    }
    throw std::runtime_error("cannot write " + devicePath + ": no free temporary name");
}

// Copies everything from `from` to `to`; the errno of the first failure, or 0.
int copyContents(int from, int to)
{
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        // The data is flushed before the caller renames, so a late write error is still seen while
        // the old target stands.
        if (got == 0)
            return ::fsync(to) == 0 ? 0 : errno;
        // A write may take fewer bytes than asked; the rest is written from where it stopped.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
    }
}

} // namespace

void copyToDevice(const DeviceFiles& files, const std::filesystem::path& stateDir,
                  const std::filesystem::path& hostFile, std::u16string_view devicePath)
{
    std::string shown = quoted(utf16ToUtf8(devicePath));
    // Links are found (and refused, by name) while the folders are entered below.
    std::optional<std::filesystem::path> target = files.matchedPath(devicePath);
    size_t count = 0;
    for (char16_t c : devicePath)
        count += c == u'\\' || c == u'/' ? 1 : 0;
    std::vector<std::string> parts;
    if (target) {
        for (const std::filesystem::path& part : *target)
            parts.push_back(part.string());
    }
    // An unmatched path leaves `parts` empty and fails here whatever its count; a path without
    // separators has a count of 0. A count that reaches `parts.size()` would leave no host element
    // in front of the device's parts.
    if (count == 0 || count >= parts.size())
        throw std::runtime_error(shown + " is not a device path (it starts with \\ and has no " +
                                 "drive letter and no empty, '.' or '..' parts)");
    // The host names of the path's parts, as the device matched them (ignoring case): the
    // last elements of the host path, one for each separator of the device path.
    parts.erase(parts.begin(), parts.end() - static_cast<std::ptrdiff_t>(count));
    // \My Documents\bar.jpg has two separators, so the last two elements stay: bar.jpg becomes the
    // name, My Documents the one folder to enter.
    std::string name = parts.back();
    parts.pop_back();

    // Opened before the folders are made, so a bad host file leaves nothing new in the state
    // folder.
    Descriptor source = openHostFile(hostFile);
    Descriptor folder(::open(stateDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        throw systemError("cannot open the state folder " + quoted(stateDir.string()), errno);
    for (const std::string& part : parts)
        folder = enterFolder(folder.get(), part, shown);

    // A rename would silently replace a link or a special file, so the target's type is checked
    // first.
    std::optional<mode_t> existing = entryType(folder.get(), name);
    if (existing == S_IFDIR)
        throw std::runtime_error(shown + " is a folder on the device");
    if (existing == S_IFLNK)
        throw std::runtime_error(shown + " is a symbolic link in the state folder");
    if (existing && existing != S_IFREG)
        throw std::runtime_error(shown + " is not a file on the device");

    auto [temporary, temporaryName] = createTemporary(folder.get(), shown);
    int error = copyContents(source.get(), temporary.get());
    // Closed even after a failed copy, whose error is kept as the first one.
    if (!temporary.close() && error == 0)
        error = errno;
    // Within one folder the rename puts the whole file in place at once, replacing an old one.
    if (error == 0 &&
        ::renameat(folder.get(), temporaryName.c_str(), folder.get(), name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(folder.get(), temporaryName.c_str(), 0);
        throw systemError("cannot write " + shown, error);
    }
}

} // namespace ce::emu
