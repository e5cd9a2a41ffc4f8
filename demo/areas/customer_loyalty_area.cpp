// The guests' cross-restaurant loyalty accounts: sign-in with its own tokens (an address locks
// for a quarter of an hour after five wrong passwords, unlocked early through the e-mail its
// owner is sent), registration, password reset,
// e-mail verification, export and deletion; the points per restaurant, the rewards of the
// restaurant where the guest sits, the receipts paid while signed in, a reward spent on a line of
// the guest's order, and whether a restaurant runs a programme.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/sign_in_throttle.h"
#include "backend/demo_secrets.h"

#include <QJsonArray>
#include <QMap>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kCustAccounts = u"customer_accounts"_s;
const QString kCustSessions = u"customer_sessions"_s;
const QString kCustPoints = u"customer_points"_s;
const QString kCustTickets = u"customer_tickets"_s;
const QString kCustRewards = u"loyalty_rewards"_s;
const QString kCustConfigs = u"loyalty_configs"_s;
const QString kCustContenir = u"contenir"_s;
const QString kCustRestos = u"restos"_s;
// Least time, in seconds, between two verification requests of one account; see
// custResendVerification.
constexpr int kCustThrottleSeconds = 300;

// A missing key, a null or a non-string value gives an empty string. Unlike its counterpart for
// the terms, it does not trim, so a password keeps its blanks; callers trim the e-mail themselves
// where needed.
QString custText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// The one answer for a session that cannot be used: no token, an unknown token, a token whose
// account is gone, or a refresh token that matches nothing.
local_http::HttpAnswer custUnauthorized() {
    return reply::error(401, u"Session expirée."_s);
}

// The signed-in guest of the request's bearer token.
std::optional<QJsonObject> custCaller(DemoBackend& backend, const DemoCall& call) {
    const QByteArray header = call.request.header("Authorization");
    if (!header.startsWith("Bearer ")) {
        return std::nullopt;
    }
    // Seven is the length of "Bearer " with its space. The access token is itself the id of the
    // session row, so a single lookup finds it.
    const QString token = QString::fromUtf8(header.mid(7)).trimmed();
    const std::optional<QJsonObject> session = backend.store().find(kCustSessions, token);
    if (!session) {
        return std::nullopt;
    }
    // A session whose account was deleted finds nothing here, and the caller is treated as signed
    // out.
    return backend.store().find(kCustAccounts, custText(*session, "customer_id"));
}

// Opens a new session and returns its pair of tokens. The row's id is the access token and the
// refresh token is a plain column, which is why custCaller uses find while custRefresh has to go
// through the rows.
QJsonObject custTokens(DemoBackend& backend, const QString& customerId) {
    const QString access = u"cust-acc-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString refresh = u"cust-ref-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    backend.store().insert(
        kCustSessions,
        QJsonObject{{u"id"_s, access}, {u"refresh"_s, refresh}, {u"customer_id"_s, customerId}});
    return QJsonObject{
        {u"access_token"_s, access}, {u"refresh_token"_s, refresh}, {u"token_type"_s, u"bearer"_s}};
}

// Copies named fields instead of sending the row, which also holds the password's seal and the
// unlock link's digest. A column added to the account stays private until it is listed here.
QJsonObject custProfile(const QJsonObject& account) {
    return QJsonObject{{u"id"_s, account.value("id"_L1)},
                       {u"email"_s, account.value("email"_L1)},
                       {u"email_verified"_s, account.value("email_verified"_L1).toBool()},
                       {u"first_name"_s, account.value("first_name"_L1)},
                       {u"last_name"_s, account.value("last_name"_L1)}};
}

// Compares without regard to case, while the row keeps the address as it was typed. custRegister
// relies on this to keep a second account from being made for the same address in other capitals.
std::optional<QJsonObject> custAccountByEmail(DemoBackend& backend, const QString& email) {
    const QString wanted = email.trimmed().toLower();
    for (const QJsonObject& account : backend.store().rows(kCustAccounts)) {
        if (custText(account, "email").toLower() == wanted) {
            return account;
        }
    }
    return std::nullopt;
}

