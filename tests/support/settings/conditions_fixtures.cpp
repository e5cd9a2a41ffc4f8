/*
 * Builds the JSON replies that tests feed to the conditions settings: the overall state, a
 * refusal, a page of the version list and a single version. The state is steered by an options
 * struct, and its list of missing items, preview text, template entries and publishable flag are
 * derived from the same switches so that they change together. The other builders depend on their
 * arguments alone, and nothing is kept between calls.
 */
#include "support/settings/conditions_fixtures.h"

namespace tavik::test {

using namespace Qt::StringLiterals;

namespace {

// `valeur` and `exemple` are taken as QJsonValue rather than QString so that a caller can pass
// JSON null, which stays distinct from an empty text.
QJsonObject conditionsPassageJson(const QString& cle, const QString& libelle, bool obligatoire,
                                  const QJsonValue& valeur, const QJsonValue& exemple) {
    return QJsonObject{{"cle", cle},
                       {"libelle", libelle},
                       {"aide", u"Précisez-le à vos clients."_s},
                       {"obligatoire", obligatoire},
                       {"valeur", valeur},
                       {"exemple", exemple}};
}

QJsonObject conditionsChampJson(const QString& cle, const QString& libelle, const QString& ou,
                                bool renseigne) {
    return QJsonObject{{"cle", cle},
                       {"libelle", libelle},
                       {"aide", u"Le document le reprend tel quel."_s},
                       {"ou_le_renseigner", ou},
                       {"renseigne", renseigne}};
}

}  // namespace

// With `retardRempli` false and `champsRemplis` true, `manquants` holds the single "retard" entry,
// the preview shows its À COMPLÉTER marker, the passage's `valeur` is null and `publiable` is
// false. With both false there are three entries; with both true there are none and `publiable`
// turns true.
QJsonObject conditionsEtatJson(const ConditionsEtatOptions& options) {
    QJsonArray manquants;
    if (!options.retardRempli) {
        manquants.append(QJsonObject{{"type", "emplacement"},
                                     {"cle", "retard"},
                                     {"libelle", "Retard d'un client"},
                                     {"aide", "Combien de temps gardez-vous une table ?"}});
    }
    // One switch governs both fields, here and in `champs_requis` below. The address is always
    // given as filled in, so it never appears among the missing ones. Unlike the "emplacement"
    // entry, these carry no `aide`.
    if (!options.champsRemplis) {
        manquants.append(QJsonObject{{"type", "champ"}, {"cle", "siret"}, {"libelle", "Numéro SIRET"}});
        manquants.append(QJsonObject{
            {"type", "champ"}, {"cle", "mediateur_site_web"}, {"libelle", "Site internet du médiateur"}});
    }
    QString markdown =
        u"# Conditions générales\n\n## Annulation\n\nSans frais jusqu'à 4 heures avant.\n\n## Retard\n\n"_s;
    // The marker repeats the passage's `libelle`, and the filled text is the same sentence as its
    // `valeur` below: change them together.
    markdown +=
        options.retardRempli ? u"La table est gardée 15 minutes."_s : u"[À COMPLÉTER : Retard d'un client]"_s;
    markdown += u"\n\n## Allergies\n\n[À COMPLÉTER : Allergies]\n"_s;
    // The optional "acompte" passage has a null `valeur` yet is not in `manquants`, so an empty
    // optional passage does not hold back `publiable`. The mediator's site comes from
    // `siteMediateur` alone (empty becomes null), independently of `champsRemplis`: a test about
    // that field has to set both.
    QJsonObject etat{
        {"apercu_markdown", markdown},
        {"manquants", manquants},
        {"identique_a_la_version_active", options.identique},
        {"gabarit",
         QJsonObject{
             {"code", "RESTAURATION_CGV"},
             {"version", "2026.1"},
             {"avertissement", "Ce document engage votre établissement envers vos clients."},
             {"emplacements",
              QJsonArray{conditionsPassageJson(u"annulation"_s, u"Annulation d'une réservation"_s, true,
                                               u"Sans frais jusqu'à 4 heures avant."_s, QJsonValue::Null),
                         conditionsPassageJson(u"retard"_s, u"Retard d'un client"_s, true,
                                               options.retardRempli
                                                   ? QJsonValue(u"La table est gardée 15 minutes."_s)
                                                   : QJsonValue::Null,
                                               u"Au-delà de 15 minutes, la table peut être rendue."_s),
                         conditionsPassageJson(u"allergenes"_s, u"Allergies"_s, false,
                                               u"Signalez toute allergie."_s, QJsonValue::Null),
                         conditionsPassageJson(u"acompte"_s, u"Acompte"_s, false, QJsonValue::Null,
                                               u"Un acompte est demandé pour les grandes tables."_s)}},
             {"champs_requis",
              QJsonArray{conditionsChampJson(u"adresse_complete"_s, u"Adresse de l'établissement"_s,
                                             u"Informations"_s, true),
                         conditionsChampJson(u"siret"_s, u"Numéro SIRET"_s, u"Légal & fiscal"_s,
                                             options.champsRemplis),
                         conditionsChampJson(u"mediateur_site_web"_s, u"Site internet du médiateur"_s,
                                             u"Médiateur"_s, options.champsRemplis)}}}},
        {"mediateur", QJsonObject{{"mediateur_nom", "CM2C"},
                                  {"mediateur_adresse", "14 rue Saint-Jean, 75017 Paris"},
                                  {"mediateur_site_web", options.siteMediateur.isEmpty()
                                                             ? QJsonValue(QJsonValue::Null)
                                                             : QJsonValue(options.siteMediateur)},
                                  {"mediateur_email", QJsonValue::Null}}},
        {"aide_mediateur", "Tout professionnel qui vend à des particuliers doit adhérer à un médiateur."},
        {"brouillon",
         QJsonObject{{"completions", QJsonObject{{"annulation", "Sans frais jusqu'à 4 heures avant."}}}}},
        {"publiable", manquants.isEmpty()},
        {"nb_versions", 2},
    };
    // Without an active version the key is absent, not null. Its address comes from `urlHtml`,
    // whereas the version builders below derive theirs from the number.
    if (options.versionActive) {
        etat.insert("version_active", QJsonObject{{"id", "v2"},
                                                  {"numero", 2},
                                                  {"published_at", "2026-09-14T14:05:00Z"},
                                                  {"est_active", true},
                                                  {"url_html", options.urlHtml},
                                                  {"published_by_nom", "Camille Moreau"}});
    }
    return etat;
}

// The refusal sits under a `detail` object, where `manquants` is left out altogether when the list
// is empty.
QJsonObject conditionsErreurJson(const QString& code, const QJsonArray& manquants) {
    QJsonObject detail{{"code", code}, {"message", u"Refusé."_s}};
    if (!manquants.isEmpty()) {
        detail.insert("manquants", manquants);
    }
    return QJsonObject{{"detail", detail}};
}

// Numbers run downwards from the newest: with a total of 25, an offset of 20 and a count of 5, the
// items are 5, 4, 3, 2, 1. `count` is not cut to what remains, so the caller keeps offset + count
// within `total`; beyond it the numbers would reach zero and below.
QJsonObject conditionsVersionsJson(int offset, int count, int total) {
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const int numero = total - offset - i;
        items.append(QJsonObject{{"id", u"v%1"_s.arg(numero)},
                                 {"numero", numero},
                                 {"published_at", "2026-09-14T14:05:00Z"},
                                 {"est_active", offset + i == 0},
                                 {"url_html", u"https://conditions.tavik.example/r1/v%1"_s.arg(numero)},
                                 {"published_by_nom", "Camille Moreau"}});
    }
    // `limit` stays 20 whatever `count` is, so a short page still reports the full page size.
    return QJsonObject{{"items", items}, {"total", total}, {"offset", offset}, {"limit", 20}};
}

// The id and address follow the same pattern as the list's items, so number 3 is "v3" in both.
// `est_active` is true for any number, even one that the list gives as inactive.
QJsonObject conditionsVersionJson(int numero, const QString& markdown) {
    return QJsonObject{{"id", u"v%1"_s.arg(numero)},
                       {"numero", numero},
                       {"published_at", "2026-09-14T14:05:00Z"},
                       {"est_active", true},
                       {"url_html", u"https://conditions.tavik.example/r1/v%1"_s.arg(numero)},
                       {"contenu_markdown", markdown}};
}

}  // namespace tavik::test
