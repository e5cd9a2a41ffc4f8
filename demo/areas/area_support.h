#pragma once

#include "backend/demo_backend.h"
#include "backend/demo_reply.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavik::demo {

// What the areas share: the checks every write makes and the instants they stamp.
namespace area {

// The text a stored row holds under `key` (empty when it holds none).
QString rowText(const QJsonObject& row, const char* key);

// "2026-12-17T06:04:03.000Z"
QString isoTime(const QDateTime& instant);
// The start of the service day `at` belongs to: 06:00, the hours after midnight being the
// evening before's (the books' own day).
QDateTime serviceDayStart(const QDateTime& at);
// The seed's "`minutes` ago", kept inside today's service. Right after 06:00 the seed's morning
// would fall in yesterday's books and drawer: then the instants further back than half the service
// so far are drawn closer to its start, in the same order, so that today still holds them all.
QDateTime seedMinutesAgo(const QDateTime& now, double minutes);
// The instant `minutes` (a seed's "minutes_ago" number) before now, as isoTime writes it, inside
// today's service (seedMinutesAgo).
QString isoMinutesAgo(DemoBackend& backend, const QJsonValue& minutes);
// When a seeded coming booking of the live map ("in_minutes" after the demo started) begins: it
// comes nearer as the restaurant's clock goes on, and a quarter of an hour after it began it comes
// back kBookingCycleHours later, so that the map always has bookings ahead.
constexpr qint64 kBookingCycleHours = 8;
QDateTime upcomingBookingAt(DemoBackend& backend, qint64 inMinutes);

// The instant `minutes` before the demo started, inside that day's service (seedMinutesAgo): a
// past event that stays put across reloads.
QString isoMinutesBeforeStart(DemoBackend& backend, const QJsonValue& minutes);

// The next number of a sequence that starts again each year: `prefix` (its kind and year,
// "FAC-2027-") followed by the highest rank the rows hold under `key` with that prefix, plus one,
// on `digits` digits.
QString nextOfTheYear(const QList<QJsonObject>& rows, const char* key, const QString& prefix, int digits);
// Gives each seeded row of `collection` whose number under `key` ("BC-2026-044") names another
// year than its own date a number of its date's year, as the route that makes one numbers it:
// `kind` ("BC") and the year, next of the year in the order of the dates. `dateOf` reads a row's
// local date. Returns the old numbers and their new ones, for the rows that repeat them.
QList<std::pair<QString, QString>> numberSeedInItsYear(
    DemoStore& store, const QString& collection, const char* key, const QString& kind, int digits,
    const std::function<QDate(const QJsonObject&)>& dateOf);

// How receipts and reports name a payment means ("CARTE_BANCAIRE" -> "Carte bancaire").
QString meansLabel(const QString& type);

// Whether another user of the restaurant signs in with this PIN: a PIN names one person there.
bool pinTaken(DemoBackend& backend, const QString& restoId, const QString& pin, const QString& exceptUserId);

// How recent a terminal's last contact is while it is online: the terminals' pages read a contact
// of the last five minutes as a connected terminal.
inline constexpr double kOnlineMinutes = 5;
// A terminal's last contact: the seed's "_seen_minutes_ago" before now for an online terminal,
// before the demo's start for one switched off, else its "last_seen_at" (null when it never
// signed in).
QJsonValue deviceLastSeen(DemoBackend& backend, const QJsonObject& device);
// Where a person's last sign-in (by e-mail or PIN) is kept on their row, never sent.
inline const QString kLastSignInKey = QStringLiteral("_last_sign_in_at");

// A new access and refresh token of the user's ("access_token", "refresh_token", "token_type"),
// of a new session (a sign-in) or of the session `family` a refresh token renews.
QJsonObject userTokens(DemoBackend& backend, const QString& userId, const QString& family = {});
// Ends every session of the person (a reset of their secrets, a deactivation): their tokens,
// refresh tokens and operator sessions stop working and their sockets close; every one but the
// session of `kept` when one is given (the person's own change of password).
void endSessionsOf(DemoBackend& backend, const QString& userId, const QString& reason,
                   const DemoPrincipal* kept = nullptr);
// Ends every session of a terminal (its secret reset, its switch-off), as a person's end: its
// own tokens and those of the operators signed in on it stop working and its sockets close.
void endTerminalSessions(DemoBackend& backend, const QString& deviceId, const QString& reason);

// 403 when the request works on another restaurant than its token's.
std::optional<local_http::HttpAnswer> refuseOtherResto(const DemoCall& call, const QString& restoId);
// 403 unless the caller holds the permission (a PATRON holds every one).
std::optional<local_http::HttpAnswer> refuseWithout(DemoBackend& backend, const DemoCall& call,
                                                    const QString& permissionCode);
// 403 unless the caller runs the establishment (PATRON, MANAGER or ADMIN): the settings and the
// room's layout, which no permission code covers.
std::optional<local_http::HttpAnswer> refuseUnlessManager(DemoBackend& backend, const DemoCall& call);
// 403 unless the caller belongs to the publisher's team (is_tavik_staff).
std::optional<local_http::HttpAnswer> refuseUnlessPublisher(DemoBackend& backend, const DemoCall& call);
// Whether the caller belongs to the publisher's team.
bool isPublisherStaff(DemoBackend& backend, const DemoCall& call);
// The restaurant's team: its people, without the publisher's staff, who hold an account there
// to reach it but are nobody's employee.
QList<QJsonObject> restaurantTeam(const DemoStore& store, const QString& restoId);
// Whether the user runs the establishment (PATRON, MANAGER or ADMIN).
bool runsEstablishment(const QJsonObject& user);
// Whether the user's role and overrides grant the permission.
bool userMay(const DemoStore& store, const QJsonObject& user, const QString& permissionCode);

// Sends a real-time event to the restaurant's sockets: `fields` plus "event", "resto_id", and
// the "event_id", "emitted_at" and "sequence_id" every pushed frame carries.
void pushEvent(DemoBackend& backend, const QString& restoId, const QString& event, QJsonObject fields = {});
// The support chat's event, to the sockets of its conversation's user ("conversation_id") and to
// the publisher's team: no other person or terminal of the restaurant hears of it.
void pushChatEvent(DemoBackend& backend, const QString& restoId, const QString& event, QJsonObject fields);

// Stores a written row: a new one gets an id ("<prefix>-...") and its creation instant, a changed
// one keeps the id and creation instant of `existing`; both get "updated_at" now.
QJsonObject storeWrittenRow(DemoBackend& backend, const QString& collection, QJsonObject row,
                            const std::optional<QJsonObject>& existing, const QString& idPrefix);

// A one-page PDF showing one line of text, for the documents the demo draws.
QByteArray onePagePdf(const QString& line);

// Collects the errors of a body's required text fields ("Ce champ est requis.").
void requireText(const QJsonObject& body, const QString& field, QList<FieldError>& errors);

}  // namespace area

}  // namespace tavik::demo
