/*
 * Turns the server's JSON for the customer terms into records, and joins successive pages of
 * published versions. The state record is the root: it reads its own fields and hands each nested
 * object or list to the record concerned. Three local helpers carry the tolerant cases (optional
 * texts, lists, nested objects), while the remaining fields go through JsonReader. Choosing a
 * helper or a reader call therefore decides whether an odd value is dropped or fails the reading.
 */
#include "features/staff/settings/models/conditions_client.h"

#include "core/utils/json_reader.h"

#include <QSet>

namespace tavik::settings {

namespace {

// An optional text: trimmed; blank, null or not a text gives nothing.
std::optional<QString> conditionsTexte(JsonView value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    // Trimming comes before the emptiness test, so "   " gives nothing and " abc " gives "abc".
    QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

// The JSON objects of a list, in order; anything but a list gives none.
template <typename F>
auto conditionsListe(JsonView value, F&& fromJson)
    -> QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> {
    QList<std::decay_t<std::invoke_result_t<F&, JsonView>>> out;
    if (!value.isArray()) {
        return out;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const JsonView element = value.at(i);
        // Elements of another type are skipped without an error: [{...}, null, 3] gives one
        // record. An object that fromJson rejects still fails the whole list, since nothing is
        // caught here.
        if (element.isObject()) {
            out.append(fromJson(element));
        }
    }
    return out;
}

// A nested object, or an empty one when the value is missing or not an object.
JsonView conditionsObjet(JsonView value) {
    // Static because the function returns a view: a local empty object would be gone before the
    // caller reads it.
    static const Json kVide = Json::object();
    return value.isObject() ? value : kVide.view();
}

}  // namespace

ConditionsClientBrouillon ConditionsClientBrouillon::fromJson(JsonView json) {
    const JsonReader r(json);
    ConditionsClientBrouillon out;
    const JsonView completions = r["completions"];
    if (completions.isObject()) {
        for (qsizetype i = 0; i < completions.size(); ++i) {
            // Pairs are appended in the order the object yields its keys, and a key whose text is
            // blank or not a text leaves no entry at all.
            if (const auto text = conditionsTexte(completions.valueAt(i))) {
                out.completions.append({completions.keyAt(i), *text});
            }
        }
    }
    out.templateCode = r.optString("template_code");
    out.templateVersion = r.optString("template_version");
    out.updatedAt = r.lenientDateTime("updated_at");
    return out;
}

// The two reading styles meet here: a number under "valeur" simply gives no value, while a number
// under "cle" fails the reading. The designated initializers must keep the declaration order of
// the struct, as in the other records built this way.
ConditionsClientEmplacement ConditionsClientEmplacement::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.cle = r.stringOr("cle"),
            .libelle = r.stringOr("libelle"),
            .aide = r.stringOr("aide"),
            .obligatoire = r.boolOr("obligatoire", false),
            .exemple = conditionsTexte(r["exemple"]),
            .valeur = conditionsTexte(r["valeur"])};
}

ConditionsClientChampRequis ConditionsClientChampRequis::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.cle = r.stringOr("cle"),
            .libelle = r.stringOr("libelle"),
            .aide = r.stringOr("aide"),
            .ouLeRenseigner = r.stringOr("ou_le_renseigner"),
            .renseigne = r.boolOr("renseigne", false)};
}

ConditionsClientGabarit ConditionsClientGabarit::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.code = r.optString("code"),
            .version = r.optString("version"),
            .avertissement = r.stringOr("avertissement"),
            .emplacements = conditionsListe(r["emplacements"], &ConditionsClientEmplacement::fromJson),
            .champsRequis = conditionsListe(r["champs_requis"], &ConditionsClientChampRequis::fromJson)};
}

ConditionsClientMediateur ConditionsClientMediateur::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.mediateurNom = conditionsTexte(r["mediateur_nom"]),
            .mediateurSiteWeb = conditionsTexte(r["mediateur_site_web"]),
            .mediateurAdresse = conditionsTexte(r["mediateur_adresse"]),
            .mediateurEmail = conditionsTexte(r["mediateur_email"])};
}

