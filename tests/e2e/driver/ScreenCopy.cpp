#include "tests/e2e/driver/ScreenCopy.h"

#include "host/Handles.h"

#include <windows.h>

#include <stdexcept>

namespace kvb::e2e {

std::string ScreenAsBmp() {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    WindowDC screen(nullptr);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height; // bottom-up, as a BMP file keeps its rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject section(::CreateDIBSection(screen.Get(), reinterpret_cast<BITMAPINFO*>(&header),
                                         DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.Get() || !section) {
        throw std::runtime_error("cannot copy the screen");
    }
    MemoryDC memory(screen.Get());
    {
        SelectedObject selected(memory.Get(), section.Get());
        if (!::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY)) {
            throw std::runtime_error("cannot copy the screen");
        }
    }
    ::GdiFlush();
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixelBytes);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(static_cast<const char*>(bits), pixelBytes);
    return bytes;
}

} // namespace kvb::e2e
