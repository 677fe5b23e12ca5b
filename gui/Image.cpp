/*
 * Paints a 24-bit picture over a static control and reports clicks on it. SetPicture stores the
 * pixels and marks the control for painting; WM_PAINT then hands them to Draw, which stretches
 * them to the client area. Repaint makes that happen at once.
 */
#include "gui/Image.h"

#include "gui/Application.h"

#include <windows.h>

namespace kvb::gui {

namespace {

void Draw(HWND window, HDC dc, const Pixels24& picture) {
    RECT client = {};
    ::GetClientRect(window, &client);
    // A picture without pixels shows as plain button face, as there is nothing to stretch.
    if (picture.width == 0 || picture.height == 0) {
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    // A positive height means the rows run from the bottom up. Each is padded to a multiple of
    // four bytes: 5 pixels take 15 bytes, stored as 16.
    info.bmiHeader.biHeight = picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc, HALFTONE);
    ::StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, picture.width, picture.height,
                    picture.bytes.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace

Image::Image(Control& parent, std::string name, Rect bounds)
    : Control(&parent, std::move(name), bounds, 0) {
    // SS_NOTIFY makes the static control send STN_CLICKED; without it OnClick would not be raised.
    CreateChild({"STATIC", SS_NOTIFY | SS_OWNERDRAW, 0}, "");
}

void Image::SetPicture(Pixels24 picture) {
    picture_ = std::move(picture);
    ::InvalidateRect(static_cast<HWND>(Handle()), nullptr, FALSE);
}

void Image::Repaint() {
    HWND window = static_cast<HWND>(Handle());
    ::InvalidateRect(window, nullptr, FALSE);
    ::UpdateWindow(window);
}

void Image::HandleNotification(unsigned code) {
    if (code == STN_CLICKED) {
        Raise(OnClick);
    }
}

bool Image::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                          std::intptr_t& result) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HWND window = static_cast<HWND>(Handle());
        HDC dc = ::BeginPaint(window, &paint);
        Draw(window, dc, picture_);
        ::EndPaint(window, &paint);
        result = 0;
        return true;
    }
    if (message == WM_ERASEBKGND) {
        result = 1; // the picture covers the whole control
        return true;
    }
    return Control::HandleMessage(message, wParam, lParam, result);
}

} // namespace kvb::gui
