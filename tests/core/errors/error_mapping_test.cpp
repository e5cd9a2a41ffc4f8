/*
 * Checks how a failed HTTP call becomes a typed app exception, and how the server's validation
 * answers become messages for form fields. Failures are built by hand, from a table row or from a
 * bare status and body, and then go through `mapToAppException` or `throwAppException`. The large
 * table covers kind, status, message, code and leftover keys. The later tests cover catching by
 * type, exceptions raised without a request, field errors and their French wording.
 */
#include <gtest/gtest.h>

#include "core/api/error_body.h"
#include "core/api/validation_errors.h"

using namespace tavik;

namespace {

// Typed as a character pointer so that it fits both the `code` and the `extra` column, where null
// means that no value is expected.
constexpr const char* kNone = nullptr;

// `failure`, `status` and `body` are the input, the fields from `kind` on the expected result.
// Rows are filled by position, and `code` and `extra` have the same type, so swapping those two
// would still compile.
struct MappingCase {
    const char* name;
    HttpFailureKind failure;
    std::optional<int> status;
    const char* body;
    AppErrorKind kind;
    // Kept apart from `status` because the mapping can drop it: a receive time-out that comes with
    // a 500 ends as a network error without a status.
    std::optional<int> expectedStatus;
    QString message;
    const char* code;   // nullptr: none
    const char* extra;  // JSON text; nullptr: none
};

// These must stay above `kMappingCases`, which copies them: globals of one source file are
// initialised from top to bottom.
const QString kUnauthorized = QString::fromUtf16(app_error_messages::kUnauthorized);
const QString kNotFound = QString::fromUtf16(app_error_messages::kNotFound);
const QString kValidation = QString::fromUtf16(app_error_messages::kValidation);
const QString kServer = QString::fromUtf16(app_error_messages::kServer);
const QString kNetwork = QString::fromUtf16(app_error_messages::kNetwork);
const QString kUnknown = QString::fromUtf16(app_error_messages::kUnknown);

using K = HttpFailureKind;
using A = AppErrorKind;

// A text `detail` is the message, and the other top-level keys go to `extra`. An object `detail`
// supplies message, code and extra itself: the 403 row keeps `since` and loses `other`, which sits
// beside it. A list or a number gives nothing, and with the list even the top-level `code` is
// ignored. A 422 keeps its default message but still takes code and extra. Of the 5xx rows, 501
// alone isn't a server error. An unclassified failure counts as an answer if it has a status, else
// as a network error.
const MappingCase kMappingCases[] = {
    {"409 detail text, code and a further key", K::badResponse, 409,
     R"({"detail":"Numéro déjà utilisé","code":"DUPLICATE","numero":12})", A::conflict, 409,
     QStringLiteral("Numéro déjà utilisé"), "DUPLICATE", R"({"numero":12})"},
    {"403 detail object", K::badResponse, 403,
     R"({"detail":{"code":"PASSWORD_CHANGE_REQUIRED","message":"Changez","since":"x"},"other":1})",
     A::forbidden, 403, QStringLiteral("Changez"), "PASSWORD_CHANGE_REQUIRED", R"({"since":"x"})"},
    {"404 detail object with only a code", K::badResponse, 404, R"({"detail":{"code":"GONE"}})", A::notFound,
     404, kNotFound, "GONE", kNone},
    {"400 top-level message is not read", K::badResponse, 400, R"({"message":"top"})", A::unknown, 400,
     kUnknown, kNone, kNone},
    {"401 body not JSON", K::badResponse, 401, "<html>Unauthorized</html>", A::unauthorized, 401,
     kUnauthorized, kNone, kNone},
    {"401 empty message replaces the default", K::badResponse, 401, R"({"detail":""})", A::unauthorized, 401,
     QString(""), kNone, kNone},
    {"numeric code in text form", K::badResponse, 409, R"({"detail":"x","code":42})", A::conflict, 409,
     QStringLiteral("x"), "42", kNone},
    {"detail list outside a 422", K::badResponse, 409, R"({"detail":[1],"code":"C"})", A::conflict, 409,
     QString::fromUtf16(app_error_messages::kConflict), kNone, kNone},
    {"detail number", K::badResponse, 404, R"({"detail":5})", A::notFound, 404, kNotFound, kNone, kNone},
    {"422 keeps its default message", K::badResponse, 422, R"({"detail":"Mauvais","code":"BAD","x":true})",
     A::validation, 422, kValidation, "BAD", R"({"x":true})"},
    {"500", K::badResponse, 500, "", A::server, 500, kServer, kNone, kNone},
    {"502", K::badResponse, 502, "", A::server, 502, kServer, kNone, kNone},
    {"503 with message", K::badResponse, 503, R"({"detail":"Maintenance"})", A::server, 503,
     QStringLiteral("Maintenance"), kNone, kNone},
    {"504", K::badResponse, 504, "", A::server, 504, kServer, kNone, kNone},
    {"501 is not a server error", K::badResponse, 501, "", A::unknown, 501, kUnknown, kNone, kNone},
    {"418", K::badResponse, 418, "  ", A::unknown, 418, kUnknown, kNone, kNone},
    {"connection time-out", K::connectionTimeout, {}, "", A::network, {}, kNetwork, kNone, kNone},
    {"send time-out", K::sendTimeout, {}, "", A::network, {}, kNetwork, kNone, kNone},
    {"receive time-out", K::receiveTimeout, {}, "", A::network, {}, kNetwork, kNone, kNone},
    {"bad certificate",
     K::badCertificate,
     {},
     "",
     A::network,
     {},
     QString::fromUtf16(app_error_messages::kBadCertificate),
     kNone,
     kNone},
    {"cancelled",
     K::cancelled,
     {},
     "",
     A::unknown,
     {},
     QString::fromUtf16(app_error_messages::kCancelled),
     kNone,
     kNone},
    {"connection error", K::connectionError, {}, "", A::network, {}, kNetwork, kNone, kNone},
    {"unclassified without answer", K::unknown, {}, "", A::network, {}, kNetwork, kNone, kNone},
    {"unclassified with an answer", K::unknown, 409, R"({"detail":"Occupé"})", A::conflict, 409,
     QStringLiteral("Occupé"), kNone, kNone},
    {"time-out wins over a status",
     K::receiveTimeout,
     500,
     R"({"detail":"x"})",
     A::network,
     {},
     kNetwork,
     kNone,
     kNone},
};

// Turns a row into the failure it describes. The path is the same for all rows, so the test can
// recognise the original failure behind the exception.
HttpFailure failureOf(const MappingCase& c) {
    HttpFailure f;
    f.kind = c.failure;
    f.statusCode = c.status;
    f.body = QByteArray(c.body);
    f.method = QStringLiteral("POST");
    f.path = QStringLiteral("/paiements/");
    return f;
}

// A server answer with just a status and a body, for tests where method and path play no part.
HttpFailure answer(int status, const char* body) {
    HttpFailure f;
    f.kind = HttpFailureKind::badResponse;
    f.statusCode = status;
    f.body = QByteArray(body);
    return f;
}

}  // namespace

