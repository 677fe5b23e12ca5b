/*
 * Reads and replaces the clipboard's text for the tests. Both directions open the clipboard
 * through a guard that retries while another program holds it, and reach the bytes through a guard
 * that keeps the memory locked. A read copies the text out while both are held. A write fills its
 * memory first, then empties the clipboard and hands the memory over, giving up ownership only
 * once the system has accepted it.
 */
#include "tests/e2e/driver/Clipboard.h"

#include "host/Handles.h"
#include "tests/e2e/driver/Wait.h"

#include <windows.h>

#include <cstring>

namespace kvb::e2e {
namespace {

// The program under test may hold the clipboard open for a moment.
constexpr unsigned OpenTimeoutMs = 2000;

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
        : open_(WaitUntil([owner] { return ::OpenClipboard(owner) != FALSE; }, OpenTimeoutMs, 10)) {
    }
    ~OpenedClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

class LockedMemory {
public:
    explicit LockedMemory(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    ~LockedMemory() {
        if (data_) {
            ::GlobalUnlock(memory_);
        }
    }
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    char* Data() const { return static_cast<char*>(data_); }

private:
    HGLOBAL memory_;
    void* data_;
};

// Memory handed to SetClipboardData belongs to the system; until then it is ours.
class OwnedMemory {
public:
    explicit OwnedMemory(size_t size) : memory_(::GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~OwnedMemory() {
        if (memory_) {
            ::GlobalFree(memory_);
        }
    }
    OwnedMemory(const OwnedMemory&) = delete;
    OwnedMemory& operator=(const OwnedMemory&) = delete;
    HGLOBAL Get() const { return memory_; }
    // Called only after the system has taken the memory, since freeing it here as well would pull
    // it from under the clipboard.
    void Release() { memory_ = nullptr; }

private:
    HGLOBAL memory_;
};

// SetClipboardData needs an owner window: with none, EmptyClipboard leaves no owner and the
// data would be refused.
OwnedWindow MessageWindow() {
    return OwnedWindow(
        ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
}

} // namespace

std::optional<std::string> ClipboardText() {
    OpenedClipboard clipboard(nullptr);
    HGLOBAL memory = clipboard ? ::GetClipboardData(CF_TEXT) : nullptr;
    if (memory == nullptr) {
        return std::nullopt;
    }
    LockedMemory locked(memory);
    if (locked.Data() == nullptr) {
        return std::nullopt;
    }
    // The block may be larger than its text or lack a terminator, so its size bounds the search:
    // "abc" and its null in 16 bytes give 3 characters.
    return std::string(locked.Data(), ::strnlen(locked.Data(), ::GlobalSize(memory)));
}

bool SetClipboardText(const std::string& text) {
    // Declared first so that it is destroyed last, after the clipboard it owns has been closed.
    const OwnedWindow owner = MessageWindow();
    OwnedMemory memory(text.size() + 1);
    if (!owner.Get() || !memory.Get()) {
        return false;
    }
    {
        // The inner scope unlocks the memory before it is handed to the clipboard.
        LockedMemory locked(memory.Get());
        if (locked.Data() == nullptr) {
            return false;
        }
        std::memcpy(locked.Data(), text.c_str(), text.size() + 1);
    }
    OpenedClipboard clipboard(owner.Get());
    // Emptying makes our window the owner, so it must come before the data is set. If setting
    // fails, the old contents are already gone and the destructor frees the memory.
    if (!clipboard || !::EmptyClipboard() || !::SetClipboardData(CF_TEXT, memory.Get())) {
        return false;
    }
    memory.Release();
    return true;
}

} // namespace kvb::e2e
