// The group's records and their lenient readers, the texts of the group screens, the admission
// predicates, the error messages and the group's REST client over the stand-in back-end.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "core/permissions/groupe_predicates.h"
#include "features/staff/groupe/data/groupe_api.h"
#include "features/staff/groupe/models/groupe_dashboard.h"
#include "features/staff/groupe/models/groupe_membres.h"
#include "features/staff/groupe/state/groupe_providers.h"
#include "features/staff/groupe/utils/groupe_error_message.h"
#include "features/staff/groupe/utils/groupe_textes.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace tavik::groupe {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Serialises the Qt object to text and parses it again, so the readers get a Json built from
// bytes, as they would from a response body. A value that is not an object becomes {} here,
// because toObject() gives an empty object for it.
Json groupeJson(const QJsonValue& value) {
    return Json::parse(QJsonDocument(value.toObject()).toJson());
}

// Shared by the dashboard and member payloads; the dashboard test checks the name, so a change
// here must be carried over there.
QJsonObject groupeInfoJson() {
    return QJsonObject{{"id", "g1"},
                       {"nom", "Maison Moreau"},
                       {"mon_role_groupe", "PROPRIETAIRE"},
                       {"nb_etablissements", 2}};
}

// Builds a dashboard whose other keys are all readable, so that a test can spoil one thing at a
// time. The list is passed as a raw value because its shape is itself under test.
QJsonObject dashboardJson(QJsonValue etablissements) {
    QJsonObject json{{"groupe", groupeInfoJson()},
                     {"date", "2025-03-07"},
                     {"date_j7", "2025-02-28"},
                     {"totaux", QJsonObject{{"ca_ttc_jour", 10}, {"nb_tickets", 2}, {"panier_moyen", 5}}},
                     {"moyenne_parc", QJsonObject{{"nb_etablissements", 2}, {"nb_tickets", 12.7}}}};
    // QJsonValue::Null is not undefined: it is written as an explicit null, which the reader must
    // accept as an empty list.
    if (!etablissements.isUndefined()) {
        json["etablissements"] = etablissements;
    }
    return json;
}

// The id and the name are already valid, so whatever a test observes comes from the one key it
// adds.
QJsonObject etablissementJson(const char* key, QJsonValue value) {
    QJsonObject json{{"resto_id", "r1"}, {"nom", "Le Bistrot"}};
    json.insert(QLatin1StringView(key), value);
    return json;
}

TEST(GroupeDashboardRecords, ReadNumbersLeniently) {
    // Reads through the whole dashboard rather than the establishment alone. The lambda returns a
    // copy of the first entry, which therefore outlives the temporary dashboard it came from.
    const auto read = [](const char* key, QJsonValue value) {
        return GroupeDashboard::fromJson(groupeJson(dashboardJson(QJsonArray{etablissementJson(key, value)})))
            .etablissements.first();
    };
    // Counts are truncated, not rounded: 12.7 gives 12 where rounding would give 13. A text must
    // be a whole number to be used, so "12" gives 12 but "12.5" falls to 0, not to 12.
    EXPECT_EQ(read("nb_tickets", 12.7).nbTickets, 12);
    EXPECT_EQ(read("nb_tickets", "12").nbTickets, 12);
    EXPECT_EQ(read("nb_tickets", "12.5").nbTickets, 0);
    EXPECT_EQ(read("nb_tickets", QJsonValue::Null).nbTickets, 0);
    // Amounts sent as text need a decimal point. "1234,5" is not read as 1234 or 1234.5 but as 0,
    // and a boolean does not count as 1.
    EXPECT_DOUBLE_EQ(read("ca_ttc_jour", "1234.5").caTtcJour, 1234.5);
    EXPECT_DOUBLE_EQ(read("ca_ttc_jour", "1234,5").caTtcJour, 0);
    EXPECT_DOUBLE_EQ(read("ca_ttc_jour", true).caTtcJour, 0);
    // An optional number has two kinds of nothing: null or an absent key gives nullopt, while a
    // value that is present but unreadable gives 0. The distinction matters on screen, where
    // nullopt is shown as a dash and 0 as "+0,0 %".
    EXPECT_EQ(read("delta_pct_j7", QJsonValue::Null).deltaPctJ7, std::nullopt);
    EXPECT_EQ(read("other", 1).deltaPctJ7, std::nullopt);
    EXPECT_EQ(read("delta_pct_j7", "beaucoup").deltaPctJ7, std::optional<double>(0));
    EXPECT_EQ(read("delta_pct_j7", -5).deltaPctJ7, std::optional<double>(-5));
    // For the optional flags null means unknown, and false must survive as a real value rather
    // than collapse into nullopt.
    EXPECT_EQ(read("z_cloture_veille", QJsonValue::Null).zClotureVeille, std::nullopt);
    EXPECT_EQ(read("caisse_ouverte", false).caisseOuverte, std::optional<bool>(false));

    const GroupeDashboard dashboard = GroupeDashboard::fromJson(groupeJson(dashboardJson(QJsonValue::Null)));
    EXPECT_TRUE(dashboard.etablissements.isEmpty());
    EXPECT_EQ(dashboard.date, QDate(2025, 3, 7));
    EXPECT_EQ(dashboard.dateJ7, QDate(2025, 2, 28));
    // The average over the group keeps its fraction, unlike the establishment's own nb_tickets,
    // which turns the same 12.7 into 12.
    EXPECT_DOUBLE_EQ(dashboard.moyenneParc.nbTickets, 12.7);
    EXPECT_EQ(dashboard.groupe.nom, u"Maison Moreau"_s);
    EXPECT_TRUE(GroupeDashboard::fromJson(groupeJson(dashboardJson({}))).etablissements.isEmpty());
}

