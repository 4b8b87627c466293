// The open-file form: the folder tree under "\My Documents", the types of the filter and
// the files they match, folder and type changes, names typed relative to the folder or as
// device paths, OFN_FILEMUSTEXIST and OFN_PATHMUSTEXIST, the default extension, taps and
// double taps, the result buffer and its offsets, the path rules, bad records and faults,
// and a screenshot on the default device.
#include "commdlg_test_support.h"
#include "controls_test_device.h"

#include "commdlg.h"
#include "dlgs.h"

#include "session.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using commdlgtest::front;
using commdlgtest::itemText;
using commdlgtest::setItemText;
using Texts = std::vector<std::u16string>;

// Each type is a label and its patterns, both ended by a zero, with one more zero to end the list.
// The upper-case "*.TXT" must still find notes.txt, while "*.jpg" must leave out scan.jpeg.
const WCHAR pictureFilter[] = u"Graphic Images\0*.bmp;*.gif;*.jpg\0Text\0*.TXT\0\0";

// The record of the tests' calls, as the program asks for a picture, with no owner: a file
// buffer of 256 characters, the picture and text types, paths and files that must exist.
void pictureRecord(OPENFILENAMEW& record, WCHAR (&file)[256])
{
    // The caller passes a zeroed record, since only the fields named here are set: the owner, the
    // filter index and the initial folder keep the caller's values.
    record.lStructSize = sizeof(record);
    record.lpstrFilter = pictureFilter;
    // The record keeps a pointer to the caller's buffer, so the buffer must live as long as the
    // record is used. Taking the array by reference ties its length to the 256 in nMaxFile.
    record.lpstrFile = file;
    record.nMaxFile = 256;
    record.lpstrTitle = u"Select Splitter Image";
    record.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    record.lpstrDefExt = u"bmp";
}

// Parents are made first, so the fixture can name nested files in any order. The stream is a
// temporary, so the file is written and closed when the statement ends.
void writeFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// The state folder of the tests: a few files and folders under "\My Documents".
void makeFixtureTree(const fs::path& root)
{
    // The names carry the edge cases: Photo.JPG for upper case, scan.jpeg for an extension that
    // only starts like jpg, README for no extension, and two names with a leading dot that must
    // stay hidden.
    fs::path docs = root / "My Documents";
    for (const char* name :
         {"bar.bmp", "Photo.JPG", "notes.txt", "scan.jpeg", "README", "Pictures/bar.jpg",
          "Pictures/Sub/deep.gif", "Music/song.mp3", ".hidden.bmp", ".Private/x.bmp"})
        writeFile(docs / name);
    // Zeta is made directly because writeFile makes only the folders above a file, and the tree
    // must also show a folder that is empty.
    fs::create_directories(docs / "Zeta");
}

// The texts of a combo box or a list box, read through its count, length and text messages.
Texts itemsOf(HWND control, UINT count, UINT length, UINT text)
{
    Texts texts;
    for (int i = 0; i < SendMessageW(control, count, 0, 0); ++i) {
        // The length message does not count the terminator, so one more character is reserved for
        // the zero that the text message writes.
        std::vector<WCHAR> buffer(static_cast<size_t>(SendMessageW(control, length, i, 0)) + 1);
        SendMessageW(control, text, i, reinterpret_cast<LPARAM>(buffer.data()));
        texts.emplace_back(reinterpret_cast<const char16_t*>(buffer.data()));
    }
    return texts;
}

