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

std::shared_ptr<void> OwnGdiObject(HGDIOBJ object) {
    if (!object) {
        return nullptr;
    }
    ++liveObjects;
    return std::shared_ptr<void>(object, [](void* o) {
        ::DeleteObject(static_cast<HGDIOBJ>(o));
        --liveObjects;
    });
}

HFONT CreateScaledFont(const char* face, int heightAt96, bool bold, int dpi) {
    // A negative height asks for the character height, as the layout gives it.
    return ::CreateFontA(-Scale(heightAt96, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

} // namespace kvb::gui
