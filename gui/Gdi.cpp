#include "gui/Gdi.h"

#include "gui/Diagnostics.h"
#include "gui/Dpi.h"
#include "host/CodePage.h"
#include "host/Handles.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace kvb::gui {

namespace {
std::atomic<int> liveObjects{0};
}

int LiveGdiObjects() {
    return liveObjects.load();
}

void FontKind::Delete(void* font) {
    ::DeleteObject(static_cast<HFONT>(font));
}

void BrushKind::Delete(void* brush) {
    ::DeleteObject(static_cast<HBRUSH>(brush));
}

void BitmapKind::Delete(void* bitmap) {
    ::DeleteObject(static_cast<HBITMAP>(bitmap));
}

void IconKind::Delete(void* icon) {
    ::DestroyIcon(static_cast<HICON>(icon));
}

template <typename Kind> GdiOwner<Kind>::GdiOwner(void* object) : object_(object) {
    if (object_) {
        ++liveObjects;
    }
}

template <typename Kind> void GdiOwner<Kind>::Reset() {
    if (object_) {
        // The exchange empties the member, so a second Reset, or the destructor after one, finds
        // nothing and the count drops only once.
        Kind::Delete(std::exchange(object_, nullptr));
        --liveObjects;
    }
}

// The member bodies are visible only here, so a new kind needs its own line, matching the extern
// one in the header.
template class GdiOwner<FontKind>;
template class GdiOwner<BrushKind>;
template class GdiOwner<BitmapKind>;
template class GdiOwner<IconKind>;

namespace {

HFONT MakeFont(const std::wstring& face, int height, bool bold) {
    // A negative height asks for the character height, as the layout gives it.
    return ::CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, face.c_str());
}

// Whether the font mapper gives that face itself, as an outline font.
bool HasOutlineFace(const std::wstring& face) {
    const FontOwner font(MakeFont(face, 11, false));
    WindowDC screen(nullptr);
    if (!font || !screen.Get()) {
        return false;
    }
    SelectedObject selected(screen.Get(), font.Get());
    wchar_t chosen[LF_FACESIZE] = {};
    TEXTMETRICW metrics = {};
    return ::GetTextFaceW(screen.Get(), static_cast<int>(std::size(chosen)), chosen) > 0 &&
           ::GetTextMetricsW(screen.Get(), &metrics) &&
           (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0 &&
           ::lstrcmpiW(chosen, face.c_str()) == 0;
}

std::wstring MessageFontFace() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return L"Tahoma";
    }
    return metrics.lfMessageFont.lfFaceName;
}

// The dark pixels of a few upright strokes drawn in that face, black on white.
int StrokeInk(const std::wstring& face, bool bold) {
    constexpr int side = 64;
    constexpr wchar_t strokes[] = L"IlI";
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const BitmapOwner canvas(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Small, where one pixel more per stroke, as a drawn bold adds, is a large share.
    const FontOwner font(MakeFont(face, side / 4, bold));
    MemoryDC dc(nullptr);
    if (!canvas || !font || !dc.Get()) {
        return 0;
    }
    SelectedObject selectedCanvas(dc.Get(), canvas.Get());
    SelectedObject selectedFont(dc.Get(), font.Get());
    RECT all = {0, 0, side, side};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(dc.Get(), TRANSPARENT);
    ::SetTextColor(dc.Get(), RGB(0, 0, 0));
    ::TextOutW(dc.Get(), 2, 2, strokes, static_cast<int>(std::size(strokes) - 1));
    ::GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int ink = 0;
    for (int i = 0; i < side * side; ++i) {
        ink += (pixels[i] & 0xFF) < 0x80 ? 1 : 0;
    }
    return ink;
}

struct Face {
    std::wstring name;
    // Some systems' bold of a face draws the regular strokes at the bold widths, which looks
    // like letters with gaps between them: the regular weight is drawn there instead.
    bool boldIsBolder = true;
};

const Face& ScalableFaceFor(const std::string& face) {
    // Which faces the system has does not change while the program runs.
    static std::map<std::string, Face> known;
    auto found = known.find(face);
    if (found == known.end()) {
        const std::wstring wide = code_page::ToWide(face, code_page::Ansi());
        Face chosen{HasOutlineFace(wide) ? wide : MessageFontFace()};
        chosen.boldIsBolder = StrokeInk(chosen.name, true) > StrokeInk(chosen.name, false) * 5 / 4;
        found = known.emplace(face, std::move(chosen)).first;
    }
    return found->second;
}

} // namespace

std::wstring ScalableFace(const std::string& face) {
    return ScalableFaceFor(face).name;
}

FontOwner CreateScaledFont(const std::string& face, int heightAt96, bool bold, int dpi) {
    const Face& chosen = ScalableFaceFor(face);
    return FontOwner(MakeFont(chosen.name, Scale(heightAt96, dpi), bold && chosen.boldIsBolder));
}

BrushOwner CreateBrush(Color color) {
    return BrushOwner(::CreateSolidBrush(color));
}

} // namespace kvb::gui