// Marks where leniency ends. Numbers fall back to 0, but a flag of the wrong type, an id that is
// missing or numeric, a list entry that is not an object, or an unreadable date raises
// JsonReadError for the whole dashboard.
TEST(GroupeDashboardRecords, RefuseWhatCannotBeRead) {
    QList<QJsonObject> broken;
    broken << dashboardJson(QJsonArray{etablissementJson("z_cloture_veille", "oui")})
           << dashboardJson(QJsonArray{etablissementJson("caisse_ouverte", 1)})
           << dashboardJson(QJsonArray{QJsonObject{{"nom", "Sans id"}}})
           << dashboardJson(QJsonArray{QJsonObject{{"resto_id", 4}, {"nom", "Id en nombre"}}})
           << dashboardJson(QJsonArray{"pas un objet"});
    // One key is removed per pass from an otherwise readable dashboard, so each of the five is
    // shown to be required on its own. The list of establishments is not among them, since a null
    // there reads as empty.
    for (const char* key : {"groupe", "date", "date_j7", "totaux", "moyenne_parc"}) {
        QJsonObject json = dashboardJson(QJsonArray{});
        json.remove(QLatin1StringView(key));
        broken << json;
    }
    QJsonObject badDate = dashboardJson(QJsonArray{});
    badDate["date"] = "7 mars";
    QJsonObject badGroup = dashboardJson(QJsonArray{});
    badGroup["groupe"] = QJsonObject{{"id", 3}, {"nom", "x"}};
    broken << badDate << badGroup;
    // All the broken payloads share one assertion, so the JSON is printed on failure to tell which
    // of them was accepted.
    for (const QJsonObject& json : broken) {
        EXPECT_THROW(GroupeDashboard::fromJson(groupeJson(json)), JsonReadError)
            << QJsonDocument(json).toJson().constData();
    }
}

// The limit is inclusive: 05:59 on the 11th still belongs to the 10th, and 06:00 opens the 11th.
TEST(GroupeDashboardRecords, TheBusinessDayStartsAtSix) {
    EXPECT_EQ(jourCommercialCourant(QDateTime(QDate(2025, 3, 11), QTime(5, 59))), QDate(2025, 3, 10));
    EXPECT_EQ(jourCommercialCourant(QDateTime(QDate(2025, 3, 11), QTime(6, 0))), QDate(2025, 3, 11));
}

