// The publisher's purchase pieces (super-administrators only): the filtered list, the duplicate
// check, the qualification referential under its aliases, ECB conversions, the import of a
// justificatif, and one piece with its payments, line qualification, validation and corrections.

#include "areas/demo_areas.h"
#include "areas/editeur_rows.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;
using namespace editeur;

// The rows of one table of the qualification grid, as served (the store's ids left out).
QJsonArray grille(DemoBackend& backend, const QString& collection) {
    QJsonArray lignes;
    // Each row is taken by value, so removing its id changes the served copy and not the store.
    for (QJsonObject row : backend.store().rows(collection)) {
        row.remove(u"id"_s);
        lignes.append(row);
    }
    return lignes;
}

// Filters add up: a piece must pass each one that is given. Inside a repeated parameter one match
// is enough, so types=FACTURE&types=AVOIR keeps both kinds.
bool correspond(const QJsonObject& a, const DemoCall& call) {
    const QUrlQuery& q = call.request.query;
    const QStringList types = q.allQueryItemValues(u"types"_s, QUrl::FullyDecoded);
    if (!types.isEmpty() && !types.contains(a.value(u"type"_s).toString())) {
        return false;
    }
    const QStringList mecanismes = q.allQueryItemValues(u"mecanismes"_s, QUrl::FullyDecoded);
    if (!mecanismes.isEmpty() && !mecanismes.contains(a.value(u"mecanisme"_s).toString())) {
        return false;
    }
    // A parameter counts as soon as it is present, even when empty: "statut_paiement=" keeps only
    // the pieces that have no such status.
    for (const QString& cle : {u"fournisseur_id"_s, u"statut_saisie"_s, u"statut_paiement"_s}) {
        if (q.hasQueryItem(cle) && call.query(cle) != a.value(cle).toString()) {
            return false;
        }
    }
    // Kept apart from the loop above because the parameter and the field have different names.
    if (q.hasQueryItem(u"periode_id"_s) &&
        call.query(u"periode_id"_s) != a.value(u"periode_rattachement_id"_s).toString()) {
        return false;
    }
    // ISO dates sort as text, so plain comparisons do. Both bounds are included: a piece dated on
    // the first or the last day is kept. A piece without a date reads as empty text, which comes
    // before any start date and is dropped by it.
    const QString jour = a.value(u"date_facture"_s).toString();
    if ((q.hasQueryItem(u"date_debut"_s) && jour < call.query(u"date_debut"_s)) ||
        (q.hasQueryItem(u"date_fin"_s) && jour > call.query(u"date_fin"_s))) {
        return false;
    }
    // Looks in the number and in the supplier's id, not in a supplier's name. An empty text lets
    // the piece through.
    const QString texte = call.query(u"q"_s).toLower();
    return texte.isEmpty() || a.value(u"numero"_s).toString().toLower().contains(texte) ||
           a.value(u"fournisseur_id"_s).toString().toLower().contains(texte);
}

local_http::HttpAnswer lister(DemoBackend& backend, const DemoCall& call) {
    QList<QJsonObject> trouves;
    for (const QJsonObject& a : backend.store().rows(kAchats)) {
        if (correspond(a, call)) {
            trouves.append(a);
        }
    }
    // The most recent first.
    std::stable_sort(trouves.begin(), trouves.end(), [](const QJsonObject& x, const QJsonObject& y) {
        // Compares ISO dates as text; being stable, the sort leaves pieces of the same day in the
        // order of the store, so pages don't shuffle between calls.
        return x.value(u"date_facture"_s).toString() > y.value(u"date_facture"_s).toString();
    });
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    // Keeps a page between 1 and 200 rows: a limit of 500 becomes 200, and 0 becomes 1.
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 200);
    QJsonArray items;
    // With 45 pieces found, offset 40 and limit 20, the loop takes indexes 40 to 44. An offset
    // past the end gives an empty page, and the total still says 45.
    for (qsizetype i = offset; i < std::min(trouves.size(), offset + limit); ++i) {
        items.append(trouves[i]);
    }
    return reply::json(QJsonObject{
        {u"items"_s, items}, {u"total"_s, trouves.size()}, {u"offset"_s, offset}, {u"limit"_s, limit}});
}

