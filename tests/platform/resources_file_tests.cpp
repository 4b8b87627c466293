// The .res reader: lookups, and damaged or hostile files refused with a clear error.
#include "file_bytes.h"
#include "support/temp_dir.h"

#include "resources/resource_file.h"
#include "resources/resource_handles.h"
#include "support/resource_bytes.h"
#include "user/dialog_template.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes .res records the way a resource compiler does.
class ResWriter {
  public:
    // Two 4-byte ordinals and no data make this record exactly 32 bytes long, so the first real
    // one starts at offset 32, which the damage cases rely on.
    ResWriter() { record(ordinal(0), ordinal(0), {}, 0); } // the leading empty record

    // 0xFFFF marks a number instead of a string; the id follows low byte first, so ordinal(124)
    // gives FF FF 7C 00.
    static Bytes ordinal(uint16_t id) { return {0xFF, 0xFF, uint8_t(id), uint8_t(id >> 8)}; }
    // UTF-16 units low byte first, closed by a zero unit: "LOGO" takes 10 bytes. Alignment is left
    // to record(), which pads type and name together.
    static Bytes text(std::u16string_view name)
    {
        Bytes bytes;
        for (char16_t c : name) {
            bytes.push_back(uint8_t(c));
            bytes.push_back(uint8_t(c >> 8));
        }
        bytes.insert(bytes.end(), {0, 0});
        return bytes;
    }

    // Builds the header in its own buffer, since its length is known only once type and name are
    // in. bytes_ is a multiple of four long on entry, so alignment within the header is also
    // alignment within the file. Returns the writer so that calls can be chained.
    ResWriter& record(const Bytes& type, const Bytes& name, const Bytes& data,
                      uint16_t language = 0x409)
    {
        Bytes header;
        put32(header, uint32_t(data.size()));
        put32(header, 0); // header size, set below
        header.insert(header.end(), type.begin(), type.end());
        header.insert(header.end(), name.begin(), name.end());
        // The fixed fields start on a 4-byte boundary: PICTURE and LOGO end at 8 + 16 + 10 = 34,
        // so two zero bytes follow and the whole header comes to 52.
        while (header.size() % 4 != 0)
            header.push_back(0);
        put32(header, 0);        // DataVersion
        put16(header, 0x1030);   // MemoryFlags
        put16(header, language); // LanguageId
        put32(header, 0);        // Version
        put32(header, 0);        // Characteristics
        // The stored size counts the entire header, the two size fields included; with two
        // ordinals it is 32.
        setU32(header, 4, uint32_t(header.size()));
        bytes_.insert(bytes_.end(), header.begin(), header.end());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        // The end is noted before the padding and after each padding byte. Five data bytes
        // starting at 64 give 69, 70, 71 and 72.
        ends_.insert(bytes_.size());
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
            ends_.insert(bytes_.size());
        }
        return *this;
    }

    // The reference lives no longer than the writer, so a caller that keeps it must keep the
    // writer too, or take a copy.
    const Bytes& bytes() const { return bytes_; }
    // Lengths at which the file ends after a whole record (its padding complete or not).
    bool endsARecord(size_t length) const { return ends_.count(length) > 0; }

    static void put16(Bytes& b, uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
    static void put32(Bytes& b, uint32_t v)
    {
        put16(b, uint16_t(v));
        put16(b, uint16_t(v >> 16));
    }
    // Overwrites four bytes that must already exist; b is not enlarged.
    static void setU32(Bytes& b, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    }

  private:
    Bytes bytes_;
    std::set<size_t> ends_;
};

ResWriter sampleFile()
{
    ResWriter writer;
    writer.record(ResWriter::ordinal(2), ResWriter::ordinal(124), {1, 2, 3, 4, 5})
        .record(ResWriter::text(u"PICTURE"), ResWriter::text(u"LOGO"), {9, 8, 7})
        .record(ResWriter::ordinal(4), ResWriter::ordinal(119), {0x11}, 0x407)
        .record(ResWriter::ordinal(4), ResWriter::ordinal(119), {0x22}, 0x409)
        .record(ResWriter::ordinal(10), ResWriter::text(u"EMPTY"), {});
    return writer;
}

Bytes asBytes(std::span<const uint8_t> span)
{
    return Bytes(span.begin(), span.end());
}

