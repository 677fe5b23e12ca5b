#pragma once
// What a balloon shows, read from its tooltip window rather than from the code that filled it.
#include "host/HostTypes.h"

#include <string>

namespace kvb::test {

// Makes the tooltip answer TTM_GETTITLE as Windows does where the system gives no answer
// (Wine's tooltip draws a title but cannot hand it back): from the title last sent to the
// window itself. Call it before the balloon is first shown.
void AnswerTitleAsWindowsDoes(WindowRef tooltip);

std::wstring BalloonTitle(WindowRef tooltip); // TTM_GETTITLE
std::wstring BalloonText(WindowRef tooltip);  // the window's text: the tip it shows

} // namespace kvb::test
