/*
 * Builds windows, links them into the tree, and takes them apart again. A top-level window sits in
 * the window stack and has a surface; a child sits in its parent's children list and has none.
 * Sending a message runs a window procedure that may destroy any window, so the code keeps handles
 * across sends and looks them up again before going on. Teardown ends in unlink() and release(),
 * which park the object in destroyed_ until freeDestroyed(), so references held further up the
 * stack stay valid meanwhile.
 */
#include "window_lifecycle.h"

#include "activation.h"
#include "base/handle_table.h"
#include "base/text.h"
#include "gdi/bitmap.h"
#include "kernel/kernel.h"
#include "message_router.h"
#include "painter.h"
#include "system_settings.h"
#include "timer_list.h"
#include "window.h"
#include "window_class.h"
#include "window_manager.h"
#include "window_positioner.h"
#include "window_stack.h"

#include <algorithm>
#include <functional>

namespace ce {

namespace {

// A class name may be an atom packed into the pointer value. That case must be sorted out before
// view() reads the pointer as text.
std::shared_ptr<WindowClass> lookUpClass(WindowManager& windows, LPCWSTR name, HINSTANCE instance)
{
    if (name == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return windows.classes().findByAtom(static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)),
                                            instance);
    return windows.classes().find(view(name), instance);
}

} // namespace

WindowLifecycle::WindowLifecycle(WindowManager& windows) : windows_(windows) {}

// Defined here, where Window is a complete type, because destroyed_ holds unique_ptr<Window> and
// the header only declares the class.
WindowLifecycle::~WindowLifecycle() = default;

int WindowLifecycle::captionHeight() const
{
    // A shellScale below 1 counts as 1: scale 0 or 1 gives 24 pixels, scale 2 gives 48.
    return kCaptionHeight * std::max(1, windows_.profile().shellScale);
}

RECT WindowLifecycle::frameFor(DWORD style) const
{
    // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so both must be present; one alone
    // falls through to the thin border. The RECT holds insets, not a position: at scale 1 a
    // caption gives a top of 25.
    if ((style & WS_CAPTION) == WS_CAPTION)
        return RECT{1, 1 + captionHeight(), 1, 1};
    if ((style & (WS_BORDER | WS_DLGFRAME)) != 0)
        return RECT{1, 1, 1, 1};
    return RECT{0, 0, 0, 0};
}

