#pragma once

// The segments of the console's conversation list.

#include <QString>

namespace tavik::admin {

enum class ChatConvFilter {
    nonPrises,  // nobody follows them
    mes,        // followed by the signed-in staff member
    toutes,
};

inline constexpr ChatConvFilter kChatConvFilters[] = {ChatConvFilter::nonPrises, ChatConvFilter::mes,
                                                      ChatConvFilter::toutes};

// "Non prises", "Mes conv", "Toutes".
QString labelOf(ChatConvFilter filter);
// "ChatConvFilter.nonPrises".
QString toString(ChatConvFilter filter);

}  // namespace tavik::admin