TEST(ErrorMapping, EachFailureBecomesItsKind) {
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AppException> e = mapToAppException(failureOf(c));
        // Fatal, because the next lines dereference the pointer; the rows after a failing one are
        // then not run.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind(), c.kind);
        EXPECT_EQ(e->statusCode(), c.expectedStatus);
        EXPECT_EQ(e->message(), c.message);
        // A null column must match an absent code, not an empty one.
        EXPECT_EQ(e->code(), c.code ? std::optional<QString>(QString::fromUtf8(c.code)) : std::nullopt);
        if (c.extra) {
            ASSERT_TRUE(e->extra().has_value());
            // Compared as bytes, so the order of the keys and the compact form count as well as
            // the values.
            EXPECT_EQ(e->extra()->toBytes(), QByteArray(c.extra));
        } else {
            // The streamed part is evaluated only if the check fails, that is when `extra` does
            // hold a value, so it never dereferences an empty optional.
            EXPECT_FALSE(e->extra().has_value()) << e->extra()->toBytes().constData();
        }
        // The exception keeps the failure it came from, which leaves the request's details within
        // reach of whoever catches it.
        ASSERT_NE(e->cause(), nullptr);
        EXPECT_EQ(e->cause()->path, QStringLiteral("/paiements/"));
    }
}

