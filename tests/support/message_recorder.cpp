#include "message_recorder.h"

#include "device/device.h"
#include "user/message_router.h"
#include "user/window_manager.h"

#include <sstream>

namespace test {

namespace {
MessageRecorder* currentRecorder = nullptr;
}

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
    if (recorder != nullptr)
        recorder->record(hwnd, message, wParam, lParam);
    if (recorder != nullptr)
        ++recorder->defDepth_;
    LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    if (recorder != nullptr && current() == recorder)
        --recorder->defDepth_;
    return result;
}

void MessageRecorder::record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ignored_.count(message) != 0)
        return;
    RecordedMessage r;
    r.hwnd = hwnd;
    r.message = message;
    r.wParam = wParam;
    r.lParam = lParam;
    bool queued = false;
    if (ce::Device* device = ce::Device::current())
        queued = device->windows().router().handlingQueuedMessage();
    r.time = GetTickCount();
    r.messagePos = GetMessagePos();
    r.flags =
        (queued ? unsigned(posted) : unsigned(sent)) | (defDepth_ > 0 ? unsigned(defwinproc) : 0u);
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
    std::ostringstream out;
    out << "hwnd " << std::hex << reinterpret_cast<uintptr_t>(hwnd);
    return out.str();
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

std::string MessageRecorder::messageName(UINT message)
{
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_USER, "WM_USER"},
    };
    auto it = names.find(message);
    if (it != names.end())
        return it->second;
    std::ostringstream out;
    out << "0x" << std::hex << message;
    return out.str();
}

namespace {

std::string flagText(unsigned flags)
{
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

std::string MessageRecorder::describe(const std::vector<ExpectedMessage>& messages) const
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

::testing::AssertionResult MessageRecorder::matches(const std::vector<ExpectedMessage>& expected,
                                                    const char* context)
{
    std::vector<RecordedMessage> actual = messages_;
    messages_.clear();
    size_t a = 0;
    size_t e = 0;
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

} // namespace test
