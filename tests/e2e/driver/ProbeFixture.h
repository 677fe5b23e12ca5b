#pragma once
// The probe program started from a fresh install folder, its form found.
#include "tests/e2e/driver/KvbDriver.h"

#include <gtest/gtest.h>

namespace kvb::e2e {

inline Process StartProbe(const Install& install, const std::string& asName = "Probe.exe") {
    install.CopyIn(KVB_E2E_PROBE_EXE, asName);
    return Process::Start(install.FilePath(asName));
}

class ProbeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(form, nullptr) << "the probe showed no form"; }

    HWND Control(const std::string& name) const {
        HWND control = FindControl(form, name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The probe writes each event it receives into this label.
    bool LastEventIs(const std::string& event) const {
        return WaitUntil([&] { return Text(Control("LblLast")) == event; });
    }

    Install install = Install::Fresh();
    Process probe = StartProbe(install);
    HWND form = WaitForWindow(probe.Id(), "FrmProbe");
};

} // namespace kvb::e2e