// The e-mail that tells the owner of a locked account how to unlock it, handed to the mail
// provider (`DemoBackend::sendMail`): the account keeps its link's digest only, served once,
// within a day.
void sendUnlockMail(DemoBackend& backend, QJsonObject account) {
    // One while its link holds: a stranger who locks the address again and again from elsewhere
    // does not fill its owner's mailbox.
    if (QDateTime::fromString(custText(account, "_unlock_until"), Qt::ISODateWithMs) > backend.now()) {
        // An account that was never sent a link has no date; the parsed value is then invalid,
        // which Qt orders before valid dates, so the mail goes out.
        return;
    }
    // The plain token goes into the mail's link and is not written to the account. custUnlock
    // computes the digest of the token it receives and searches by that.
    const QString token = DemoTokens::opaque();
    account.insert(u"_unlock_digest"_s, secrets::tokenDigest(token));
    account.insert(u"_unlock_until"_s, area::isoTime(backend.now().addDays(1)));
    // The row is written before the mail is handed over, so the link already works when the mail
    // arrives.
    backend.store().replace(kCustAccounts, account);
    const QString link = backend.baseUrl().toString() + u"/auth/customer/unlock/"_s + token;
    const QString text =
        u"Trop de mots de passe erronés ont bloqué votre compte pour 15 minutes. Pour le "
        u"débloquer dès maintenant, ouvrez ce lien : "_s +
        link;
    backend.sendMail(QJsonObject{{u"id"_s, DemoStore::newId(u"mail"_s)},
                                 {u"to"_s, account.value("email"_L1)},
                                 {u"subject"_s, u"Votre compte fidélité est bloqué"_s},
                                 {u"text"_s, text},
                                 {u"sent_at"_s, area::isoTime(backend.now())}});
}

// What a guest's sign-in answers once the password was checked, off the event loop, against
// `stored`, the account's seal then (none for an address without one).
local_http::HttpAnswer custSignedIn(DemoBackend& backend, const sign_in_throttle::Attempt& attempt,
                                    const QString& customerId, const QJsonValue& stored,
                                    const secrets::SignInCheck& check) {
    // Checked a second time because other attempts on the same address may have failed while this
    // password was being derived. Without it, attempts sent together would all get an answer
    // although the lock had fallen in between.
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    // Read again rather than carried over from custLogin: the account may have been deleted or
    // changed during the derivation.
    const std::optional<QJsonObject> account =
        customerId.isEmpty() ? std::nullopt : backend.store().find(kCustAccounts, customerId);
    // The check was made against the seal read at the start. If the stored seal has changed since,
    // the result says nothing about the present password and counts as a failure.
    if (!check.right || !account || account->value("_password"_L1) != stored) {
        // noteFailure stands first so that it runs, and counts, for an address without an account
        // too. Its result then decides whether a mail is due, which needs an account to send it
        // to.
        if (sign_in_throttle::noteFailure(backend, attempt) && account) {
            sendUnlockMail(backend, *account);
        }
        return reply::error(401, u"Email ou mot de passe incorrect."_s, u"CUSTOMER_CREDENTIALS_INVALID"_s);
    }
    sign_in_throttle::noteSuccess(backend, attempt);
    // A seal handed back by the check replaces the stored one, and just after the password proved
    // right. merge is given this single column, so the rest of the account is not rewritten from
    // an older copy.
    if (!check.resealed.isEmpty()) {
        backend.store().merge(kCustAccounts, customerId, QJsonObject{{u"_password"_s, check.resealed}});
    }
    return reply::json(custTokens(backend, customerId));
}

// The same answers whether the address has an account or not: a wrong password and an unknown
// address both count towards the address's lock and cost the same work, and a locked address is
// told so alike.
local_http::HttpAnswer custLogin(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString email = custText(body, "email").trimmed();
    // The address is lower-cased for the counter, so typing it in other capitals does not open a
    // fresh series of attempts. custDelete builds its key the same way.
    const sign_in_throttle::Attempt attempt =
        sign_in_throttle::attemptOn(backend, call, sign_in_throttle::Secret::GuestPassword, email.toLower());
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    // An unknown address does not end the request here. It goes on with an empty id and a null
    // seal, and custSignedIn turns it into the ordinary failure.
    const std::optional<QJsonObject> account = custAccountByEmail(backend, email);
    DemoBackend* b = &backend;
    // The first function runs off the event loop, so it works on copies: the seal, the password
    // and the iteration count are taken beforehand, and the backend pointer is merely passed
    // along. The store is touched again in the Resume part, which calls custSignedIn.
    return backend.deriveThen([b, attempt, customerId = account ? custText(*account, "id") : QString(),
                               stored = account ? account->value("_password"_L1) : QJsonValue(),
                               password = custText(body, "password"),
                               iterations = backend.secretIterations()] {
        const secrets::SignInCheck check = secrets::checkSignIn(stored, password, iterations);
        return DemoBackend::Resume([=] { return custSignedIn(*b, attempt, customerId, stored, check); });
    });
}