TEST(ErrorMapping, RaisedExceptionsAreCaughtByKind) {
    // The body is the same each time, so the status alone decides which class is thrown.
    const auto raise = [](int status) { throwAppException(answer(status, R"({"detail":"m"})")); };
    EXPECT_THROW(raise(401), UnauthorizedException);
    EXPECT_THROW(raise(403), ForbiddenException);
    EXPECT_THROW(raise(404), NotFoundException);
    EXPECT_THROW(raise(409), ConflictException);
    EXPECT_THROW(raise(422), ValidationException);
    EXPECT_THROW(raise(503), ServerException);
    EXPECT_THROW(raise(400), UnknownException);
    try {
        raise(409);
    } catch (const AppException& e) {
        EXPECT_STREQ(e.kindName(), "ConflictException");
        // The parentheses hold the status, or `null` for an exception without one, as with the
        // offline message in the next test.
        EXPECT_EQ(e.toString(), QStringLiteral("AppException(409): m"));
        EXPECT_STREQ(e.what(), "AppException(409): m");
        // The copy is held through a base pointer. `raise()` throws it as its real class, whereas
        // `throw *copy` would go by the static type and miss handlers for `ConflictException`.
        const std::unique_ptr<AppException> copy = e.clone();
        EXPECT_THROW(copy->raise(), ConflictException);
    }
}

TEST(ErrorMapping, ClientRaisedKindsTakeTheirOwnMessages) {
    // No status is passed in: 401 comes with the class. There is no cause either, as no HTTP
    // failure lies behind it.
    const UnauthorizedException roleRefused(QStringLiteral("Compte non autorisé pour cette application"),
                                            {.code = QStringLiteral("ROLE_NOT_ALLOWED")});
    EXPECT_EQ(roleRefused.statusCode(), 401);
    EXPECT_EQ(roleRefused.code(), QStringLiteral("ROLE_NOT_ALLOWED"));
    EXPECT_EQ(roleRefused.cause(), nullptr);

    const NetworkException offline(QStringLiteral("Commande indisponible hors-ligne."));
    EXPECT_EQ(offline.toString(), QStringLiteral("AppException(null): Commande indisponible hors-ligne."));

    // Unlike the 401 class this one has no status of its own, since several statuses lead to it
    // (500, 502, 503 and 504).
    const ServerException noLink(QStringLiteral("Le stockage n'a pas fourni de lien pour ce document."));
    EXPECT_EQ(noLink.statusCode(), std::nullopt);
    EXPECT_EQ(ConflictException().message(), QStringLiteral("Conflit avec l'état actuel des données."));
    EXPECT_EQ(ForbiddenException().message(),
              QStringLiteral("Vous n'avez pas les droits pour cette action."));
    // Here too the status must be given, as this class stands for unrelated ones such as 400, 418
    // and 501.
    EXPECT_EQ(UnknownException({}, 400).statusCode(), 400);
}

TEST(ErrorMapping, ValidationErrorsKeepTheServerOrder) {
    struct Case {
        const char* body;
        FieldErrors expected;
    };
    // The field is the last element of `loc`: `["body","email"]` gives `email`, and `["items",0]`
    // gives `0` as text. Messages for the same field gather in one list in the order received. In
    // the second row five of the six entries are skipped, for an empty or non-list `loc`, a
    // missing or null `msg`, or not being an object. `errors` is read when `detail` isn't a list,
    // and a body with neither gives no field errors.
    const Case cases[] = {
        {R"({"detail":[{"loc":["body","email"],"msg":"Field required"},
                       {"loc":["body","email"],"msg":"value is not a valid email"},
                       {"loc":["body","pin"],"msg":"String should have at least 4 characters"}]})",
         {{"email", {"Field required", "value is not a valid email"}},
          {"pin", {"String should have at least 4 characters"}}}},
        {R"({"detail":[{"loc":[],"msg":"no field"},{"loc":["body","a"]},{"loc":["body","b"],"msg":null},
                       "text",{"loc":"a","msg":"m"},{"loc":["items",0],"msg":"m0"}]})",
         {{"0", {"m0"}}}},
        {R"({"errors":[{"loc":["x"],"msg":"m"}]})", {{"x", {"m"}}}},
        {R"({"detail":"Mauvais","errors":[{"loc":["x"],"msg":"m"}]})", {{"x", {"m"}}}},
        {R"({"detail":{"code":"C"}})", {}},
        {"not json", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            throwAppException(answer(422, c.body));
        } catch (const ValidationException& e) {
            EXPECT_EQ(e.fieldErrors(), c.expected);
            // Holds for the row whose `detail` is a text too: on a 422 that text doesn't replace
            // the default message.
            EXPECT_EQ(e.message(), kValidation);
        }
    }
}

