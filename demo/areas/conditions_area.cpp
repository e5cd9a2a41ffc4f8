// The establishment's terms of sale and booking for its customers: the template with the passages
// the establishment writes, its draft, its consumer mediator, the publication of a new version and
// the versions already published. The document is rendered from the template, the draft, the
// establishment's identity and the mediator, as the real server does.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kConditionsGabarits = u"conditions_gabarits"_s;
const QString kConditionsRows = u"conditions"_s;
const QString kConditionsVersions = u"conditions_versions"_s;
const QString kConditionsRestos = u"restos"_s;
// Template given to a terms row when conditionsRowOf first creates it. Until a row names another
// one, the establishment's document is rendered from this template.
const QString kConditionsGabaritParDefaut = u"gabarit-restauration"_s;
// These keys serve three ways under the same spelling: as fields of the PATCH body in
// saveMediateur, as columns of the terms row, and as fields of the mediateur object in
// conditionsEtat. A key added here is accepted, stored and sent back without other changes.
const QStringList kConditionsMediateurCles{u"mediateur_nom"_s, u"mediateur_site_web"_s,
                                           u"mediateur_adresse"_s, u"mediateur_email"_s};

// A missing key, a null, a non-string value and a text of blanks all come out as an empty string,
// so callers need just one isEmpty test to know that something is missing. A number stored where
// text is expected therefore counts as missing too.
QString conditionsText(const QJsonObject& row, const QString& key) {
    return row.value(key).toString().trimmed();
}

// The establishment's terms row, made empty at its first reading.
QJsonObject conditionsRowOf(DemoBackend& backend, const QString& restoId) {
    if (auto row = backend.store().find(kConditionsRows, restoId)) {
        return *row;
    }
    // The row takes the establishment's id as its own id, which is what the find above looks up.
    // Since this writes to the store, the manager routes check the caller's rights before they
    // call it.
    return backend.store().insert(kConditionsRows, QJsonObject{{u"id"_s, restoId},
                                                               {u"gabarit_id"_s, kConditionsGabaritParDefaut},
                                                               {u"completions"_s, QJsonObject()}});
}

// Yields an empty object when the row names a template the store does not hold; the readers then
// see empty texts and empty arrays rather than an error.
QJsonObject conditionsGabaritOf(DemoBackend& backend, const QJsonObject& row) {
    return backend.store()
        .find(kConditionsGabarits, row.value(u"gabarit_id"_s).toString())
        .value_or(QJsonObject());
}

// The versions of the establishment, newest first.
QList<QJsonObject> conditionsVersionsOf(DemoBackend& backend, const QString& restoId) {
    QList<QJsonObject> versions = backend.store().where(kConditionsVersions, u"resto_id"_s, restoId);
    // Callers take the first element as the version in force and its number as the highest one so
    // far, so this descending order is a rule they depend on. A version without a numeric numero
    // counts as 0 and goes to the end.
    std::sort(versions.begin(), versions.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"numero"_s).toInt() > b.value(u"numero"_s).toInt();
    });
    return versions;
}

// The value the document takes over for a required field; empty when missing.
QString conditionsChamp(const QString& cle, const QJsonObject& resto, const QJsonObject& row) {
    // The one field put together from several columns: the street, then postcode and town joined
    // by a space. A missing postcode or town is left out without leaving a stray blank or comma.
    if (cle == u"adresse_complete"_s) {
        QStringList town;
        for (const QString& key : {u"code_postal"_s, u"ville"_s}) {
            if (!conditionsText(resto, key).isEmpty()) {
                town.append(conditionsText(resto, key));
            }
        }
        QStringList parts;
        if (!conditionsText(resto, u"adresse"_s).isEmpty()) {
            parts.append(conditionsText(resto, u"adresse"_s));
        }
        // The stored address often holds the town already.
        if (!town.isEmpty() && !(parts.value(0).contains(town.join(u" "_s)))) {
            // With "12 rue Haute" stored beside 69001 and Lyon, the result is "12 rue Haute, 69001
            // Lyon". If the address already reads "12 rue Haute, 69001 Lyon", nothing is added.
            // Without an address, the town stands alone.
            parts.append(town.join(u" "_s));
        }
        return parts.join(u", "_s);
    }
    // These four come from the establishment's identity row. The other keys, such as the
    // mediator's, fall through to the terms row, so a required field unknown to both simply reads
    // as empty.
    if (cle == u"nom"_s || cle == u"telephone"_s || cle == u"email"_s || cle == u"siret"_s) {
        return conditionsText(resto, cle);
    }
    return conditionsText(row, cle);
}

