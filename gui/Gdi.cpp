/*
 * Creates scaled fonts and solid brushes, and deletes and counts these along with bitmaps and
 * icons. An owner adds one to liveObjects when it takes a non-null object, and Reset takes one off
 * after deleting it; moving an owner passes the object on without touching the count.
 */
#include "gui/Gdi.h"

#include "gui/Diagnostics.h"
#include "gui/Dpi.h"

#include <atomic>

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

FontOwner CreateScaledFont(const char* face, int heightAt96, bool bold, int dpi) {
    // A negative height asks for the character height, as the layout gives it.
    return FontOwner(::CreateFontA(-Scale(heightAt96, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                                   FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                   face));
}

BrushOwner CreateBrush(Color color) {
    return BrushOwner(::CreateSolidBrush(color));
}

} // namespace kvb::gui
