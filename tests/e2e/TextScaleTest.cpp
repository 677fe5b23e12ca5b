// Text that grows with the DPI, read from the screen outside KVB: at the DPI the prefix gives,
// then after the DPI changes while KVB runs (to 96 from above it, to 192 from 96), and back.
#include "tests/e2e/KvbSession.h"

#include <cstdlib>
#include <iostream>
#include <map>

namespace kvb::e2e {
namespace {

// The frame of a button or field, left out of what is read: the same few pixels at every DPI.
constexpr int Frame = 3;

int Scaled(int value, int dpi) {
    return ::MulDiv(value, dpi, 96);
}

// The DPI the test's Wine prefix gives.
int PrefixDpi() {
    const char* dpi = std::getenv("KVB_TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

SIZE OwnSize(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// What a part of a control reads at one DPI: which part, in the control's own pixels.
enum class Part {
    InsideFrame, // a button's caption
    Whole,       // a label or the memo
    Caption,     // a group box's caption, along its top edge
    FieldText,   // the typed text, clear of the caret after it
};

RECT PartOf(HWND control, Part part, int dpi) {
    const SIZE size = OwnSize(control);
    switch (part) {
    case Part::InsideFrame:
        return {Frame, Frame, size.cx - Frame, size.cy - Frame};
    case Part::Whole:
        return {0, 0, size.cx, size.cy};
    case Part::Caption: // "1 - ZRK", the capitals at its start
        return {Scaled(8, dpi), 0, Scaled(36, dpi), Scaled(14, dpi)};
    case Part::FieldText:
        return {Scaled(6, dpi), Frame, Scaled(50, dpi), size.cy - Frame};
    }
    return {};
}

// What a reading compares between two DPIs: what GDI's rounding to whole pixels changes least.
// At 96 DPI a small letter's ascender is rounded up a pixel, a tenth of the height of a word
// like "About", while its width, some thirty pixels, hardly moves; capitals and a letter's tail
// below the line are rounded alike at every size.
enum class Measure { Height, Width, Both };

struct Reading {
    const char* name;
    Part part;
    Measure measure;
};

// Where every control stands, in its window's own pixels, with what it reads.
struct Ink {
    InkExtent extent;
    Measure measure;
};
using Inks = std::map<std::string, Ink>;

Inks Read(HWND form, std::initializer_list<Reading> readings, int dpi) {
    // Once KVB has handled what was sent, a moment for the display to show it.
    Query(form, WM_NULL);
    ::Sleep(500);
    Inks inks;
    for (const Reading& reading : readings) {
        HWND control = FindControl(form, reading.name);
        EXPECT_NE(control, nullptr) << reading.name;
        const auto ink =
            control ? InkWithin(control, PartOf(control, reading.part, dpi)) : std::nullopt;
        EXPECT_TRUE(ink.has_value()) << reading.name << " shows no text at " << dpi << " DPI";
        if (ink) {
            inks[reading.name] = {*ink, reading.measure};
        }
    }
    return inks;
}

// Moves the form to the screen's corner, so that it stays on the screen as it grows.
void ToCorner(HWND form) {
    ::SetWindowPos(form, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The DPI changes under the form, as when it is moved to another monitor; the form takes the
// suggested rectangle, its client area scaled from the 96-DPI one.
void ChangeDpi(HWND form, Size clientAt96, int dpi) {
    const SIZE outer = OwnSize(form);
    const Size client = ClientSize(form);
    const SIZE wanted = {Scaled(clientAt96.width, dpi) + outer.cx - client.width,
                         Scaled(clientAt96.height, dpi) + outer.cy - client.height};
    ASSERT_TRUE(SendDpiChange(form, dpi, wanted));
    EXPECT_EQ(ClientSize(form),
              (Size{Scaled(clientAt96.width, dpi), Scaled(clientAt96.height, dpi)}));
}

// Readings at 192 DPI against those at 96: twice the height or the width, within 8 %.
void ExpectTwice(const Inks& at96, const Inks& at192) {
    for (const auto& [name, low] : at96) {
        const auto found = at192.find(name);
        ASSERT_NE(found, at192.end()) << name;
        const InkExtent& high = found->second.extent;
        std::cout << name << ": " << low.extent.Width() << " x " << low.extent.Height()
                  << " px at 96 DPI, " << high.Width() << " x " << high.Height() << " at 192\n";
        if (low.measure != Measure::Width) {
            EXPECT_NEAR(double(high.Height()) / low.extent.Height(), 2.0, 0.16)
                << name << ": " << low.extent.Height() << " px high at 96 DPI, " << high.Height()
                << " at 192";
        }
        if (low.measure != Measure::Height) {
            EXPECT_NEAR(double(high.Width()) / low.extent.Width(), 2.0, 0.16)
                << name << ": " << low.extent.Width() << " px wide at 96 DPI, " << high.Width()
                << " at 192";
        }
    }
}

// The typed text stands in the middle of its field: as much room above its letters as below.
void ExpectCentred(HWND form, const Inks& inks, int dpi) {
    const InkExtent& text = inks.at("TxtDossZRK").extent;
    const int height = OwnSize(FindControl(form, "TxtDossZRK")).cy;
    const int above = text.top;
    const int below = height - text.bottom;
    EXPECT_LE(std::abs(above - below), 2)
        << "at " << dpi << " DPI the letters stand " << above << " px from the top of the "
        << height << " px field and " << below << " px from its bottom";
}

class TextScale : public KvbTest {
protected:
    const int dpi = PrefixDpi();
    const int otherDpi = dpi == 96 ? 192 : 96;

    // Readings at the prefix's DPI, at the other one, and back at the prefix's.
    template <typename ReadAt> void AcrossDpis(HWND form, Size clientAt96, ReadAt read) {
        ToCorner(form);
        const Inks first = read(dpi);
        ChangeDpi(form, clientAt96, otherDpi);
        const Inks other = read(otherDpi);
        ChangeDpi(form, clientAt96, dpi);
        const Inks back = read(dpi);
        readings96 = dpi == 96 ? first : other;
        readings192 = dpi == 96 ? other : first;
        for (const auto& [name, ink] : first) {
            EXPECT_EQ(back.at(name).extent.Height(), ink.extent.Height())
                << name << " after the way back";
            EXPECT_EQ(back.at(name).extent.Width(), ink.extent.Width())
                << name << " after the way back";
        }
    }

    Inks readings96;
    Inks readings192;
};

TEST_F(TextScale, MainWindowTextIsTwiceAsHighAt192DpiAndTheFieldKeepsItCentred) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(ClientSize(main), (Size{Scaled(325, dpi), Scaled(437, dpi)}));
    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), "KVB KVB KVB"));
    const auto read = [&](int at) {
        Inks inks = Read(main,
                         {{"GP1", Part::Caption, Measure::Height},
                          {"TxtDossZRK", Part::FieldText, Measure::Height},
                          {"CmdGoDossZRK", Part::InsideFrame, Measure::Height},
                          {"CmdParcour", Part::InsideFrame, Measure::Width},
                          {"CmdDebug", Part::InsideFrame, Measure::Width},
                          {"CmdAbout", Part::InsideFrame, Measure::Width},
                          {"CmdQuit", Part::InsideFrame, Measure::Height}},
                         at);
        ExpectCentred(main, inks, at);
        return inks;
    };
    AcrossDpis(main, {325, 437}, read);
    ExpectTwice(readings96, readings192);
}

TEST_F(TextScale, AboutBoxTextIsTwiceAsHighAndAsWideAt192Dpi) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ClickControl("CmdAbout"));
    HWND about = WaitForWindow(kvb->Id(), "FrmAbout");
    ASSERT_NE(about, nullptr);
    const auto read = [&](int at) {
        return Read(about,
                    // The credit line wraps where its words fall, which the version moves: only
                    // its two lines' height scales exactly.
                    {{"Label1", Part::Whole, Measure::Height},
                     {"Memo1", Part::Whole, Measure::Both},
                     {"Label4", Part::Whole, Measure::Both},
                     {"Label2", Part::Whole, Measure::Both},
                     {"Label6", Part::Whole, Measure::Both},
                     {"Label3", Part::Whole, Measure::Both}},
                    at);
    };
    AcrossDpis(about, {354, 216}, read);
    ExpectTwice(readings96, readings192);
    EXPECT_TRUE(CloseForm(about));
}

} // namespace
} // namespace kvb::e2e