// Result of one rendering. The two lists are the template's own entries, each completed with its
// current value or state, in template order. manquants holds what blocks publication: publier
// refuses and conditionsEtat reports publiable as false while it has entries.
struct ConditionsRendu {
    QString markdown;
    QJsonArray emplacements;
    QJsonArray champsRequis;
    QJsonArray manquants;
};

// Replaces the markers of the template's text one kind after the other and collects what is
// missing on the way. It writes nothing to the store, so conditionsEtat can use it for the preview
// and publier for the final text, and both get the same document from the same data.
ConditionsRendu conditionsRendre(DemoBackend& backend, const QString& restoId, const QJsonObject& row) {
    const QJsonObject gabarit = conditionsGabaritOf(backend, row);
    const QJsonObject resto = backend.store().find(kConditionsRestos, restoId).value_or(QJsonObject());
    const QJsonObject completions = row.value(u"completions"_s).toObject();
    ConditionsRendu out;
    out.markdown = gabarit.value(u"texte"_s).toString();
    // The name is filled in whether or not the template lists it among its required fields. If it
    // is listed, the later loop finds its marker already gone but still reports it as missing when
    // empty.
    out.markdown.replace(u"{{champ:nom}}"_s, conditionsChamp(u"nom"_s, resto, row));
    for (const QJsonValue& value : gabarit.value(u"emplacements"_s).toArray()) {
        // A copy of the template's entry: the value inserted below goes into the answer and leaves
        // the stored template as it was.
        QJsonObject emplacement = value.toObject();
        const QString cle = emplacement.value(u"cle"_s).toString();
        const QString texte = completions.value(cle).toString().trimmed();
        // An unwritten passage is sent as null rather than as an empty text, so the client can
        // tell it from a written one.
        emplacement.insert(u"valeur"_s, texte.isEmpty() ? QJsonValue() : QJsonValue(texte));
        const QString libelle = emplacement.value(u"libelle"_s).toString();
        out.markdown.replace(u"{{passage:"_s + cle + u"}}"_s,
                             texte.isEmpty() ? u"[À COMPLÉTER : "_s + libelle + u"]"_s : texte);
        // The visible marker in the text appears for each empty passage, but just the mandatory
        // ones join the missing list and hold back publication.
        if (texte.isEmpty() && emplacement.value(u"obligatoire"_s).toBool()) {
            out.manquants.append(QJsonObject{{u"type"_s, u"emplacement"_s},
                                             {u"cle"_s, cle},
                                             {u"libelle"_s, libelle},
                                             {u"aide"_s, emplacement.value(u"aide"_s)}});
        }
        out.emplacements.append(emplacement);
    }
    // Required fields come after the passages, so a marker for one of them written inside a
    // passage is filled in as well. The values come from the establishment's identity or the
    // mediator, not from the draft.
    for (const QJsonValue& value : gabarit.value(u"champs_requis"_s).toArray()) {
        QJsonObject champ = value.toObject();
        const QString cle = champ.value(u"cle"_s).toString();
        const QString valeur = conditionsChamp(cle, resto, row);
        // The client receives whether the field is filled, not its value; the value itself shows
        // in the rendered text.
        champ.insert(u"renseigne"_s, !valeur.isEmpty());
        out.markdown.replace(
            u"{{champ:"_s + cle + u"}}"_s,
            valeur.isEmpty() ? u"[À COMPLÉTER : "_s + champ.value(u"libelle"_s).toString() + u"]"_s : valeur);
        if (valeur.isEmpty()) {
            out.manquants.append(QJsonObject{{u"type"_s, u"champ"_s},
                                             {u"cle"_s, cle},
                                             {u"libelle"_s, champ.value(u"libelle"_s)},
                                             {u"aide"_s, champ.value(u"aide"_s)}});
        }
        out.champsRequis.append(champ);
    }
    return out;
}

