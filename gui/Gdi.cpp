#include "gui/Gdi.h"

#include "gui/Diagnostics.h"
#include "gui/Dpi.h"
#include "host/CodePage.h"
#include "host/Handles.h"

#include <atomic>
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
        Kind::Delete(std::exchange(object_, nullptr));
        --liveObjects;
    }
}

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

} // namespace

std::wstring ScalableFace(const std::string& face) {
    // Which faces the system has does not change while the program runs.
    static std::map<std::string, std::wstring> known;
    auto found = known.find(face);
    if (found == known.end()) {
        const std::wstring wide = code_page::ToWide(face, code_page::Ansi());
        found = known.emplace(face, HasOutlineFace(wide) ? wide : MessageFontFace()).first;
    }
    return found->second;
}

FontOwner CreateScaledFont(const std::string& face, int heightAt96, bool bold, int dpi) {
    return FontOwner(MakeFont(ScalableFace(face), Scale(heightAt96, dpi), bold));
}

BrushOwner CreateBrush(Color color) {
    return BrushOwner(::CreateSolidBrush(color));
}

} // namespace kvb::gui