ConditionsClientManquant ConditionsClientManquant::fromJson(JsonView json) {
    const JsonReader r(json);
    (void)r.stringOr("aide");  // read for its type, not kept
    return {.type = r.stringOr("type"), .cle = r.stringOr("cle"), .libelle = r.stringOr("libelle")};
}

// The hash is read and discarded, so a value of the wrong type there still fails the summary
// although no field holds it.
ConditionsClientVersionResume ConditionsClientVersionResume::fromJson(JsonView json) {
    const JsonReader r(json);
    (void)r.optString("contenu_sha256");
    return {.id = r.stringOr("id"),
            .numero = r.integerOr("numero", 0),
            .publishedAt = r.lenientDateTime("published_at"),
            .estActive = r.boolOr("est_active", false),
            .urlHtml = r.stringOr("url_html"),
            .publishedByNom = conditionsTexte(r["published_by_nom"])};
}

ConditionsClientVersion ConditionsClientVersion::fromJson(JsonView json) {
    const JsonReader r(json);
    // The rest of the version is read for its types, as in a summary, and not kept.
    (void)ConditionsClientVersionResume::fromJson(json);
    return {.numero = r.integerOr("numero", 0), .contenuMarkdown = r.stringOr("contenu_markdown")};
}

ConditionsClientVersionsPage ConditionsClientVersionsPage::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.items = conditionsListe(r["items"], &ConditionsClientVersionResume::fromJson),
            .total = r.integerOr("total", 0),
            .offset = r.integerOr("offset", 0),
            .limit = r.integerOr("limit", 0)};
}

// Neither page is modified; the result is a new one. For example, a page holding ids 5 and 4 at
// offset 0, joined with one holding 4 and 3 at offset 2, gives 5, 4, 3 with offset 2. When an id
// is in both pages, this page's copy is kept.
ConditionsClientVersionsPage ConditionsClientVersionsPage::plus(
    const ConditionsClientVersionsPage& suivante) const {
    ConditionsClientVersionsPage out{
        .items = items, .total = suivante.total, .offset = suivante.offset, .limit = suivante.limit};
    QSet<QString> listed;
    for (const ConditionsClientVersionResume& item : items) {
        listed.insert(item.id);
    }
    for (const ConditionsClientVersionResume& item : suivante.items) {
        if (!listed.contains(item.id)) {
            // Recording the id at once also drops a repeat inside the further page itself. A
            // missing id reads as "", so at most one such item can be added.
            listed.insert(item.id);
            out.items.append(item);
        }
    }
    return out;
}

ConditionsClientEtat ConditionsClientEtat::fromJson(JsonView json) {
    const JsonReader r(json);
    ConditionsClientEtat out;
    out.apercuMarkdown = r.stringOr("apercu_markdown");
    out.manquants = conditionsListe(r["manquants"], &ConditionsClientManquant::fromJson);
    out.identiqueALaVersionActive = r.boolOr("identique_a_la_version_active", false);
    // A missing template or mediator becomes a record full of defaults, so these members can be
    // used without a presence test.
    out.gabarit = ConditionsClientGabarit::fromJson(conditionsObjet(r["gabarit"]));
    out.mediateur = ConditionsClientMediateur::fromJson(conditionsObjet(r["mediateur"]));
    out.aideMediateur = r.stringOr("aide_mediateur");
    // Not read through the empty-object helper: that would produce a version with an empty id and
    // number 0, which would look like a version in force. Left unset, the member says there is
    // none.
    if (r["version_active"].isObject()) {
        out.versionActive = ConditionsClientVersionResume::fromJson(r["version_active"]);
    }
    out.brouillon = ConditionsClientBrouillon::fromJson(conditionsObjet(r["brouillon"]));
    // These two stay optional so that an absent key remains distinct from false and from 0.
    out.publiable = r.optBool("publiable");
    out.nbVersions = r.optInteger("nb_versions");
    return out;
}

}  // namespace tavik::settings