TEST(ErrorMapping, FormMessagesFromFieldErrors) {
    // Each entry tries one rule: only the first message of a field is used, a listed name is
    // replaced by the form's key, an unlisted one (`prenom`) is kept, and a field without messages
    // adds nothing. `first_name` is mapped to `prenom` as well, so two fields compete for that
    // key.
    const ValidationException e({{"current_password", {"Field required", "ignored"}},
                                 {"new_password", {"String should have at least 8 characters"}},
                                 {"first_name", {"Value error, Prénom invalide"}},
                                 {"prenom", {"Input should be less than 3"}},
                                 {"empty", {}}});
    const QMap<QString, QString> mapped = mapValidationErrors(
        e,
        {{"current_password", "currentPassword"}, {"new_password", "newPassword"}, {"first_name", "prenom"}});
    const QMap<QString, QString> expected = {
        {"currentPassword", "Ce champ est requis."},
        {"newPassword", "Doit contenir au moins 8 caractère(s)."},
        {"prenom", "Doit être inférieur à 3."},  // the later field wins the shared key
    };
    EXPECT_EQ(mapped, expected);
    EXPECT_TRUE(mapValidationErrors(ValidationException()).isEmpty());
}

TEST(ErrorMapping, ServerValidationMessagesInFrench) {
    // Known messages are matched whole and after trimming, so `Field required!` isn't translated.
    // An unknown one comes back untouched, outer spaces included. The bound is carried over as
    // text, which keeps `0.5` as written, and a bound that reads `%1` must survive instead of
    // being taken for a placeholder. The "or equal to" forms need their own wording and mustn't be
    // caught by the shorter "greater than" and "less than".
    const std::pair<const char*, const char*> cases[] = {
        {"Value error, Le code est déjà pris", "Le code est déjà pris"},
        {"  Field required  ", "Ce champ est requis."},
        {"String should have at least 8 characters", "Doit contenir au moins 8 caractère(s)."},
        {"String should have at most 1 character", "Doit contenir au plus 1 caractère(s)."},
        {"Input should be greater than or equal to 0", "Doit être supérieur ou égal à 0."},
        {"Input should be greater than 0.5", "Doit être supérieur à 0.5."},
        {"Input should be less than or equal to 100", "Doit être inférieur ou égal à 100."},
        {"Input should be less than %1", "Doit être inférieur à %1."},
        {"String should match pattern '^[0-9]+$'", "Format invalide."},
        {"  value is not a valid email  ", "  value is not a valid email  "},
        {"Field required!", "Field required!"},
    };
    for (const auto& [server, french] : cases) {
        EXPECT_EQ(translatePydanticMessage(QString::fromUtf8(server)), QString::fromUtf8(french)) << server;
    }
}

TEST(ErrorMapping, ErrorBodyExtraKeepsOrder) {
    // `detail`, `code` and `errors` are taken out, and the rest keeps the server's order: `z`
    // stays before `a`, where a sorted object would swap them.
    const Json body = Json::parse(R"({"z":1,"detail":"d","a":2,"code":"c","errors":[]})");
    EXPECT_EQ(errorExtra(body)->toBytes(), QByteArray(R"({"z":1,"a":2})"));
    // With nothing left over the result is absent, not an empty object; the same goes for a body
    // that isn't an object.
    EXPECT_FALSE(errorExtra(Json::parse(R"({"detail":"d"})")).has_value());
    EXPECT_FALSE(errorExtra(Json::parse("[]")).has_value());
    // A missing header reads as an empty value, so callers needn't check for its presence first.
    EXPECT_EQ(answer(429, "").header("Retry-After"), QByteArray());
    HttpFailure withHeader = answer(429, "");
    // Stored in lower case and asked for in mixed case: the lookup ignores the case of the name,
    // as HTTP header names require.
    withHeader.headers = {{"retry-after", "5"}};
    EXPECT_EQ(withHeader.header("Retry-After"), QByteArray("5"));
}