TEST(ResourceFile, FindsResourcesByOrdinalAndByNameIgnoringCase)
{
    std::string error;
    auto file = ce::ResourceFile::parse(sampleFile().bytes(), error);
    ASSERT_NE(file, nullptr) << error;
    using ce::ResourceName;
    // Six records were written, but the leading empty one does not count as an entry.
    EXPECT_EQ(file->entries().size(), 5u);
    EXPECT_EQ(asBytes(file->lookup(ResourceName::ordinal(2), ResourceName::ordinal(124))),
              (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(asBytes(file->lookup(*ResourceName::fromWin32(u"picture"),
                                   *ResourceName::fromWin32(u"Logo"))),
              (Bytes{9, 8, 7}));
    // "#124" is the ordinal 124, as for FindResourceW.
    EXPECT_EQ(asBytes(file->lookup(*ResourceName::fromWin32(RT_BITMAP),
                                   *ResourceName::fromWin32(u"#124"))),
              (Bytes{1, 2, 3, 4, 5}));
    // Several languages of one resource: the first in the file.
    const auto* menu = file->find(ResourceName::ordinal(4), ResourceName::ordinal(119));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->language, 0x407);
    EXPECT_EQ(menu->memoryFlags, 0x1030);
    EXPECT_EQ(asBytes(file->data(*menu)), Bytes{0x11});
    // A missing resource gives an empty span from lookup(), so find() is what shows that a
    // resource without data is still present.
    const auto* empty = file->find(ResourceName::ordinal(10), ResourceName::text(u"empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size, 0u);
    // Ordinals and strings never match each other.
    EXPECT_EQ(file->find(ResourceName::ordinal(2), ResourceName::text(u"124")), nullptr);
    EXPECT_EQ(file->find(ResourceName::ordinal(3), ResourceName::ordinal(124)), nullptr);
    EXPECT_TRUE(file->lookup(ResourceName::ordinal(2), ResourceName::ordinal(125)).empty());
}

// Each case damages a valid file in one way; every one must be refused with its reason.
TEST(ResourceFile, HostileFilesAreRefusedWithAReason)
{
    const Bytes valid = sampleFile().bytes();
    const size_t second = 32; // the first real record
    struct Case {
        const char* scenario;
        Bytes bytes;
        const char* reason;
    };
    // Copies the valid file and replaces one 32-bit field: offset second is the data size of the
    // first real record, second + 4 its header size.
    auto with = [&](size_t at, uint32_t value) {
        Bytes bytes = valid;
        ResWriter::setU32(bytes, at, value);
        return bytes;
    };
    Bytes sixteenBit = {0xFF, 2, 0, 0xFF, 124, 0, 0x30, 0x10, 5, 0, 0, 0, 1, 2, 3, 4, 5};
    // The header claims 32 bytes and has them, so the size checks pass and the scan for the end of
    // the type name is put to the test: 24 bytes of 'A' are 12 units without a zero.
    Bytes unterminatedName = ResWriter().bytes();
    ResWriter::put32(unterminatedName, 0);
    ResWriter::put32(unterminatedName, 32);
    for (int i = 0; i < 24; ++i)
        unterminatedName.push_back('A'); // a type name that never ends inside the header
    // Header size 28 is below the 32-byte minimum; 34 is above it but no multiple of four. The
    // wrapping cases aim at 32-bit sums: 64 + 0xFFFFFFFF would become 63 and 32 + 0xFFFFFFFC would
    // become 28, both seeming to fit. 0xFFFFFFFC is a multiple of four, so the alignment rule does
    // not catch it.
    const Case cases[] = {
        {"empty file", {}, "empty resource file"},
        {"a few bytes", {0, 0, 0}, "truncated header"},
        {"16-bit resource file", sixteenBit, "not a 32-bit resource file"},
        {"first record not empty", with(0, 4), "not a 32-bit resource file"},
        {"header size zero", with(second + 4, 0), "bad header size"},
        {"header size below the fixed fields", with(second + 4, 28), "bad header size"},
        {"header size not a multiple of four", with(second + 4, 34), "bad header size"},
        {"header size past the end", with(second + 4, 0x10000), "runs past the end"},
        {"data size past the end", with(second, 0x10000), "data size"},
        {"data size that would wrap around", with(second, 0xFFFFFFFF), "data size"},
        {"header size that would wrap around", with(second + 4, 0xFFFFFFFC), "runs past the end"},
        {"name without its terminator", unterminatedName, "runs past the header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        std::string error;
        EXPECT_EQ(ce::ResourceFile::parse(c.bytes, error), nullptr);
        // Matching part of the message shows that the intended check refused the file, not some
        // other one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
    }
}

// Cutting a file anywhere gives either an error or, exactly at the end of a record, the
// records before the cut; the data of every entry lies inside the file.
TEST(ResourceFile, EveryTruncationIsRefusedOrEndsAtARecord)
{
    const ResWriter writer = sampleFile();
    const Bytes& full = writer.bytes();
    // Runs from the empty file to the uncut one. Length 0 is not a record end and must fail;
    // length 32 is one and must give a valid file of the leading record alone.
    for (size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::string error;
        auto file = ce::ResourceFile::parse(Bytes(full.begin(), full.begin() + length), error);
        if (writer.endsARecord(length)) {
            ASSERT_NE(file, nullptr) << error;
            for (const auto& entry : file->entries())
                EXPECT_LE(entry.offset + entry.size, length);
        } else {
            EXPECT_EQ(file, nullptr);
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(ResourceFile, LoadReportsTheFileInItsError)
{
    tandemo::test::TempDir dir;
    std::string error;
    EXPECT_EQ(ce::ResourceFile::load(dir.path() / "missing.res", error), nullptr);
    EXPECT_NE(error.find("missing.res"), std::string::npos) << error;

    // error still holds the previous message at this point, so finding the new name in it also
    // shows that load() replaced the text.
    tandemo::test::writeFile(dir.path() / "damaged.res", "not a resource file at all");
    EXPECT_EQ(ce::ResourceFile::load(dir.path() / "damaged.res", error), nullptr);
    EXPECT_NE(error.find("damaged.res"), std::string::npos) << error;

    const ResWriter writer = sampleFile();
    const Bytes& bytes = writer.bytes();
    tandemo::test::writeFile(
        dir.path() / "good.res",
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    auto file = ce::ResourceFile::load(dir.path() / "good.res", error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(file->entries().size(), 5u);
}

// A template handed over by pointer (LockResource, then CreateDialogIndirectParamW) is read
// no further than its resource: a damaged count must not make the reader run into the next
// record, whose header would otherwise read as one more control.
TEST(ResourceFile, ATemplateByPointerIsReadNoFurtherThanItsResource)
{
    tandemo::test::ResourceBytes dialog;
    // Style, extended style, control count, position and size. The count says 2 but one control
    // follows: that is the damage.
    dialog.dword(WS_POPUP).dword(0).word(2).word(0).word(0).word(100).word(20);
    dialog.word(0).word(0).text(u""); // no menu, no class, empty title
    dialog.align().dword(WS_CHILD | WS_VISIBLE).dword(0);
    dialog.word(2).word(2).word(96).word(16).word(1026);
    dialog.word(0xFFFF).word(0x0082).text(u"Only one").word(0);
    ResWriter writer;
    // The second record puts a header and 32 more bytes right behind the dialog, so a reader going
    // by the count alone would find something to read there.
    writer.record(ResWriter::ordinal(5), ResWriter::ordinal(162), dialog.data)
        .record(ResWriter::ordinal(10), ResWriter::ordinal(1), Bytes(32, 0x41));
    std::string error;
    std::shared_ptr<const ce::ResourceFile> file = ce::ResourceFile::parse(writer.bytes(), error);
    ASSERT_NE(file, nullptr) << error;
    const auto* entry = file->find(ce::ResourceName::ordinal(5), ce::ResourceName::ordinal(162));
    ASSERT_NE(entry, nullptr);
    ce::ResourceHandles& handles = ce::ResourceHandles::instance();
    // The resource has to be loaded through the handle table first, because bytesFrom() is then
    // asked about pointers into its data.
    HGLOBAL loaded = handles.load(handles.find(ce::FoundResource{file, entry}));
    ASSERT_NE(loaded, nullptr);
    const uint8_t* bytes = handles.resourceOf(loaded)->data().data();

    // From the start the whole resource remains, from 6 bytes in 6 fewer. The builder's own buffer
    // holds the same bytes but belongs to no loaded resource, so there is no answer for it.
    EXPECT_EQ(handles.bytesFrom(bytes), std::optional<size_t>(dialog.data.size()));
    EXPECT_EQ(handles.bytesFrom(bytes + 6), std::optional<size_t>(dialog.data.size() - 6));
    EXPECT_EQ(handles.bytesFrom(dialog.data.data()), std::nullopt);

    // parse() gets a bare pointer without a length. Control 1 is complete, and the data ends
    // before control 2 can be read.
    EXPECT_FALSE(ce::DialogTemplate::parse(bytes, error));
    EXPECT_EQ(error, "dialog template ends inside control 2 of 2");
}

} // namespace
