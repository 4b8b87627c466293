/*
 * Messages reach RecorderProc, which passes each to Record and then on to DefWindowProcW, so a
 * recorder window behaves like a default one. A scenario calls Watch first, because an empty
 * watched set keeps nothing, and Take afterwards. The set and the record are static, so all
 * recorder windows share them.
 */
#include "program/message_recorder.h"

namespace tandemo::test {

std::set<UINT> MessageRecorder::watched_;
std::vector<RecordedMessage> MessageRecorder::record_;

std::ostream& operator<<(std::ostream& out, const RecordedMessage& message)
{
    // std::hex is sticky, so std::dec is put back for whatever is printed next.
    return out << "{window " << (uintptr_t)message.window << ", message " << message.message
               << ", wParam " << (uintptr_t)message.wParam << ", lParam 0x" << std::hex
               << (intptr_t)message.lParam << std::dec << "}";
}

void MessageRecorder::Watch(std::initializer_list<UINT> messages)
{
    watched_ = messages;
    record_.clear();
}

void MessageRecorder::Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (watched_.count(message) != 0)
        record_.push_back({window, message, wParam, lParam});
}

std::vector<RecordedMessage> MessageRecorder::Take()
{
    std::vector<RecordedMessage> taken;
    // The swap leaves the record empty while the watched set stays, so the next Take answers only
    // what arrived since this one.
    taken.swap(record_);
    return taken;
}

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageRecorder::Record(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterRecorderClass(HINSTANCE instance, LPCWSTR className)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = RecorderProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
}

HWND CreateRecorderWindow(HINSTANCE instance, LPCWSTR className, DWORD style, const RECT& rect,
                          HWND parent, DWORD exStyle)
{
    // Repeated for each window: for a known class RegisterClassW fails, and its result is ignored.
    RegisterRecorderClass(instance, className);
    return CreateWindowExW(exStyle, className, L"", style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, NULL, instance,
                           NULL);
}

} // namespace tandemo::test
