#include "tests/e2e/driver/ScreenInk.h"

#include "host/Handles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvb::e2e {

namespace {

constexpr UINT AnswerTimeoutMs = 10000;

// Dark enough to be a stroke of text, not a light ground or the grey of a frame's light edge.
bool IsInk(std::uint32_t pixel) {
    const int blue = pixel & 0xFF;
    const int green = (pixel >> 8) & 0xFF;
    const int red = (pixel >> 16) & 0xFF;
    return red * 299 + green * 587 + blue * 114 < 110 * 1000;
}

} // namespace

std::optional<InkExtent> InkWithin(HWND window, const RECT& part) {
    RECT outer = {};
    if (!::GetWindowRect(window, &outer)) {
        return std::nullopt;
    }
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    WindowDC screen(nullptr);
    GdiObject section(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDC memory(screen.Get());
    if (!screen.Get() || !section || !memory.Get()) {
        return std::nullopt;
    }
    {
        SelectedObject selected(memory.Get(), section.Get());
        if (!::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), outer.left + part.left,
                      outer.top + part.top, SRCCOPY)) {
            return std::nullopt;
        }
    }
    ::GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::optional<InkExtent> ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!IsInk(pixels[static_cast<std::size_t>(y) * width + x])) {
                continue;
            }
            const int left = part.left + x;
            const int top = part.top + y;
            if (!ink) {
                ink = InkExtent{top, top + 1, left, left + 1};
            }
            ink->top = std::min(ink->top, top);
            ink->bottom = std::max(ink->bottom, top + 1);
            ink->left = std::min(ink->left, left);
            ink->right = std::max(ink->right, left + 1);
        }
    }
    return ink;
}

bool SendDpiChange(HWND window, int dpi, SIZE outerSize) {
    RECT outer = {};
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (!::GetWindowRect(window, &outer) || !processId) {
        return false;
    }
    const RECT suggested = {outer.left, outer.top, outer.left + outerSize.cx,
                            outer.top + outerSize.cy};
    KernelHandle process(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) {
        return false;
    }
    void* remote = ::VirtualAllocEx(process.Get(), nullptr, sizeof(suggested),
                                    MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) {
        return false;
    }
    DWORD_PTR answer = 0;
    const bool sent =
        ::WriteProcessMemory(process.Get(), remote, &suggested, sizeof(suggested), nullptr) &&
        ::SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                              reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, AnswerTimeoutMs,
                              &answer) != 0;
    ::VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    return sent;
}

} // namespace kvb::e2e
