#include "help_viewer_window.h"

#include "apps/app_support.h"

#include <map>

namespace ce::apps::help {

namespace {

// Posted by WM_CREATE: the first page is read once the window is up, not inside the
// CreateProcessW call that started the viewer.
constexpr UINT kOpenStartPage = WM_USER + 1;
// How far the stylus may move in a tap, in layout pixels.
constexpr int kTapSlop = 5;

// The viewers of the device by window. A process that is killed, or a device that is shut
// down, leaves its entry behind without a WM_NCDESTROY; window handles start afresh on each
// device, so a new window with the same handle replaces it.
std::map<HWND, std::unique_ptr<HelpViewerWindow>>& viewers()
{
    static std::map<HWND, std::unique_ptr<HelpViewerWindow>> all;
    return all;
}

POINT pointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

HelpViewerWindow::HelpViewerWindow(HelpLocation start)
    : start_(std::move(start)), view_(container_.scale()),
      gesture_(container_.scale().toScreen(kTapSlop))
{
}

// Nothing of the device is touched here (see HelpFonts::release); onDestroy frees it all.
HelpViewerWindow::~HelpViewerWindow() = default;

bool HelpViewerWindow::registerClass(HINSTANCE instance)
{
    return registerAppClass(instance, kClassName, windowProc);
}

HWND HelpViewerWindow::open(HINSTANCE instance, HelpLocation start)
{
    std::unique_ptr<HelpViewerWindow> viewer(new HelpViewerWindow(std::move(start)));
    // WM_CREATE takes the viewer over; if it never came, the viewer goes with this call.
    HWND hwnd = openMainWindow(instance, kClassName, kTitle, &viewer);
    if (viewer)
        viewer->container_.release();
    return hwnd;
}

LRESULT CALLBACK HelpViewerWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& all = viewers();
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* holder = static_cast<std::unique_ptr<HelpViewerWindow>*>(create->lpCreateParams);
        if (holder == nullptr || !*holder)
            return -1;
        HelpViewerWindow& viewer = **holder;
        viewer.hwnd_ = hwnd;
        all[hwnd] = std::move(*holder);
        viewer.onCreate(create->hInstance);
        return 0;
    }
    auto found = all.find(hwnd);
    if (found == all.end())
        return defaultMainWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        all.erase(found);
        return result;
    }
    return found->second->handle(message, wParam, lParam);
}

LRESULT HelpViewerWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kOpenStartPage: navigate(start_, false); return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: onPaint(); return 0;
    case WM_KEYDOWN: onKeyDown(wParam); return 0;
    case WM_LBUTTONDOWN: onStylusDown(pointOf(lParam)); return 0;
    case WM_MOUSEMOVE: onStylusMove(pointOf(lParam)); return 0;
    case WM_LBUTTONUP: onStylusUp(pointOf(lParam)); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kBackCommand)
            goBack();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(hwnd_);
        return 0;
    case WM_DESTROY: onDestroy(); return defaultMainWindowProc(hwnd_, message, wParam, lParam);
    default: return defaultMainWindowProc(hwnd_, message, wParam, lParam);
    }
}

void HelpViewerWindow::onCreate(HINSTANCE instance)
{
    createMenuBar(hwnd_, instance, kBackCommand, TEXT("Back"));
    PostMessageW(hwnd_, kOpenStartPage, 0, 0);
}

void HelpViewerWindow::onSize()
{
    RECT client = {};
    GetClientRect(hwnd_, &client);
    view_.resize(SIZE{client.right, client.bottom});
    container_.setViewport(view_.pageWidth(), view_.visibleHeight());
    view_.setDocument(document_.get());
    view_.jumpTo(view_.top());
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void HelpViewerWindow::onPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    if (dc != nullptr)
        view_.paint(dc, paint.rcPaint);
    EndPaint(hwnd_, &paint);
}

