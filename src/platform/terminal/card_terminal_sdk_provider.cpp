/*
 * Makes UnavailableCardTerminal the default, so without an override payment operations fail with
 * the unsupportedPlatform code.
 */
#include "platform/terminal/card_terminal_sdk_provider.h"

namespace tavik {

const Provider<std::shared_ptr<CardTerminalSdk>> cardTerminalSdkProvider{
    "cardTerminalSdkProvider",
    [](Ref&) -> std::shared_ptr<CardTerminalSdk> { return std::make_shared<UnavailableCardTerminal>(); }};

}  // namespace tavik
