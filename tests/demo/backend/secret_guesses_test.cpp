// A signed-in person's changes of their PIN, password and sign-in e-mail ask the current secret
// and are throttled as a sign-in is; every refused change gets one answer, so that none tells
// whether a colleague holds a PIN or another account has an address. The waits run on the
// restaurant's clock, which the test moves on rather than waiting.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "backend/demo_secrets.h"
#include "e2e/demo_http.h"

#include <QJsonDocument>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace secret_guesses_test {

using Answer = std::pair<int, QByteArray>;

// A body that is not a JSON object gives an empty object here, so a missing code or token reads as
// an empty string and the comparison fails instead of the parsing.
QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// Shared by several tests and never altered: each body that needs an address or a password starts
// as a copy of it.
const QJsonObject kJulienNames{{u"first_name"_s, u"Julien"_s}, {u"last_name"_s, u"Lefèvre"_s}};

// A change of one of Julien's secrets, given his current secret or a guess (the i-th).
struct Door {
    const char* what;
    // With `right` set the guess number is ignored, which is why those calls pass 0. Otherwise it
    // makes the guesses differ: guess 3 is the PIN 000003 or the password Devine-3.
    std::function<Answer(DemoHttp&, bool right, int guess)> change;
};

// The value each door changes to is fixed, so a door opens once per backend: afterwards the secret
// or address it started from is no longer the current one.
std::vector<Door> doors() {
    return {
        {"his PIN",
         [](DemoHttp& julien, bool right, int guess) {
             // The guess stays six digits long, as the real PIN is, only while its number is a
             // single digit: 6 gives 000006, 10 would give seven.
             return julien.request("PATCH", u"/users/me/change-pin"_s, {},
                                   {{u"current_pin"_s, right ? u"246810"_s : u"00000%1"_s.arg(guess)},
                                    {u"new_pin"_s, u"246811"_s}});
         }},
        {"his password",
         [](DemoHttp& julien, bool right, int guess) {
             return julien.request(
                 "PATCH", u"/users/me/change-password"_s, {},
                 {{u"current_password"_s, right ? u"Julien2026!"_s : u"Devine-%1"_s.arg(guess)},
                  {u"new_password"_s, u"Julien2027!"_s}});
         }},
        {"his sign-in e-mail",
         [](DemoHttp& julien, bool right, int guess) {
             // The address must differ from the one he signs in with, since a PATCH that keeps it
             // is accepted without any password.
             QJsonObject body = kJulienNames;
             body.insert(u"email"_s, u"julien.lefevre@bistrot-halles.fr"_s);
             body.insert(u"current_password"_s, right ? u"Julien2026!"_s : u"Devine-%1"_s.arg(guess));
             return julien.request("PATCH", u"/users/me"_s, {}, body);
         }},
    };
}

TEST(DemoSecretGuesses, GuessingTheCurrentSecretThroughAChangeWaitsAsASignInDoes) {
    for (const Door& door : doors()) {
        SCOPED_TRACE(door.what);
        // A backend for each door keeps wrong tries and changes apart. The password door leaves
        // Julien2027! behind, so the next sign-in with Julien2026! would fail on a shared one.
        DemoBackend backend(DemoOptions{});
        DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
        QByteArray refused;
        for (int i = 0; i < 5; ++i) {
            const auto [status, body] = door.change(julien, false, i);
            // Stops the test at once on another status, because the waits checked further down
            // start from exactly five refusals.
            ASSERT_EQ(status, 403) << body.toStdString();
            EXPECT_EQ(objectOf(body).value("code"_L1).toString(), u"INVALID_CURRENT_SECRET"_s);
            if (i > 0) {
                // Compared from the second guess on, as there is no earlier body before that. The
                // whole body must match, not just its code.
                EXPECT_EQ(body, refused) << "one answer for every wrong guess";
            }
            refused = body;
        }
        // Now even the right secret waits, twice as long after each further wrong guess.
        const auto [waiting, waitingBody] = door.change(julien, true, 0);
        // 429 for the right secret shows that the wait is applied whatever the secret is;
        // otherwise a guesser could tell a hit from a miss while waiting.
        EXPECT_EQ(waiting, 429) << waitingBody.toStdString();
        EXPECT_EQ(objectOf(waitingBody).value("code"_L1).toString(), u"TOO_MANY_ATTEMPTS"_s);
        // Two seconds outlast the first wait. The wrong guess that follows is therefore weighed
        // again, 403 and not 429, and starts a longer wait, which the three seconds added below
        // outlast in turn.
        backend.setClock(backend.now().addSecs(2));
        EXPECT_EQ(door.change(julien, false, 6).first, 403);
        EXPECT_EQ(door.change(julien, true, 0).first, 429);
        // After the wait, the right one changes it.
        backend.setClock(backend.now().addSecs(3));
        const auto [done, doneBody] = door.change(julien, true, 0);
        EXPECT_EQ(done, 200) << doneBody.toStdString();
    }
}