int HelpViewerWindow::pageStep() const
{
    // A page keeps one line of the last one in view.
    return std::max(kLineStep, view_.visibleHeight() - kLineStep);
}

void HelpViewerWindow::onKeyDown(WPARAM key)
{
    int page = pageStep();
    switch (key) {
    case VK_UP: scrollTo(view_.top() - kLineStep); break;
    case VK_DOWN: scrollTo(view_.top() + kLineStep); break;
    case VK_PRIOR: scrollTo(view_.top() - page); break;
    case VK_NEXT: scrollTo(view_.top() + page); break;
    case VK_HOME: scrollTo(0); break;
    case VK_END: scrollTo(view_.maxTop()); break;
    case VK_BACK: goBack(); break;
    default: break;
    }
}

void HelpViewerWindow::onStylusDown(POINT point)
{
    SetCapture(hwnd_);
    gesture_.press(point);
    dragTop_ = view_.top();
}

void HelpViewerWindow::onStylusMove(POINT point)
{
    if (!gesture_.move(point))
        return;
    // The page follows the stylus.
    int moved = container_.scale().toLayout(point.y - gesture_.start().y);
    scrollTo(dragTop_ - moved);
}

void HelpViewerWindow::onStylusUp(POINT point)
{
    if (!gesture_.pressed())
        return;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    onStylusMove(point);
    POINT start = gesture_.start();
    if (!gesture_.release(point) || !document_)
        return;
    if (view_.onMark(start)) {
        tapMark(start);
        return;
    }
    POINT page = view_.pagePoint(start);
    std::string href = document_->linkAt(page, POINT{page.x, page.y - view_.top()});
    if (!href.empty())
        followLink(href);
}

void HelpViewerWindow::tapMark(POINT point)
{
    scrollTo(view_.top() + view_.markSide(point) * pageStep());
}

void HelpViewerWindow::onDestroy()
{
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    view_.setDocument(nullptr);
    document_.reset();
    view_.release();
    container_.release();
}

void HelpViewerWindow::scrollTo(int top)
{
    if (view_.scrollTo(top))
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void HelpViewerWindow::showDocument(std::unique_ptr<HelpDocument> document, std::string_view anchor,
                                    int top)
{
    view_.setDocument(nullptr);
    document_ = std::move(document);
    // Laid out first: where the section is depends on the width.
    view_.setDocument(document_.get());
    if (!anchor.empty())
        top = document_->anchorTop(anchor).value_or(top);
    view_.jumpTo(top);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void HelpViewerWindow::navigate(const HelpLocation& target, bool remember)
{
    // A section of the page already shown needs no reading.
    if (document_ && !document_->trouble() && !target.path.empty() &&
        samePath(target.path, document_->path())) {
        std::optional<int> top =
            target.anchor.empty() ? std::optional<int>(0) : document_->anchorTop(target.anchor);
        if (top) {
            if (remember)
                history_.push({current_, view_.top()});
            current_ = target;
            scrollTo(*top);
            return;
        }
    }
    if (remember && document_)
        history_.push({current_, view_.top()});
    current_ = target;
    showDocument(HelpDocument::open(target, container_), target.anchor, 0);
}

void HelpViewerWindow::goBack()
{
    std::optional<HistoryEntry> entry = history_.pop();
    if (!entry)
        return;
    const HelpLocation& location = entry->location;
    bool sameDocument = document_ && !document_->trouble() && !document_->sectionMissing() &&
                        samePath(location.path, document_->path()) &&
                        (location.anchor.empty() || document_->anchorTop(location.anchor));
    current_ = location;
    if (sameDocument)
        scrollTo(entry->top);
    else
        showDocument(HelpDocument::open(location, container_), {}, entry->top);
}

void HelpViewerWindow::followLink(const std::string& href)
{
    std::optional<HelpLocation> target = resolveLink(href, document_->path());
    // Links to the web or to mail are not for the help viewer.
    if (target)
        navigate(*target, true);
}

} // namespace ce::apps::help
