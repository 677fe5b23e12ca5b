#pragma once
// Owners of the GDI objects and icons gui/ holds, one type per kind, as host/Handles.h owns
// its handles; free of <windows.h> so that the controls' headers can hold them. An owner
// deletes its object the way its kind needs and keeps it in the live count (gui/Diagnostics.h).
#include <utility>

namespace kvb::gui {

// Each kind says how its objects are deleted.
struct FontKind {
    static void Delete(void* font); // DeleteObject
};
struct BrushKind {
    static void Delete(void* brush); // DeleteObject
};
struct BitmapKind {
    static void Delete(void* bitmap); // DeleteObject
};
struct IconKind {
    static void Delete(void* icon); // DestroyIcon
};

template <typename Kind> class GdiOwner {
public:
    GdiOwner() = default;
    // Takes a freshly made object (an HFONT, HBRUSH, HBITMAP or HICON); null owns nothing.
    explicit GdiOwner(void* object);
    ~GdiOwner() { Reset(); }
    GdiOwner(const GdiOwner&) = delete;
    GdiOwner& operator=(const GdiOwner&) = delete;
    GdiOwner(GdiOwner&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GdiOwner& operator=(GdiOwner&& other) noexcept {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    void* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void Reset();

private:
    void* object_ = nullptr;
};

extern template class GdiOwner<FontKind>;
extern template class GdiOwner<BrushKind>;
extern template class GdiOwner<BitmapKind>;
extern template class GdiOwner<IconKind>;

using FontOwner = GdiOwner<FontKind>;
using BrushOwner = GdiOwner<BrushKind>;
using BitmapOwner = GdiOwner<BitmapKind>;
using IconOwner = GdiOwner<IconKind>;

} // namespace kvb::gui