// Short form of a version for lists and for the state: the full text is left out because it can be
// long, and the establishment's id because the caller gave it in the path.
QJsonObject conditionsResume(const QJsonObject& version) {
    QJsonObject out = version;
    out.remove(u"contenu_markdown"_s);
    out.remove(u"resto_id"_s);
    return out;
}

// The newest version is the one in force.
QJsonObject conditionsActive(const QJsonObject& version) {
    QJsonObject out = conditionsResume(version);
    out.insert(u"est_active"_s, true);
    return out;
}

// The whole state of the terms screen, built afresh from the store. Both save handlers answer with
// it, so they must have written their row before calling it, or the client would get the former
// state back.
QJsonObject conditionsEtat(DemoBackend& backend, const QString& restoId) {
    const QJsonObject row = conditionsRowOf(backend, restoId);
    const QJsonObject gabarit = conditionsGabaritOf(backend, row);
    const ConditionsRendu rendu = conditionsRendre(backend, restoId, row);
    const QList<QJsonObject> versions = conditionsVersionsOf(backend, restoId);
    const std::optional<QJsonObject> active =
        versions.isEmpty() ? std::nullopt : std::optional<QJsonObject>(versions.first());
    QJsonObject mediateur;
    for (const QString& cle : kConditionsMediateurCles) {
        // Each mediator key is present in the answer, as null when it was not written, so the
        // client need not test for absent keys.
        mediateur.insert(cle, row.value(cle).isString() ? row.value(cle) : QJsonValue());
    }
    // The comparison with the version in force is made on the rendered text, not on the draft. A
    // new telephone number in the establishment's identity can therefore make the document differ
    // although no passage was touched.
    return QJsonObject{
        {u"apercu_markdown"_s, rendu.markdown},
        {u"manquants"_s, rendu.manquants},
        {u"identique_a_la_version_active"_s,
         active && active->value(u"contenu_markdown"_s).toString() == rendu.markdown},
        {u"gabarit"_s, QJsonObject{{u"code"_s, gabarit.value(u"code"_s)},
                                   {u"version"_s, gabarit.value(u"version"_s)},
                                   {u"avertissement"_s, gabarit.value(u"avertissement"_s)},
                                   {u"emplacements"_s, rendu.emplacements},
                                   {u"champs_requis"_s, rendu.champsRequis}}},
        {u"mediateur"_s, mediateur},
        {u"aide_mediateur"_s, gabarit.value(u"aide_mediateur"_s)},
        {u"version_active"_s, active ? QJsonValue(conditionsActive(*active)) : QJsonValue()},
        {u"brouillon"_s, QJsonObject{{u"completions"_s, row.value(u"completions"_s)},
                                     {u"template_code"_s, gabarit.value(u"code"_s)},
                                     {u"template_version"_s, gabarit.value(u"version"_s)},
                                     {u"updated_at"_s, row.value(u"updated_at"_s)}}},
        {u"publiable"_s, rendu.manquants.isEmpty()},
        {u"nb_versions"_s, int(versions.size())},
    };
}

// An engaged result is the refusal to send; nullopt lets the call go on. It takes the first path
// argument as the establishment's id, so a route that uses it must carry that id first.
std::optional<local_http::HttpAnswer> conditionsRefuse(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return refused;
    }
    return area::refuseUnlessManager(backend, call);
}