TEST(GroupeTexts, TheRailDatesAndChanges) {
    // 02:00 on Tuesday 11 March 2025: the business day is Monday 10.
    const QList<QDate> jours = joursRail(jourCommercialCourant(QDateTime(QDate(2025, 3, 11), QTime(2, 0))));
    // Stops the test here if the size is wrong, since first() and last() below need a filled list.
    // The rail runs backwards from the business day, so the newest day is at index 0 and the
    // seventh is six days earlier: 10 March back to 4 March.
    ASSERT_EQ(jours.size(), 7);
    EXPECT_EQ(jours.first(), QDate(2025, 3, 10));
    EXPECT_EQ(jours.last(), QDate(2025, 3, 4));
    QStringList labels;
    // The index, not the clock, decides the wording: 0 is today, 1 is yesterday, and from 2 on the
    // label is built from the date. At 02:00 on the 11th, "Aujourd'hui" therefore stands for the
    // 10th.
    for (int i = 0; i < jours.size(); ++i) {
        labels << labelRail(i, jours.at(i));
    }
    EXPECT_EQ(labels, (QStringList{u"Aujourd'hui"_s, u"Hier"_s, u"sam. 8 mars"_s, u"ven. 7 mars"_s,
                                   u"jeu. 6 mars"_s, u"mer. 5 mars"_s, u"mar. 4 mars"_s}));
    // Across a month and a year.
    EXPECT_EQ(joursRail(QDate(2025, 1, 2)).last(), QDate(2024, 12, 27));
    // Months are abbreviated the French way, so "août" stays whole without a full stop while
    // "févr." takes one, and the first of the month is a plain 1.
    EXPECT_EQ(labelRail(3, QDate(2025, 8, 31)), u"dim. 31 août"_s);
    EXPECT_EQ(labelRail(4, QDate(2025, 2, 1)), u"sam. 1 févr."_s);

    // One decimal, a decimal comma and a sign that is always written in these cases. The sign
    // follows the value before rounding: -0.04 rounds to 0,0 but keeps its minus, whereas an exact
    // 0 takes a plus. Without a value the text is a dash, not a zero.
    const struct {
        std::optional<double> delta;
        QString text;
    } deltas[] = {{12.34, u"+12,3 %"_s},
                  {-5, u"-5,0 %"_s},
                  {0, u"+0,0 %"_s},
                  {-0.04, u"-0,0 %"_s},
                  {std::nullopt, u"—"_s}};
    for (const auto& c : deltas) {
        EXPECT_EQ(deltaText(c.delta), c.text);
    }
    // The average keeps its decimal even when whole, so 7 is written "7,0".
    EXPECT_EQ(moyenneTicketsText(7), u"7,0"_s);
    EXPECT_EQ(moyenneTicketsText(12.5), u"12,5"_s);
}

// Sets user_id last, so every member built here is "u1" whatever the caller passes. The later
// tests rely on that id, both as the last resort for a display name and to select a member.
GroupeMembre membreFrom(QJsonObject json) {
    json.insert("user_id", "u1");
    return GroupeMembre::fromJson(groupeJson(json));
}

