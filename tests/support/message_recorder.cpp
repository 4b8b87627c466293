/*
 * Keeps a log of window messages and checks it against expected tables. recordingProc looks up the
 * current recorder for each message, logs the message through record and hands it to
 * DefWindowProcW, whose nested messages to recording windows come back through the same procedure.
 * Constructing a recorder makes it current and destroying it brings back the previous one, so
 * recorders must end in the reverse order of their creation. Tests read the log with matches, take
 * or messages; the first two also empty it.
 */
#include "message_recorder.h"

#include "device/device.h"
#include "message_names.h"
#include "user/message_router.h"
#include "user/window_manager.h"

#include <sstream>

namespace tandemo::test {

namespace {

MessageRecorder* currentRecorder = nullptr;

std::string handleText(HWND hwnd)
{
    std::ostringstream out;
    out << "hwnd " << std::hex << reinterpret_cast<uintptr_t>(hwnd);
    return out.str();
}

} // namespace

MessageRecorder::MessageRecorder() : previous_(currentRecorder)
{
    currentRecorder = this;
    for (UINT m : {WM_GETTEXT, WM_GETTEXTLENGTH, WM_NCHITTEST, WM_SETCURSOR, WM_NCPAINT,
                   WM_ERASEBKGND, WM_CTLCOLORBTN, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT,
                   WM_CTLCOLORDLG, WM_CTLCOLORLISTBOX, WM_CTLCOLORMSGBOX, WM_CTLCOLORSCROLLBAR})
        ignored_.insert(m);
}

MessageRecorder::~MessageRecorder()
{
    if (currentRecorder == this)
        currentRecorder = previous_;
}

MessageRecorder* MessageRecorder::current()
{
    return currentRecorder;
}

LRESULT CALLBACK MessageRecorder::recordingProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    MessageRecorder* recorder = current();
    if (recorder == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Logged before the default handling, so a message precedes those it causes. WM_ACTIVATE
    // arriving from outside is logged unmarked, while a WM_SETFOCUS that DefWindowProcW sends
    // during it gets defwinproc. The depth is a counter because these calls nest.
    recorder->record(hwnd, message, wParam, lParam);
    // What DefWindowProcW sends on is marked defwinproc.
    ++recorder->defDepth_;
    LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    // Handling the message may have destroyed the recorder, so it is touched again only while it
    // is still the current one.
    if (current() == recorder)
        --recorder->defDepth_;
    return result;
}

void MessageRecorder::watch(std::initializer_list<UINT> messages)
{
    // An empty list brings the ignored_ rule back, since kept takes an empty watched_ to mean no
    // watch list.
    watched_ = messages;
    messages_.clear();
}

void MessageRecorder::recordAll()
{
    ignored_.clear();
    watched_.clear();
}

bool MessageRecorder::kept(UINT message) const
{
    // A watch list overrides ignored_ entirely: after watch({WM_SETCURSOR}) that message is kept
    // although the constructor ignores it.
    if (!watched_.empty())
        return watched_.count(message) != 0;
    return ignored_.count(message) == 0;
}

void MessageRecorder::record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!kept(message))
        return;
    RecordedMessage r;
    r.hwnd = hwnd;
    r.message = message;
    r.wParam = wParam;
    r.lParam = lParam;
    bool queued = false;
    // Without a current device there is no router to ask, and the message counts as sent.
    if (ce::Device* device = ce::Device::current())
        queued = device->windows().router().handlingQueuedMessage();
    r.time = GetTickCount();
    r.messagePos = GetMessagePos();
    r.flags =
        (queued ? unsigned(posted) : unsigned(sent)) | (defDepth_ > 0 ? unsigned(defwinproc) : 0u);
    // lParam points to a record that is only good during the call, so what is compared or printed
    // later is copied now. Place and size become edges: x 10, y 20, cx 100, cy 50 give {10, 20,
    // 110, 70}.
    if ((message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) && lParam != 0) {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        r.posFlags = wp->flags;
        r.posRect = RECT{wp->x, wp->y, wp->x + wp->cx, wp->y + wp->cy};
    }
    messages_.push_back(r);
}

void MessageRecorder::name(HWND hwnd, std::string label)
{
    names_[hwnd] = std::move(label);
}

std::string MessageRecorder::nameOf(HWND hwnd) const
{
    auto it = names_.find(hwnd);
    if (it != names_.end())
        return it->second;
    return handleText(hwnd);
}

std::vector<RecordedMessage> MessageRecorder::messagesOf(HWND hwnd) const
{
    std::vector<RecordedMessage> result;
    for (const RecordedMessage& r : messages_) {
        if (r.hwnd == hwnd)
            result.push_back(r);
    }
    return result;
}

std::vector<WindowMessage> MessageRecorder::take()
{
    std::vector<WindowMessage> taken;
    for (const RecordedMessage& r : messages_)
        taken.push_back({r.hwnd, r.message, r.wParam, r.lParam});
    messages_.clear();
    return taken;
}