// Answers with a small HTML page because the link is opened from a mail in a browser, not by the
// client program. No session is needed: holding the token is the proof.
local_http::HttpAnswer custUnlock(DemoBackend& backend, const DemoCall& call) {
    const QString digest = secrets::tokenDigest(call.arg(0));
    std::optional<QJsonObject> account =
        backend.store().firstWhere(kCustAccounts, u"_unlock_digest"_s, digest);
    // The date is tested besides the digest, since an expired link stays in the row until another
    // replaces it. An unknown link and an expired one get the same 404 page.
    const bool valid = account && QDateTime::fromString(custText(*account, "_unlock_until"),
                                                        Qt::ISODateWithMs) > backend.now();
    local_http::HttpAnswer page;
    page.headers.append({QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")});
    page.status = valid ? 200 : 404;
    const QString text = valid ? u"Votre compte fidélité est débloqué : vous pouvez vous reconnecter."_s
                               : u"Ce lien de déblocage n'est plus valable."_s;
    page.body = (u"<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>Tavik</title></head>"
                 u"<body><p>"_s +
                 text + u"</p></body></html>"_s)
                    .toUtf8();
    if (valid) {
        // Removing both fields makes the link work once. It also ends the quiet period of
        // sendUnlockMail, so a later lock sends a new mail at once even within the same day.
        account->remove(u"_unlock_digest"_s);
        account->remove(u"_unlock_until"_s);
        backend.store().replace(kCustAccounts, *account);
        sign_in_throttle::forgetGuest(backend, custText(*account, "email"));
    }
    return page;
}

// Exchanges a refresh token for a new pair. The old session row goes first, so the refresh token
// serves once and the access token issued with it stops working as well.
local_http::HttpAnswer custRefresh(DemoBackend& backend, const DemoCall& call) {
    const QString refresh = custText(call.body(), "refresh_token");
    for (const QJsonObject& session : backend.store().rows(kCustSessions)) {
        // The test for an empty token matters: custText gives an empty string for a session
        // without a refresh column, and a request without a token would otherwise match it.
        if (!refresh.isEmpty() && custText(session, "refresh") == refresh) {
            const QString customerId = custText(session, "customer_id");
            // The function returns right after this removal, so the loop does not go on over a
            // collection that has just changed.
            backend.store().remove(kCustSessions, custText(session, "id"));
            return reply::json(custTokens(backend, customerId));
        }
    }
    return custUnauthorized();
}

local_http::HttpAnswer custRegister(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString email = custText(body, "email").trimmed();
    // Consent and the form of the address are judged from the request alone. These refusals
    // therefore come before the costly derivation and tell nothing about existing accounts.
    if (!body.value("consent_accepted"_L1).toBool()) {
        return reply::error(422, u"Le consentement est requis."_s, u"CUSTOMER_CONSENT_REQUIRED"_s);
    }
    // A light check of form: an at sign, a dot and at least five characters, the length of one
    // letter on each side of both signs.
    if (email.size() < 5 || !email.contains(u'@') || !email.contains(u'.')) {
        return reply::invalid({{u"email"_s, u"Adresse email invalide."_s}});
    }
    // An address already known gets the same answer, after the same work: nobody learns who has an
    // account.
    DemoBackend* b = &backend;
    return backend.deriveThen(
        [b, body, email, password = custText(body, "password"), iterations = backend.secretIterations()] {
            // The seal is computed as this Resume is being built, which happens off the event
            // loop. Moving the call into the body below would bring the slow derivation back onto
            // the loop.
            return DemoBackend::Resume([b, body, email, sealed = secrets::seal(password, iterations)] {
                // The search and the insertion take place in the same step, after the derivation.
                // Of two registrations for one address sent together, the second to resume finds
                // the first one's account and adds nothing.
                if (!custAccountByEmail(*b, email)) {
                    b->store().insert(kCustAccounts,
                                      QJsonObject{{u"id"_s, DemoStore::newId(u"cust"_s)},
                                                  {u"email"_s, email},
                                                  {u"_password"_s, sealed},
                                                  {u"email_verified"_s, false},
                                                  {u"first_name"_s, body.value("first_name"_L1)},
                                                  {u"last_name"_s, body.value("last_name"_L1)},
                                                  {u"marketing_opt_in"_s, body.value("marketing_opt_in"_L1)},
                                                  {u"created_at"_s, area::isoTime(b->now())}});
                }
                // Sent with 201 in both cases, whether an account was made or one was already
                // there.
                return reply::json(QJsonObject{{u"ok"_s, true}}, 201);
            });
        });
}

local_http::HttpAnswer custResendVerification(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    if (account->value("email_verified"_L1).toBool()) {
        return reply::error(409, u"Email déjà vérifié."_s, u"CUSTOMER_EMAIL_ALREADY_VERIFIED"_s);
    }
    // Without an earlier request this date is invalid, and the isValid test below lets the call
    // through.
    const QDateTime last =
        QDateTime::fromString(custText(*account, "_verification_sent_at"), Qt::ISODateWithMs);
    // A second request after 299 seconds is refused; after 300 it passes. A refused request does
    // not change the recorded time, so insisting does not lengthen the wait.
    if (last.isValid() && last.secsTo(backend.now()) < kCustThrottleSeconds) {
        return reply::error(429, u"Lien déjà envoyé."_s, u"CUSTOMER_VERIFICATION_THROTTLED"_s);
    }
    account->insert(u"_verification_sent_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kCustAccounts, *account);
    return reply::json(QJsonObject{{u"ok"_s, true}});
}

// Gives an empty name for a restaurant that is no longer in the store, so the export still lists
// the points earned there.
QString custRestoName(DemoBackend& backend, const QString& restoId) {
    const std::optional<QJsonObject> resto = backend.store().find(kCustRestos, restoId);
    return resto ? custText(*resto, "nom") : QString();
}

// The short form of a receipt, shared by the list and the export so that they show the same
// columns. The lines and the VAT recap appear in custTicketDetail.
QJsonObject custTicketItem(const QJsonObject& ticket) {
    return QJsonObject{{u"id"_s, ticket.value("id"_L1)},
                       {u"numero_ticket_addition"_s, ticket.value("numero_ticket_addition"_L1)},
                       {u"date_edition"_s, ticket.value("date_edition"_L1)},
                       {u"resto_id"_s, ticket.value("resto_id"_L1)},
                       {u"resto_nom"_s, ticket.value("resto_nom"_L1)},
                       {u"total_ttc"_s, ticket.value("total_ttc"_L1)},
                       {u"montant_paye"_s, ticket.value("montant_paye"_L1)},
                       {u"pourboire"_s, ticket.value("pourboire"_L1)}};
}

// Newest first. The dates are compared as text, which follows time as long as they are written in
// one ISO form and one time zone. Receipts with the same date keep the store's order, so pages do
// not shuffle them, and those without a date go last.
QList<QJsonObject> custTicketsOf(DemoBackend& backend, const QString& customerId) {
    QList<QJsonObject> tickets = backend.store().where(kCustTickets, u"customer_id"_s, customerId);
    std::stable_sort(tickets.begin(), tickets.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return custText(a, "date_edition") > custText(b, "date_edition");
    });
    return tickets;
}

// Gathers what is kept under the guest's id. The profile goes through custProfile, so the
// password's seal and the unlock fields stay out of the export.
local_http::HttpAnswer custExport(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    QJsonArray points;
    for (const QJsonObject& row :
         backend.store().where(kCustPoints, u"customer_id"_s, account->value("id"_L1))) {
        points.append(QJsonObject{{u"resto_nom"_s, custRestoName(backend, custText(row, "id_resto"))},
                                  {u"points"_s, row.value("points"_L1)},
                                  {u"visites"_s, row.value("visites"_L1)}});
    }
    QJsonArray tickets;
    for (const QJsonObject& ticket : custTicketsOf(backend, custText(*account, "id"))) {
        tickets.append(custTicketItem(ticket));
    }
    return reply::json(QJsonObject{{u"compte"_s, custProfile(*account)},
                                   {u"marketing_opt_in"_s, account->value("marketing_opt_in"_L1).toBool()},
                                   {u"cree_le"_s, account->value("created_at"_L1)},
                                   {u"points"_s, points},
                                   {u"tickets"_s, tickets}});
}

// Asks for the password on top of the session, so a borrowed token alone does not erase an
// account. Like the sign-in, it derives off the event loop and then checks the state again before
// acting.
local_http::HttpAnswer custDelete(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    // The password it asks is guessed no faster than at the sign-in, and derived off the event loop.
    const sign_in_throttle::Attempt attempt = sign_in_throttle::attemptOn(
        backend, call, sign_in_throttle::Secret::GuestPassword, custText(*account, "email").toLower());
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    DemoBackend* b = &backend;
    return backend.deriveThen(
        [b, attempt, id = custText(*account, "id"), stored = account->value("_password"_L1),
         password = custText(call.body(), "password"), iterations = backend.secretIterations()] {
            // The password is checked while this Resume is being built, off the event loop; the
            // body below runs later and sees just the result.
            return DemoBackend::Resume([b, attempt, id, stored,
                                        right = secrets::checkPassword(stored, password, iterations)] {
                // Same reason as in custSignedIn: the address may have been locked by other
                // attempts during the derivation.
                if (auto refused = sign_in_throttle::refuseWhileWaiting(*b, attempt)) {
                    return *refused;
                }
                const std::optional<QJsonObject> now = b->store().find(kCustAccounts, id);
                // The account may have been deleted by a parallel request in the meantime; the
                // session is then gone too, hence the 401.
                if (!now) {
                    return custUnauthorized();
                }
                // A wrong password is not a lost session: 403, so that the client keeps its tokens.
                if (!right || now->value("_password"_L1) != stored) {
                    sign_in_throttle::noteFailure(*b, attempt);
                    return reply::error(403, u"Mot de passe incorrect."_s, u"CUSTOMER_CREDENTIALS_INVALID"_s);
                }
                // The dependent rows go before the account, found by the guest's id. Removing the
                // sessions signs the guest out on each device, the one that asked included. A new
                // collection that holds a customer_id has to be added to this list.
                for (const QString& collection : {kCustPoints, kCustTickets, kCustSessions}) {
                    for (const QJsonObject& row : b->store().where(collection, u"customer_id"_s, id)) {
                        b->store().remove(collection, custText(row, "id"));
                    }
                }
                b->store().remove(kCustAccounts, id);
                return reply::noContent();
            });
        });
}

// One entry per points row of the guest, with the totals over those rows: 120 points in one
// restaurant and 30 in another give 150. Points are not interchangeable, so the total is for
// display; custRedeem looks at a single restaurant's row.
local_http::HttpAnswer custOverview(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    QJsonArray restos;
    qint64 totalPoints = 0;
    qint64 totalVisites = 0;
    for (const QJsonObject& row :
         backend.store().where(kCustPoints, u"customer_id"_s, account->value("id"_L1))) {
        const std::optional<QJsonObject> resto = backend.store().find(kCustRestos, custText(row, "id_resto"));
        // A restaurant missing from the store gives null for its name and town, but its points
        // still count in the totals.
        restos.append(QJsonObject{{u"resto_id"_s, row.value("id_resto"_L1)},
                                  {u"resto_nom"_s, resto ? resto->value("nom"_L1) : QJsonValue()},
                                  {u"resto_ville"_s, resto ? resto->value("ville"_L1) : QJsonValue()},
                                  {u"points"_s, row.value("points"_L1)},
                                  {u"visites"_s, row.value("visites"_L1)}});
        totalPoints += row.value("points"_L1).toInteger();
        totalVisites += row.value("visites"_L1).toInteger();
    }
    return reply::json(QJsonObject{
        {u"restos"_s, restos},
        {u"total_points"_s, totalPoints},
        {u"total_visites"_s, totalVisites},
        {u"total_tickets"_s,
         qint64(backend.store().where(kCustTickets, u"customer_id"_s, account->value("id"_L1)).size())}});
}

// Nullopt means that the guest has no row for this restaurant. custRewards shows that as 0 points,
// while custRedeem refuses, even for a reward that would cost nothing.
std::optional<QJsonObject> custPointsRow(DemoBackend& backend, const QString& customerId,
                                         const QString& restoId) {
    for (const QJsonObject& row : backend.store().where(kCustPoints, u"customer_id"_s, customerId)) {
        if (custText(row, "id_resto") == restoId) {
            return row;
        }
    }
    return std::nullopt;
}

// The reward's type chooses both the collection and the column that holds the id: menus with
// id_menu for "menu", produits with id_produit for other values. An item that has left the store
// gives an empty name.
QString custTargetName(DemoBackend& backend, const QJsonObject& reward) {
    const bool menu = custText(reward, "target_type") == u"menu";
    const std::optional<QJsonObject> target = backend.store().find(
        menu ? u"menus"_s : u"produits"_s, custText(reward, menu ? "id_menu" : "id_produit"));
    return target ? custText(*target, "nom") : QString();
}

local_http::HttpAnswer custRewards(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    const QString restoId = call.arg(0);
    // A guest without a points row here falls back to an empty object, whose points read as 0, so
    // the rewards can be shown before the first visit.
    const qint64 points = custPointsRow(backend, custText(*account, "id"), restoId)
                              .value_or(QJsonObject{})
                              .value("points"_L1)
                              .toInteger();
    QJsonArray rewards;
    for (const QJsonObject& reward : backend.store().where(kCustRewards, u"id_resto"_s, restoId)) {
        if (!reward.value("is_active"_L1).toBool()) {
            continue;
        }
        const qint64 required = reward.value("points_requis"_L1).toInteger();
        // Rewards out of reach are listed too, with atteignable false. The comparison agrees with
        // custRedeem: with 100 points, a reward of 100 is reachable and is accepted there.
        rewards.append(QJsonObject{{u"id"_s, reward.value("id"_L1)},
                                   {u"resto_id"_s, restoId},
                                   {u"libelle"_s, reward.value("libelle"_L1)},
                                   {u"points_requis"_s, required},
                                   {u"target_type"_s, reward.value("target_type"_L1)},
                                   {u"id_produit"_s, reward.value("id_produit"_L1)},
                                   {u"id_menu"_s, reward.value("id_menu"_L1)},
                                   {u"target_nom"_s, custTargetName(backend, reward)},
                                   {u"is_active"_s, true},
                                   {u"atteignable"_s, points >= required}});
    }
    return reply::json(QJsonObject{{u"resto_id"_s, restoId},
                                   {u"resto_nom"_s, custRestoName(backend, restoId)},
                                   {u"points"_s, points},
                                   {u"rewards"_s, rewards}});
}

local_http::HttpAnswer custTickets(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    const QList<QJsonObject> tickets = custTicketsOf(backend, custText(*account, "id"));
    // The limit is held between 1 and 100 and a negative offset becomes 0. An offset beyond the
    // end gives an empty page, while total still counts the guest's receipts.
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 100);
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    QJsonArray items;
    for (int i = offset; i < tickets.size() && i < offset + limit; ++i) {
        items.append(custTicketItem(tickets.at(i)));
    }
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, qint64(tickets.size())},
                                   {u"offset"_s, offset},
                                   {u"limit"_s, limit}});
}