local_http::HttpAnswer conditionsErreur(int status, const QString& code, const QString& message,
                                        QJsonObject extra = {}) {
    // The code and message go in last and so win over entries of the same name in the extra
    // details. Everything sits under detail, where the client finds, for instance, the missing
    // items of a refused publication.
    extra.insert(u"code"_s, code);
    extra.insert(u"message"_s, message);
    return reply::json(QJsonObject{{u"detail"_s, extra}}, status);
}

// Replaces the draft's passages as a whole. With a and b stored, a body that holds just b leaves b
// alone in the draft, so the client must send each passage it wants to keep.
local_http::HttpAnswer saveBrouillon(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = conditionsRefuse(backend, call)) {
        return *refused;
    }
    QJsonObject row = conditionsRowOf(backend, call.arg(0));
    const QJsonValue given = call.body().value(u"completions"_s);
    if (!given.isObject()) {
        return reply::invalid({{u"completions"_s, u"Un objet est attendu."_s}});
    }
    // The accepted keys come from the template the row names, so a passage that belongs to another
    // template is refused.
    QStringList known;
    for (const QJsonValue& value : conditionsGabaritOf(backend, row).value(u"emplacements"_s).toArray()) {
        known.append(value.toObject().value(u"cle"_s).toString());
    }
    QJsonObject completions;
    const QJsonObject sent = given.toObject();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (!known.contains(it.key())) {
            // One unknown key ends the request before the store is touched, and the passages
            // already read are dropped with it.
            return conditionsErreur(422, u"CONDITIONS_EMPLACEMENT_INCONNU"_s,
                                    u"Passage inconnu du modèle : %1."_s.arg(it.key()));
        }
        if (!it.value().isString() && !it.value().isNull()) {
            return reply::invalid({{it.key(), u"Un texte est attendu."_s}});
        }
        // Null and blank texts pass the type check above but are not kept: sending one is how a
        // passage is cleared, and conditionsRendre then sees it as unwritten.
        if (!it.value().toString().trimmed().isEmpty()) {
            completions.insert(it.key(), it.value().toString().trimmed());
        }
    }
    row.insert(u"completions"_s, completions);
    row.insert(u"updated_at"_s, area::isoTime(QDateTime::currentDateTimeUtc()));
    backend.store().replace(kConditionsRows, row);
    return reply::json(conditionsEtat(backend, call.arg(0)));
}

// A partial update: a key absent from the body leaves its column alone, an empty text sets it to
// null, and a value that is not a string, null included, is an error.
local_http::HttpAnswer saveMediateur(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = conditionsRefuse(backend, call)) {
        return *refused;
    }
    QJsonObject row = conditionsRowOf(backend, call.arg(0));
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    for (const QString& cle : kConditionsMediateurCles) {
        if (!body.contains(cle)) {
            continue;
        }
        if (!body.value(cle).isString()) {
            errors.append({cle, u"Un texte est attendu."_s});
            continue;
        }
        const QString text = body.value(cle).toString().trimmed();
        if (cle == u"mediateur_site_web"_s && !text.isEmpty() && !text.startsWith(u"http://"_s) &&
            !text.startsWith(u"https://"_s)) {
            errors.append({cle, u"Value error, L'adresse doit commencer par https://."_s});
            continue;
        }
        // This changes the local copy of the row. Correct fields sent along with a wrong one are
        // not saved, because the errors collected by the loop stop the handler before the replace.
        row.insert(cle, text.isEmpty() ? QJsonValue() : QJsonValue(text));
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    backend.store().replace(kConditionsRows, row);
    return reply::json(conditionsEtat(backend, call.arg(0)));
}

