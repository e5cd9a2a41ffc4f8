#pragma once

// The French message of a failed back-office action: an expired session, a lost connection, then
// the server codes the caller knows, else the generic text. An error that is no AppException is
// also logged under "tavik" as "Unhandled exception in <operation>".
//
//   catch (...) { message = adminActionMessage(std::current_exception(), kLeadCodes,
//                                              u"AdminLeadsActionsNotifier.setStatut"); }

#include <QString>

#include <exception>
#include <optional>
#include <span>

namespace tavik::admin {

struct AdminCodeMessage {
    const char* code;
    const char* message;  // UTF-8
};

QString adminActionMessage(const std::exception_ptr& error, std::span<const AdminCodeMessage> codes,
                           const QString& operation);
// The server's error code of an AppException; none for anything else.
std::optional<QString> adminErrorCode(const std::exception_ptr& error);

}  // namespace tavik::admin