TEST(GroupeMembreRecords, DisplayNamesRolesAndLinks) {
    // The display name falls back in steps: trimmed first and last names, then the email, then the
    // id. Empty parts leave no stray space, so "  Léa  " with an empty last name gives "Léa". A
    // blank email is skipped, but one that is used is shown exactly as received, outer spaces
    // included.
    const struct {
        QJsonObject json;
        QString nom;
    } names[] = {
        {{{"first_name", ""}, {"last_name", QJsonValue::Null}, {"email", "   "}}, u"u1"_s},
        {{{"email", " lea@halles.fr "}}, u" lea@halles.fr "_s},
        {{{"first_name", "  Léa  "}, {"last_name", ""}, {"email", "lea@halles.fr"}}, u"Léa"_s},
        {{{"first_name", "Léa"}, {"last_name", "Roux"}}, u"Léa Roux"_s},
    };
    for (const auto& c : names) {
        EXPECT_EQ(membreFrom(c.json).nomAffichage(), c.nom);
    }

    // Role names are matched with their exact case, so "patron" is as unknown as "CHEF". A number
    // or a null is tolerated too: the link is kept with the unknown role, labelled "Opérateur",
    // instead of making the member unreadable.
    const struct {
        QJsonValue wire;
        UserRole role;
        QString label;
    } roles[] = {{"RESP_SALLE", UserRole::respSalle, u"Responsable de salle"_s},
                 {"patron", UserRole::unknown, u"Opérateur"_s},
                 {"CHEF", UserRole::unknown, u"Opérateur"_s},
                 {3, UserRole::unknown, u"Opérateur"_s},
                 {QJsonValue::Null, UserRole::unknown, u"Opérateur"_s},
                 {"CAISSIER", UserRole::caissier, u"Caissier"_s}};
    for (const auto& c : roles) {
        const GroupeMembre membre =
            membreFrom({{"links", QJsonArray{QJsonObject{{"resto_id", "r1"}, {"role", c.wire}}}}});
        // linkPour answers with a null pointer when the member has no link to that establishment,
        // so the test must stop here before dereferencing it.
        ASSERT_NE(membre.linkPour(u"r1"_s), nullptr);
        EXPECT_EQ(membre.linkPour(u"r1"_s)->role, c.role);
        EXPECT_EQ(label(membre.linkPour(u"r1"_s)->role), c.label);
    }

    // With nothing but an id, a member counts as active and has no links; only an explicit false
    // makes the account inactive.
    const GroupeMembre bare = membreFrom({});
    EXPECT_TRUE(bare.isActive);
    EXPECT_TRUE(bare.links.isEmpty());
    EXPECT_EQ(bare.linkPour(u"r1"_s), nullptr);
    EXPECT_FALSE(membreFrom({{"is_active", false}}).isActive);

    // The group is required even when the list of members is present.
    EXPECT_THROW(GroupeMembres::fromJson(groupeJson(QJsonObject{{"membres", QJsonArray{}}})), JsonReadError);
    EXPECT_THROW(GroupeMembres::fromJson(groupeJson(QJsonObject{
                     {"groupe", groupeInfoJson()}, {"membres", QJsonArray{QJsonObject{{"user_id", 7}}}}})),
                 JsonReadError);
    // Inside a link the id is strict although the role is lenient: without a readable
    // establishment id the whole member is refused.
    EXPECT_THROW(
        GroupeMembre::fromJson(groupeJson(QJsonObject{
            {"user_id", "u1"}, {"links", QJsonArray{QJsonObject{{"resto_id", 2}, {"role", "PATRON"}}}}})),
        JsonReadError);
    // The reverse of the first refusal above: with a group, a missing list of members reads as
    // empty.
    EXPECT_TRUE(
        GroupeMembres::fromJson(groupeJson(QJsonObject{{"groupe", groupeInfoJson()}})).membres.isEmpty());
}

TEST(GroupeMembreRecords, TheEstablishmentsSortAndTheFormOffersWhatIsFree) {
    // The mixed capitals are the point: comparing raw characters would give Brasserie, Zèbre,
    // bistrot, le Zinc, because capitals come before small letters.
    QList<GroupeEtablissementRef> etablissements{
        {u"r1"_s, u"le Zinc"_s}, {u"r2"_s, u"Brasserie"_s}, {u"r3"_s, u"Zèbre"_s}, {u"r4"_s, u"bistrot"_s}};
    // Sorts the list in place. The order it leaves, r4, r2, r1, r3, is the one the checks on free
    // establishments expect further down.
    trierEtablissementsParNom(etablissements);
    QStringList noms;
    for (const GroupeEtablissementRef& e : etablissements) {
        noms << e.nom;
    }
    EXPECT_EQ(noms, (QStringList{u"bistrot"_s, u"Brasserie"_s, u"le Zinc"_s, u"Zèbre"_s}));

    const GroupeMembre lea =
        membreFrom({{"links", QJsonArray{QJsonObject{{"resto_id", "r2"}, {"role", "SERVEUR"}}}}});
    // Built by hand because membreFrom would overwrite the id with "u1", and this second member
    // must be distinct. It is linked to all four establishments, leaving nothing to offer.
    QJsonObject partout{{"user_id", "u2"}};
    QJsonArray links;
    for (const char* id : {"r1", "r2", "r3", "r4"}) {
        links.append(QJsonObject{{"resto_id", id}, {"role", "PATRON"}});
    }
    partout["links"] = links;
    const QList<GroupeMembre> membres{lea, GroupeMembre::fromJson(groupeJson(partout))};
    const auto ids = [](const QList<GroupeEtablissementRef>& list) {
        QStringList out;
        for (const GroupeEtablissementRef& e : list) {
            out << e.id;
        }
        return out;
    };
    const QStringList tous = ids(etablissements);
    // The full list is offered when no member is chosen, when the last flag is true even for a
    // member who has links, and when the chosen id matches nobody.
    EXPECT_EQ(ids(etablissementsDisponibles(etablissements, membres, std::nullopt, false)), tous);
    EXPECT_EQ(ids(etablissementsDisponibles(etablissements, membres, u"u1"_s, true)), tous);
    EXPECT_EQ(ids(etablissementsDisponibles(etablissements, membres, u"inconnu"_s, false)), tous);
    // Only the chosen member's own links are taken out, and the incoming order is kept: u1 already
    // has r2, so r4, r1, r3 remain, although u2 is linked to those as well.
    EXPECT_EQ(ids(etablissementsDisponibles(etablissements, membres, u"u1"_s, false)),
              (QStringList{u"r4"_s, u"r1"_s, u"r3"_s}));
    EXPECT_TRUE(etablissementsDisponibles(etablissements, membres, u"u2"_s, false).isEmpty());
}