// Freezes the rendered document as a new numbered version. Both refusals come before the first
// write, so a refused publication leaves the former versions as they were.
local_http::HttpAnswer publier(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = conditionsRefuse(backend, call)) {
        return *refused;
    }
    const QString restoId = call.arg(0);
    const QJsonObject row = conditionsRowOf(backend, restoId);
    const ConditionsRendu rendu = conditionsRendre(backend, restoId, row);
    // The missing items are sent with the refusal, in the same shape as in conditionsEtat, so the
    // client can point to them.
    if (!rendu.manquants.isEmpty()) {
        return conditionsErreur(409, u"CONDITIONS_PUBLICATION_INCOMPLETE"_s,
                                u"Des éléments manquent avant de publier."_s,
                                QJsonObject{{u"manquants"_s, rendu.manquants}});
    }
    const QList<QJsonObject> versions = conditionsVersionsOf(backend, restoId);
    // Publishing twice without a change in between is refused, which keeps the numbering to
    // documents that really differ from the one before.
    if (!versions.isEmpty() && versions.first().value(u"contenu_markdown"_s).toString() == rendu.markdown) {
        return conditionsErreur(409, u"CONDITIONS_IDENTIQUES"_s,
                                u"Ce document est identique à la version en vigueur."_s);
    }
    // Each version is copied before its flag is cleared, so the list still holds the former state
    // for the numbering below. It was read before the new version is inserted, which therefore
    // keeps its own flag.
    for (QJsonObject old : versions) {
        old.insert(u"est_active"_s, false);
        backend.store().replace(kConditionsVersions, old);
    }
    // One above the highest number so far: 3, 2, 1 gives 4, and an establishment without versions
    // starts at 1.
    const int numero = versions.isEmpty() ? 1 : versions.first().value(u"numero"_s).toInt() + 1;
    const QJsonObject user = backend.store().find(u"users"_s, call.who.userId).value_or(QJsonObject());
    // The outer trim removes the joining space when one of the two names is missing. With neither,
    // the result is empty and the version records null as its publisher.
    const QString publisher =
        QString(conditionsText(user, u"first_name"_s) + u" "_s + conditionsText(user, u"last_name"_s))
            .trimmed();
    // The text itself is stored, with the digest of its UTF-8 bytes, so later changes to the
    // template, the draft or the establishment's identity do not alter what was published.
    const QJsonObject version = backend.store().insert(
        kConditionsVersions,
        QJsonObject{
            {u"id"_s, DemoStore::newId(u"conditions-version"_s)},
            {u"resto_id"_s, restoId},
            {u"numero"_s, numero},
            {u"published_at"_s, area::isoTime(QDateTime::currentDateTimeUtc())},
            {u"published_by_nom"_s, publisher.isEmpty() ? QJsonValue() : QJsonValue(publisher)},
            {u"est_active"_s, true},
            {u"url_html"_s, u"https://conditions.tavik.example/%1/v%2"_s.arg(restoId).arg(numero)},
            {u"contenu_sha256"_s,
             QString::fromLatin1(
                 QCryptographicHash::hash(rendu.markdown.toUtf8(), QCryptographicHash::Sha256).toHex())},
            {u"contenu_markdown"_s, rendu.markdown}});
    return reply::json(version, 201);
}

local_http::HttpAnswer listVersions(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = conditionsRefuse(backend, call)) {
        return *refused;
    }
    const QList<QJsonObject> versions = conditionsVersionsOf(backend, call.arg(0));
    // A negative or unreadable offset becomes 0. The limit is 20 when not given and is held
    // between 1 and 100, so a request for 500 gets 100 rows, and the answer states the values
    // really used.
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 20 : call.query(u"limit"_s).toInt(), 1, 100);
    QJsonArray items;
    for (qsizetype i = offset; i < versions.size() && i < offset + limit; ++i) {
        QJsonObject item = conditionsResume(versions[i]);
        // The index counts from the newest version of the whole list, not of the page: with an
        // offset of 20, no row is marked active. The stored flag is overwritten, so the order
        // alone decides.
        item.insert(u"est_active"_s, i == 0);
        items.append(item);
    }
    return reply::json(QJsonObject{
        {u"items"_s, items}, {u"total"_s, int(versions.size())}, {u"offset"_s, offset}, {u"limit"_s, limit}});
}