// The piece after a change, stored and answered.
local_http::HttpAnswer enregistrer(DemoBackend& backend, QJsonObject achat) {
    // Changes to an existing piece end here, so callers only set their inputs and leave derived
    // fields to recalculerPiece. It has to run before the replace, so that the stored piece and
    // the answered one carry the same results.
    achat = recalculerPiece(achat);
    achat.insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kAchats, achat);
    return reply::json(detailDe(backend, achat));
}

// The lines of a saved draft as the server's engine leaves them. A line sent without a mechanism of
// its own gets the piece's; a line the engine could not decide before stays to decide until the
// user confirms it or names its service category (the engine lacks the same elements as before).
QJsonArray lignesDepuis(const QJsonArray& corps, const QJsonObject& avant, const QJsonObject& apres) {
    // Lines are rebuilt from the body, not patched: an old line that is not sent disappears. The
    // old ones serve only to know which were still undecided.
    const QJsonArray anciennes = avant.value(u"lignes_tva"_s).toArray();
    const QString achatId = apres.value(u"id"_s).toString();
    QJsonArray lignes;
    for (qsizetype i = 0; i < corps.size(); ++i) {
        QJsonObject l = corps[i].toObject();
        // Taken out, not just read: this flag and "mecanisme" belong to the request and must not
        // end up in the stored line.
        const bool confirmee = l.take(u"confirmee_par_utilisateur"_s).toBool();
        const QJsonValue mecanisme = l.take(u"mecanisme"_s);
        // Each save gives the lines new ids, over any id sent. The id needed to qualify a line
        // must therefore come from the latest answer.
        l.insert(u"id"_s, DemoStore::newId(u"eacl"_s));
        l.insert(u"achat_id"_s, achatId);
        // A mechanism sent under the short name is stored under the name the lines use; if both
        // are sent, mecanisme_tva wins.
        if (!l.contains(u"mecanisme_tva"_s) && mecanisme.isString()) {
            l.insert(u"mecanisme_tva"_s, mecanisme);
        }
        // Must be read before the piece's mechanism is filled in just below; read after, a line
        // that merely inherits it would pass for one set by hand.
        const bool forcee = l.value(u"mecanisme_tva"_s).isString();
        if (!forcee) {
            l.insert(u"mecanisme_tva"_s, apres.value(u"mecanisme"_s));
        }
        // Old and new lines are paired by position, as the ids change at each save. A line beyond
        // the old count has no past and can't be undecided.
        const bool indecise =
            i < anciennes.size() &&
            anciennes[i].toObject().value(u"statut_qualification"_s) == u"VERIFICATION_REQUISE"_s;
        // A confirmation outranks a mechanism set by hand, which outranks the inherited one: a
        // line sent with both a mechanism and the confirmation is CONFIRMEE_UTILISATEUR.
        l.insert(u"origine_decision"_s, confirmee ? u"CONFIRMEE_UTILISATEUR"_s
                                        : forcee  ? u"MANUELLE"_s
                                                  : u"AUTOMATIQUE"_s);
        // The doubt survives only if three things hold: the old line was undecided, the user did
        // not confirm, and no service category is named. Changing the amounts or the mechanism
        // alone does not lift it.
        l.insert(u"statut_qualification"_s,
                 indecise && !confirmee && !l.value(u"categorie_service"_s).isString()
                     ? u"VERIFICATION_REQUISE"_s
                     : u"QUALIFIEE"_s);
        lignes.append(l);
    }
    return lignes;
}

