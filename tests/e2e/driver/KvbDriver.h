#pragma once
// Drives KVB.exe from outside its process, as a user would: start it from an install folder,
// find its windows by name, read them, click and type, answer its message boxes.
//
//   const Install install = Install::Fresh();
//   install.CopyIn(kvbExe, "KVB.exe");
//   Process kvb = Process::Start(install.FilePath("KVB.exe"));
//   HWND form = WaitForWindow(kvb.Id(), "FrmMain");
//   TypeText(FindControl(form, "TxtDossZRK"), "C:\\Game", Typing::Replace);
//   Click(FindControl(form, "CmdStart"));
//   std::optional<MessageBoxInfo> box = WaitForMessageBox(kvb.Id(), title);
//
// Focus and activation belong to the whole desktop: tests that look at them must not run
// beside other tests that show windows.
#include "tests/e2e/driver/Accessibility.h"
#include "tests/e2e/driver/Clipboard.h"
#include "tests/e2e/driver/EventLog.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/FolderPicker.h"
#include "tests/e2e/driver/Install.h"
#include "tests/e2e/driver/MessageBoxes.h"
#include "tests/e2e/driver/Process.h"
#include "tests/e2e/driver/ScreenCopy.h"
#include "tests/e2e/driver/ScreenInk.h"
#include "tests/e2e/driver/Wait.h"
#include "tests/e2e/driver/WindowInput.h"
#include "tests/e2e/driver/WindowQuery.h"