// The terms in force as a guest's page reads them: the newest version in full; none before a
// first publication.
local_http::HttpAnswer publicActiveVersion(DemoBackend& backend, const QString& restoId) {
    const QList<QJsonObject> versions = conditionsVersionsOf(backend, restoId);
    // Answering here also keeps an anonymous request from creating a terms row, since
    // conditionsRowOf is reached just for an establishment that has published.
    if (versions.isEmpty()) {
        return reply::notFound(u"Aucune condition publiée."_s);
    }
    const QJsonObject& version = versions.first();
    const QJsonObject gabarit = conditionsGabaritOf(backend, conditionsRowOf(backend, restoId));
    const QString markdown = version.value(u"contenu_markdown"_s).toString();
    // The digest is computed again from the text being sent, so the two agree whatever the stored
    // row holds.
    return reply::json(
        QJsonObject{{u"id"_s, version.value(u"id"_s)},
                    {u"id_resto"_s, restoId},
                    {u"numero"_s, version.value(u"numero"_s)},
                    {u"published_at"_s, version.value(u"published_at"_s)},
                    {u"template_code"_s, gabarit.value(u"code"_s).toString()},
                    {u"template_version"_s, gabarit.value(u"version"_s).toString()},
                    {u"contenu_markdown"_s, markdown},
                    {u"contenu_sha256"_s,
                     QString::fromLatin1(
                         QCryptographicHash::hash(markdown.toUtf8(), QCryptographicHash::Sha256).toHex())},
                    {u"est_active"_s, true},
                    {u"url_html"_s, version.value(u"url_html"_s)}});
}

}  // namespace

void addConditionsArea(DemoBackend& backend) {
    // The handlers keep this pointer and run long after this function has returned, so the backend
    // must outlive its routes.
    DemoBackend* b = &backend;
    // The one route open without signing in. The others ask for a signed-in person and then apply
    // conditionsRefuse, because being signed in does not yet make someone a manager of this
    // establishment.
    backend.route("GET", u"/restos/public/{}/conditions"_s, Access::Public,
                  [b](const DemoCall& call) { return publicActiveVersion(*b, call.arg(0)); });
    backend.route("GET", u"/restos/{}/conditions"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = conditionsRefuse(*b, call)) {
            return *refused;
        }
        return reply::json(conditionsEtat(*b, call.arg(0)));
    });
    backend.route("PUT", u"/restos/{}/conditions/brouillon"_s, Access::Person,
                  [b](const DemoCall& call) { return saveBrouillon(*b, call); });
    backend.route("PATCH", u"/restos/{}/conditions/mediateur"_s, Access::Person,
                  [b](const DemoCall& call) { return saveMediateur(*b, call); });
    backend.route("POST", u"/restos/{}/conditions/publier"_s, Access::Person,
                  [b](const DemoCall& call) { return publier(*b, call); });
    backend.route("GET", u"/restos/{}/conditions/versions"_s, Access::Person,
                  [b](const DemoCall& call) { return listVersions(*b, call); });
    backend.route("GET", u"/restos/{}/conditions/versions/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = conditionsRefuse(*b, call)) {
            return *refused;
        }
        const std::optional<QJsonObject> version = b->store().find(kConditionsVersions, call.arg(1));
        // The version is looked up by its id alone, so its owner is compared with the path's
        // establishment. A version of another establishment gets the same 404 as one that does not
        // exist.
        if (!version || version->value(u"resto_id"_s).toString() != call.arg(0)) {
            return reply::notFound(u"Version introuvable."_s);
        }
        const QList<QJsonObject> versions = conditionsVersionsOf(*b, call.arg(0));
        // Unlike the list, this answer keeps the full text. Its active flag is worked out by
        // comparing ids with the newest version rather than read from the row.
        QJsonObject out = *version;
        out.remove(u"resto_id"_s);
        out.insert(u"est_active"_s,
                   !versions.isEmpty() && versions.first().value(u"id"_s) == version->value(u"id"_s));
        return reply::json(out);
    });
}

}  // namespace tavik::demo