TEST(GroupePredicates, GroupRolesAdmitExactly) {
    // The two counts are set separately: nb is what the group declares, etablissements is how many
    // the user can see. The predicates look at both, so the checks need to make them disagree.
    const auto mes = [](std::optional<QString> role, qint64 nb, int etablissements) {
        MesEtablissements value;
        for (int i = 0; i < etablissements; ++i) {
            value.etablissements.append(EtablissementLien{.restoId = u"r%1"_s.arg(i), .nom = u"R"_s});
        }
        value.groupe = GroupeInfo{u"g"_s, u"G"_s, role, nb};
        return value;
    };
    // The role must match exactly, so a lower-case spelling or an unlisted role admits to nothing.
    // Reading is open to both known roles, managing access to the owner alone.
    const struct {
        std::optional<QString> role;
        bool lire;
        bool gerer;
    } roles[] = {{u"PROPRIETAIRE"_s, true, true},
                 {u"SUPERVISEUR"_s, true, false},
                 {u"proprietaire"_s, false, false},
                 {u"AUDITEUR"_s, false, false},
                 {std::nullopt, false, false}};
    for (const auto& c : roles) {
        EXPECT_EQ(peutLireGroupe(c.role), c.lire);
        EXPECT_EQ(peutGererAccesGroupe(c.role), c.gerer);
        // Three declared but one visible is enough to pass the count, so the outcome here depends
        // on the role alone.
        EXPECT_EQ(peutAccederVueGroupe(mes(c.role, 3, 1)), c.lire);
        EXPECT_EQ(peutAccederMatriceAcces(mes(c.role, 3, 1)), c.gerer);
    }
    // An owner who sees one establishment of a group counting one is admitted nowhere.
    EXPECT_FALSE(peutAccederMatriceAcces(mes(u"PROPRIETAIRE"_s, 1, 1)));
    EXPECT_FALSE(peutAccederVueGroupe(mes(u"PROPRIETAIRE"_s, 1, 1)));
    // Either count above one is enough: the group still declares one establishment, but the user
    // sees two.
    EXPECT_TRUE(peutAccederMatriceAcces(mes(u"PROPRIETAIRE"_s, 1, 2)));
    EXPECT_EQ(badgeRoleGroupe(u"PROPRIETAIRE"_s), u"Propriétaire"_s);
    // The badge is only a label and not an admission check: a role the predicates refuse still
    // gets the "Superviseur" text.
    EXPECT_EQ(badgeRoleGroupe(u"AUDITEUR"_s), u"Superviseur"_s);
}

// Carries a code and nothing else, so a message found through it cannot come from another detail.
AppErrorDetails groupeCode(const char* code) {
    return AppErrorDetails{.code = QString::fromLatin1(code)};
}