// Julien's session serves all the cases, which works because every change here is refused: his
// PIN, password and address stay what the next case expects.
TEST(DemoSecretGuesses, APinAColleagueHoldsAndAnAddressAnotherAccountHasGetTheAnswerOfAWrongSecret) {
    DemoBackend backend(DemoOptions{});
    DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    const auto pin = [&](const QString& current, const QString& next) {
        return julien.request("PATCH", u"/users/me/change-pin"_s, {},
                              {{u"current_pin"_s, current}, {u"new_pin"_s, next}});
    };
    // Sends the names as well, so that the two requests of a pair differ only in the address and
    // the password.
    const auto email = [&](const QString& address, const QString& password) {
        QJsonObject body = kJulienNames;
        body.insert(u"email"_s, address);
        body.insert(u"current_password"_s, password);
        return julien.request("PATCH", u"/users/me"_s, {}, body);
    };
    // The two halves of a pair are refused for different reasons, and the test demands that the
    // answers not show which.
    struct Case {
        const char* what;
        std::function<Answer()> taken;  // the right current secret, a value someone else holds
        std::function<Answer()> wrong;  // a wrong current secret
    };
    // Each guess goes with a new value other than the one in `taken`, so the wrong secret is what
    // gets refused. Margaux's address is written partly in capitals: a different spelling of a
    // held address must be refused too.
    const std::vector<Case> cases{
        {"the owner's PIN", [&] { return pin(u"246810"_s, u"241190"_s); },
         [&] { return pin(u"111111"_s, u"241191"_s); }},
        {"a waiter's PIN", [&] { return pin(u"246810"_s, u"135790"_s); },
         [&] { return pin(u"111112"_s, u"135791"_s); }},
        {"the owner's address", [&] { return email(u"camille@bistrot-halles.fr"_s, u"Julien2026!"_s); },
         [&] { return email(u"julien.l@bistrot-halles.fr"_s, u"Devine2026!"_s); }},
        {"another restaurant's owner's address",
         [&] { return email(u"MARGAUX@table-margaux.fr"_s, u"Julien2026!"_s); },
         [&] { return email(u"julien.l@bistrot-halles.fr"_s, u"Devine2027!"_s); }},
        {"the publisher's address", [&] { return email(u"karim.haddad@tavik.fr"_s, u"Julien2026!"_s); },
         [&] { return email(u"julien.l@bistrot-halles.fr"_s, u"Devine2028!"_s); }},
    };
    // The password is refused six times over the last three cases. Without the clock moved on
    // after each pair, the sixth refusal at the latest would be a 429 and no longer equal its
    // partner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer taken = c.taken();
        const Answer wrong = c.wrong();
        EXPECT_EQ(taken.first, 403) << taken.second.toStdString();
        EXPECT_EQ(taken, wrong) << "the same status and body";
        // Each counts as a wrong try: the test waits them out.
        backend.setClock(backend.now().addSecs(2 * 3600));
    }
    // Read from the store after all the refusals, since a 403 alone does not prove that nothing
    // was written.
    const QJsonObject julienRow = *backend.store().find(u"users"_s, u"user-julien-lefevre"_s);
    EXPECT_TRUE(backend.pinMatches(julienRow.value("_pin"_L1), u"246810"_s)) << "his PIN unchanged";
    EXPECT_EQ(julienRow.value("email"_L1).toString(), u"julien@bistrot-halles.fr"_s);
}