// Checks and merging work on a copy; nothing is stored unless the call gets as far as enregistrer.
local_http::HttpAnswer modifier(DemoBackend& backend, const DemoCall& call, QJsonObject achat) {
    if (achat.value(u"statut_saisie"_s) == u"VALIDEE"_s) {
        return refus(409, u"EDITEUR_ACHAT_VALIDEE_NON_MODIFIABLE"_s, u"Pièce validée."_s);
    }
    // The flag and the lines are taken out of the body first, so that the merge below copies only
    // plain fields of the piece.
    QJsonObject corps = call.body();
    const bool ignorer = corps.take(u"ignorer_doublon"_s).toBool();
    const QJsonArray lignes = corps.take(u"lignes_tva"_s).toArray();
    // The number is required in each call, even if it does not change; blanks alone count as
    // missing.
    if (corps.value(u"numero"_s).toString().trimmed().isEmpty()) {
        return reply::invalid({{u"numero"_s, u"Le numéro est obligatoire."_s}});
    }
    // A snapshot taken before the merge: lignesDepuis needs the piece as it was for the old
    // doubts, and the merged piece for the mechanism that lines inherit.
    const QJsonObject avant = achat;
    // Fields that are not sent keep their value. The lines are the exception: the set that is sent
    // replaces the old one whole.
    for (auto it = corps.begin(); it != corps.end(); ++it) {
        achat.insert(it.key(), it.value());
    }
    achat.insert(u"lignes_tva"_s, lignesDepuis(lignes, avant, achat));
    // Runs on the merged piece, so it judges the new number and supplier, not the stored ones. The
    // user can pass over it with the flag.
    if (!ignorer && !doublonsDe(backend, achat).isEmpty()) {
        return refus(409, u"EDITEUR_ACHAT_DOUBLON"_s, u"Doublon."_s);
    }
    return enregistrer(backend, achat);
}

// The refusals go from the piece's own state to its comparison with others, and all come before
// the first change. A piece that is already validated is refused, so its date and period are not
// computed twice.
local_http::HttpAnswer valider(DemoBackend& backend, const DemoCall& call, QJsonObject achat) {
    if (achat.value(u"statut_saisie"_s) == u"VALIDEE"_s) {
        return refus(409, u"EDITEUR_ACHAT_DEJA_VALIDEE"_s, u"Déjà validée."_s);
    }
    if (achat.value(u"lignes_tva"_s).toArray().isEmpty()) {
        return refus(422, u"EDITEUR_ACHAT_LIGNES_TVA_REQUISES"_s, u"Lignes requises."_s);
    }
    // Lines still to decide block the validation, and their numbers go with the answer so that the
    // client can point at them. modifier or qualifier can settle them.
    const QJsonArray aTrancher = lignesATrancher(achat);
    if (!aTrancher.isEmpty()) {
        return refus(409, u"EDITEUR_ACHAT_QUALIFICATION_A_CONFIRMER"_s, u"Lignes à trancher."_s,
                     {{u"numeros_ligne"_s, aTrancher}});
    }
    // The flag comes from the query here, while modifier reads it from the body; only the exact
    // text "true" counts.
    if (call.query(u"ignorer_doublon"_s) != u"true" && !doublonsDe(backend, achat).isEmpty()) {
        return refus(409, u"EDITEUR_ACHAT_DOUBLON"_s, u"Doublon."_s);
    }
    // The date of the fait générateur is used when the piece has one, else the invoice date. The
    // same day serves as date_exigibilite and to choose the period, so the two can't disagree.
    const QString jour = achat.value(u"date_fait_generateur"_s).isString()
                             ? achat.value(u"date_fait_generateur"_s).toString()
                             : achat.value(u"date_facture"_s).toString();
    achat.insert(u"statut_saisie"_s, u"VALIDEE"_s);
    achat.insert(u"date_exigibilite"_s, jour);
    const std::optional<QJsonObject> periode = periodeCouvrant(backend, jour);
    // When no period covers the day, a null is stored: the validation goes through with no period
    // attached.
    achat.insert(u"periode_rattachement_id"_s, periode ? periode->value(u"id"_s) : QJsonValue());
    return enregistrer(backend, achat);
}

