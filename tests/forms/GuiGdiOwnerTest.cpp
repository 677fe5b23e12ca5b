// The typed owners of GDI objects and icons: each deletes its object once, the way its kind
// needs, and the live count follows.
#include "gui/Diagnostics.h"
#include "gui/Gdi.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

namespace kvb::test {
namespace {

TEST(GdiOwner, DeletesItsObjectOnceAndCountsItWhileAlive) {
    const int before = gui::LiveGdiObjects();
    HGDIOBJ font = nullptr;
    {
        gui::FontOwner owner = gui::CreateScaledFont(gui::StandardFace, 11, false, 96);
        font = owner.Get();
        ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
        EXPECT_EQ(gui::LiveGdiObjects(), before + 1);

        gui::FontOwner moved = std::move(owner); // one object, one owner, one count
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved.Get(), font);
        EXPECT_EQ(gui::LiveGdiObjects(), before + 1);

        moved = gui::CreateScaledFont(gui::StandardFace, 13, true, 96); // the old one goes
        EXPECT_EQ(::GetObjectType(font), 0u);
        EXPECT_EQ(gui::LiveGdiObjects(), before + 1);
    }
    EXPECT_EQ(gui::LiveGdiObjects(), before);
    const gui::BrushOwner failed(nullptr); // what a failed creation hands back
    EXPECT_FALSE(failed);
    EXPECT_EQ(gui::LiveGdiObjects(), before);
}

TEST(GdiOwner, AnIconIsDestroyedAsAnIcon) {
    const int before = gui::LiveGdiObjects();
    HICON icon = ::CopyIcon(::LoadIconA(nullptr, IDI_APPLICATION));
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    {
        const gui::IconOwner owner(icon);
        EXPECT_EQ(gui::LiveGdiObjects(), before + 1);
    }
    EXPECT_EQ(gui::LiveGdiObjects(), before);
    EXPECT_FALSE(::GetIconInfo(icon, &info));
}

} // namespace
} // namespace kvb::test
