/*
 * Keeps a tree of registry keys under four fixed roots in memory and mirrors it in one file. The
 * constructor makes the roots and then loads the file through RegistryFile::read, which fills the
 * tree by calling back into createKey and deleteKey. Calls that take a full path go through
 * parsePath, which picks the root, and then walk down from it. Edits set changed_, saveIfChanged
 * looks at it, and a successful save clears it. A save first finds the file behind symbolic links,
 * then writes the whole registry to a new file and renames that over it.
 */
#include "registry.h"

#include "registry_file.h"

#include "base/text.h"
#include "winreg.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace ce {

namespace {

// load prints this many problems and gives just a count for the rest, so a badly broken file does
// not flood standard error.
constexpr size_t maxReportedProblems = 20;
// Links followed from the registry file to the file a save replaces, as many as Linux does.
constexpr int maxLinkHops = 40;
// The names of the registry's companions: the file of a save in progress, the damaged file.
constexpr const char* temporarySuffix = ".new";
// Both suffixes are added to the full file name, so registry.reg gives registry.reg.new and
// registry.reg.damaged in the same folder.
constexpr const char* damagedSuffix = ".damaged";
// A registry file larger than this is not read (the device's registry is small).
constexpr uintmax_t maxFileSize = 16u * 1024 * 1024;

// Ties a root to the two spellings parsePath accepts and to the predefined handle keyOf accepts.
struct RootName {
    Registry::Root root;
    std::u16string_view name;
    std::u16string_view shortName;
    HKEY handle;
};

// The entries must stay in the order of the enum Registry::Root, because rootName uses the enum's
// value as an index into this table.
const RootName rootNames[] = {
    {Registry::Root::LocalMachine, u"HKEY_LOCAL_MACHINE", u"HKLM", HKEY_LOCAL_MACHINE},
    {Registry::Root::CurrentUser, u"HKEY_CURRENT_USER", u"HKCU", HKEY_CURRENT_USER},
    {Registry::Root::ClassesRoot, u"HKEY_CLASSES_ROOT", u"HKCR", HKEY_CLASSES_ROOT},
    {Registry::Root::Users, u"HKEY_USERS", u"HKU", HKEY_USERS},
};

// Loops because write may take just part of the data. On failure errno is left for the caller to
// turn into a message.
bool writeAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size()) {
        ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        // A signal that arrives before a byte was written is no failure; the same range is tried
        // again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

// The file a save replaces: `file` itself or, when it is a symbolic link, the file its links
// lead to, so that a registry.reg that is a link is written through it and stays a link.
std::optional<std::filesystem::path> fileBehindLinks(const std::filesystem::path& file,
                                                     std::string& error)
{
    namespace fs = std::filesystem;
    fs::path target = file;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        std::error_code code;
        // A target that does not exist is not a link either, so the first save, when there is no
        // file yet, gets its path back from here.
        if (!fs::is_symlink(fs::symlink_status(target, code)))
            return target;
        fs::path next = fs::read_symlink(target, code);
        if (code) {
            error = code.message();
            return std::nullopt;
        }
        // A relative link counts from the folder of the link, not from the working directory:
        // /a/registry.reg leading to ../b/r.reg gives /a/../b/r.reg.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // Links that lead round in a circle end up here once the hops are used up.
    error = std::strerror(ELOOP);
    return std::nullopt;
}

// Writes `text` to a new file beside `target`, flushes it to the disk and renames it over
// `target`, so that the file on disk is always either the old or the new registry.
bool replaceFileAtomically(const std::filesystem::path& target, const std::string& text,
                           std::string& error)
{
    // The temporary is built from the target and not from the link, so both are in one folder;
    // rename cannot move a file between file systems.
    std::filesystem::path temporary = target;
    temporary += temporarySuffix;
    // A file or link of that name (left by a crash, or planted) is replaced, never written
    // through.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename. Otherwise a power loss could leave the new
    // name on a file with missing content.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok)
        error = std::strerror(errno);
    // The descriptor is closed in either case, but its error is taken up only when nothing failed
    // before, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    // The target has not been touched on this path; only the temporary has to go.
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // A bare file name has an empty parent path, hence the "." above. The new file is already in
    // place here, so a folder that cannot be opened does not make the save fail.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

// The roots must exist before load runs, since reading the file looks up its keys through roots_.
// Their null parent is what marks them as roots for deleteKey.
Registry::Registry(std::filesystem::path file) : file_(std::move(file))
{
    for (const RootName& entry : rootNames)
        roots_[static_cast<size_t>(entry.root)] =
            std::make_shared<RegistryKey>(std::u16string(entry.name), nullptr);
    load();
}

Registry::~Registry() = default;

std::u16string_view Registry::rootName(Root root)
{
    return rootNames[static_cast<size_t>(root)].name;
}

void Registry::load()
{
    std::error_code code;
    // A file that does not exist is the normal first start: the registry stays empty and nothing
    // is reported.
    if (!std::filesystem::exists(file_, code))
        return;
    std::string name = file_.filename().string();
    std::ifstream in;
    // A folder or device of that name is not opened, so it falls into the "cannot be read" case
    // below.
    if (std::filesystem::is_regular_file(file_, code)) {
        if (std::filesystem::file_size(file_, code) > maxFileSize) {
            std::cerr << name << ": too large to be a registry; starting with an empty one\n";
            keepDamagedCopy();
            return;
        }
        in.open(file_, std::ios::binary);
    }
    std::string text;
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        std::cerr << name << ": cannot be read; starting with an empty registry\n";
        return;
    }
    // Reading goes on after a bad line, so the tree holds whatever could be understood even when
    // problems come back.
    auto problems = RegistryFile::read(text, *this);
    for (size_t i = 0; i < problems.size() && i < maxReportedProblems; ++i)
        std::cerr << name << ":" << problems[i].line << ": " << problems[i].reason << "\n";
    // With 25 problems, 20 are printed in full and this line says 5 more.
    if (problems.size() > maxReportedProblems)
        std::cerr << name << ": " << problems.size() - maxReportedProblems
                  << " more lines could not be read\n";
    if (!problems.empty())
        keepDamagedCopy();
    // Creating keys while reading can set the flag. Without this reset, closing a key after a mere
    // load could rewrite the file.
    changed_ = false;
}

std::vector<std::filesystem::path> Registry::files() const
{
    return {file_, companion(temporarySuffix), companion(damagedSuffix)};
}

std::filesystem::path Registry::companion(const char* suffix) const
{
    std::filesystem::path path = file_;
    path += suffix;
    return path;
}

void Registry::keepDamagedCopy() const
{
    std::filesystem::path copy = companion(damagedSuffix);
    std::error_code code;
    // A copy from an earlier load is overwritten, so at most one damaged file is kept.
    std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::overwrite_existing,
                               code);
    if (!code)
        std::cerr << file_.filename().string() << ": the file as it was is kept in "
                  << copy.filename().string() << "\n";
    else
        std::cerr << file_.filename().string()
                  << ": no copy of the damaged file could be kept: " << code.message() << "\n";
}

