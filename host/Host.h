#pragma once
// The operating-system and shell services the program uses, behind one interface,
// so tests can replace what would block or leave the process.
#include "host/FileStore.h"
#include "host/HostTypes.h"
#include "host/StartedProcess.h"
#include "host/WorkerThread.h"

#include <optional>
#include <string>
#include <vector>

namespace kvb {

class Host {
public:
    virtual ~Host() = default;

    // Shell execution: returns at once; the outcome is left to the shell. With the default verb
    // a program named without a folder ("CMD") is the system folder's own, started by its full
    // path: no file of that name in the current folder or along PATH ever runs.
    virtual void RunShell(WindowRef owner, const std::string& verb, const std::wstring& file,
                          const std::string& parameters, ShowCommand show) = 0;

    // Starts a program through the shell with the verb "open" and keeps hold of the process.
    // Program and arguments are bytes of the ANSI code page, as the toolkit reads them.
    virtual LaunchResult Launch(WindowRef owner, const std::string& program,
                                const std::string& arguments) = 0;
    // Sleeps until the process ends, input arrives for this thread, or the time runs out;
    // without a process, only input or time end it.
    virtual WaitOutcome WaitForProcessOrInput(const StartedProcess* process,
                                              unsigned timeoutMilliseconds) = 0;
    // The same for work on a thread of its own: its end, input, or the time running out.
    virtual WaitOutcome WaitForWorkerOrInput(const WorkerThread& worker,
                                             unsigned timeoutMilliseconds) = 0;
    // While KVB must not be cut off (the game's files half copied), a logoff or shutdown is
    // held off and the system shows the reason; Allow lets it go again.
    virtual void HoldOffSessionEnd(WindowRef owner, const std::wstring& reason) = 0;
    virtual void AllowSessionEnd(WindowRef owner) = 0;

    // Paths and folders. Paths cross this interface wide, as the user and the file system
    // name them.
    virtual ShortPathAnswer QueryShortPath(const std::wstring& path) = 0;
    // The long form of an existing path, every short (8.3) component spelt out; "" when the
    // path does not exist.
    virtual std::wstring LongPath(const std::wstring& path) = 0;
    virtual bool FolderExists(const std::wstring& path) = 0;
    virtual bool FileExists(const std::wstring& path) = 0;
    virtual bool MakeFolder(const std::wstring& path) = 0;
    virtual std::wstring ExecutablePath() = 0; // full long path of the running program
    // Opens the file for writing, creating it when missing, and changes nothing in it.
    virtual WriteAccess OpenForWriting(const std::wstring& path) = 0;
    virtual std::wstring UserAppDataFolder() = 0; // without a trailing backslash; empty if none

    // The file work of keeping and putting back the game's files.
    virtual FileStore& Files() = 0;

    // Modal folder picker: the chosen path, or nothing after cancel.
    virtual std::optional<std::wstring> BrowseForFolder(WindowRef owner, const std::string& title,
                                                        const std::wstring& initialFolder) = 0;
    // What a shell shortcut (.lnk) points at, resolved without any window or search: the
    // target's full path, or nothing when it cannot be resolved or its target is not there.
    virtual std::optional<std::wstring> ShortcutTarget(const std::wstring& path) = 0;

    // Running processes; empty when the snapshot cannot be had.
    virtual std::vector<ProcessEntry> Processes() = 0;

    // Private-profile (INI) files through the wide API; the system keeps an ANSI file's
    // contents in the code page, so a value written must fit there.
    virtual std::wstring ReadProfileValue(const std::wstring& file, const std::string& section,
                                          const std::string& key, const std::wstring& fallback) = 0;
    virtual ProfileWrite WriteProfileValue(const std::wstring& file, const std::string& section,
                                           const std::string& key, const std::wstring& value) = 0;
    // The system answers a flush with "no" in every case, so it has no result.
    virtual void FlushProfile(const std::wstring& file) = 0;

    // Clipboard: Unicode text, offered as ANSI text too where it fits the code page.
    virtual bool SetClipboardText(WindowRef owner, const std::wstring& text) = 0;
    virtual std::optional<std::string> ClipboardText() = 0;

    // Modal message box with one OK button; the text may name a path outside the code page.
    virtual void ShowMessage(WindowRef owner, const std::string& title,
                             const std::wstring& text) = 0;

    // Modal message box with Yes and No buttons: true for Yes.
    virtual bool AskYesNo(WindowRef owner, const std::string& title, const std::wstring& text) = 0;

    // Screen copy of a rectangle into 24-bit pixels.
    virtual bool CaptureScreen(int left, int top, int width, int height, Pixels24& into) = 0;

    virtual void Sleep(unsigned milliseconds) = 0;
};

} // namespace kvb
