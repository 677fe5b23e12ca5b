/*
 * Loads pictures from the program's resources and resizes them, with Pixels24 as the common form.
 * Bitmaps are read through GDI and JPEGs through the Windows Imaging Component, and both end as
 * bottom-up 24-bit rows. StretchPicture takes such pixels and returns new ones, leaving its input
 * untouched. Failures to load, decode or allocate are thrown as std::runtime_error.
 */
#include "gui/Picture.h"

#include "gui/Gdi.h"
#include "host/Handles.h"

#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvb::gui {

namespace {

BITMAPINFO Info24(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // positive: bottom-up, as Pixels24 keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::string ResourceName(int id) {
    return "resource " + std::to_string(id);
}

// Turns a failed COM call into an exception naming the resource and the step; the ComRef objects
// then release what was already acquired as the stack unwinds.
void Check(HRESULT result, int id, const char* step) {
    if (FAILED(result)) {
        throw std::runtime_error("Cannot decode the picture in " + ResourceName(id) + ": " + step);
    }
}

Pixels24 Decode(const void* bytes, DWORD size, int id) {
    const ComScope com; // outlives every interface below
    ComRef<IWICImagingFactory> factory;
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())),
          id, "no imaging codecs");
    ComRef<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()), id, "no stream");
    // The codecs only read: the resource's bytes can stay where they are mapped.
    Check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size), id,
          "no stream");
    // The interfaces form a chain, each built on the one before: stream, decoder, frame,
    // converter. Pixels are decoded when CopyPixels pulls them through, so the resource bytes must
    // stay readable until then.
    ComRef<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                           decoder.Out()),
          id, "unknown format");
    ComRef<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.Out()), id, "no frame");
    ComRef<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.Out()), id, "no converter");
    // Whatever format the frame has, the converter delivers blue, green, red bytes, the order a
    // 24-bit DIB uses.
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          id, "no 24-bit form");
    UINT width = 0;
    UINT height = 0;
    Check(converter->GetSize(&width, &height), id, "no size");

    Pixels24 pixels;
    pixels.Resize(static_cast<int>(width), static_cast<int>(height));
    const UINT stride = static_cast<UINT>(pixels.Stride());
    // Has the same size and stride as the result, so that rows can be moved whole.
    std::vector<BYTE> topDown(pixels.bytes.size());
    Check(converter->CopyPixels(nullptr, stride, static_cast<UINT>(topDown.size()), topDown.data()),
          id, "no pixels");
    // The codecs hand rows top-down.
    for (int y = 0; y < pixels.height; ++y) {
        // Flips the picture: with a height of 3, source row 0 goes to row 2, row 1 stays and row 2
        // goes to row 0.
        std::memcpy(pixels.Row(pixels.height - 1 - y), topDown.data() + y * std::size_t{stride},
                    stride);
    }
    return pixels;
}

} // namespace

Pixels24 LoadBitmapResource(int id) {
    // Zero for both sizes keeps the resource's own size, and LR_CREATEDIBSECTION keeps its colours
    // from being mapped to the display's format.
    const BitmapOwner bitmap(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP header = {};
    if (!bitmap || !::GetObjectA(bitmap.Get(), sizeof(header), &header)) {
        throw std::runtime_error("No bitmap in " + ResourceName(id));
    }
    Pixels24 pixels;
    // A negative height is taken by its magnitude, so -40 gives 40 rows; Info24 then asks
    // GetDIBits for them bottom-up.
    pixels.Resize(header.bmWidth, header.bmHeight < 0 ? -header.bmHeight : header.bmHeight);
    BITMAPINFO info = Info24(pixels.width, pixels.height);
    const WindowDC screen(nullptr);
    // GetDIBits returns the number of rows it copied, so a partial read counts as a failure too.
    if (::GetDIBits(screen.Get(), static_cast<HBITMAP>(bitmap.Get()), 0,
                    static_cast<UINT>(pixels.height), pixels.bytes.data(), &info,
                    DIB_RGB_COLORS) != pixels.height) {
        throw std::runtime_error("Cannot read the bitmap in " + ResourceName(id));
    }
    return pixels;
}

Pixels24 LoadJpegResource(int id) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
    // Each step runs only if the one before succeeded, so a single null test covers a missing
    // resource and a failed load.
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) {
        throw std::runtime_error("No data in " + ResourceName(id));
    }
    // A resource lives as long as the module: nothing to free.
    return Decode(bytes, ::SizeofResource(module, found), id);
}

Pixels24 StretchPicture(const Pixels24& picture, int width, int height) {
    if (picture.width == width && picture.height == height) {
        return picture;
    }
    Pixels24 stretched;
    stretched.Resize(width, height);
    // With no source pixels or no target area there is nothing to draw, and GDI cannot create a
    // section of zero size.
    if (picture.width == 0 || picture.height == 0 || width == 0 || height == 0) {
        return stretched;
    }
    const WindowDC screen(nullptr);
    const BITMAPINFO targetInfo = Info24(width, height);
    void* bits = nullptr;
    // GDI draws into this section, whose memory bits points to; that memory belongs to the section
    // and goes with it.
    const BitmapOwner section(
        ::CreateDIBSection(screen.Get(), &targetInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
    const MemoryDC memory(screen.Get());
    if (!section || !memory.Get()) {
        throw std::runtime_error("Cannot make room for a stretched picture");
    }
    {
        // The inner scope puts the old bitmap back before the section is deleted, since GDI does
        // not delete a bitmap still selected into a DC.
        const SelectedObject selected(memory.Get(), section.Get());
        ::SetStretchBltMode(memory.Get(), HALFTONE);
        ::SetBrushOrgEx(memory.Get(), 0, 0, nullptr); // HALFTONE needs the origin set again
        const BITMAPINFO sourceInfo = Info24(picture.width, picture.height);
        ::StretchDIBits(memory.Get(), 0, 0, width, height, 0, 0, picture.width, picture.height,
                        picture.bytes.data(), &sourceInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    ::GdiFlush();
    // GDI may batch its drawing, hence the flush before the memory is read directly. The plain
    // copy relies on Pixels24 padding its rows to four bytes as a DIB does: 5 pixels take 15 bytes
    // and fill 16.
    std::memcpy(stretched.bytes.data(), bits, stretched.bytes.size());
    return stretched;
}

} // namespace kvb::gui