std::string MessageRecorder::messageName(UINT message)
{
    return ce::emu::messageName(message);
}

namespace {

std::string flagText(unsigned flags)
{
    // An expected entry may name neither kind, which leaves this part empty; same then accepts a
    // sent or a posted message.
    std::string text = (flags & posted) ? "posted" : (flags & sent) ? "sent" : "";
    if (flags & defwinproc)
        text += "|defwinproc";
    if (flags & optional)
        text += "|optional";
    return text;
}

} // namespace

std::string MessageRecorder::describe(const std::vector<RecordedMessage>& messages) const
{
    std::ostringstream out;
    for (const RecordedMessage& r : messages) {
        out << "  " << nameOf(r.hwnd) << " " << messageName(r.message) << " " << flagText(r.flags)
            << " wParam=0x" << std::hex << r.wParam << " lParam=0x" << r.lParam;
        if (r.message == WM_WINDOWPOSCHANGING || r.message == WM_WINDOWPOSCHANGED)
            out << " pos flags=0x" << r.posFlags;
        out << std::dec << "\n";
    }
    return out.str();
}

std::string MessageRecorder::describe(const Sequence& messages) const
{
    std::ostringstream out;
    for (const ExpectedMessage& e : messages) {
        out << "  " << nameOf(e.hwnd) << " " << messageName(e.message) << " " << flagText(e.flags);
        if (e.flags & wparam)
            out << " wParam=0x" << std::hex << e.wParam << std::dec;
        if (e.flags & lparam)
            out << " lParam=0x" << std::hex << e.lParam << std::dec;
        if (e.flags & posflags)
            out << " pos flags=0x" << std::hex << e.posFlags << std::dec;
        out << "\n";
    }
    return out.str();
}

bool MessageRecorder::same(const ExpectedMessage& e, const RecordedMessage& r) const
{
    if (e.hwnd != r.hwnd || e.message != r.message)
        return false;
    if ((e.flags & (sent | posted)) != 0 &&
        (e.flags & (sent | posted)) != (r.flags & (sent | posted)))
        return false;
    // Unlike the parameters, this mark is compared even when the entry leaves it out: a row
    // without defwinproc does not match a message sent from inside DefWindowProcW.
    if ((e.flags & defwinproc) != (r.flags & defwinproc))
        return false;
    if ((e.flags & wparam) && e.wParam != r.wParam)
        return false;
    if ((e.flags & lparam) && e.lParam != r.lParam)
        return false;
    if ((e.flags & posflags) && e.posFlags != r.posFlags)
        return false;
    return true;
}

::testing::AssertionResult MessageRecorder::matches(const Sequence& expected, const char* context)
{
    // The log is emptied before comparing, so a failed step leaves nothing behind for the next
    // one.
    std::vector<RecordedMessage> actual = messages_;
    messages_.clear();
    size_t a = 0;
    size_t e = 0;
    // A match is tried before an optional entry is skipped, and there is no going back. Expected
    // A, optional B, C against received A, C pairs A, skips B and pairs C, reaching both ends. A
    // further received D would be left over and fail the comparison. Optional entries at the end
    // are still skipped once the received messages run out.
    while (e < expected.size()) {
        if (a < actual.size() && same(expected[e], actual[a])) {
            ++a;
            ++e;
        } else if (expected[e].flags & optional) {
            ++e;
        } else {
            break;
        }
    }
    if (e == expected.size() && a == actual.size())
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << context << ": sequence differs at expected entry " << e << ", received entry " << a
        << "\nexpected:\n"
        << describe(expected) << "received:\n"
        << describe(actual);
    return ::testing::AssertionFailure() << out.str();
}

Sequence operator+(Sequence first, const Sequence& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::ostream& operator<<(std::ostream& out, const WindowMessage& m)
{
    MessageRecorder* recorder = MessageRecorder::current();
    std::string window = recorder != nullptr ? recorder->nameOf(m.hwnd) : handleText(m.hwnd);
    return out << "{" << window << " " << MessageRecorder::messageName(m.message) << " wParam=0x"
               << std::hex << m.wParam << " lParam=0x" << m.lParam << std::dec << "}";
}

void registerRecordingClass(HINSTANCE instance, LPCWSTR className)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = MessageRecorder::recordingProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    // The result is not looked at: registering the same class again fails and leaves the first in
    // place, so createRecordingWindow can call this for each window.
    RegisterClassW(&windowClass);
}

HWND createRecordingWindow(HINSTANCE instance, LPCWSTR className, DWORD style, const RECT& rect,
                           HWND parent, DWORD exStyle)
{
    registerRecordingClass(instance, className);
    // The rectangle holds edges but the call takes a size: {10, 20, 110, 70} makes a window 100
    // wide and 50 high at (10, 20).
    return CreateWindowExW(exStyle, className, TEXT(""), style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                           instance, nullptr);
}

} // namespace tandemo::test