TEST(GroupeErrorMessages, CodeThenFieldsThenStatus) {
    const struct {
        const char* code;
        QString message;
    } codes[] = {
        {"GROUPE_ROLE_REQUIRED", u"Cette vue est réservée aux propriétaires et superviseurs du groupe."_s},
        {"GROUPE_ROLE_INSUFFISANT", u"Votre rôle dans le groupe ne permet pas cette action."_s},
        {"GROUPE_LECTURE_SEULE_STAFF", u"Les comptes Tavik n'ont accès aux groupes qu'en lecture."_s},
        {"GROUPE_NOT_FOUND", u"Groupe introuvable."_s},
        {"GROUPE_ID_REQUIRED", u"Votre établissement n'est rattaché à aucun groupe. Contactez le support."_s},
        {"RESTO_HORS_GROUPE", u"Cet établissement n'appartient pas à votre groupe."_s},
        {"USER_HORS_GROUPE", u"Cette personne ne fait pas partie de votre groupe."_s},
        {"LINK_ROLE_ADMIN_INTERDIT",
         u"Le rôle Administrateur ne peut pas être attribué par un rattachement."_s},
        {"LINK_DEJA_EXISTANT", u"Cette personne est déjà rattachée à cet établissement."_s},
        {"LINK_NOT_FOUND", u"Ce rattachement est introuvable (il a peut-être déjà été supprimé)."_s},
        {"LINK_ACTIF_NON_SUPPRIMABLE",
         u"C'est l'établissement où cette personne travaille actuellement : basculez-la d'abord sur un autre "
         u"établissement, puis retirez le rattachement."_s},
    };
    // Each code is tried under two exception types that would otherwise produce their own text, a
    // conflict and a validation error with a field message.
    for (const auto& c : codes) {
        // A known code wins over the status and the fields.
        EXPECT_EQ(groupeErrorMessage(ConflictException(u"serveur"_s, groupeCode(c.code))), c.message)
            << c.code;
        EXPECT_EQ(
            groupeErrorMessage(ValidationException(FieldErrors{{u"f"_s, {u"x"_s}}}, {}, groupeCode(c.code))),
            c.message);
    }
    // Without a code the status chooses the sentence, and the text sent by the server is not shown
    // to the user.
    EXPECT_EQ(groupeErrorMessage(ConflictException(u"Le serveur dit non"_s)),
              u"Conflit avec l'état actuel du groupe."_s);
    EXPECT_EQ(groupeErrorMessage(ServerException(u"x"_s, 502)),
              u"Une erreur serveur est survenue, réessayez dans un moment."_s);
    EXPECT_EQ(groupeErrorMessage(NetworkException()), u"Une erreur est survenue, réessayez."_s);
    // The same exception type gives two different texts, here for 418 and below for 400, so the
    // message depends on the status number and not just on the type.
    EXPECT_EQ(groupeErrorMessage(UnknownException(u"x"_s, 418)), u"Une erreur est survenue, réessayez."_s);
    EXPECT_EQ(groupeErrorMessage(ForbiddenException(u"x"_s)),
              u"Vous n'avez pas les droits pour cette action."_s);
    EXPECT_EQ(groupeErrorMessage(NotFoundException(u"x"_s)), u"Ressource introuvable."_s);
    EXPECT_EQ(groupeErrorMessage(UnknownException(u"x"_s, 400)), u"Requête invalide, vérifiez la saisie."_s);
    // Blank field messages are dropped; when none is left, the general validation sentence is used
    // instead of an empty one.
    EXPECT_EQ(groupeErrorMessage(ValidationException(FieldErrors{{u"a"_s, {u"  "_s, u""_s}}})),
              u"Valeurs invalides, vérifiez la saisie."_s);
    // Field messages are joined one per line and are not trimmed, hence the leading space that
    // remains in the expected text.
    EXPECT_EQ(groupeErrorMessage(
                  ValidationException(FieldErrors{{u"a"_s, {u" Trop court"_s}}, {u"b"_s, {u"Requis"_s}}})),
              u" Trop court\nRequis"_s);
    // An exception from outside the application's own family has no status or code to translate,
    // so the caller's fallback text is used.
    EXPECT_EQ(groupeErrorMessageOr(std::make_exception_ptr(std::runtime_error("x")), u"repli"_s), u"repli"_s);
}

class GroupeApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    GroupeApi& api() { return *container->read(groupeApiProvider); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last so that it is destroyed first, while the back-end and the session its
    // overrides were made from still exist.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(GroupeApiTest, TheDashboardOfADayAndTheLinkOperations) {
    backend.on("GET", "/groupe/dashboard",
               StandInResponse::json(
                   dashboardJson(QJsonArray{QJsonObject{{"resto_id", "r2"}, {"nom", "Zinc"}},
                                            QJsonObject{{"resto_id", "r1"}, {"nom", "bistrot"}}})));
    const GroupeDashboard dashboard = test::runTask(api().getDashboard(QDate(2025, 3, 7)));
    EXPECT_EQ(dashboard.etablissements.size(), 2);
    // The day travels as an ISO date in the query, independent of the French formats used on
    // screen.
    EXPECT_EQ(backend.lastRequest("GET", "/groupe/dashboard")->queryItem(u"jour_commercial"_s),
              u"2025-03-07"_s);

    // Empty JSON objects suffice as answers, because these operations take nothing from the
    // response body.
    backend.on("POST", "/groupe/membres/M/links", StandInResponse::json(QJsonObject{}, 201));
    backend.on("PATCH", "/groupe/membres/M/links/E", StandInResponse::json(QJsonObject{}));
    backend.on("DELETE", "/groupe/membres/M/links/E", StandInResponse::empty());
    test::runTask(api().createLink(u"M"_s, u"E"_s, UserRole::caissier));
    const auto* created = backend.lastRequest("POST", "/groupe/membres/M/links");
    // Creation names the establishment in the body, whereas the change and the removal below name
    // it in the path. The role is sent under its wire name, CAISSIER, not its label.
    EXPECT_EQ(created->body, QByteArray(R"({"resto_id":"E","role":"CAISSIER"})"));
    test::runTask(api().updateLinkRole(u"M"_s, u"E"_s, UserRole::barman));
    EXPECT_EQ(backend.lastRequest("PATCH", "/groupe/membres/M/links/E")->jsonObject(),
              (QJsonObject{{"role", "BARMAN"}}));
    test::runTask(api().deleteLink(u"M"_s, u"E"_s));
    EXPECT_TRUE(backend.lastRequest("DELETE", "/groupe/membres/M/links/E")->body.isEmpty());

    // Registering the same method and path again replaces the earlier answer, so the deletion that
    // has just succeeded is now refused.
    backend.on(
        "DELETE", "/groupe/membres/M/links/E",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "LINK_ACTIF_NON_SUPPRIMABLE"}, {"message", "non"}}}},
            409));
    // Caught by hand because the code needs checking as well as the type: it sits under "detail"
    // in the body and must reach e.code(), where groupeErrorMessage finds its sentence.
    try {
        test::runTask(api().deleteLink(u"M"_s, u"E"_s));
        FAIL() << "a refusal should raise";
    } catch (const ConflictException& e) {
        EXPECT_EQ(e.code(), std::optional<QString>(u"LINK_ACTIF_NON_SUPPRIMABLE"_s));
    }
    // A successful status with no body is a read error and must not pass for an empty dashboard.
    backend.on("GET", "/groupe/dashboard", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().getDashboard(QDate(2025, 3, 7))), JsonReadError);
}

TEST_F(GroupeApiTest, TheEstablishmentsComeFromTodaysDashboardByName) {
    // The answer lists Zinc before bistrot, so the expected order can only come from the sort by
    // name, not from the server.
    backend.on("GET", "/groupe/dashboard",
               StandInResponse::json(
                   dashboardJson(QJsonArray{QJsonObject{{"resto_id", "r2"}, {"nom", "Zinc"}},
                                            QJsonObject{{"resto_id", "r1"}, {"nom", "bistrot"}}})));
    const QList<GroupeEtablissementRef> etablissements =
        test::runTask(container->scope().future(groupeEtablissementsProvider));
    EXPECT_EQ(etablissements, (QList<GroupeEtablissementRef>{{u"r1"_s, u"bistrot"_s}, {u"r2"_s, u"Zinc"_s}}));
    // Must be registered before the provider is read, since that read sends the request. The
    // members come from their own route, not from the dashboard.
    backend.on("GET", "/groupe/membres",
               StandInResponse::json(QJsonObject{{"groupe", groupeInfoJson()},
                                                 {"membres", QJsonArray{QJsonObject{{"user_id", "u1"}}}}}));
    EXPECT_EQ(test::runTask(container->scope().future(groupeMembresProvider)).membres.size(), 1);
}

}  // namespace
}  // namespace tavik::groupe
