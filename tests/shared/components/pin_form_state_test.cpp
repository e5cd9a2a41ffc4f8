/*
 * Checks the PIN entry rules as plain functions over PinFormState values, with no widget or
 * network involved. Appending, erasing and clearing return an optional state, where an empty
 * optional means the input was ignored and the form stays as it was. Failures take another path:
 * failureOf turns an exception into a message with flags, then fail writes that result into an
 * existing state. The cases are mostly tables, so a new rule usually needs just one more row.
 */
#include "shared/components/pin/pin_form_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/api/app_exception.h"

namespace tavik {
namespace {

// Sets the digits alone and leaves the other fields at their defaults, so a test that needs an
// error or a running submission sets it afterwards.
PinFormState typed(const char* pin) {
    PinFormState s;
    s.pinCode = QString::fromUtf8(pin);
    return s;
}

TEST(PinFormStateTest, AppendingDigitsFollowsTheRules) {
    struct Case {
        const char* what;
        PinFormState from;
        int digit;
        std::optional<QString> pin;  // none: ignored
    };
    PinFormState submitting = typed("123456");
    submitting.isSubmitting = true;
    // Two digits leave room for a third, so the refusal expected for this state can come only from
    // isSubmitting, not from the length limit.
    PinFormState busyShort = typed("12");
    busyShort.isSubmitting = true;
    const Case cases[] = {
        {"first digit", typed(""), 4, QStringLiteral("4")},
        {"sixth digit", typed("12345"), 0, QStringLiteral("123450")},
        {"seventh digit ignored", typed("123456"), 7, std::nullopt},
        {"while submitting", busyShort, 3, std::nullopt},
        {"below 0", typed("1"), -1, std::nullopt},
        {"above 9", typed("1"), 10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PinFormState> next = pin_form::appendDigit(c.from, c.digit);
        // Must stop the test on a mismatch: the check below dereferences c.pin after testing next
        // alone, which is valid only when both are set or both are empty.
        ASSERT_EQ(next.has_value(), c.pin.has_value());
        if (next) {
            EXPECT_EQ(next->pinCode, *c.pin);
        }
    }
}

TEST(PinFormStateTest, TheSixthDigitSubmitsAndEditsClearTheError) {
    PinFormState s = typed("12345");
    s.globalError = QStringLiteral("Code PIN non reconnu.");
    s.deviceTokenDead = true;
    EXPECT_FALSE(pin_form::shouldSubmit(s));
    // The sixth digit is accepted, so the optional holds a value. The result is a separate state:
    // "12345" becomes "123456" and the old error is dropped.
    const PinFormState full = *pin_form::appendDigit(s, 6);
    EXPECT_EQ(full.globalError, std::nullopt);
    EXPECT_TRUE(full.deviceTokenDead);  // kept
    EXPECT_TRUE(pin_form::shouldSubmit(full));
    // Differs from full by this one flag, so the change from submitting to not submitting is due
    // to it alone.
    PinFormState busy = full;
    busy.isSubmitting = true;
    EXPECT_FALSE(pin_form::shouldSubmit(busy));
    EXPECT_FALSE(pin_form::appendDigit(busy, 1).has_value());
    // There are six digits to erase here, so only the running submission explains the refusal.
    EXPECT_FALSE(pin_form::removeDigit(busy).has_value());
}

TEST(PinFormStateTest, EraseAndClear) {
    EXPECT_FALSE(pin_form::removeDigit(typed("")).has_value());
    EXPECT_EQ(pin_form::removeDigit(typed("123"))->pinCode, QStringLiteral("12"));
    EXPECT_FALSE(pin_form::clearAll(typed("")).has_value());
    // An empty PIN with an error still counts as something to clear, unlike the empty form just
    // above, which gives no new state.
    PinFormState withError = typed("");
    withError.globalError = QStringLiteral("x");
    const PinFormState cleared = *pin_form::clearAll(withError);
    EXPECT_EQ(cleared, typed(""));
    EXPECT_EQ(pin_form::clearAll(typed("98"))->pinCode, QString());
}

TEST(PinFormStateTest, FailuresBecomeFrenchMessages) {
    struct Case {
        const char* what;
        // Holding the exception as a pointer lets one table mix unrelated types, including
        // std::runtime_error.
        std::exception_ptr error;
        QString message;
        bool dead;
    };
    // An UnauthorizedException does not by itself mean a dead terminal: the device codes and the
    // text "Invalid or expired token." do, while "PIN invalide" only rejects the PIN. A server's
    // own message is shown as is, and an empty one falls back to the general sentence.
    const Case cases[] = {
        {"expired terminal",
         std::make_exception_ptr(
             UnauthorizedException(std::nullopt, {.code = QStringLiteral("DEVICE_TOKEN_EXPIRED")})),
         QStringLiteral(
             "La connexion de ce terminal a expiré. Reconnectez-le avec son code terminal et son secret."),
         true},
        {"revoked terminal",
         std::make_exception_ptr(
             UnauthorizedException(std::nullopt, {.code = QStringLiteral("DEVICE_INACTIVE")})),
         QStringLiteral("Ce terminal a été déconnecté à distance."), true},
        {"invalid credentials",
         std::make_exception_ptr(
             UnauthorizedException(std::nullopt, {.code = QStringLiteral("DEVICE_CREDENTIALS_INVALID")})),
         QStringLiteral("Ce terminal a été déconnecté à distance."), true},
        {"invalid token message",
         std::make_exception_ptr(UnauthorizedException(QStringLiteral("Invalid or expired token."))),
         QStringLiteral("Ce terminal a été déconnecté à distance."), true},
        {"wrong pin", std::make_exception_ptr(UnauthorizedException(QStringLiteral("PIN invalide"))),
         QStringLiteral("Code PIN non reconnu."), false},
        {"network", std::make_exception_ptr(NetworkException()),
         QStringLiteral("Réseau indisponible. Veuillez réessayer."), false},
        {"server message", std::make_exception_ptr(ConflictException(QStringLiteral("Terminal verrouillé"))),
         QStringLiteral("Terminal verrouillé"), false},
        {"empty server message", std::make_exception_ptr(ServerException(QString())),
         QStringLiteral("Une erreur est survenue. Veuillez réessayer."), false},
        {"not an AppException", std::make_exception_ptr(std::runtime_error("boom")),
         QStringLiteral("Une erreur est survenue. Veuillez réessayer."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pin_form::Failure failure = pin_form::failureOf(c.error);
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.deviceTokenDead, c.dead);
        // The expected flag hangs on the row's name, so renaming the "network" row breaks this
        // check. The string_view makes it compare text rather than pointers.
        EXPECT_EQ(failure.networkDown, c.what == std::string_view("network"));
        // Starts from a full PIN so that the empty one afterwards proves fail erased it.
        PinFormState after = typed("123456");
        pin_form::fail(after, failure);
        EXPECT_TRUE(after.pinCode.isEmpty());
        EXPECT_EQ(after.globalError, c.message);
        EXPECT_EQ(after.deviceTokenDead, c.dead);
    }
}

}  // namespace
}  // namespace tavik