// The second path argument is the line's id. The other lines stay as they are, though the whole
// piece is recalculated when it is stored.
local_http::HttpAnswer qualifier(DemoBackend& backend, const DemoCall& call, QJsonObject achat) {
    QJsonArray lignes = achat.value(u"lignes_tva"_s).toArray();
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        QJsonObject l = lignes[i].toObject();
        if (l.value(u"id"_s).toString() != call.arg(1)) {
            continue;
        }
        QJsonObject corps = call.body();
        const bool confirmee = corps.take(u"confirmee_par_utilisateur"_s).toBool();
        // The fields that are sent overwrite the line's own before the decision is judged, so a
        // mechanism or a category given in this very call counts.
        for (auto it = corps.begin(); it != corps.end(); ++it) {
            l.insert(it.key(), it.value());
        }
        const bool decidee = l.value(u"mecanisme_tva"_s).isString();
        l.insert(u"origine_decision"_s, confirmee ? u"CONFIRMEE_UTILISATEUR"_s : u"MANUELLE"_s);
        // A line needs a mechanism, and either the confirmation or a service category. A
        // confirmation on a line without a mechanism therefore leaves it at VERIFICATION_REQUISE.
        l.insert(u"statut_qualification"_s,
                 decidee && (confirmee || l.value(u"categorie_service"_s).isString())
                     ? u"QUALIFIEE"_s
                     : u"VERIFICATION_REQUISE"_s);
        // Who confirmed and when is written only on a confirmation; a later change without one
        // leaves the earlier mark in place.
        if (confirmee) {
            l.insert(u"qualification_confirmee_le"_s, area::isoTime(backend.now()));
            l.insert(u"qualification_confirmee_par_user_id"_s, call.who.userId);
        }
        // The line and the array are copies, so both have to be put back before storing.
        lignes[i] = l;
        achat.insert(u"lignes_tva"_s, lignes);
        return enregistrer(backend, achat);
    }
    return refus(404, u"EDITEUR_ACHAT_LIGNE_INTROUVABLE"_s, u"Ligne introuvable."_s);
}

local_http::HttpAnswer ajouterPaiement(DemoBackend& backend, const DemoCall& call, QJsonObject achat) {
    QJsonObject p = call.body();
    // Compared in whole cents, so zero and negative amounts are refused without the rounding of
    // decimals.
    if (centimes(p.value(u"montant"_s)) <= 0) {
        return reply::invalid({{u"montant"_s, u"Le montant doit être positif."_s}});
    }
    // Set after the body is read, so an id or a piece id sent by the client is overwritten.
    p.insert(u"id"_s, DemoStore::newId(u"eacp"_s));
    p.insert(u"achat_id"_s, achat.value(u"id"_s));
    QJsonArray paiements = achat.value(u"paiements"_s).toArray();
    paiements.append(p);
    achat.insert(u"paiements"_s, paiements);
    return enregistrer(backend, achat);
}

local_http::HttpAnswer supprimerPaiement(DemoBackend& backend, const DemoCall& call, QJsonObject achat) {
    const std::optional<QJsonObject> periode =
        backend.store().find(kPeriodes, achat.value(u"periode_rattachement_id"_s).toString());
    // A payment can't be taken out once the piece's period is frozen, because its share has
    // already been declared. This comes before the search for the payment, so a frozen period
    // answers 409 even for an unknown id.
    if (periode && periode->value(u"est_figee"_s).toBool()) {
        return refus(409, u"EDITEUR_ACHAT_FRACTION_DECLAREE_FIGEE"_s, u"Fraction déjà déclarée."_s);
    }
    QJsonArray gardes;
    for (const QJsonValue& p : achat.value(u"paiements"_s).toArray()) {
        if (p.toObject().value(u"id"_s).toString() != call.arg(1)) {
            gardes.append(p);
        }
    }
    // The same size means that nothing was left out, so the id matched no payment and nothing is
    // stored.
    if (gardes.size() == achat.value(u"paiements"_s).toArray().size()) {
        return refus(404, u"EDITEUR_PAIEMENT_INTROUVABLE"_s, u"Règlement introuvable."_s);
    }
    achat.insert(u"paiements"_s, gardes);
    return enregistrer(backend, achat);
}

// The justificatif named in a multipart form: its bytes and name, or none.
std::optional<local_http::MultipartPart> fichierDe(const DemoCall& call) {
    // The first non-empty part of that name wins. An empty file counts as none, so both callers
    // answer it with the same 422 as a missing one.
    for (const local_http::MultipartPart& part : call.request.multipart()) {
        if (part.name == u"fichier" && !part.body.isEmpty()) {
            return part;
        }
    }
    return std::nullopt;
}

