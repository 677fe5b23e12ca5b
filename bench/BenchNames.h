#pragma once
// Names the wait bench and the reference program share.

namespace kvb::bench {

// The toolkit executable both front ends run: the stand-in built under that name.
inline constexpr char ToolExe[] = "dunq_sfx.exe";
// The reference program's one window, found by its class.
inline constexpr char ReferenceWindowClass[] = "KvbReferenceWait";
inline constexpr char ReferenceExe[] = "kvb_reference_wait.exe";

} // namespace kvb::bench