// The texts keep their leading spaces, which in the folder combo show the depth: three for each
// level below "My Documents".
Texts comboTexts(HWND combo)
{
    return itemsOf(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// The names come in the order the list shows them, so comparing with a Texts value checks the
// sorting as well as the contents.
Texts listTexts(HWND list)
{
    return itemsOf(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

// Chooses an item of one of the form's combo boxes as a tap on its list would.
void chooseInCombo(HWND dialog, int id, int index)
{
    HWND combo = GetDlgItem(dialog, id);
    // CB_SETCURSEL does not notify the parent, so the form would not see the change without the
    // CBN_SELCHANGE that follows.
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    // The notification is sent, not posted: the form has handled it when this returns, so a test
    // can read the new list on its next line.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// The click is posted, so the step that calls this finishes before the form acts on it. The target
// is the window in front at the time of the call, which must be the form.
void press(int id)
{
    PostMessageW(front(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Holds what one test needs: a device with the fixture tree in its state folder, and a picture
// record that points at the result buffer. A test changes the record, calls open with its steps,
// then reads the result, the record or the extended error. GoogleTest builds a new object for each
// test, so changes do not leak between tests, but they do carry over between the cases of a loop
// inside one test.
class OpenFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The tree must exist before a form opens, as the form lists it from the device's state
        // folder.
        makeFixtureTree(device.device().stateDir());
        pictureRecord(record, file);
        record.hwndOwner = device.parent();
    }

    BOOL open(commdlgtest::Steps steps)
    {
        // GetOpenFileNameW does not return until the form ends, so the steps run inside this call
        // and may capture the test's locals by reference. The record is read at the call, so
        // changes to it must come before.
        return commdlgtest::withSteps(std::move(steps), [&] { return GetOpenFileNameW(&record); });
    }
    // Types a name and presses OK.
    static void typeAndOk(const char16_t* name)
    {
        // The text is in place before OK is posted, so the form reads the new name when it handles
        // the click.
        setItemText(front(), edt1, name);
        press(IDOK);
    }
    // Reads up to the first zero. After a failure for a short buffer the first element holds a
    // size, not text.
    std::u16string result() const { return reinterpret_cast<const char16_t*>(file); }

    controlstest::ControlsDevice device;
    // Starts as zeros, because a name or path already in the buffer sets the form's first name and
    // folder.
    WCHAR file[256] = {};
    // Zeroed, so a test that does not set them has filter index 0 and no initial folder.
    OPENFILENAMEW record{};
};

TEST_F(OpenFileTest, ShowsTheFolderTreeTheTypesAndTheMatchingFiles)
{
    Texts folders, types, files;
    RECT rect{};
    std::u16string title;
    // All is read within the one step because the controls are gone once open returns; the checks
    // wait until then. Cancel comes last to end the form.
    open({[&] {
        HWND dialog = front();
        folders = comboTexts(GetDlgItem(dialog, cmb2));
        types = comboTexts(GetDlgItem(dialog, cmb1));
        files = listTexts(GetDlgItem(dialog, lst1));
        rect = commdlgtest::screenRectOf(dialog);
        WCHAR text[64] = {};
        GetWindowTextW(dialog, text, 64);
        title = reinterpret_cast<const char16_t*>(text);
        press(IDCANCEL);
    }});
    EXPECT_EQ(folders,
              (Texts{u"My Documents", u"   Music", u"   Pictures", u"      Sub", u"   Zeta"}))
        << "depth first, hidden folders left out";
    EXPECT_EQ(types, (Texts{u"Graphic Images", u"Text"}));
    EXPECT_EQ(files, (Texts{u"bar.bmp", u"Photo.JPG"})) << "no folders, no hidden files";
    // Each bar is 26 high, so on a screen of 240 by 320 the form spans from 26 to 320 - 26 = 294.
    RECT work{0, 26, 240, 294};
    EXPECT_TRUE(EqualRect(&rect, &work)) << "full screen under the task bar, above the menu bar";
    EXPECT_EQ(title, u"Select Splitter Image");
}

TEST_F(OpenFileTest, TypesOfTheFilterMatchIgnoringCaseAndTheIndexPicksTheFirst)
{
    struct Case {
        std::u16string filter; // '|' stands for the zeros between the strings
        DWORD index;
        Texts files;
    };
    // The index counts from 1. Both 0 and an index past the last type (7 of 2) give the first
    // type. Spaces around a pattern are dropped, "*.*" also matches README, which has no dot, and
    // a label with no patterns lists every file that is not hidden.
    const Case cases[] = {
        {u"Pictures|*.bmp;*.gif;*.jpg||", 1, {u"bar.bmp", u"Photo.JPG"}},
        {u"Pictures|*.JPEG||", 0, {u"scan.jpeg"}},
        {u"Text| *.txt ; README ||", 1, {u"notes.txt", u"README"}},
        {u"A|*.bmp|B|*.jp*||", 2, {u"Photo.JPG", u"scan.jpeg"}},
        {u"A|*.bmp|B|*.jp*||", 7, {u"bar.bmp"}},
        {u"All|*.*||", 1, {u"bar.bmp", u"notes.txt", u"Photo.JPG", u"README", u"scan.jpeg"}},
        {u"Broken|", 1, {u"bar.bmp", u"notes.txt", u"Photo.JPG", u"README", u"scan.jpeg"}},
    };
    for (const Case& c : cases) {
        std::u16string filter = c.filter;
        std::replace(filter.begin(), filter.end(), u'|', u'\0');
        // Adds the zero that ends the list even where the case leaves it out: "Broken|" becomes
        // the label, its zero and an empty string.
        filter.push_back(u'\0');
        // The record only points into this string, so the string must stay alive and unchanged
        // until open returns.
        record.lpstrFilter = reinterpret_cast<LPCWSTR>(filter.c_str());
        record.nFilterIndex = c.index;
        Texts files;
        open({[&] {
            files = listTexts(GetDlgItem(front(), lst1));
            press(IDCANCEL);
        }});
        EXPECT_EQ(files, c.files) << std::string(c.filter.begin(), c.filter.end());
    }
}

TEST_F(OpenFileTest, ChangingTheFolderOrTheTypeListsAgain)
{
    Texts inPictures, inSub, textType;
    BOOL chosen = open({[&] {
        // Indexes follow the tree's order: 0 My Documents, 1 Music, 2 Pictures, 3 Sub, 4 Zeta.
        chooseInCombo(front(), cmb2, 2);
        inPictures = listTexts(GetDlgItem(front(), lst1));
        chooseInCombo(front(), cmb2, 3);
        inSub = listTexts(GetDlgItem(front(), lst1));
        // Back to the top folder first, as notes.txt lies there and the type change lists the
        // folder that is shown.
        chooseInCombo(front(), cmb2, 0);
        chooseInCombo(front(), cmb1, 1);
        textType = listTexts(GetDlgItem(front(), lst1));
        // The extension added is the record's default, bmp, and not that of the Text type on show,
        // so the name becomes notes.bmp and is refused.
        typeAndOk(u"notes");
    }});
    EXPECT_EQ(inPictures, (Texts{u"bar.jpg"}));
    EXPECT_EQ(inSub, (Texts{u"deep.gif"}));
    EXPECT_EQ(textType, (Texts{u"notes.txt"}));
    EXPECT_FALSE(chosen) << "notes.bmp does not exist";
    EXPECT_EQ(record.nFilterIndex, 0u) << "untouched when nothing was chosen";
}

TEST_F(OpenFileTest, TypedNamesAreResolvedAgainstTheFolderShown)
{
    struct Case {
        const char16_t* typed;
        DWORD flags;
        const char16_t* defaultExtension;
        const char16_t* chosen; // null: refused, the form stays open
    };
    const DWORD mustExist = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // Spaces and quotes around a name are dropped, slashes become backslashes, and the typed case
    // is kept: BAR finds bar.bmp but returns BAR.bmp. README exists as typed, so it gets no
    // extension. The last three names are refused even with no flags: a step up out of the folder
    // shown, a drive letter and the bare root.
    const Case cases[] = {
        {u"bar.bmp", mustExist, u"bmp", u"\\My Documents\\bar.bmp"},
        {u"  \"BAR\"  ", mustExist, u"bmp", u"\\My Documents\\BAR.bmp"},
        {u"Pictures\\bar.jpg", mustExist, u"bmp", u"\\My Documents\\Pictures\\bar.jpg"},
        {u"\\My Documents\\Pictures\\Sub\\deep.gif", mustExist, nullptr,
         u"\\My Documents\\Pictures\\Sub\\deep.gif"},
        {u"/my documents/notes.txt", mustExist, nullptr, u"\\my documents\\notes.txt"},
        {u"README", mustExist, u"bmp", u"\\My Documents\\README"},
        {u"scan", mustExist, u"jpegs", nullptr}, // three characters of the extension: scan.jpe
        {u"missing.bmp", mustExist, u"bmp", nullptr},
        {u"missing", OFN_PATHMUSTEXIST, u"bmp", u"\\My Documents\\missing.bmp"},
        {u"Nowhere\\x.bmp", OFN_PATHMUSTEXIST, u"bmp", nullptr},
        {u"Nowhere\\x.bmp", 0, u"bmp", u"\\My Documents\\Nowhere\\x.bmp"},
        {u"..\\x.bmp", 0, u"bmp", nullptr},
        {u"C:\\x.bmp", 0, u"bmp", nullptr},
        {u"\\", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        record.Flags = c.flags;
        record.lpstrDefExt = reinterpret_cast<LPCWSTR>(c.defaultExtension);
        // A path left by the case before would choose the folder this form starts in, and relative
        // names would resolve against that.
        file[0] = 0;
        std::u16string message;
        // The device's count goes on over the cases, so each refusal is checked as one beep more
        // than here.
        int beeps = device.device().beeps();
        bool stayed = false;
        // The second step serves the refused names: it runs after the form has handled OK, so it
        // can see that the form is still open and read the reason before it cancels.
        BOOL chosen = open({[&] { typeAndOk(c.typed); },
                            [&] {
                                stayed = IsWindowVisible(front()) != FALSE;
                                message = itemText(front(), stc1);
                                press(IDCANCEL);
                            }});
        std::string label(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        if (c.chosen) {
            EXPECT_TRUE(chosen) << label << ": " << std::string(message.begin(), message.end());
            EXPECT_EQ(result(), c.chosen) << label;
        } else {
            EXPECT_FALSE(chosen) << label;
            EXPECT_TRUE(stayed) << label;
            EXPECT_FALSE(message.empty()) << label << ": the reason shows in the form";
            EXPECT_EQ(device.device().beeps(), beeps + 1) << label;
        }
    }
}

TEST_F(OpenFileTest, AFolderNameShowsThatFolderAndWildcardsFilterTheList)
{
    Texts afterFolder, afterPattern;
    std::u16string folder;
    // OK is posted, so its effect shows only in a later step; that is why the typing and the
    // reading are in different steps.
    open({[] { typeAndOk(u"pictures"); },
          [&] {
              afterFolder = listTexts(GetDlgItem(front(), lst1));
              HWND combo = GetDlgItem(front(), cmb2);
              // CB_GETCURSEL gives the index of the chosen folder, which picks its text out of the
              // whole list.
              folder =
                  comboTexts(combo)[static_cast<size_t>(SendMessageW(combo, CB_GETCURSEL, 0, 0))];
              // A pattern filters the folder on show, so the form must return to the top folder,
              // where notes.txt and scan.jpeg are.
              chooseInCombo(front(), cmb2, 0);
              // A typed pattern replaces the chosen type: neither file matches the picture
              // patterns, yet both must be listed.
              typeAndOk(u"*.txt;*.JPEG");
          },
          [&] {
              afterPattern = listTexts(GetDlgItem(front(), lst1));
              press(IDCANCEL);
          }});
    EXPECT_EQ(folder, u"   Pictures");
    EXPECT_EQ(afterFolder, (Texts{u"bar.jpg"}));
    EXPECT_EQ(afterPattern, (Texts{u"notes.txt", u"scan.jpeg"}));
}

TEST_F(OpenFileTest, ATapPutsTheNameInTheEditAndADoubleTapPicksIt)
{
    std::u16string afterTap;
    BOOL chosen = open({[&] {
        HWND list = GetDlgItem(front(), lst1);
        int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        // The middle of the second row: with rows 16 high this is 16 + 8 = 24, inside 16 to 31.
        // That row is Photo.JPG, after bar.bmp.
        POINT second{20, height + height / 2};
        device.tap(list, second);
        afterTap = itemText(front(), edt1);
        // The same point again makes the double tap, which must end the form by itself; no OK or
        // Cancel follows.
        device.tap(list, second);
    }});
    EXPECT_EQ(afterTap, u"Photo.JPG");
    EXPECT_TRUE(chosen);
    EXPECT_EQ(result(), u"\\My Documents\\Photo.JPG");
}

TEST_F(OpenFileTest, TheResultCarriesItsOffsetsTitleAndType)
{
    WCHAR title[8] = {};
    record.lpstrFileTitle = title;
    record.nMaxFileTitle = 8;
    // Type 2 is Text, which deep.gif does not match: a typed name is accepted whatever the type,
    // and the index comes back as it was.
    record.nFilterIndex = 2;
    record.Flags = OFN_FILEMUSTEXIST;
    ASSERT_TRUE(open({[] { typeAndOk(u"Pictures\\Sub\\deep.gif"); }}));
    EXPECT_EQ(result(), u"\\My Documents\\Pictures\\Sub\\deep.gif");
    // "\My Documents\" is 14 characters, "Pictures\" 9 and "Sub\" 4, so the name starts at 27.
    // "deep." is 5 more, which puts the extension at 32.
    EXPECT_EQ(record.nFileOffset, 27);
    EXPECT_EQ(record.nFileExtension, 32);
    // Eight characters hold seven letters and the terminator.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(title)), u"deep.gi")
        << "the title is cut to its buffer";
    EXPECT_EQ(record.nFilterIndex, 2u);
    EXPECT_TRUE(record.Flags & OFN_EXTENSIONDIFFERENT) << "gif is not the default bmp";
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    file[0] = 0; // else the next form starts in the folder of the last choice
    ASSERT_TRUE(open({[] { typeAndOk(u"README"); }}));
    // The name starts right after the 14 characters of "\My Documents\", and README's 6 letters
    // end at 20.
    EXPECT_EQ(record.nFileOffset, 14);
    EXPECT_EQ(record.nFileExtension, 20) << "no extension: the terminator";
}

TEST_F(OpenFileTest, APathLongerThanTheBufferReturnsTheSizeNeeded)
{
    // Only the size told to the form shrinks; the array behind it still has 256 elements.
    record.nMaxFile = 10;
    BOOL chosen = open({[] { typeAndOk(u"bar.bmp"); }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // The first element holds the size as a number: 14 for the folder, 7 for bar.bmp and 1 for the
    // zero make 22.
    EXPECT_EQ(file[0], 22) << "\\My Documents\\bar.bmp and its terminator";
}

TEST_F(OpenFileTest, CancelReturnsZeroAndLeavesTheRecord)
{
    std::u16string start = u"Photo";
    // No terminator is copied; the zeros already in the buffer end the name.
    std::copy(start.begin(), start.end(), file);
    std::u16string shown;
    BOOL chosen = open({[&] {
        shown = itemText(front(), edt1);
        press(IDCANCEL);
    }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(shown, u"Photo") << "a name in the buffer starts the edit";
    EXPECT_EQ(result(), u"Photo");
}

TEST_F(OpenFileTest, TheFirstFolderComesFromTheBufferThenTheInitialFolder)
{
    struct Case {
        const char16_t* buffer;
        const char16_t* initialDir;
        const char16_t* folder;
        const char16_t* name;
    };
    // A path in the buffer wins over the initial folder and is split into folder and name. The
    // initial folder may end in a backslash, one that does not exist falls back to My Documents,
    // and the root shows as "\".
    const Case cases[] = {
        {u"", nullptr, u"My Documents", u""},
        {u"", u"\\My Documents\\Pictures\\", u"   Pictures", u""},
        {u"\\My Documents\\Music\\song", u"\\My Documents\\Pictures", u"   Music", u"song"},
        {u"", u"\\My Documents\\Missing", u"My Documents", u""},
        {u"", u"\\", u"\\", u""},
    };
    for (const Case& c : cases) {
        std::u16string buffer = c.buffer;
        // The whole buffer is cleared, as a shorter text would otherwise keep the tail of a longer
        // one from the case before.
        std::fill(std::begin(file), std::end(file), 0);
        std::copy(buffer.begin(), buffer.end(), file);
        record.lpstrInitialDir = reinterpret_cast<LPCWSTR>(c.initialDir);
        std::u16string folder, name;
        open({[&] {
            HWND combo = GetDlgItem(front(), cmb2);
            folder =
                comboTexts(combo)[static_cast<size_t>(SendMessageW(combo, CB_GETCURSEL, 0, 0))];
            name = itemText(front(), edt1);
            press(IDCANCEL);
        }});
        EXPECT_EQ(folder, c.folder) << buffer.size();
        EXPECT_EQ(name, c.name) << buffer.size();
    }
}

TEST_F(OpenFileTest, ALinkOutOfTheStateFolderIsNeitherListedNorAccepted)
{
    tandemo::test::TempDir outside;
    writeFile(outside.path() / "secret.bmp");
    fs::create_directory_symlink(outside.path(),
                                 device.device().stateDir() / "My Documents" / "Away");
    Texts folders;
    std::u16string message;
    BOOL chosen = open({[&] {
                            folders = comboTexts(GetDlgItem(front(), cmb2));
                            // The file does exist through the link, so the refusal cannot come
                            // from OFN_FILEMUSTEXIST; it has to come from where the path leads.
                            typeAndOk(u"Away\\secret.bmp");
                        },
                        [&] {
                            message = itemText(front(), stc1);
                            record.Flags = 0;
                            press(IDCANCEL);
                        }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(std::count(folders.begin(), folders.end(), u"   Away"), 0);
    EXPECT_FALSE(message.empty());
}

TEST_F(OpenFileTest, BadRecordsAndFaultsFailWithTheirReason)
{
    struct Case {
        DWORD size;
        DWORD maxFile;
        bool buffer;
        DWORD error;
    };
    // A size of 75 is one byte short of the record. A zero length and a missing buffer share one
    // error, as neither leaves room for a path.
    const Case cases[] = {
        {0, 256, true, CDERR_STRUCTSIZE},
        {75, 256, true, CDERR_STRUCTSIZE},
        {sizeof(OPENFILENAMEW), 0, true, CDERR_INITIALIZATION},
        {sizeof(OPENFILENAMEW), 256, false, CDERR_INITIALIZATION},
    };
    for (const Case& c : cases) {
        record.lStructSize = c.size;
        record.nMaxFile = c.maxFile;
        record.lpstrFile = c.buffer ? file : nullptr;
        // Called without steps, since the record must be refused before a form opens; nothing here
        // would close one.
        EXPECT_FALSE(GetOpenFileNameW(&record));
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.size;
    }
    record.lStructSize = 76; // the record's size on the device
    record.nMaxFile = 256;
    record.lpstrFile = file;
    device.device().faults().failNext("GetOpenFileNameW");
    EXPECT_FALSE(GetOpenFileNameW(&record));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_DIALOGFAILURE));
    // The same record now works, which shows that the fault was used up by the call before. "bar"
    // gets the default extension.
    EXPECT_TRUE(open({[] { typeAndOk(u"bar"); }})) << "only the one call fails";
    EXPECT_EQ(result(), u"\\My Documents\\bar.bmp");
}

TEST(OpenFileScreenTest, FillsTheScreenUnderTheTaskBarAndTheTaskBarsOkPicks)
{
    tandemo::test::TempDir state;
    makeFixtureTree(state.path());
    // Built by hand and booted, unlike the fixture's device, because this test needs the shell
    // with its task bar and OK button.
    ce::Device device(*ce::DeviceProfile::find("qvga"), state.path());
    ce::emu::registerImages(device, ce::emu::executableFolder());
    device.boot();
    WCHAR file[256] = {};
    OPENFILENAMEW record{};
    pictureRecord(record, file);
    bool okShown = false;
    BOOL chosen = commdlgtest::withSteps({[&] {
                                              HWND dialog = front();
                                              EXPECT_TRUE(commdlgtest::fitsOnScreen(dialog, 26));
                                              okShown = ce::Shell::wantsOkButton(dialog);
                                              HWND list = GetDlgItem(dialog, lst1);
                                              // LB_SETCURSEL does not notify the parent, so the
                                              // selection change is sent by hand for the form to
                                              // put Photo.JPG, item 1, into its edit.
                                              SendMessageW(list, LB_SETCURSEL, 1, 0);
                                              SendMessageW(dialog, WM_COMMAND,
                                                           MAKEWPARAM(lst1, LBN_SELCHANGE),
                                                           reinterpret_cast<LPARAM>(list));
                                          },
                                          [&] {
                                              // Taken in a step of its own, so the modal loop has
                                              // had a turn since the selection changed.
                                              commdlgtest::saveScreenshot(device, "open_file_qvga");
                                              // The only thing that ends the form here: the task
                                              // bar's OK must do what the form's own OK does.
                                              device.shell().okForeground();
                                          }},
                                         [&] { return GetOpenFileNameW(&record); });
    EXPECT_TRUE(okShown);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(file)),
              u"\\My Documents\\Photo.JPG");
}

} // namespace