local_http::HttpAnswer custTicketDetail(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    const std::optional<QJsonObject> ticket = backend.store().find(kCustTickets, call.arg(0));
    // Another guest's receipt gets the same answer as one that does not exist, so trying ids does
    // not reveal which ones are in use.
    if (!ticket || custText(*ticket, "customer_id") != custText(*account, "id")) {
        return reply::error(404, u"Ticket introuvable."_s, u"LOYALTY_TICKET_NOT_FOUND"_s);
    }
    // The receipt's legal mentions are its restaurant's own.
    const std::optional<QJsonObject> resto = backend.store().find(kCustRestos, custText(*ticket, "resto_id"));
    const double total = ticket->value("total_ttc"_L1).toDouble();
    QJsonArray items;
    // The VAT recap as every receipt prints it: one row per rate of its lines, in cents so that the
    // rows add up; a line without a rate is a meal at the restaurant rate.
    QMap<int, qint64> ttcByRate;
    for (const QJsonValue& line : ticket->value("lignes"_L1).toArray()) {
        QJsonObject item = line.toObject();
        item.insert(u"type"_s, u"PRODUIT"_s);
        // Adds the line's price in cents to its rate: 12.90 at 10 percent adds 1290 under key 100.
        // A rate that is absent or not a number is read as 10.
        ttcByRate[qRound(item.value("taux_tva"_L1).toDouble(10.0) * 10.0)] +=
            qRound64(item.value("prix_total"_L1).toDouble() * 100.0);
        items.append(item);
    }
    // A receipt without lines still gets a recap: its whole total is placed under the 10 percent
    // rate.
    if (ttcByRate.isEmpty()) {
        ttcByRate[100] = qRound64(total * 100.0);
    }
    // A ticket's total below its lines' (a discount) is shared over the rates in their proportions,
    // the last rate taking the rounding's cent.
    qint64 linesCents = 0;
    for (const qint64 ttc : std::as_const(ttcByRate)) {
        linesCents += ttc;
    }
    // The test on linesCents also guards the division below. Nothing is rescaled when the lines
    // already add up to the total.
    if (const qint64 paidCents = qRound64(total * 100.0); linesCents > 0 && linesCents != paidCents) {
        qint64 shared = 0;
        for (qint64& ttc : ttcByRate) {
            // Three rates of 100 cents each, with 200 paid, give 66.67 and so 67 each, or 201
            // together.
            ttc = qRound64(double(ttc) * double(paidCents) / double(linesCents));
            shared += ttc;
        }
        // Adds the difference between what was paid and what was shared, which can be negative. In
        // the example above it is minus 1, so the last rate falls from 67 to 66 and the sum is 200
        // again.
        ttcByRate.last() += paidCents - shared;
    }
    QJsonArray recap;
    qint64 htCents = 0;
    qint64 ttcCents = 0;
    for (const auto& [rate, ttc] : ttcByRate.asKeyValueRange()) {
        // Takes the tax out of a price that includes it, with the rate in tenths of a percent:
        // 1100 cents at key 100 give 1100 × 1000 / 1100 = 1000 before tax.
        const qint64 ht = qRound64(double(ttc) * 1000.0 / (1000.0 + rate));
        htCents += ht;
        ttcCents += ttc;
        // The tax is the difference of the two rounded amounts, not a rounding of its own, so the
        // amount before tax and the tax add up to the price in each row. The sums kept above make
        // the receipt's totals match its rows.
        recap.append(QJsonObject{{u"taux"_s, rate / 10.0},
                                 {u"total_ht"_s, ht / 100.0},
                                 {u"total_tva"_s, (ttc - ht) / 100.0},
                                 {u"total_ttc"_s, ttc / 100.0}});
    }
    return reply::json(
        QJsonObject{{u"numero_commande"_s, ticket->value("numero_ticket_addition"_L1)},
                    {u"date_edition"_s, ticket->value("date_edition"_L1).isString()
                                            ? ticket->value("date_edition"_L1)
                                            : QJsonValue(area::isoTime(backend.now()))},
                    {u"resto_nom"_s, ticket->value("resto_nom"_L1)},
                    {u"resto_adresse"_s, ticket->value("resto_adresse"_L1)},
                    {u"resto_siret"_s, resto ? resto->value("siret"_L1).toString() : QString()},
                    {u"resto_telephone"_s, resto ? resto->value("telephone"_L1).toString() : QString()},
                    {u"table_numero"_s, ticket->value("table_numero"_L1)},
                    {u"items"_s, items},
                    {u"tva_summary"_s, recap},
                    {u"total_before_remise"_s, total},
                    {u"total_ttc"_s, total},
                    {u"total_ht"_s, htCents / 100.0},
                    {u"total_tva"_s, (ttcCents - htCents) / 100.0},
                    {u"remise_totale"_s, 0.0},
                    {u"remise_ligne_totale"_s, 0.0},
                    {u"remise_commande_totale"_s, 0.0}});
}

