#pragma once
// A main window created in-process, as start-up creates it, beside a temporary config.ini.
#include "gui/Application.h"
#include "mainform/TFrmMain.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvb::test {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTestHost(); }
    void TearDown() override { gui::Application::Instance().DestroyForms(); }

    // config.ini with these bytes (none: no file) beside the program, then the form.
    TFrmMain& Start(const std::optional<std::string>& config = std::nullopt) {
        TestHost().executablePath = Wide(install / "KVB.exe");
        if (config) {
            install.WriteFile("config.ini", *config);
        }
        TFrmMain& form = gui::Application::Instance().CreateForm<TFrmMain>(TestHost());
        ShowActive(form);
        return form;
    }
    std::string ConfigBytes() const { return ReadWholeFile(install / "config.ini"); }

    TempFolder install{"kvb-install"};
};

// Finds a control of a form by its name, at any depth.
gui::Control* FindByName(gui::Control& within, const std::string& name);
// The control that has the keyboard focus, or the form itself.
gui::Control* FindFocused(gui::Control& within);

} // namespace kvb::test
