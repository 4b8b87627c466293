/*
 * Feeds raw input bytes to one parser at a time and checks properties that must hold for whatever
 * the bytes are: output that reads back the same, sizes within bounds, refusals that give a
 * reason. Damaged input is a normal outcome, so a parser may refuse it; a broken property goes
 * through expect, which throws FuzzFinding out of the entry point. The resource target shares its
 * menu and dialog checks with the targets that take a bare template. Each call builds its own
 * state, except that pictures share one graphics device, made current only while a call runs.
 */
#include "fuzz_entry_points.h"

#include "script_parser.h"

#include "base/device_profile.h"
#include "base/faults.h"
#include "base/text.h"
#include "gdi/dib.h"
#include "gdi/gdi.h"
#include "registry/registry.h"
#include "registry/registry_file.h"
#include "resources/icon.h"
#include "resources/resource_file.h"
#include "user/dialog_template.h"
#include "user/menu_table.h"
#include "user/menu_template.h"

#include "imgdecmp.h"
#include "windows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tandemo::fuzz {

namespace {

// The exception unwinds the caller, so scope objects such as PictureDevice::Scope still restore
// what they changed.
void expect(bool condition, const char* broken)
{
    if (!condition)
        throw FuzzFinding(broken);
}

// The view copies nothing and is usable only while the input lives. The explicit size keeps zero
// bytes as part of the text.
std::string_view bytesAsText(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The length of the well-formed UTF-8 sequence at text[i], 0 when there is none: no
// overlong form, no surrogate, nothing above U+10FFFF.
size_t validUtf8Sequence(std::string_view text, size_t i)
{
    // The unsigned cast keeps bytes from 0x80 up from turning negative in the range comparisons
    // below.
    auto byte = [&](size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // are continuation bytes, so all of these get length 0.
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // A sequence cut off by the end of the text is invalid: E2 82 alone has length 3 but only two
    // bytes.
    if (length == 0 || i + length > text.size())
        return 0;
    // The second byte's range excludes the overlong forms, the surrogates and the code
    // points above U+10FFFF.
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // For example, ED A0 80 would encode the surrogate U+D800; with lead ED the upper bound is 9F,
    // so A0 is refused.
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    // Starts at the third byte, because the second has already passed its narrower range.
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool isValidUtf8(std::string_view text)
{
    // Steps by whole sequences, so a continuation byte is looked at as a lead only when it is
    // stray. Empty text is valid.
    for (size_t i = 0; i < text.size();) {
        size_t length = validUtf8Sequence(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// No unpaired surrogate.
bool isWellFormedUtf16(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit >= 0xDC00 && unit < 0xE000)
            return false;
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000)
                return false;
            // Skips the low half of a complete pair; otherwise the next turn would take it for an
            // unpaired one. D83D DE00 is thus passed in one step.
            ++i;
        }
    }
    return true;
}

// The ASCII characters of a text, in order. No multi-unit sequence holds one, so a converter
// keeps every one of them, whatever else it does with damaged text.
template <typename Text> std::string asciiOf(const Text& text)
{
    std::string ascii;
    for (auto c : text) {
        // Works for both char and char16_t: byte 0xE2 compares as 226 and is dropped, as is the
        // unit 0x20AC.
        if (static_cast<uint32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c)) < 0x80)
            ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

} // namespace

// ---- registry

void fuzzRegistryFile(const uint8_t* data, size_t size)
{
    // An empty path: nothing is loaded and nothing is saved.
    ce::Registry read{std::filesystem::path()};
    // The problems found in the raw input are ignored, since damage is expected here; whatever was
    // accepted goes on to the round trip.
    ce::RegistryFile::read(bytesAsText(data, size), read);
    // What the device would save must read back cleanly to the same registry.
    std::string written = ce::RegistryFile::write(read);
    // A fresh registry, so that an entry lost in the written text cannot be hidden by one left
    // from the first read.
    ce::Registry reread{std::filesystem::path()};
    auto problems = ce::RegistryFile::read(written, reread);
    expect(problems.empty(), "the registry's own file does not read back without problems");
    expect(ce::RegistryFile::write(reread) == written,
           "the registry read back from its own file differs from the one written");
}

// ---- resources

namespace {

void readMenu(std::span<const uint8_t> bytes)
{
    std::string error;
    auto menu = ce::MenuTemplate::parse(bytes.data(), bytes.size(), error);
    if (!menu) {
        expect(!error.empty(), "a menu template was refused without a reason");
        return;
    }
    // The table belongs to this call alone, so a size of 0 after destroying the root shows that
    // its submenus went with it.
    ce::MenuTable table;
    HMENU built = menu->build(table);
    expect(table.destroy(built), "a menu built from a template could not be destroyed");
    expect(table.size() == 0, "destroying a menu built from a template left menus behind");
}

void readDialog(std::span<const uint8_t> bytes)
{
    std::string error;
    auto dialog = ce::DialogTemplate::parse(bytes.data(), bytes.size(), error);
    if (!dialog) {
        expect(!error.empty(), "a dialog template was refused without a reason");
        return;
    }
    // The base units of the device's dialog font, as the dialog manager uses them.
    const ce::DialogUnits units{5, 13};
    for (const ce::DialogItemTemplate& item : dialog->items) {
        expect(item.creationData.size() <= bytes.size(),
               "a dialog control's creation data is larger than its template");
        expect(!item.className().empty() || !item.windowClass.present,
               "a dialog control with a class has an empty class name");
        // This result and the pixel rectangle below are discarded; the calls are made so that a
        // crash on odd names or extents shows up.
        item.windowName();
        units.toPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
    }
}

void readIconGroup(const ce::ResourceFile& file, std::span<const uint8_t> group)
{
    std::string error;
    for (int size : {16, 32}) {
        uint16_t image = ce::chooseIconImage(group, size, error);
        // No suitable image ends the whole check, so a failure at size 16 means that 32 is not
        // tried.
        if (image == 0)
            return;
        // A group can name an image that its file does not hold; that is skipped and not counted
        // as a finding.
        if (const ce::ResourceFile::Entry* entry =
                file.find(ce::ResourceName::ordinal(3), ce::ResourceName::ordinal(image)))
            ce::decodeIcon(file.data(*entry), 24, error);
    }
}

} // namespace

void fuzzResourceFile(const uint8_t* data, size_t size)
{
    std::string error;
    auto file = ce::ResourceFile::parse(std::vector<uint8_t>(data, data + size), error);
    if (!file) {
        expect(!error.empty(), "a resource file was refused without a reason");
        return;
    }
    for (const ce::ResourceFile::Entry& entry : file->entries()) {
        // Compared by subtraction because offset plus size could wrap around. The first test keeps
        // the subtraction from going below zero: in a 100-byte file, offset 90 with size 20 fails
        // as 20 > 10. It must come before the data is taken from the file.
        expect(entry.offset <= size && entry.size <= size - entry.offset,
               "a resource's data lies outside its file");
        std::span<const uint8_t> bytes = file->data(entry);
        if (!entry.type.isOrdinal())
            continue;
        // These are the Windows resource type ordinals for bitmap, icon, menu, dialog and icon
        // group. Bitmaps and icons may fail to decode without a finding, so only a crash counts
        // there.
        switch (entry.type.id()) {
        case 2: ce::decodeDib(bytes.data(), bytes.size(), 24, error); break;
        case 3: ce::decodeIcon(bytes, 24, error); break;
        case 4: readMenu(bytes); break;
        case 5: readDialog(bytes); break;
        case 14: readIconGroup(*file, bytes); break;
        default: break;
        }
    }
}

void fuzzMenuTemplate(const uint8_t* data, size_t size)
{
    readMenu(std::span<const uint8_t>(data, size));
}

void fuzzDialogTemplate(const uint8_t* data, size_t size)
{
    readDialog(std::span<const uint8_t>(data, size));
}

// ---- pictures

namespace {

// A device's graphics without fonts: all DecompressImageIndirect needs.
class PictureDevice {
  public:
    PictureDevice() : profile_(withoutFonts()), gdi_(profile_, faults_) {}

    // Makes this the current GDI for the lifetime of a scope, then gives back the previous.
    class Scope {
      public:
        // The previous GDI is read before the constructor body replaces it; the destructor puts it
        // back even when a finding is thrown.
        explicit Scope(PictureDevice& device) : previous_(ce::Gdi::current())
        {
            ce::Gdi::setCurrent(&device.gdi_);
        }
        ~Scope() { ce::Gdi::setCurrent(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ce::Gdi* previous_;
    };

  private:
    static ce::DeviceProfile withoutFonts()
    {
        // A copy, so clearing the font families leaves the profile that was looked up unchanged.
        ce::DeviceProfile profile = *ce::DeviceProfile::find("qvga");
        profile.fontFamilies.clear();
        return profile;
    }

    // Members are constructed in this order, and gdi_ is built from the two before it, so it has
    // to stay last.
    ce::DeviceProfile profile_;
    ce::Faults faults_;
    ce::Gdi gdi_;
};

// A read cursor over input it does not own; position never passes size, which keeps the remaining
// count from wrapping.
struct PictureFeed {
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

DWORD CALLBACK feedPicture(LPSTR buffer, DWORD maxBytes, LPARAM context)
{
    auto* feed = reinterpret_cast<PictureFeed*>(context);
    // With requests of 1024 bytes, a 2500-byte picture arrives as 1024, 1024 and 452 bytes, and
    // then 0 marks the end.
    size_t count = std::min<size_t>(maxBytes, feed->size - feed->position);
    if (count == 0)
        return 0;
    std::memcpy(buffer, feed->data + feed->position, count);
    feed->position += count;
    return static_cast<DWORD>(count);
}

// Limits well below the program's keep each run fast; the checks against them are the same.
constexpr int pictureMaxSide = 1024;

// Decodes as the program's picture loader does: a 1 KB read buffer, a depth and a limit.
// True when a bitmap came out.
bool decodePicture(const uint8_t* data, size_t size, int depth, COLORREF transparent)
{
    BYTE buffer[1024] = {};
    PictureFeed feed{data, size};
    // Starts null so that a bitmap left behind by a failed decode can be told apart.
    HBITMAP bitmap = nullptr;
    DecompressImageInfo info{};
    info.dwSize = sizeof(info);
    info.pbBuffer = buffer;
    info.dwBufferMax = sizeof(buffer);
    info.phBM = &bitmap;
    info.iBitDepth = depth;
    // The feed is new in each call, so a second decode of the same picture starts again from its
    // first byte.
    info.lParam = reinterpret_cast<LPARAM>(&feed);
    info.iScale = 100;
    info.iMaxWidth = pictureMaxSide;
    info.iMaxHeight = pictureMaxSide;
    info.pfnGetData = feedPicture;
    info.crTransparentOverride = transparent;
    HRESULT result = DecompressImageIndirect(&info);
    if (FAILED(result)) {
        expect(bitmap == nullptr, "a picture that failed to decode left a bitmap");
        return false;
    }
    BITMAP picture{};
    expect(bitmap != nullptr && GetObjectW(bitmap, sizeof(picture), &picture) != 0,
           "a decoded picture has no bitmap");
    expect(picture.bmWidth > 0 && picture.bmHeight > 0 && picture.bmWidth <= pictureMaxSide &&
               picture.bmHeight <= pictureMaxSide,
           "a decoded picture is empty or larger than the limits allow");
    // The device outlives the run, so each bitmap is deleted here to keep them from piling up over
    // many inputs.
    expect(DeleteObject(bitmap) != FALSE, "a decoded picture's bitmap could not be deleted");
    return true;
}

} // namespace

void fuzzDecompressImage(const uint8_t* data, size_t size)
{
    // Built on the first call and reused by later ones, which saves setting up the graphics for
    // each input.
    static PictureDevice device;
    PictureDevice::Scope current(device);
    // A picture that decodes is decoded again as a 16-bit screen wants it, with the help
    // viewer's transparent colour.
    if (decodePicture(data, size, 24, CLR_INVALID))
        decodePicture(data, size, 16, RGB(255, 255, 255));
}

// ---- scripts

void fuzzScriptParser(const uint8_t* data, size_t size)
{
    std::string_view source = bytesAsText(data, size);
    // One more than the newlines: empty input has one line, and "a\n" has two, so an error
    // reported at the very end still fits.
    const long long lines = std::count(source.begin(), source.end(), '\n') + 1;
    try {
        ce::emu::Script script = ce::emu::ScriptParser::parse(source);
        int previous = 0;
        for (const ce::emu::ScriptCommand& command : script.commands) {
            // Starting from 0 and rising strictly, this requires lines numbered from 1 and at most
            // one command on each.
            expect(command.line > previous && command.line <= lines,
                   "a script command has a line number out of order or past the end");
            previous = command.line;
        }
    } catch (const ce::emu::ScriptError& error) {
        // A refused script is a normal outcome as long as its line exists. A FuzzFinding thrown
        // inside the try is not a ScriptError and passes through.
        expect(error.line() >= 1 && error.line() <= lines,
               "a script error names a line the script does not have");
    }
}

// ---- text

void fuzzUtf8ToUtf16(const uint8_t* data, size_t size)
{
    std::string_view text = bytesAsText(data, size);
    std::u16string wide = ce::utf8ToUtf16(text);
    expect(isWellFormedUtf16(wide), "utf8ToUtf16 made an unpaired surrogate");
    expect(asciiOf(wide) == asciiOf(text), "utf8ToUtf16 lost or added an ASCII character");
    // Valid text that already contains U+FFFD takes the first branch, so the replacement character
    // is demanded only for damaged input.
    if (isValidUtf8(text))
        expect(ce::utf16ToUtf8(wide) == text, "valid UTF-8 did not convert back unchanged");
    else
        expect(wide.find(u'\xFFFD') != std::u16string::npos,
               "invalid UTF-8 converted without a replacement character");
}

void fuzzUtf16ToUtf8(const uint8_t* data, size_t size)
{
    std::u16string wide;
    // Pairs bytes low first and drops an odd last one: 41 00 42 gives the single unit 0x0041.
    for (size_t i = 0; i + 1 < size; i += 2)
        wide.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    std::string text = ce::utf16ToUtf8(wide);
    // A single unit needs at most 3 bytes, and a surrogate pair takes 4 for its two units, well
    // under the 6 allowed.
    expect(text.size() <= 3 * wide.size(), "utf16ToUtf8 wrote more than 3 bytes a unit");
    expect(asciiOf(text) == asciiOf(wide), "utf16ToUtf8 lost or added an ASCII character");
    // Text with an unpaired surrogate cannot come back unchanged, so only the size and ASCII
    // checks apply to it.
    if (isWellFormedUtf16(wide)) {
        expect(isValidUtf8(text), "well-formed UTF-16 converted to invalid UTF-8");
        expect(ce::utf8ToUtf16(text) == wide, "well-formed UTF-16 did not convert back unchanged");
    }
}

// Every target; the names are the corpus folders.
constexpr std::array<FuzzTarget, 8> targets{{
    {"registry_file", fuzzRegistryFile},
    {"resource_file", fuzzResourceFile},
    {"menu_template", fuzzMenuTemplate},
    {"dialog_template", fuzzDialogTemplate},
    {"decompress_image", fuzzDecompressImage},
    {"script_parser", fuzzScriptParser},
    {"utf8_to_utf16", fuzzUtf8ToUtf16},
    {"utf16_to_utf8", fuzzUtf16ToUtf8},
}};

std::span<const FuzzTarget> fuzzTargets()
{
    // The table has static storage, so the returned span stays valid for the whole program.
    return targets;
}

} // namespace tandemo::fuzz