// Needs a piece that already has its id, since the storage key is built from it; importer sets the
// id first. Only the file's description goes into the piece (digest, type, size, name), not its
// bytes. A later file overwrites the description of the earlier one.
QJsonObject avecPiece(QJsonObject achat, const local_http::MultipartPart& fichier) {
    const QString nom = fichier.fileName.isEmpty() ? u"piece.pdf"_s : fichier.fileName;
    achat.insert(u"piece_storage_key"_s,
                 QString(u"editeur/pieces/"_s + achat.value(u"id"_s).toString() + u".pdf"_s));
    achat.insert(
        u"piece_sha256"_s,
        QString::fromLatin1(QCryptographicHash::hash(fichier.body, QCryptographicHash::Sha256).toHex()));
    // The type is judged by the name's ending, in upper or lower case, not by the content:
    // "scan.PNG" gives image/png, and anything else counts as a PDF.
    achat.insert(u"piece_mime"_s,
                 nom.endsWith(u".png"_s, Qt::CaseInsensitive) ? u"image/png"_s : u"application/pdf"_s);
    achat.insert(u"piece_taille_octets"_s, fichier.body.size());
    achat.insert(u"piece_nom_origine"_s, nom);
    return achat;
}

local_http::HttpAnswer importer(DemoBackend& backend, const DemoCall& call) {
    const std::optional<local_http::MultipartPart> fichier = fichierDe(call);
    if (!fichier) {
        return refus(422, u"EDITEUR_PIECE_JOINTE_REQUISE"_s, u"Fichier requis."_s);
    }
    QString type;
    for (const local_http::MultipartPart& part : call.request.multipart()) {
        if (part.name == u"type") {
            type = QString::fromUtf8(part.body);
        }
    }
    // Must match exactly, in capitals. It is checked before the piece is built, so a wrong type
    // leaves nothing behind.
    if (type != u"FACTURE" && type != u"AVOIR") {
        return reply::invalid({{u"type"_s, u"Type FACTURE ou AVOIR attendu."_s}});
    }
    const QString jour = backend.now().date().toString(Qt::ISODate);
    // The provisional number is the file name up to its first dot: "FA-12.v2.pdf" gives "FA-12".
    // Without a file name it is empty, and modifier will ask for one.
    const QString numero = QString(fichier->fileName).section(u'.', 0, 0);
    // The draft starts without lines, so valider refuses it until modifier has given it some. The
    // fields here are starting values that the user can change while the piece is a draft.
    QJsonObject achat{{u"id"_s, DemoStore::newId(u"eac"_s)},
                      {u"type"_s, type},
                      {u"numero"_s, numero},
                      {u"date_facture"_s, jour},
                      {u"devise"_s, u"EUR"_s},
                      {u"mecanisme"_s, u"ACHAT_FRANCE"_s},
                      {u"nature"_s, u"SERVICES"_s},
                      {u"mention_option_debits"_s, false},
                      {u"coefficient_admission"_s, u"1"_s},
                      {u"coefficient_assujettissement"_s, u"1"_s},
                      {u"statut_saisie"_s, u"BROUILLON"_s},
                      {u"created_at"_s, area::isoTime(backend.now())},
                      {u"lignes_tva"_s, QJsonArray()},
                      {u"paiements"_s, QJsonArray()}};
    // The file's fields are added first and the piece recalculated after, as enregistrer would do.
    // enregistrer itself isn't used because it replaces a stored row, and this one is new.
    achat = recalculerPiece(avecPiece(achat, *fichier));
    achat.insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().insert(kAchats, achat);
    return reply::json(detailDe(backend, achat), 201);
}

