#include "core/customer_auth/customer_session.h"

#include "core/utils/json_reader.h"

namespace tavik {

CustomerSession CustomerSession::fromStoredJson(JsonView json) {
    const JsonReader r(json);
    return {
        .accessToken = r.stringOr("accessToken"),
        .refreshToken = r.stringOr("refreshToken"),
        .accountId = r.stringOr("accountId"),
        .email = r.stringOr("email"),
        .emailVerified = r.boolOr("emailVerified", false),
        .firstName = r.optString("firstName"),
        .lastName = r.optString("lastName"),
    };
}

Json CustomerSession::toStoredJson() const {
    return Json::object({
        {"accessToken", accessToken},
        {"refreshToken", refreshToken},
        {"accountId", accountId},
        {"email", email},
        {"emailVerified", emailVerified},
        {"firstName", firstName},
        {"lastName", lastName},
    });
}

CustomerSession copyWith(const CustomerSession& session, const CustomerSessionChanges& changes) {
    CustomerSession next = session;
    next.accessToken = changes.accessToken.value_or(session.accessToken);
    next.refreshToken = changes.refreshToken.value_or(session.refreshToken);
    next.accountId = changes.accountId.value_or(session.accountId);
    next.email = changes.email.value_or(session.email);
    next.emailVerified = changes.emailVerified.value_or(session.emailVerified);
    if (changes.firstName) {
        next.firstName = changes.firstName;
    }
    if (changes.lastName) {
        next.lastName = changes.lastName;
    }
    return next;
}

}  // namespace tavik