HWND WindowLifecycle::create(const CREATESTRUCTW& request)
{
    Thread& thread = windows_.kernel().currentThread();
    std::shared_ptr<WindowClass> windowClass =
        lookUpClass(windows_, request.lpszClass, request.hInstance);
    if (!windowClass) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    Window* parent = nullptr;
    Window* owner = nullptr;
    if (request.hwndParent != nullptr && request.hwndParent != WindowManager::desktopHandle()) {
        Window* given = windows_.find(request.hwndParent);
        if (given == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // For a window without WS_CHILD the given handle names an owner, and the owner is taken as
        // the root of that window, so ownership links top-level windows only.
        if ((request.style & WS_CHILD) != 0)
            parent = given;
        else
            owner = &given->root();
    }

    CREATESTRUCTW cs = request;
    RECT work = windows_.settings().workArea();
    // The default in x decides y as well, and the one in cx decides cy; the caller's y or cy is
    // then ignored. A child starts at 0,0 with no size, a top-level window fills the work area.
    if (cs.x == CW_USEDEFAULT) {
        cs.x = parent ? 0 : work.left;
        cs.y = parent ? 0 : work.top;
    }
    if (cs.cx == CW_USEDEFAULT) {
        cs.cx = parent ? 0 : work.right - work.left;
        cs.cy = parent ? 0 : work.bottom - work.top;
    }
    cs.cx = std::max(0, cs.cx);
    cs.cy = std::max(0, cs.cy);

    // The number is read ahead because the Window needs its handle when it is constructed. The
    // add() below must follow before anything else takes a number.
    HWND handle = reinterpret_cast<HWND>(windows_.handles().nextNumber());
    auto created = std::make_unique<Window>(handle, windowClass, thread);
    Window* window = created.get();
    windows_.handles().add(std::move(created));
    // WS_VISIBLE is held back until the end, so that showWindow() finds a hidden window and goes
    // through the full showing sequence.
    window->setStyle(static_cast<DWORD>(cs.style) & ~DWORD(WS_VISIBLE));
    window->setExStyle(cs.dwExStyle);
    window->setTitle(std::u16string(view(cs.lpszName)));
    window->setInstance(cs.hInstance);
    // For a child, hMenu carries the numeric control id instead of a menu.
    if (parent != nullptr)
        window->setId(static_cast<LONG>(reinterpret_cast<uintptr_t>(cs.hMenu)));
    else
        window->setMenu(cs.hMenu);
    window->setOwner(owner);
    window->setFrame(frameFor(window->style()));
    window->setRect(RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy});
    attachToTree(*window, parent);
    if (parent != nullptr)
        parent->children().push_back(window); // new children go to the bottom
    window->setFrameDirty(window->frame().top != 0);

    // WM_CREATE gets the adjusted copy: defaults are filled in, the desktop handle has become
    // null, and an owner is given as the root window.
    cs.hwndParent = parent ? parent->handle() : (owner ? owner->handle() : nullptr);
    MessageRouter& router = windows_.router();
    // A result of -1 refuses the creation. The procedure may have destroyed the window itself
    // before returning it, so the handle decides whether destroy() is still due.
    if (router.send(*window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (windows_.find(handle) != nullptr)
            destroy(*window);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The same check follows each send below: a window destroyed by its own procedure makes
    // create() return null.
    if (windows_.find(handle) == nullptr)
        return nullptr;
    RECT client = window->clientRect();
    router.send(*window, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    if (windows_.find(handle) == nullptr)
        return nullptr;
    router.send(*window, WM_MOVE, 0,
                MAKELPARAM(window->rect().left + window->frame().left,
                           window->rect().top + window->frame().top));
    if (windows_.find(handle) == nullptr)
        return nullptr;
    if ((cs.style & WS_VISIBLE) != 0)
        windows_.positioner().showWindow(*window, SW_SHOW);
    return windows_.find(handle) ? handle : nullptr;
}

// Leaves the parent's children list alone, because the place in it depends on the caller: create()
// appends at the bottom, setParent() inserts at the top.
void WindowLifecycle::attachToTree(Window& window, Window* parent)
{
    window.setParent(parent);
    if (parent == nullptr) {
        windows_.stack().add(window);
        windows_.painter().resizeSurface(window);
    } else {
        window.setSurface(nullptr);
    }
}

void WindowLifecycle::detachFromTree(Window& window)
{
    if (Window* parent = window.parent()) {
        auto& siblings = parent->children();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &window), siblings.end());
    } else {
        windows_.stack().remove(window);
    }
}

// Goes from parent to children, so a parent's WM_DESTROY handler still finds its children. Handles
// are copied first, since a handler may change the children list during the walk.
void WindowLifecycle::sendDestroy(Window& window)
{
    HWND handle = window.handle();
    windows_.router().send(window, WM_DESTROY, 0, 0);
    if (windows_.find(handle) == nullptr)
        return;
    std::vector<HWND> children;
    for (Window* child : window.children())
        children.push_back(child->handle());
    for (HWND child : children) {
        if (Window* c = windows_.find(child)) {
            // Marking the child makes a destroy() call on it from its own handler return at once
            // instead of starting a second teardown.
            c->setDestroying();
            sendDestroy(*c);
        }
    }
}

// Goes the other way from sendDestroy(): children get WM_NCDESTROY before their parent.
void WindowLifecycle::sendNcDestroy(Window& window)
{
    std::vector<HWND> children;
    for (Window* child : window.children())
        children.push_back(child->handle());
    for (HWND child : children) {
        if (Window* c = windows_.find(child))
            sendNcDestroy(*c);
    }
    if (windows_.find(window.handle()) != nullptr)
        windows_.router().send(window, WM_NCDESTROY, 0, 0);
}

bool WindowLifecycle::destroy(Window& window)
{
    // A procedure may call for destruction again while it handles a message of this teardown; that
    // nested call succeeds without doing anything.
    if (window.destroying())
        return true;
    window.setDestroying();
    HWND handle = window.handle();
    Activation& activation = windows_.activation();

    // Hidden first; hiding the active window activates the next one (as does leaving here
    // for an active window that was hidden already); then the focus and capture go.
    activation.dropCaptureFrom(window);
    if (window.visibleFlag())
        windows_.positioner().setWindowPos(window, nullptr, 0, 0, 0, 0,
                                           SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE |
                                               SWP_NOSIZE | SWP_NOZORDER);
    if (windows_.find(handle) == nullptr)
        return true;
    if (window.parent() == nullptr)
        activation.leave(window);
    if (windows_.find(handle) == nullptr)
        return true;
    activation.dropFocusFrom(window);

    // Owned windows go before this window gets WM_DESTROY. Handles are collected because
    // destroying one of them may take others along.
    std::vector<HWND> owned;
    for (Window* w : windows_.stack().frontToBack()) {
        if (w->owner() == &window)
            owned.push_back(w->handle());
    }
    for (HWND h : owned) {
        if (Window* w = windows_.find(h))
            destroy(*w);
    }
    if (windows_.find(handle) == nullptr)
        return true;
    sendDestroy(window);
    if (windows_.find(handle) == nullptr)
        return true;
    sendNcDestroy(window);
    // The window is still registered during both message passes, so its procedure can use the
    // handle until WM_NCDESTROY returns.
    if (windows_.find(handle) != nullptr)
        unlink(window);
    return true;
}

void WindowLifecycle::destroySilently(Window& window)
{
    // Plain pointers are enough here: no procedure runs, and windows already released stay
    // allocated in destroyed_.
    std::vector<Window*> owned;
    for (Window* w : windows_.stack().frontToBack()) {
        if (w->owner() == &window)
            owned.push_back(w);
    }
    for (Window* w : owned)
        destroySilently(*w);
    window.setDestroying();
    unlink(window);
}

void WindowLifecycle::unlink(Window& window)
{
    // A copy is needed because each child's unlink() erases it from the parent's own list.
    std::vector<Window*> children = window.children();
    for (Window* child : children)
        unlink(*child);
    detachFromTree(window);
    // Clears owner pointers that still lead here, for instance from a window created during the
    // teardown; they would dangle after freeDestroyed().
    for (Window* w : windows_.stack().frontToBack()) {
        if (w->owner() == &window)
            w->setOwner(nullptr);
    }
    windows_.timers().killWindow(window.handle());
    windows_.router().dropWindow(window.handle());
    windows_.activation().forget(window);
    release(window);
}

// Moves the object from the handle table to destroyed_. From then on find() no longer knows the
// handle, which is how callers notice the destruction.
void WindowLifecycle::release(Window& window)
{
    auto object = windows_.handles().take(reinterpret_cast<uintptr_t>(window.handle()));
    if (object)
        destroyed_.push_back(std::move(*object));
}

// Any Window pointer or reference kept from before the destruction is invalid after this call.
void WindowLifecycle::freeDestroyed()
{
    destroyed_.clear();
}

void WindowLifecycle::destroyWindowsOf(const Process& process, bool sendMessages)
{
    // The windows of the process whose parent belongs to someone else (or is none).
    std::vector<HWND> roots;
    // Walks the whole tree, as a window of this process may be a child in another process's
    // window. Where the parent is also of this process, the child is left out, since the parent's
    // destruction takes it along.
    std::function<void(Window&)> collect = [&](Window& w) {
        bool mine = w.processId() == process.id();
        bool parentMine = w.parent() != nullptr && w.parent()->processId() == process.id();
        if (mine && !parentMine)
            roots.push_back(w.handle());
        for (Window* child : w.children())
            collect(*child);
    };
    for (Window* top : windows_.stack().frontToBack())
        collect(*top);
    for (HWND h : roots) {
        // An earlier root may have taken this one with it, for example as an owned window.
        Window* w = windows_.find(h);
        if (w == nullptr)
            continue;
        if (sendMessages)
            destroy(*w);
        else
            destroySilently(*w);
    }
    // Timers and queues of the threads go after the windows, because destroy() still sends
    // messages to their procedures.
    for (const auto& thread : process.threads()) {
        windows_.timers().killThread(thread->id());
        windows_.router().dropThread(thread->id());
    }
    windows_.classes().removeInstance(process.instance());
    // The silent path never calls activation.leave(), so a foreground window has to be chosen
    // here. If there is still none, activate() is called with null.
    if (!sendMessages && windows_.activation().foreground() == nullptr) {
        windows_.activation().activateFrontApplication();
        if (windows_.activation().foreground() == nullptr)
            windows_.activation().activate(nullptr, WA_INACTIVE);
    }
}

Window* WindowLifecycle::setParent(Window& window, Window* parent)
{
    Window* old = window.parent();
    // Putting a window under itself or one of its descendants would close a loop in the tree, and
    // recursive walks would not end.
    if (parent == &window || (parent != nullptr && parent->isDescendantOf(window)))
        return nullptr;
    if (parent == old)
        return old;
    bool wasTop = old == nullptr;
    // Activation is handed on while the window is still in the stack; as a child it can no longer
    // be the active top-level window.
    if (wasTop)
        windows_.activation().leave(window);
    detachFromTree(window);
    attachToTree(window, parent);
    if (parent != nullptr)
        parent->children().insert(parent->children().begin(), &window);
    window.setOwner(nullptr);
    windows_.painter().invalidate(window, nullptr, true);
    return old;
}

} // namespace ce