// Spends points on one order line. The checks come before the first write, so a refusal leaves
// both the points and the line as they were.
local_http::HttpAnswer custRedeem(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> account = custCaller(backend, call);
    if (!account) {
        return custUnauthorized();
    }
    if (!account->value("email_verified"_L1).toBool()) {
        return reply::error(403, u"Email non vérifié."_s, u"CUSTOMER_EMAIL_NOT_VERIFIED"_s);
    }
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> reward = backend.store().find(kCustRewards, custText(body, "id_reward"));
    std::optional<QJsonObject> line = backend.store().find(kCustContenir, custText(body, "id_contenir"));
    // An unknown or withdrawn reward, an unknown line and a line that belongs to another order
    // than the one named share this one answer.
    if (!reward || !reward->value("is_active"_L1).toBool() || !line ||
        custText(*line, "id_commande") != custText(body, "id_commande")) {
        return reply::notFound(u"Récompense ou article introuvable."_s);
    }
    const bool menu = custText(*reward, "target_type") == u"menu";
    // The reward's type decides which id has to agree, so a reward for a product does not apply to
    // a line that sells a menu.
    if (custText(*line, menu ? "id_menu" : "id_produit") !=
        custText(*reward, menu ? "id_menu" : "id_produit")) {
        return reply::error(409, u"Cet article ne correspond pas à la récompense."_s,
                            u"LOYALTY_REWARD_MISMATCH"_s);
    }
    // Since a reward writes its discount into the line, this also stops a second reward from being
    // spent on the same line.
    if (line->value("remise"_L1).toDouble() > 0) {
        return reply::error(409, u"Cet article a déjà une remise."_s, u"LOYALTY_LINE_ALREADY_DISCOUNTED"_s);
    }
    // The points are those earned at the reward's own restaurant, which is read from the reward
    // and not from the request.
    std::optional<QJsonObject> points =
        custPointsRow(backend, custText(*account, "id"), custText(*reward, "id_resto"));
    const qint64 required = reward->value("points_requis"_L1).toInteger();
    if (!points || points->value("points"_L1).toInteger() < required) {
        return reply::error(409, u"Pas assez de points."_s, u"LOYALTY_INSUFFICIENT_POINTS"_s);
    }
    // Cannot go below zero, since a smaller balance was refused just above: 120 points less a
    // reward of 100 leave 20.
    const qint64 balance = points->value("points"_L1).toInteger() - required;
    points->insert(u"points"_s, balance);
    backend.store().replace(kCustPoints, *points);
    // The discount equals the line's full price, which makes the item free: a line of 12.50 gets a
    // discount of 12.50.
    line->insert(u"remise"_s, line->value("montant_ttc"_L1).toDouble());
    backend.store().replace(kCustContenir, *line);
    return reply::json(QJsonObject{{u"remise_id"_s, DemoStore::newId(u"remise"_s)},
                                   {u"points_debites"_s, required},
                                   {u"nouveau_solde"_s, balance}});
}