bool Registry::save()
{
    std::string error;
    std::optional<std::filesystem::path> target = fileBehindLinks(file_, error);
    // On failure changed_ keeps its value, so unsaved changes are tried again at the next
    // saveIfChanged.
    if (!target || !replaceFileAtomically(*target, RegistryFile::write(*this), error)) {
        std::cerr << file_.filename().string() << ": cannot be written: " << error << "\n";
        return false;
    }
    changed_ = false;
    return true;
}

bool Registry::saveIfChanged()
{
    // Having nothing to save counts as success.
    return !changed_ || save();
}

std::shared_ptr<RegistryKey> Registry::keyOf(HKEY handle) const
{
    // Predefined handles are constants that are not in the handle table, so they are matched
    // first.
    for (const RootName& entry : rootNames) {
        if (entry.handle == handle)
            return roots_[static_cast<size_t>(entry.root)];
    }
    return handles_.find(handle);
}

std::shared_ptr<RegistryKey> Registry::parsePath(std::u16string_view path,
                                                 std::vector<std::u16string_view>& components) const
{
    components.clear();
    size_t start = 0;
    // The bound includes path.size() so that an empty last part is seen too. "HKLM\a\" gives HKLM
    // and a, and its trailing backslash is accepted; "HKLM\\a" fails at the empty part in the
    // middle. The parts are views into `path` and live no longer than it does.
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = path.size();
        std::u16string_view part = path.substr(start, end - start);
        if (!part.empty())
            components.push_back(part);
        else if (components.empty() || end != path.size())
            return nullptr; // a leading or doubled backslash
        start = end + 1;
    }
    if (components.empty())
        return nullptr;
    for (const RootName& entry : rootNames) {
        if (equalsIgnoreCase(components.front(), entry.name) ||
            equalsIgnoreCase(components.front(), entry.shortName)) {
            // The root's own name is dropped, leaving the sub-keys. For a bare "HKLM" the list is
            // empty and the root itself is meant.
            components.erase(components.begin());
            return roots_[static_cast<size_t>(entry.root)];
        }
    }
    return nullptr;
}

std::shared_ptr<RegistryKey> Registry::findKey(std::u16string_view path) const
{
    std::vector<std::u16string_view> components;
    std::shared_ptr<RegistryKey> key = parsePath(path, components);
    return key ? descendant(key, components) : nullptr;
}

std::shared_ptr<RegistryKey> Registry::createKey(std::u16string_view path)
{
    std::vector<std::u16string_view> components;
    std::shared_ptr<RegistryKey> key = parsePath(path, components);
    if (!key)
        return nullptr;
    bool created = false;
    // changed_ is passed on directly, so the tree code decides whether the call altered anything;
    // `created` is of no interest here.
    return createDescendant(key, components, created, changed_);
}

bool Registry::setValue(std::u16string_view keyPath, std::u16string_view name, DWORD type,
                        std::vector<uint8_t> data)
{
    // Missing keys along the path are created first, so setting a value needs no earlier
    // createKey.
    auto key = createKey(keyPath);
    if (!key)
        return false;
    key->setValue(name, type, std::move(data));
    changed_ = true;
    return true;
}

bool Registry::deleteKey(std::u16string_view path)
{
    auto key = findKey(path);
    if (!key || key->parent() == nullptr)
        return false;
    // The local pointer keeps the key alive while its parent drops it, as the name passed in
    // belongs to that same key.
    key->parent()->removeChild(key->name());
    changed_ = true;
    return true;
}

bool Registry::deleteValue(std::u16string_view keyPath, std::u16string_view name)
{
    auto key = findKey(keyPath);
    if (!key || !key->removeValue(name))
        return false;
    changed_ = true;
    return true;
}

namespace {

// Calls `visit` for the key before its children and extends the path by one name per level, so the
// names need not be looked up through the parents.
void visitTree(const RegistryKey& key, const std::u16string& path,
               const std::function<void(const std::u16string&, const RegistryKey&)>& visit)
{
    visit(path, key);
    for (const auto& child : key.children())
        visitTree(*child, path + u'\\' + child->name(), visit);
}

} // namespace

void Registry::forEachKey(
    const std::function<void(const std::u16string& path, const RegistryKey& key)>& visit) const
{
    for (const auto& root : roots_)
        visitTree(*root, root->name(), visit);
}

} // namespace ce