// EUR amount of a foreign amount at the ECB rate of the day or the last day before it: the
// amount divided by the rate, rounded to the cent (all on whole ten-thousandths).
local_http::HttpAnswer convertir(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject corps = call.body();
    const QString devise = corps.value(u"devise"_s).toString().toUpper();
    const QString jour = corps.value(u"date_exigibilite"_s).toString();
    std::optional<QJsonObject> cours;
    // Keeps the latest rate that is not after the day: with none on the day itself, such as a
    // weekend, the last one before it serves. The rates may come in any order.
    for (const QJsonObject& t : backend.store().where(u"editeur_taux_bce"_s, u"devise"_s, devise)) {
        if (t.value(u"date"_s).toString() <= jour &&
            (!cours || t.value(u"date"_s).toString() > cours->value(u"date"_s).toString())) {
            cours = t;
        }
    }
    if (!cours) {
        return refus(409, u"EDITEUR_TAUX_CHANGE_INDISPONIBLE"_s, u"Cotation indisponible."_s);
    }
    const qint64 montant = centimes(corps.value(u"montant"_s));
    // Multiplying by 100 before the conversion to cents gives the rate in ten-thousandths: 1.0850
    // becomes "108.50", then 10850.
    const qint64 taux =
        centimes(QString::number(cours->value(u"taux"_s).toString().toDouble() * 100, 'f', 2));
    // Doubling before the division, then adding 1 and halving, rounds to the nearest cent in whole
    // numbers. For 100.00 at 1.0850: 10000 * 10000 * 2 / 10850 is 18433, plus 1 is 18434, halved
    // is 9217, so 92.17. A rate of zero gives 0 instead of a division by zero.
    const qint64 eur = taux > 0 ? (montant * 10000 * 2 / taux + 1) / 2 : 0;
    return reply::json(QJsonObject{{u"montant"_s, depuisCentimes(montant)},
                                   {u"devise"_s, devise},
                                   {u"montant_eur"_s, depuisCentimes(eur)},
                                   {u"taux"_s, cours->value(u"taux"_s)},
                                   {u"date_taux"_s, cours->value(u"date"_s)},
                                   {u"source"_s, u"BCE"_s}});
}

}  // namespace

