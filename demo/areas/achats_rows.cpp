/*
 * Builds the purchase and supplier payment rows the store keeps, and turns stored rows of
 * purchases, payments, documents, electronic invoices and receipts into the JSON answers given
 * out. Stored rows date things by a count of days before today, so calendar dates are worked out
 * again at each read and move along with the clock. Paid amounts, payment status and workflow
 * status are likewise derived from the payments at read time. The builders return a row without
 * inserting it, so the caller has to store it, and the answers work on copies that never go back
 * to the store.
 */
#include "areas/achats_rows.h"
#include "areas/facturx_rows.h"

#include "areas/area_support.h"
#include "areas/compta_factures_recues.h"
#include "core/utils/bank_details.h"

#include <QJsonArray>

#include <algorithm>

namespace tavik::demo::achats_rows {

using namespace Qt::StringLiterals;

namespace {

// Keys that may sit in a stored row but must not appear in an answer. Several of them are the
// source of an answer's dates, so a new key of this kind has to be added here as well as read
// where the date is computed.
const QStringList kSeedOnly{u"jours"_s,
                            u"echeance_jours"_s,
                            u"prevue_dans_jours"_s,
                            u"paye_jours"_s,
                            u"piece"_s,
                            u"psp_issue"_s,
                            u"psp_verifications"_s,
                            u"par_adresse"_s,
                            u"psp_consentement_attendu"_s,
                            u"heure_saisie"_s};

// Works on its own copy, so callers can still read the day counts from the original row after
// stripping them from the answer.
QJsonObject withoutSeedKeys(QJsonObject row) {
    for (const QString& key : kSeedOnly) {
        row.remove(key);
    }
    return row;
}

}  // namespace

QJsonArray pageDemandee(const DemoCall& call, const QList<QJsonObject>& rows, int maxLimit) {
    // A negative offset starts at the first row, and one past the end gives an empty array. A
    // limit that reads as 0 becomes 1, so such a call gets one row and not the whole list.
    // maxLimit must be at least 1 for the clamp to be valid.
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit = std::clamp(call.query(u"limit"_s).toInt(), 1, maxLimit);
    QJsonArray out;
    for (qsizetype i = offset; i < rows.size() && i < offset + limit; ++i) {
        out.append(rows.at(i));
    }
    return out;
}

double montant(const QJsonValue& value) {
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

namespace {

// Fixed notation with a dot, so 12.5 is written "12.50" and montant() can read it back.
QString money(double value) {
    return QString::number(value, 'f', 2);
}

// The two statuses whose amounts reduce what is owed. Payments in other statuses leave the balance
// as it is.
bool compteCommePaye(const QString& statut) {
    return statut == u"EXECUTE"_s || statut == u"EXTERNE"_s;
}

}  // namespace

// Positive counts go back in time and negative ones forward: -5 is five days ahead. The text
// carries no time zone and is to be read as local time.
QString jourLocal(DemoBackend& backend, int jours, int heure) {
    const QDate day = backend.now().toLocalTime().date().addDays(-jours);
    return QDateTime(day, QTime(heure, 0)).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
}

QString instantUtc(DemoBackend& backend, double jours) {
    // Counted from 09:00 today, so that an answer reads the same all day long.
    const QDateTime matin(backend.now().toLocalTime().date(), QTime(9, 0));
    // Fractions of a day are allowed: 0.02 is 1728 seconds, hence 08:31:12. The shift is in days
    // of 86400 seconds, so across a daylight saving change the local hour is no longer nine.
    return area::isoTime(matin.toUTC().addSecs(static_cast<qint64>(-jours * 86400)));
}

// Counts calendar days in local time, not spans of 24 hours: 23:00 yesterday seen from 01:00 today
// is 1. A future date gives a negative count, and an unreadable one gives 0, the same as today.
int joursAvantAujourdhui(DemoBackend& backend, const QString& dateHeure) {
    const QDateTime date = QDateTime::fromString(dateHeure, Qt::ISODateWithMs);
    if (!date.isValid()) {
        return 0;
    }
    return static_cast<int>(date.toLocalTime().date().daysTo(backend.now().toLocalTime().date()));
}

// Swaps date_heure for a day count and a time of day, which achatAnswer joins again. A purchase
// entered for yesterday at 14:30 is kept as 1 and 14:30:00.000, and goes on reading as yesterday
// when the day changes.
void noterDateAchat(DemoBackend& backend, QJsonObject& row, const QString& dateHeure) {
    row.insert(u"jours"_s, joursAvantAujourdhui(backend, dateHeure));
    const QDateTime date = QDateTime::fromString(dateHeure, Qt::ISODateWithMs);
    if (date.isValid()) {
        row.insert(u"heure_saisie"_s, date.toLocalTime().time().toString(u"HH:mm:ss.zzz"_s));
    }
    row.remove(u"date_heure"_s);
}

QJsonArray lignesTvaNumerotees(const QJsonArray& lignes, const QString& achatId) {
    QJsonArray out;
    int ordre = 0;
    for (const QJsonValue& value : lignes) {
        QJsonObject ligne = value.toObject();
        // Ids count from 1 while ordre counts from 0, so the first line of purchase "x" is
        // "x-tva1" with ordre 0. An id or ordre already on the line is overwritten.
        ligne.insert(u"id"_s, u"%1-tva%2"_s.arg(achatId).arg(ordre + 1));
        ligne.insert(u"ordre"_s, ordre++);
        out.append(ligne);
    }
    return out;
}

QJsonObject nouvelAchat(DemoBackend& backend, const QJsonObject& body, const QString& id) {
    QJsonObject row = body;
    row.insert(u"id"_s, id);
    noterDateAchat(backend, row, body.value("date_heure"_L1).toString());
    row.insert(u"lignes_tva"_s, lignesTvaNumerotees(body.value("lignes_tva"_L1).toArray(), id));
    row.insert(u"montant_ht"_s, money(body.value("montant_ht"_L1).toDouble()));
    row.insert(u"montant_ttc"_s, money(body.value("montant_ttc"_L1).toDouble()));
    row.insert(u"montant_tva_deductible"_s, money(body.value("montant_tva_deductible"_L1).toDouble()));
    row.insert(u"source"_s, u"MANUELLE"_s);
    row.insert(u"est_electronique"_s, false);
    row.insert(u"est_nouvelle"_s, true);
    // The name is copied into the row, so renaming the supplier later does not change this
    // purchase. With an unknown supplier, the body's own fournisseur_nom, if it has one, stays.
    if (const auto fournisseur =
            backend.store().find(u"fournisseurs"_s, body.value("fournisseur_id"_L1).toString())) {
        row.insert(u"fournisseur_nom"_s, fournisseur->value("nom"_L1));
    }
    // With these two present achatAnswer keeps them; without them it derives both from the day
    // count.
    row.insert(u"created_at"_s, area::isoTime(backend.now()));
    row.insert(u"updated_at"_s, area::isoTime(backend.now()));
    return row;
}

// Sets the validated state whatever the row's status was, so checking that the change is allowed
// is up to the caller.
QJsonObject achatValide(DemoBackend& backend, QJsonObject row) {
    row.insert(u"statut"_s, u"VALIDEE"_s);
    row.insert(u"est_nouvelle"_s, false);
    row.insert(u"updated_at"_s, area::isoTime(backend.now()));
    return row;
}

// The purchase must already have its id, supplier and invoice number, as they are copied into the
// payment. No payment id is made here: it comes from champs or is added by the caller.
QJsonObject nouveauPaiement(const QJsonObject& achat, double montant, const QString& moyen,
                            const QString& statut, const QJsonObject& champs) {
    QJsonObject row{{u"achat_id"_s, achat.value("id"_L1)},
                    {u"montant"_s, money(montant)},
                    {u"moyen_paiement"_s, moyen},
                    {u"id_resto"_s, achat.value("id_resto"_L1)},
                    {u"statut"_s, statut},
                    {u"achat_numero_facture"_s, achat.value("numero_facture"_L1)},
                    {u"fournisseur_id"_s, achat.value("fournisseur_id"_L1)},
                    {u"fournisseur_nom"_s, achat.value("fournisseur_nom"_L1)},
                    {u"fournisseur_iban_valide"_s, true}};
    // Applied last, so a key in champs wins over the default set above.
    for (auto it = champs.begin(); it != champs.end(); ++it) {
        row.insert(it.key(), it.value());
    }
    return row;
}

// The order of the tests decides. A draft stays to be checked even if money was paid, and a full
// payment hides payments still pending. A pending payment comes before a partial one: with 40 of
// 100 paid and 60 planned the answer is PAIEMENT_PROGRAMME, not SOLDE_A_PAYER.
QString statutWorkflow(const QString& statut, const QString& statutPaiement,
                       const QList<QJsonObject>& paiements) {
    if (statut == u"BROUILLON"_s) {
        return u"A_VERIFIER"_s;
    }
    if (statutPaiement == u"PAYEE"_s) {
        return u"PAYEE"_s;
    }
    for (const QJsonObject& p : paiements) {
        const QString s = p.value("statut"_L1).toString();
        if (s == u"PLANIFIE"_s || s == u"A_CONFIRMER"_s || s == u"INITIE"_s) {
            return u"PAIEMENT_PROGRAMME"_s;
        }
    }
    return statutPaiement == u"PARTIELLEMENT_PAYEE"_s ? u"SOLDE_A_PAYER"_s : u"A_PAYER"_s;
}

QString ibanCompact(const QString& iban) {
    QString compact;
    for (const QChar ch : iban) {
        if (!ch.isSpace()) {
            compact.append(ch.toUpper());
        }
    }
    return compact;
}

bool ibanValide(const QString& iban) {
    const QString compact = ibanCompact(iban);
    // Lengths are counted once spaces are gone, so an IBAN typed in groups of four passes as well
    // as a compact one. The length test comes first, and erreurIban sees only text of 15 to 34
    // characters.
    return compact.size() >= 15 && compact.size() <= 34 && !bank_details::erreurIban(compact);
}

QJsonObject paiementAnswer(DemoBackend& backend, const QJsonObject& row) {
    QJsonObject out = withoutSeedKeys(row);
    // Whether the supplier's IBAN checks out, from the supplier's sheet as it is now.
    if (const QString fournisseurId = row.value("fournisseur_id"_L1).toString(); !fournisseurId.isEmpty()) {
        // A supplier no longer in the store makes the IBAN invalid. A payment without a supplier
        // id keeps the value stored in its row.
        const auto fournisseur = backend.store().find(u"fournisseurs"_s, fournisseurId);
        out.insert(u"fournisseur_iban_valide"_s,
                   fournisseur.has_value() && ibanValide(fournisseur->value("iban"_L1).toString()));
    }
    const double jours = row.value("jours"_L1).toDouble();
    // Only a string counts as a stored time, so a null is replaced by one derived from the day
    // count, just as a missing key is.
    out.insert(u"created_at"_s, row.value("created_at"_L1).isString()
                                    ? row.value("created_at"_L1)
                                    : QJsonValue(instantUtc(backend, jours)));
    out.insert(u"updated_at"_s, row.value("updated_at"_L1).isString()
                                    ? row.value("updated_at"_L1)
                                    : QJsonValue(instantUtc(backend, jours)));
    if (row.contains("prevue_dans_jours"_L1)) {
        // The sign is turned because this count runs forward: 5 becomes -5 and gives midnight five
        // days from now.
        out.insert(u"date_prevue"_s, jourLocal(backend, -row.value("prevue_dans_jours"_L1).toInt(), 0));
    }
    if (row.contains("paye_jours"_L1)) {
        out.insert(u"date_paiement"_s, jourLocal(backend, row.value("paye_jours"_L1).toInt(), 0));
    }
    // An executed payment gets an execution time even when none was stored. Without paye_jours the
    // count is 0, which gives 09:00 today.
    if (row.value("statut"_L1).toString() == u"EXECUTE"_s && !out.contains("executed_at"_L1)) {
        out.insert(u"executed_at"_s, instantUtc(backend, row.value("paye_jours"_L1).toDouble()));
    }
    if (row.value("statut"_L1).toString() == u"INITIE"_s && !out.contains("psp_initiated_at"_L1)) {
        out.insert(u"psp_initiated_at"_s, instantUtc(backend, 0.02));
    }
    return out;
}

QJsonObject achatAnswer(DemoBackend& backend, const QJsonObject& row) {
    const QString id = row.value("id"_L1).toString();
    // Read once and used for the list of payments, the paid and pending sums and the workflow
    // status, so that these agree within one answer.
    const QList<QJsonObject> paiements = backend.store().where(kPaiementsFournisseurRows, u"achat_id"_s, id);
    double paye = 0.0;
    QJsonArray paiementsJson;
    for (const QJsonObject& p : paiements) {
        paiementsJson.append(paiementAnswer(backend, p));
        if (compteCommePaye(p.value("statut"_L1).toString())) {
            paye += montant(p.value("montant"_L1));
        }
    }
    const double ttc = montant(row.value("montant_ttc"_L1));
    // The half cent absorbs the rounding of sums in floating point, while a missing cent still
    // counts: 99.99 paid on 100.00 gives 99.995, so it is partly paid. As the first test comes
    // before the comparison, an invoice of 0 with no payment is NON_PAYEE.
    const QString statutPaiement = paye <= 0.0           ? u"NON_PAYEE"_s
                                   : paye + 0.005 >= ttc ? u"PAYEE"_s
                                                         : u"PARTIELLEMENT_PAYEE"_s;
    const QList<QJsonObject> documents = backend.store().where(kDocumentsStockRows, u"achat_id"_s, id);
    double engage = 0.0;
    for (const QJsonObject& p : paiements) {
        const QString s = p.value("statut"_L1).toString();
        // These are the same three statuses statutWorkflow treats as pending, and the two lists
        // have to change together. None of them counts as paid, so no payment enters both sums.
        if (s == u"PLANIFIE"_s || s == u"A_CONFIRMER"_s || s == u"INITIE"_s) {
            engage += montant(p.value("montant"_L1));
        }
    }
    const int jours = row.value("jours"_L1).toInt();
    QJsonObject out = withoutSeedKeys(row);
    // The time that was entered is put back on the computed day. Rows without one, or with one
    // that does not parse, get the default hour of jourLocal.
    if (const QTime heure = QTime::fromString(row.value("heure_saisie"_L1).toString(), u"HH:mm:ss.zzz"_s);
        heure.isValid()) {
        const QDate jour = backend.now().toLocalTime().date().addDays(-jours);
        out.insert(u"date_heure"_s, QDateTime(jour, heure).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s));
    } else {
        out.insert(u"date_heure"_s, jourLocal(backend, jours));
    }
    if (row.contains("echeance_jours"_L1)) {
        // The term runs from the purchase date: bought 10 days ago with 30 days to pay gives -20,
        // midnight 20 days ahead.
        out.insert(u"date_echeance"_s, jourLocal(backend, jours - row.value("echeance_jours"_L1).toInt(), 0));
    }
    // A purchase entered or corrected in the demo keeps the period it was given.
    if (!row.value("periode_tva"_L1).isString()) {
        // The period defaults to the first day of the purchase's month, so a purchase made on the
        // 17th of March belongs to the 1st of March.
        const QDate jour = backend.now().toLocalTime().date().addDays(-jours);
        out.insert(u"periode_tva"_s, QDate(jour.year(), jour.month(), 1).toString(Qt::ISODate));
    }
    out.insert(u"statut_paiement"_s, statutPaiement);
    out.insert(u"paiements"_s, paiementsJson);
    out.insert(u"montant_paye"_s, money(paye));
    // Overpaying leaves 0 to pay and not a negative balance.
    out.insert(u"montant_restant"_s, money(std::max(0.0, ttc - paye)));
    out.insert(u"montant_engage"_s, money(engage));
    // What no payment covers yet, pending ones included. For 120.00 with 50.00 paid and 40.00
    // planned, 70.00 remains to pay but only 30.00 remains to be committed.
    out.insert(u"montant_restant_a_engager"_s, money(std::max(0.0, ttc - paye - engage)));
    out.insert(u"nb_documents"_s, static_cast<int>(documents.size()));
    bool hasFacture = false;
    bool hasAvoir = false;
    for (const QJsonObject& d : documents) {
        hasFacture = hasFacture || d.value("type"_L1).toString() == u"FACTURE_FOURNISSEUR"_s;
        hasAvoir = hasAvoir || d.value("type"_L1).toString() == u"AVOIR"_s;
    }
    out.insert(u"has_facture_document"_s, hasFacture);
    out.insert(u"has_avoir_document"_s, hasAvoir);
    out.insert(u"statut_workflow"_s,
               statutWorkflow(row.value("statut"_L1).toString(), statutPaiement, paiements));
    if (!row.contains("created_at"_L1)) {
        out.insert(u"created_at"_s, instantUtc(backend, jours));
    }
    if (!row.contains("updated_at"_L1)) {
        // Dated one day after the purchase but never ahead of today: 5 days ago gives 4, and 0
        // stays 0.
        out.insert(u"updated_at"_s, instantUtc(backend, std::max(0, jours - 1)));
    }
    if (!out.contains("lignes"_L1)) {
        out.insert(u"lignes"_s, QJsonArray());
    }
    return out;
}

QJsonObject documentAnswer(DemoBackend& backend, const QJsonObject& row) {
    QJsonObject out = withoutSeedKeys(row);
    if (!out.contains("created_at"_L1)) {
        out.insert(u"created_at"_s, instantUtc(backend, row.value("jours"_L1).toDouble()));
    }
    if (!out.contains("taille_octets"_L1)) {
        // A row without a size gets the length of the PDF generated for it: the received invoice
        // if the document belongs to one, otherwise a single page bearing its name. The PDF is
        // built just to be measured, so storing taille_octets spares that work on each read.
        const auto einvoice = facturx_rows::inboxRowOfDocument(backend, row.value("id"_L1).toString());
        out.insert(
            u"taille_octets"_s,
            static_cast<int>(einvoice ? facturx_rows::receivedPdf(backend, *einvoice).size()
                                      : area::onePagePdf(row.value("nom_original"_L1).toString()).size()));
    }
    if (!out.contains("is_facturx"_L1)) {
        out.insert(u"is_facturx"_s, false);
    }
    return out;
}

// ACHAT_CREE is shown only when the books hold the invoice as of today. Until then the answer
// falls back to the step before: receipt created if the row names one, else waiting. Other
// statuses pass through without asking the books.
QString statutDeLaFacture(DemoBackend& backend, const QJsonObject& row) {
    const QString statut = row.value("statut"_L1).toString();
    if (statut != u"ACHAT_CREE" || compta_ledger::factures_recues::estDansLesLivres(
                                       backend.store(), row, backend.now().toLocalTime().date())) {
        return statut;
    }
    return row.value("reception_id"_L1).isString() ? u"RECEPTION_CREE"_s : u"EN_ATTENTE"_s;
}

QJsonObject einvoiceDetail(DemoBackend& backend, const QJsonObject& row) {
    QJsonObject out = withoutSeedKeys(row);
    out.insert(u"statut"_s, statutDeLaFacture(backend, row));
    const int jours = row.value("jours"_L1).toInt();
    const QDate jour = backend.now().toLocalTime().date().addDays(-jours);
    out.insert(u"date_facture"_s, jour.toString(Qt::ISODate));
    if (row.contains("echeance_jours"_L1)) {
        out.insert(u"date_echeance"_s,
                   jour.addDays(row.value("echeance_jours"_L1).toInt()).toString(Qt::ISODate));
    }
    // Subtracting from the day count moves later in the day: 0.3 of a day after 09:00 is about
    // 16:12 on the invoice date. The acknowledgement, at 0.31, follows some 14 minutes later, so
    // the two offsets must keep this order.
    out.insert(u"received_at"_s, instantUtc(backend, jours - 0.3));
    out.insert(u"ack_sent_at"_s, instantUtc(backend, jours - 0.31));
    out.insert(u"created_at"_s, instantUtc(backend, jours - 0.3));
    if (!out.contains("updated_at"_L1)) {
        out.insert(u"updated_at"_s, instantUtc(backend, std::max(0.0, jours - 1.0)));
    }
    if (const QJsonValue achatId = row.value("achat_id"_L1); achatId.isString()) {
        // The number is read from the purchase as it stands now, so a corrected number shows here
        // too. If the purchase is gone, the field stays as the row had it.
        if (const auto achat = backend.store().find(kAchatsRows, achatId.toString())) {
            out.insert(u"achat_numero_facture"_s, achat->value("numero_facture"_L1));
        }
    }
    return out;
}

// Picks from the full detail, so status and dates are the same in the list and on the invoice
// page. A field added to the detail reaches the list only if it is named here, and a missing one
// is left out, not sent as null.
QJsonObject einvoiceSummary(DemoBackend& backend, const QJsonObject& row) {
    const QJsonObject detail = einvoiceDetail(backend, row);
    QJsonObject out;
    for (const char* key : {"id",
                            "provider",
                            "source",
                            "statut",
                            "numero_facture",
                            "date_facture",
                            "date_echeance",
                            "type_document",
                            "fournisseur_nom",
                            "fournisseur_siret",
                            "fournisseur_id",
                            "fournisseur_matched",
                            "montant_ttc",
                            "devise",
                            "received_at",
                            "ack_status",
                            "has_pdf",
                            "has_lines",
                            "reception_id",
                            "achat_id",
                            "achat_numero_facture",
                            "created_at"}) {
        const QString k = QString::fromLatin1(key);
        if (detail.contains(k)) {
            out.insert(k, detail.value(k));
        }
    }
    return out;
}

QJsonObject pieceElectronique(DemoBackend& backend, const QJsonObject& achat, const QJsonObject& einvoice) {
    QJsonObject detail = einvoiceDetail(backend, einvoice);
    const QJsonObject piece = einvoice.value("piece"_L1).toObject();
    const QJsonArray brutes = einvoice.value("lignes"_L1).toArray();
    const QJsonArray matches = piece.value("matches"_L1).toArray();
    QJsonArray analysees;
    const QList<QJsonObject> articles = backend.store().rows(u"inventory_items"_s);
    for (qsizetype i = 0; i < brutes.size(); ++i) {
        QJsonObject ligne = brutes.at(i).toObject();
        // Matches pair with lines by position. Past the end of matches, at() gives an undefined
        // value and so an empty object, and the line is passed on unmatched.
        const QJsonObject match = matches.at(i).toObject();
        if (!match.isEmpty()) {
            ligne.insert(u"confidence"_s, match.value("confidence"_L1));
            if (!articles.isEmpty()) {
                // The article follows from the line's position, not its wording: with 3 articles,
                // the line at index 4 gets the article at index 1. The emptiness test above also
                // prevents a modulo by zero.
                const QJsonObject article = articles.at(i % articles.size());
                ligne.insert(u"matched_inventory_item_id"_s, article.value("id"_L1));
                ligne.insert(u"matched_inventory_item_libelle"_s, article.value("libelle"_L1));
                ligne.insert(u"matched_inventory_item_unite"_s, article.value("unite"_L1));
                ligne.insert(u"quantite_recue"_s, ligne.value("quantite"_L1));
            }
        }
        analysees.append(ligne);
    }
    detail.insert(u"lignes"_s, analysees);
    QJsonObject out{
        {u"achat_id"_s, achat.value("id"_L1)}, {u"einvoice"_s, detail}, {u"lignes_brutes"_s, brutes}};
    if (piece.contains("ai_matching"_L1)) {
        QJsonObject run = piece.value("ai_matching"_L1).toObject();
        // take() removes the day count while reading it, so only the computed time reaches the
        // answer. The acknowledgements and events below are handled the same way.
        run.insert(u"matched_at"_s, instantUtc(backend, run.take(u"matched_at_jours"_s).toDouble()));
        out.insert(u"ai_matching"_s, run);
        out.insert(u"ai_matching_history"_s, QJsonArray{run});
    }
    QJsonArray acks;
    for (const QJsonValue& value : piece.value("ack_history"_L1).toArray()) {
        QJsonObject ack = value.toObject();
        ack.insert(u"attempted_at"_s, instantUtc(backend, ack.take(u"attempted_jours"_s).toDouble()));
        acks.append(ack);
    }
    out.insert(u"ack_history"_s, acks);
    QJsonArray events;
    for (const QJsonValue& value : piece.value("events"_L1).toArray()) {
        QJsonObject event = value.toObject();
        event.insert(u"received_at"_s, instantUtc(backend, event.take(u"received_jours"_s).toDouble()));
        events.append(event);
    }
    out.insert(u"provider_lifecycle_events"_s, events);
    if (const QJsonValue receptionId = einvoice.value("reception_id"_L1); receptionId.isString()) {
        // A receipt named by the invoice but absent from the store leaves the reception key out of
        // the answer.
        if (const auto reception = backend.store().find(kReceptionsRows, receptionId.toString())) {
            out.insert(u"reception"_s, QJsonObject{{u"id"_s, reception->value("id"_L1)},
                                                   {u"numero"_s, reception->value("numero"_L1)},
                                                   {u"statut"_s, reception->value("statut"_L1)}});
        }
    }
    out.insert(u"doublon"_s, QJsonArray());
    return out;
}

QJsonObject receptionAnswer(DemoBackend& backend, const QJsonObject& row) {
    QJsonObject out = withoutSeedKeys(row);
    // A seed's receipt is dated by its day count; one received while the demo runs keeps its time.
    // Today's is never later than now (received this morning, not at ten tonight).
    const double jours = row.value("jours"_L1).toDouble();
    const QDateTime now = backend.now();
    const auto notAfterNow = [&now](const QString& iso, bool utc) {
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
        // Comparing instants lets one test serve both local and UTC texts; the flag only selects
        // the format of the replacement. With now at 08:00, a receipt of today dated 09:00 is
        // brought back to 08:00.
        if (!at.isValid() || at <= now) {
            return iso;
        }
        return utc ? area::isoTime(now.toUTC()) : now.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    };
    for (const auto& [key, value] :
         {std::pair{u"date_reception"_s, notAfterNow(jourLocal(backend, static_cast<int>(jours)), false)},
          std::pair{u"created_at"_s, notAfterNow(instantUtc(backend, jours), true)},
          std::pair{u"updated_at"_s, notAfterNow(instantUtc(backend, jours), true)}}) {
        // A time stored as text wins over the computed one, which is how a receipt made during the
        // run keeps its own.
        if (!row.value(key).isString()) {
            out.insert(key, value);
        }
    }
    QJsonArray lignes;
    for (const QJsonValue& value : row.value("lignes"_L1).toArray()) {
        QJsonObject ligne = value.toObject();
        // Lines take their receipt's id and day count, so they need not carry either in the store.
        ligne.insert(u"reception_id"_s, row.value("id"_L1));
        ligne.insert(u"created_at"_s, instantUtc(backend, jours));
        ligne.insert(u"updated_at"_s, instantUtc(backend, jours));
        lignes.append(ligne);
    }
    out.insert(u"lignes"_s, lignes);
    return out;
}

}  // namespace tavik::demo::achats_rows
