#pragma once
// In-process form tests: one application with a recording host, and user input sent to the
// controls as real window messages.
#include "gui/Application.h"
#include "gui/Control.h"
#include "gui/Form.h"
#include "gui/ListBox.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>

namespace kvb::test {

// The host every form test runs against; fresh for each test.
RecordingHost& TestHost();
void ResetTestHost();

// A mouse click on a button or radio button.
void Click(gui::Control& control);
// Characters typed into the focused control, one WM_CHAR each.
void Type(gui::Control& control, const std::string& text);
// A key pressed and released on the focused control, through the application's loop.
void PressKey(gui::Control& control, unsigned virtualKey, bool shift = false);
// A mouse click on one entry of a list.
void ClickListItem(gui::ListBox& list, int index);
// The focus moves to this control, as a click or Tab would move it.
void FocusOn(gui::Control& control);
// Handles what the messages above left queued.
void Pump();
// Shows the form and waits until the system made it the active window (the display server
// reports it a little later, longer when the machine is busy).
void ShowActive(gui::Form& form);

// A sample form of the library's own, made and shown afresh for each test.
template <typename SampleForm> class SampleFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTestHost();
        form = &gui::Application::Instance().CreateForm<SampleForm>();
        ShowActive(*form);
    }
    void TearDown() override { gui::Application::Instance().DestroyForms(); }
    SampleForm* form = nullptr;
};

// The window's rectangle in its parent's client area, in device pixels.
gui::Rect LiveRect(const gui::Control& control);
gui::Size LiveClientSize(const gui::Control& form);

} // namespace kvb::test