TEST(DemoSecretGuesses, TheSignInEmailChangesOnTheCurrentPasswordAndEndsTheOtherSessions) {
    DemoBackend backend(DemoOptions{});
    // Two sign-ins with the same credentials give two sessions, one to make the change and one to
    // be ended by it.
    DemoHttp other(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    QJsonObject body = kJulienNames;
    body.insert(u"email"_s, u"julien.lefevre@bistrot-halles.fr"_s);
    // A password left out is a malformed request, 422 with the field named, whereas a wrong one
    // gets 403.
    const auto [missing, missingBody] = julien.request("PATCH", u"/users/me"_s, {}, body);
    EXPECT_EQ(missing, 422) << "the token alone does not change it";
    EXPECT_TRUE(missingBody.contains("current_password")) << missingBody.toStdString();
    // His name changes without it, the address he keeps too.
    QJsonObject names = kJulienNames;
    // An address equal to the current one is no change of address, so this body passes without a
    // password although it has an `email` field.
    names.insert(u"email"_s, u"julien@bistrot-halles.fr"_s);
    names.insert(u"first_name"_s, u"Jules"_s);
    EXPECT_EQ(julien.request("PATCH", u"/users/me"_s, {}, names).first, 200);
    body.insert(u"current_password"_s, u"Julien2026!"_s);
    const auto [status, saved] = julien.request("PATCH", u"/users/me"_s, {}, body);
    ASSERT_EQ(status, 200) << saved.toStdString();
    EXPECT_EQ(objectOf(saved).value("email"_L1).toString(), u"julien.lefevre@bistrot-halles.fr"_s);
    // The pair of checks separates the sessions: the one that made the change keeps its token, and
    // the other gets 401 with a token that was good until then.
    EXPECT_EQ(julien.get(u"/users/me"_s).first, 200) << "this session goes on";
    EXPECT_EQ(other.get(u"/users/me"_s).first, 401) << "the other one ended";
    DemoHttp signIn(backend);
    // A client without a token signs in with the new address and the old password, so the address
    // is what sign-in now looks up.
    EXPECT_EQ(signIn
                  .post(u"/auth/login"_s, {{u"email"_s, u"julien.lefevre@bistrot-halles.fr"_s},
                                           {u"password"_s, u"Julien2026!"_s}})
                  .first,
              200);
}

TEST(DemoSecretGuesses, AGuestsPasswordIsGuessedNoFasterThroughTheDeletionOfTheAccount) {
    DemoBackend backend(DemoOptions{});
    DemoHttp guest(backend);
    const QJsonObject lea{{u"email"_s, u"lea.martin@example.fr"_s}, {u"password"_s, u"Montorgueil26!"_s}};
    const auto [status, tokens] = guest.post(u"/auth/customer/login"_s, lea);
    ASSERT_EQ(status, 200) << tokens.toStdString();
    // Guests sign in through a route of their own, so the token is taken from its answer and set
    // by hand.
    guest.setToken(objectOf(tokens).value("access_token"_L1).toString());
    const auto erase = [&](const QString& password) {
        return guest.request("DELETE", u"/auth/customer/account"_s, {}, {{u"password"_s, password}}).first;
    };
    // Five wrong passwords, as many as a staff member's secret is allowed before the wait starts.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(erase(u"Devine-%1"_s.arg(i)), 403);
    }
    // This route answers a locked account with the same 403 as a wrong password, not with 429, so
    // the status cannot show that the lock is what refused it.
    EXPECT_EQ(erase(u"Montorgueil26!"_s), 403) << "locked, even right";
    // The row is still there, so the right password sent during the lock deleted nothing.
    EXPECT_TRUE(backend.store().firstWhere(u"customer_accounts"_s, u"email"_s, u"lea.martin@example.fr"_s));
    // Sixteen minutes outlast the lock, and the same password then deletes the account: 204, and
    // signing in with it afterwards gets 401.
    backend.setClock(backend.now().addSecs(16 * 60));
    EXPECT_EQ(erase(u"Montorgueil26!"_s), 204);
    EXPECT_EQ(DemoHttp(backend).post(u"/auth/customer/login"_s, lea).first, 401);
}

}  // namespace secret_guesses_test