// Needs no sign-in, so that a page can ask before a guest has an account. A restaurant without a
// configuration row is answered as inactive, not as an error.
local_http::HttpAnswer custPublicStatus(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> config =
        backend.store().firstWhere(kCustConfigs, u"id_resto"_s, call.arg(0));
    return reply::json(QJsonObject{{u"resto_id"_s, call.arg(0)},
                                   {u"active"_s, config && config->value("enabled"_L1).toBool()}});
}

}  // namespace

void addCustomerLoyaltyArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Routes are declared public because guests do not sign in as the staff do: a handler that
    // needs a guest calls custCaller itself, and a new one must do the same. The inner function
    // copies the handler and the pointer, as it outlives this call; the backend must outlive both.
    const auto on = [&](const char* method, const QString& path,
                        std::function<local_http::HttpAnswer(DemoBackend&, const DemoCall&)> handler) {
        backend.route(method, path, Access::Public,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    // An account the seed keeps locked was locked when it was loaded.
    for (QJsonObject account : backend.store().rows(kCustAccounts)) {
        if (account.value("locked"_L1).toBool()) {
            // The flag is removed from the row and the lock handed to the throttle, which is what
            // the sign-in consults. It counts from the backend's start, so it runs out like a lock
            // earned by wrong passwords.
            account.remove(u"locked"_s);
            backend.store().replace(kCustAccounts, account);
            sign_in_throttle::lockGuest(backend, custText(account, "email"), backend.startedAt());
        }
    }
    on("POST", u"/auth/customer/login"_s, custLogin);
    on("GET", u"/auth/customer/unlock/{}"_s, custUnlock);
    on("POST", u"/auth/customer/refresh-token"_s, custRefresh);
    // Ends the session that holds the refresh token and needs no bearer token, so a client whose
    // access token no longer works can still sign out. The answer is the same when nothing
    // matched, which lets a client repeat the call.
    on("POST", u"/auth/customer/logout"_s, [](DemoBackend& d, const DemoCall& c) {
        const QString refresh = custText(c.body(), "refresh_token");
        for (const QJsonObject& session : d.store().rows(kCustSessions)) {
            if (custText(session, "refresh") == refresh) {
                d.store().remove(kCustSessions, custText(session, "id"));
                // Leaves the loop at once, as the collection has just been changed.
                break;
            }
        }
        return reply::noContent();
    });
    on("GET", u"/auth/customer/me"_s, [](DemoBackend& d, const DemoCall& c) {
        const std::optional<QJsonObject> account = custCaller(d, c);
        return account ? reply::json(custProfile(*account)) : custUnauthorized();
    });
    on("POST", u"/auth/customer/register"_s, custRegister);
    on("POST", u"/auth/customer/forgot-password"_s, [](DemoBackend&, const DemoCall&) {
        return reply::json(QJsonObject{{u"ok"_s, true}});
    });
    on("POST", u"/auth/customer/resend-verification"_s, custResendVerification);
    on("GET", u"/auth/customer/export-personal-data"_s, custExport);
    on("DELETE", u"/auth/customer/account"_s, custDelete);
    on("GET", u"/loyalty/customer/overview"_s, custOverview);
    on("GET", u"/loyalty/customer/restaurants/{}/rewards"_s, custRewards);
    on("GET", u"/loyalty/customer/tickets"_s, custTickets);
    on("GET", u"/loyalty/customer/tickets/{}"_s, custTicketDetail);
    on("POST", u"/loyalty/customer/redeem"_s, custRedeem);
    on("POST", u"/loyalty/customer/attach-client"_s, [](DemoBackend& d, const DemoCall& c) {
        return custCaller(d, c) ? reply::noContent() : custUnauthorized();
    });
    on("GET", u"/loyalty/public/restaurants/{}/status"_s, custPublicStatus);
}

}  // namespace tavik::demo
