#pragma once
// Where the About box's links lead. Packagers set the real addresses here, and only here:
// the labels show these same texts.
namespace kvb::links {

// A topic on the players' forum: index.php with showtopic=<topic number> and st=0.
inline constexpr char ForumTopic[] = "https://forum.example.org/index.php?showtopic=1&st=0";
// The toolkit's home page.
inline constexpr char ToolkitHome[] = "https://dunq.example.org/";
// The web site of the toolkit's maker.
inline constexpr char MakerSite[] = "https://example.com/";

// The toolkit's manual, looked for beside KVB.exe.
inline constexpr char ManualFileName[] = "MANUAL.TXT";

} // namespace kvb::links