// Handlers capture the pointer by value, as they run long after this function has returned; the
// back-end must outlive them.
void addEditeurAchatsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const QString base = u"/admin/editeur/achats"_s;
    routeEditeur(backend, "GET", base, [b](const DemoCall& call) { return lister(*b, call); });
    routeEditeur(backend, "GET", base + u"/exists"_s, [b](const DemoCall& call) {
        // A stand-alone probe with just the fields the search is given, never stored. The piece
        // being edited passes its own id as exclure_id.
        QJsonObject cherche{{u"id"_s, call.query(u"exclure_id"_s)},
                            {u"numero"_s, call.query(u"numero"_s)},
                            {u"fournisseur_id"_s, call.query(u"fournisseur_id"_s)}};
        QJsonArray trouves;
        for (const QJsonValue& d : doublonsDe(*b, cherche)) {
            // The probe carries no type, so the type is compared here: an AVOIR with the same
            // number is not reported when a FACTURE is asked about.
            if (d.toObject().value(u"type"_s).toString() == call.query(u"type"_s)) {
                trouves.append(d);
            }
        }
        return reply::json(QJsonObject{{u"existe"_s, !trouves.isEmpty()},
                                       {u"numero_normalise"_s, numeroNormalise(call.query(u"numero"_s))},
                                       {u"achats"_s, trouves}});
    });
    // The grid is served under the aliases an older server used; the client normalises them.
    routeEditeur(backend, "GET", base + u"/categories-service"_s, [b](const DemoCall&) {
        return reply::json(QJsonObject{{u"categories"_s, grille(*b, u"editeur_ref_categories"_s)}});
    });
    routeEditeur(backend, "GET", base + u"/motifs-exoneration"_s, [b](const DemoCall&) {
        return reply::json(QJsonObject{{u"motifs"_s, grille(*b, u"editeur_ref_motifs"_s)}});
    });
    routeEditeur(backend, "POST", base + u"/convertir-devise"_s,
                 [b](const DemoCall& call) { return convertir(*b, call); });
    routeEditeur(backend, "POST", base + u"/import-piece"_s,
                 [b](const DemoCall& call) { return importer(*b, call); });

    // One piece: every action answers its detail.
    const auto surPiece = [b](ActionSurPiece action) { return editeur::surPiece(*b, std::move(action)); };
    // The handlers wrapped by surPiece receive the piece itself, not its id. It is their own copy,
    // so a change counts only once enregistrer has stored it.
    routeEditeur(backend, "GET", base + u"/{}"_s,
                 surPiece([b](const DemoCall&, QJsonObject a) { return reply::json(detailDe(*b, a)); }));
    routeEditeur(backend, "PATCH", base + u"/{}"_s,
                 surPiece([b](const DemoCall& call, QJsonObject a) { return modifier(*b, call, a); }));
    routeEditeur(backend, "DELETE", base + u"/{}"_s, surPiece([b](const DemoCall&, QJsonObject a) {
                     // A validated piece can't be deleted; any other goes with its lines and
                     // payments, which are stored inside it.
                     if (a.value(u"statut_saisie"_s) == u"VALIDEE"_s) {
                         return refus(409, u"EDITEUR_ACHAT_VALIDEE_NON_SUPPRIMABLE"_s, u"Pièce validée."_s);
                     }
                     b->store().remove(kAchats, a.value(u"id"_s).toString());
                     return reply::noContent();
                 }));
    routeEditeur(backend, "POST", base + u"/{}/valider"_s,
                 surPiece([b](const DemoCall& call, QJsonObject a) { return valider(*b, call, a); }));
    // Hands the piece on unchanged: the recalculation and the new updated_at of enregistrer are
    // the whole action.
    routeEditeur(backend, "POST", base + u"/{}/recalculer-exigibilite"_s,
                 surPiece([b](const DemoCall&, QJsonObject a) { return enregistrer(*b, a); }));
    routeEditeur(backend, "POST", base + u"/{}/paiements"_s,
                 surPiece([b](const DemoCall& call, QJsonObject a) { return ajouterPaiement(*b, call, a); }));
    routeEditeur(
        backend, "DELETE", base + u"/{}/paiements/{}"_s,
        surPiece([b](const DemoCall& call, QJsonObject a) { return supprimerPaiement(*b, call, a); }));
    routeEditeur(backend, "PATCH", base + u"/{}/lignes/{}/qualification"_s,
                 surPiece([b](const DemoCall& call, QJsonObject a) { return qualifier(*b, call, a); }));
    routeEditeur(
        backend, "GET", base + u"/{}/piece"_s, surPiece([](const DemoCall&, QJsonObject a) {
            // The storage key, set by avecPiece, is what tells that a justificatif was attached.
            if (!a.value(u"piece_storage_key"_s).isString()) {
                return refus(404, u"EDITEUR_PIECE_ABSENTE"_s, u"Aucun justificatif."_s);
            }
            // The page is drawn at each call from the piece's number, since the bytes of the file
            // were not kept in the piece; the type and size answered are those of this page.
            const QByteArray pdf = area::onePagePdf(u"Justificatif "_s + a.value(u"numero"_s).toString());
            // There is no address to download from: the URL is null and the content travels in the
            // answer as base64.
            return reply::json(QJsonObject{{u"achat_id"_s, a.value(u"id"_s)},
                                           {u"nom_origine"_s, a.value(u"piece_nom_origine"_s)},
                                           {u"mime"_s, u"application/pdf"_s},
                                           {u"taille_octets"_s, pdf.size()},
                                           {u"sha256"_s, a.value(u"piece_sha256"_s)},
                                           {u"download_url"_s, QJsonValue()},
                                           {u"fichier_base64"_s, QString::fromLatin1(pdf.toBase64())}});
        }));
    routeEditeur(backend, "POST", base + u"/{}/piece"_s, surPiece([b](const DemoCall& call, QJsonObject a) {
                     const std::optional<local_http::MultipartPart> fichier = fichierDe(call);
                     if (!fichier) {
                         return refus(422, u"EDITEUR_PIECE_JOINTE_REQUISE"_s, u"Fichier requis."_s);
                     }
                     // Also serves to replace a justificatif: the new description overwrites the
                     // old one under the same storage key.
                     return enregistrer(*b, avecPiece(a, *fichier));
                 }));
}

}  // namespace tavik::demo
