// Supplier payments: the restaurant's payments, one payment, a payment recorded as made
// elsewhere, a transfer scheduled, confirmed, cancelled, reversed or moved, its SEPA file (one
// transfer or several), the transfer through the payment provider (its consent page is the demo's
// own stand-in on this server) and the restaurant's transfer capabilities.

#include "areas/achats_rows.h"
#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "core/utils/bank_details.h"

#include <QHash>
#include <QJsonArray>
#include <QMap>

namespace tavik::demo {

using namespace Qt::StringLiterals;
using namespace achats_rows;

namespace {

// Rows here are found by the restaurant's id, as capacites and reglerVirements do.
const QString kVirementSettings = u"virement_settings"_s;

// Finds the payment named in the path. One of another restaurant gives the same empty result as an
// unknown id, so callers answer 404 to both.
std::optional<QJsonObject> paiementDuResto(DemoBackend& backend, const DemoCall& call) {
    const auto row = backend.store().find(kPaiementsFournisseurRows, call.arg(0));
    if (!row || row->value("id_resto"_L1).toString() != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

// Tells the payment's restaurant that it changed. The restaurant is read from the row and not from
// a caller, which lets the public consent page use it too. The event carries ids without status or
// amount, so it has to follow the write for a listener that reads the payment again to see the new
// state.
void annoncer(DemoBackend& backend, const QJsonObject& paiement) {
    area::pushEvent(backend, paiement.value("id_resto"_L1).toString(), u"paiement_fournisseur_updated"_s,
                    QJsonObject{{u"paiement_id"_s, paiement.value("id"_L1)},
                                {u"achat_id"_s, paiement.value("achat_id"_L1)},
                                {u"id_resto"_s, paiement.value("id_resto"_L1)}});
}

local_http::HttpAnswer parResto(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // The parameter may be repeated, as in statut=PLANIFIE&statut=INITIE, and a row passes if it
    // has one of the values. Without the parameter every status passes.
    const QStringList statuts = call.request.query.allQueryItemValues(u"statut"_s, QUrl::FullyDecoded);
    QJsonArray out;
    for (const QJsonObject& row :
         backend.store().where(kPaiementsFournisseurRows, u"id_resto"_s, call.arg(0))) {
        if (statuts.isEmpty() || statuts.contains(row.value("statut"_L1).toString())) {
            out.append(paiementAnswer(backend, row));
        }
        // The limit counts the answers kept and not the rows read, so rows dropped by the filter
        // do not use it up.
        if (out.size() >= 200) {
            break;
        }
    }
    return reply::json(out);
}

// A new payment of a purchase of the caller's restaurant; refused beyond what remains to pay.
local_http::HttpAnswer enregistrer(DemoBackend& backend, const DemoCall& call, const QString& statut) {
    const QJsonObject body = call.body();
    if (auto refused = area::refuseOtherResto(call, body.value("id_resto"_L1).toString())) {
        return *refused;
    }
    const auto achat = backend.store().find(kAchatsRows, body.value("achat_id"_L1).toString());
    if (!achat || achat->value("id_resto"_L1).toString() != call.who.restoId) {
        return reply::notFound(u"Achat introuvable."_s);
    }
    // Payments are taken on a validated invoice alone; this holds for a recorded payment as for a
    // planned one.
    if (achat->value("statut"_L1).toString() != u"VALIDEE"_s) {
        return reply::error(409, u"Validez cette facture pour pouvoir la payer."_s, u"FACTURE_NON_VALIDEE"_s);
    }
    // A request sent again with the same key gets the payment already stored. This comes before
    // the check of the amount: after a first full payment nothing remains to pay, and the retry
    // would be refused as an overpayment. Without a key each request is a new payment.
    const QString cle = body.value("idempotency_key"_L1).toString();
    if (!cle.isEmpty()) {
        if (const auto deja =
                backend.store().firstWhere(kPaiementsFournisseurRows, u"idempotency_key"_s, cle)) {
            return reply::json(paiementAnswer(backend, *deja), 201);
        }
    }
    // The amount is read in cents and kept in euros: 237600 becomes 2376.00. A missing or
    // unreadable amount counts as 0, which the check below refuses.
    const double somme = double(call.amount(u"montant"_s).value_or(0)) / 100.0;
    const QJsonObject facture = achatAnswer(backend, *achat);
    const double engageable = montant(facture.value("montant_restant_a_engager"_L1));
    // Half a cent of tolerance absorbs the rounding of doubles. With 100.00 left, a payment of
    // 100.00 passes even if the remainder is held as 99.999999, while 100.01 is refused.
    if (somme <= 0 || somme > engageable + 0.005) {
        // The amounts that explain the refusal, beside its code.
        return reply::json(
            QJsonObject{{u"detail"_s, u"Ce paiement dépasse le reste à payer de la facture."_s},
                        {u"code"_s, u"SUR_PAIEMENT"_s},
                        {u"montant_demande"_s, somme},
                        {u"montant_ttc"_s, montant(facture.value("montant_ttc"_L1))},
                        {u"montant_deja_regle"_s, montant(facture.value("montant_paye"_L1))},
                        {u"montant_deja_engage"_s, montant(facture.value("montant_engage"_L1))},
                        {u"montant_engageable"_s, engageable}},
            422);
    }
    QJsonObject row =
        nouveauPaiement(*achat, somme, body.value("moyen_paiement"_L1).toString(u"VIREMENT"_s), statut,
                        QJsonObject{{u"idempotency_key"_s, cle}, {u"id_user"_s, call.who.userId}});
    if (body.contains("reference"_L1)) {
        row.insert(u"reference_paiement"_s, body.value("reference"_L1));
    }
    if (body.contains("notes"_L1)) {
        row.insert(u"notes"_s, body.value("notes"_L1));
    }
    // A planned payment has a date to come and an external one the date it was made, so each
    // status fills its own field.
    if (statut == u"PLANIFIE"_s) {
        row.insert(u"date_prevue"_s, body.value("date_prevue"_L1));
    } else {
        row.insert(u"date_paiement"_s, body.value("date_paiement"_L1));
    }
    const QJsonObject stored =
        area::storeWrittenRow(backend, kPaiementsFournisseurRows, row, std::nullopt, u"pf"_s);
    annoncer(backend, stored);
    return reply::json(paiementAnswer(backend, stored), 201);
}

// Moves a payment from the statuses allowed to `statut`.
local_http::HttpAnswer changer(DemoBackend& backend, const DemoCall& call, const QStringList& depuis,
                               const QString& statut, QJsonObject champs = {}) {
    // Common path of the status changes asked by the user: the routes give the statuses allowed at
    // the start, the new one and the fields that go with it. Nothing is written when a check
    // fails.
    std::optional<QJsonObject> row = paiementDuResto(backend, call);
    if (!row) {
        return reply::notFound(u"Paiement introuvable."_s);
    }
    // This also stops a repeated request. A second confirmation finds the payment in EXECUTE,
    // which is not among its starting statuses, and gets a 409 instead of a new execution date.
    if (!depuis.contains(row->value("statut"_L1).toString())) {
        return reply::error(409, u"Ce paiement ne peut pas changer d'état ainsi."_s,
                            u"PAIEMENT_STATUT_INVALIDE"_s);
    }
    row->insert(u"statut"_s, statut);
    for (auto it = champs.begin(); it != champs.end(); ++it) {
        row->insert(it.key(), it.value());
    }
    // A date written now replaces the seed's relative one.
    if (champs.contains("date_prevue"_L1)) {
        row->remove(u"prevue_dans_jours"_s);
    }
    if (champs.contains("date_paiement"_L1)) {
        row->remove(u"paye_jours"_s);
    }
    const QJsonObject stored = area::storeWrittenRow(backend, kPaiementsFournisseurRows, *row, row, u"pf"_s);
    annoncer(backend, stored);
    return reply::noContent();
}

// A text in the SEPA Latin set: accents dropped, anything else outside the set becomes a blank.
QString latinSepa(const QString& text, qsizetype longueurMax) {
    // Decomposition splits "é" into "e" and a combining accent, and the accent is then skipped.
    // "Crème & Cie" gives "Creme Cie": the "&" turns into a blank and simplified() merges the
    // blanks. A letter that does not decompose, such as "œ", becomes a blank too. The cut comes
    // last, so the length limit applies to the final text.
    QString out;
    for (const QChar ch : text.normalized(QString::NormalizationForm_D)) {
        if (ch.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        const char16_t u = ch.unicode();
        const bool garde = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           QStringView(u"/-?:().,'+ ").contains(ch);
        out.append(garde ? ch : QChar(u' '));
    }
    return out.simplified().left(longueurMax);
}

// Escapes the characters that would break an XML text node. Names have already lost "<" and "&" in
// latinSepa, but the IBAN and BIC values do not go through it.
QByteArray xmlTexte(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// A pain.001.001.09 credit transfer initiation from the restaurant's account: one SEPA payment
// block per requested day, each payment on the day it was planned for, one overdue on today's (a
// bank executes nothing in the past), one transaction per payment.
QByteArray pain001(DemoBackend& backend, const QJsonObject& resto, const QList<QJsonObject>& paiements) {
    // The clock is read once, so that the message id, the creation time and the day used for
    // overdue payments agree even around midnight.
    const QDateTime maintenant = backend.now();
    const QDate aujourdhui = maintenant.toLocalTime().date();
    // A QMap keeps its keys sorted, so the blocks come out from the earliest day to the latest.
    QMap<QDate, QList<QJsonObject>> parJour;
    for (const QJsonObject& p : paiements) {
        // The date comes from the answer and not from the row, which may hold the seed's relative
        // prevue_dans_jours in place of a date.
        const QDate prevue =
            QDateTime::fromString(paiementAnswer(backend, p).value("date_prevue"_L1).toString(),
                                  Qt::ISODateWithMs)
                .date();
        // On 10 March, payments planned for 7 March, for 10 March or without a readable date share
        // the block of 10 March, and one planned for 12 March gets its own.
        parJour[prevue.isValid() && prevue > aujourdhui ? prevue : aujourdhui].append(p);
    }
    // Each payment is rounded to whole cents before being added, so the totals are exact. 19.99 *
    // 100 falls just under 1999 as a double, and a plain cast would lose a cent.
    const auto centimesDe = [](const QList<QJsonObject>& liste) {
        qint64 c = 0;
        for (const QJsonObject& p : liste) {
            c += qRound64(montant(p.value("montant"_L1)) * 100);
        }
        return c;
    };
    // Euros to the cent, from cents ("2376.00").
    const auto somme = [](qint64 c) -> QByteArray {
        // The cents are padded to two digits: 237605 gives "2376.05", and 5 gives "0.05". This
        // expects a total that is not negative, as the remainder would otherwise bring its own
        // sign after the point.
        return QByteArray::number(c / 100) + '.' + QByteArray::number(c % 100).rightJustified(2, '0');
    };
    const QByteArray nb = QByteArray::number(paiements.size());
    // "TAVIK-" and the 17 digits of the time make 23 characters. That leaves 12 of the 35 allowed
    // for the block's suffix added below, so the cut does not remove the part that tells blocks
    // apart.
    const QString msgId = latinSepa(u"TAVIK-"_s + maintenant.toString(u"yyyyMMddHHmmsszzz"_s), 35);
    const QByteArray debiteur = xmlTexte(latinSepa(resto.value("nom"_L1).toString(), 70));
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\">\n<CstmrCdtTrfInitn>\n";
    // The header's count and sum cover all the payments, while each block below repeats them for
    // its own day. Both use the same helpers, so the blocks add up to the header.
    xml += "<GrpHdr><MsgId>" + xmlTexte(msgId) + "</MsgId><CreDtTm>" +
           maintenant.toUTC().toString(Qt::ISODate).toUtf8() + "</CreDtTm><NbOfTxs>" + nb +
           "</NbOfTxs><CtrlSum>" + somme(centimesDe(paiements)) + "</CtrlSum><InitgPty><Nm>" + debiteur +
           "</Nm></InitgPty></GrpHdr>\n";
    int bloc = 0;
    for (auto jour = parJour.cbegin(); jour != parJour.cend(); ++jour) {
        const QList<QJsonObject>& liste = jour.value();
        // Blocks are numbered from 1 after the message id, which gives each its own identifier
        // within the file.
        xml += "<PmtInf><PmtInfId>" + xmlTexte(latinSepa(msgId + u'-' + QString::number(++bloc), 35)) +
               "</PmtInfId><PmtMtd>TRF</PmtMtd><NbOfTxs>" + QByteArray::number(liste.size()) +
               "</NbOfTxs><CtrlSum>" + somme(centimesDe(liste)) +
               "</CtrlSum><PmtTpInf><SvcLvl><Cd>SEPA</Cd></SvcLvl></PmtTpInf><ReqdExctnDt><Dt>" +
               jour.key().toString(Qt::ISODate).toUtf8() + "</Dt></ReqdExctnDt><Dbtr><Nm>" + debiteur +
               "</Nm></Dbtr><DbtrAcct><Id><IBAN>" + xmlTexte(ibanCompact(resto.value("iban"_L1).toString())) +
               "</IBAN></Id></DbtrAcct><DbtrAgt><FinInstnId><BICFI>" +
               xmlTexte(resto.value("bic"_L1).toString().trimmed().toUpper()) +
               "</BICFI></FinInstnId></DbtrAgt><ChrgBr>SLEV</ChrgBr>\n";
        for (const QJsonObject& p : liste) {
            // A missing supplier would give empty names and accounts here. The function checks
            // nothing itself and relies on exporter having refused such a payment before.
            const QJsonObject fournisseur =
                backend.store()
                    .find(u"fournisseurs"_s, p.value("fournisseur_id"_L1).toString())
                    .value_or(QJsonObject());
            // Same rounding as in centimesDe, so that the transactions add up to the block's
            // CtrlSum.
            const qint64 c = qRound64(montant(p.value("montant"_L1)) * 100);
            const QString bic = fournisseur.value("bic"_L1).toString().trimmed().toUpper();
            // The payment's id travels as the end-to-end reference, which lets a line of the
            // bank's statement be matched with its payment.
            xml += "<CdtTrfTxInf><PmtId><EndToEndId>" + xmlTexte(latinSepa(p.value("id"_L1).toString(), 35)) +
                   "</EndToEndId></PmtId><Amt><InstdAmt Ccy=\"EUR\">" + somme(c) + "</InstdAmt></Amt>";
            // Without a BIC the whole element is left out, since an empty BICFI does not fit the
            // format.
            if (!bic.isEmpty()) {
                xml += "<CdtrAgt><FinInstnId><BICFI>" + xmlTexte(bic) + "</BICFI></FinInstnId></CdtrAgt>";
            }
            xml += "<Cdtr><Nm>" + xmlTexte(latinSepa(fournisseur.value("nom"_L1).toString(), 70)) +
                   "</Nm></Cdtr><CdtrAcct><Id><IBAN>" +
                   xmlTexte(ibanCompact(fournisseur.value("iban"_L1).toString())) +
                   "</IBAN></Id></CdtrAcct><RmtInf><Ustrd>" +
                   xmlTexte(latinSepa(p.value("achat_numero_facture"_L1).toString(), 140)) +
                   "</Ustrd></RmtInf></CdtTrfTxInf>\n";
        }
        xml += "</PmtInf>\n";
    }
    return xml + "</CstmrCdtTrfInitn>\n</Document>\n";
}

// Checks everything, then builds the file, then writes the payments. A refusal on the third of
// five payments returns before the first write, so none of them is marked as exported without a
// file.
local_http::HttpAnswer exporter(DemoBackend& backend, const DemoCall& call,
                                const QList<QJsonObject>& paiements) {
    const QJsonObject resto = backend.store().find(u"restos"_s, call.who.restoId).value_or(QJsonObject());
    const QString ibanResto = resto.value("iban"_L1).toString();
    if (ibanResto.trimmed().isEmpty()) {
        return reply::error(422, u"L'IBAN de l'établissement n'est pas renseigné."_s,
                            u"RESTO_IBAN_MANQUANT"_s);
    }
    if (!ibanValide(ibanResto)) {
        return reply::error(422, u"L'IBAN de l'établissement est invalide."_s, u"RESTO_IBAN_INVALIDE"_s);
    }
    for (const QJsonObject& p : paiements) {
        // A_CONFIRMER is accepted beside PLANIFIE, so a payment already exported can be exported
        // again, for instance when its file was lost.
        if (p.value("statut"_L1).toString() != u"PLANIFIE"_s &&
            p.value("statut"_L1).toString() != u"A_CONFIRMER"_s) {
            return reply::error(409, u"Seuls les virements programmés s'exportent."_s,
                                u"PAIEMENT_STATUT_INVALIDE"_s);
        }
        const auto fournisseur =
            backend.store().find(u"fournisseurs"_s, p.value("fournisseur_id"_L1).toString());
        // An unknown supplier gives an empty IBAN and stops at the next test, which is why the
        // supplier can be dereferenced further down.
        const QString iban = fournisseur ? fournisseur->value("iban"_L1).toString() : QString();
        if (iban.trimmed().isEmpty()) {
            return reply::error(422, u"L'IBAN du fournisseur est manquant."_s,
                                u"FOURNISSEUR_IBAN_MANQUANT"_s);
        }
        if (!ibanValide(iban)) {
            return reply::error(422, u"L'IBAN du fournisseur est invalide."_s,
                                u"FOURNISSEUR_IBAN_INVALIDE"_s);
        }
        // A BIC and an IBAN can each be well formed and still belong to different banks, hence a
        // check of the two together. Both are compacted first so that spacing does not matter.
        if (bank_details::erreurBicPourIban(ibanCompact(fournisseur->value("bic"_L1).toString()),
                                            ibanCompact(iban))) {
            return reply::error(422, u"Le BIC du fournisseur n'est pas celui de la banque de son IBAN."_s,
                                u"FOURNISSEUR_BIC_INVALIDE"_s);
        }
    }
    const QByteArray fichier = pain001(backend, resto, paiements);
    // The file alone does not prove that the bank made the transfer, so the payments wait in
    // A_CONFIRMER for the user's confirmation. The reason left by an earlier rejection or
    // abandonment goes away, as it no longer describes this attempt.
    for (QJsonObject p : paiements) {
        p.insert(u"statut"_s, u"A_CONFIRMER"_s);
        p.insert(u"pain001_exported_at"_s, area::isoTime(backend.now()));
        p.remove(u"psp_status_reason"_s);
        annoncer(backend, area::storeWrittenRow(backend, kPaiementsFournisseurRows, p, p, u"pf"_s));
    }
    return local_http::HttpAnswer{200, fichier, {{"Content-Type", "application/xml"}}};
}

// Starts the transfer at the provider, or starts it again: the routes that pay now, initiate and
// reopen all come here. It returns the address of the consent page with the payment, and the
// payment is not executed at this point.
local_http::HttpAnswer initier(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> row = paiementDuResto(backend, call);
    if (!row) {
        return reply::notFound(u"Paiement introuvable."_s);
    }
    const QString statut = row->value("statut"_L1).toString();
    // INITIE is allowed so that a user who closed the bank's page can get its address again.
    if (statut != u"PLANIFIE"_s && statut != u"A_CONFIRMER"_s && statut != u"INITIE"_s) {
        return reply::error(409, u"Ce paiement ne peut pas partir en virement."_s,
                            u"PAIEMENT_STATUT_INVALIDE"_s);
    }
    row->insert(u"statut"_s, u"INITIE"_s);
    row->insert(u"psp_provider"_s, u"DEMO_PSP"_s);
    row->insert(u"psp_statut"_s, u"PENDING"_s);
    row->insert(u"psp_initiated_at"_s, area::isoTime(backend.now()));
    // The count starts over, because the checks made for an earlier attempt say nothing about this
    // one.
    row->insert(u"psp_verifications"_s, 0);
    // Nothing leaves the account until the user has given consent on the bank's page.
    row->insert(u"psp_consentement_attendu"_s, true);
    row->remove(u"psp_status_reason"_s);
    const QJsonObject stored = area::storeWrittenRow(backend, kPaiementsFournisseurRows, *row, row, u"pf"_s);
    annoncer(backend, stored);
    // The address leads to the public route registered below, which finds the payment by this id.
    const QString consent = backend.baseUrl().toString() + u"/paiements-fournisseur/psp/demo-consent/"_s +
                            stored.value("id"_L1).toString();
    return reply::json(
        QJsonObject{{u"consent_url"_s, consent}, {u"paiement"_s, paiementAnswer(backend, stored)}});
}

// The bank answers a transfer initiated at the provider after a few checks of its status: executed,
// or, for a payment seeded with a reason ("psp_issue"), back to confirm with that reason.
QJsonObject suivreVirement(DemoBackend& backend, QJsonObject row) {
    // Runs when a single payment is read, so the client's polling is what moves the transfer on. A
    // payment in another status comes back untouched and without a write.
    if (row.value("statut"_L1).toString() != u"INITIE"_s) {
        return row;
    }
    // The bank's page was never reached (it failed to open, or the user left it): the transfer
    // waits for consent and the invoice stays unpaid.
    if (row.value("psp_consentement_attendu"_L1).toBool()) {
        return row;
    }
    const int verifications = row.value("psp_verifications"_L1).toInt() + 1;
    row.insert(u"psp_verifications"_s, verifications);
    // The first two reads only store the count, 1 then 2, and the third settles the transfer. The
    // count goes back to 0 for a later attempt.
    if (verifications >= 3) {
        row.insert(u"psp_verifications"_s, 0);
        const QString issue = row.value("psp_issue"_L1).toString();
        if (issue.isEmpty()) {
            row.insert(u"statut"_s, u"EXECUTE"_s);
            row.insert(u"psp_statut"_s, u"EXECUTED"_s);
            row.insert(u"executed_at"_s, area::isoTime(backend.now()));
            row.insert(u"date_paiement"_s, area::isoTime(backend.now()));
            // The execution date just written is the real one, so the seed's relative date has to
            // go.
            row.remove(u"paye_jours"_s);
        } else {
            // A rejected transfer goes back to A_CONFIRMER, from which it can be initiated again,
            // exported, confirmed by hand or cancelled.
            row.insert(u"statut"_s, u"A_CONFIRMER"_s);
            row.insert(u"psp_statut"_s, u"REJECTED"_s);
            row.insert(u"psp_status_reason"_s, issue);
        }
        const QJsonObject stored =
            area::storeWrittenRow(backend, kPaiementsFournisseurRows, row, row, u"pf"_s);
        annoncer(backend, stored);
        return stored;
    }
    // Only the count has changed, so no event is sent; the listeners hear of the transfer when it
    // is settled.
    return area::storeWrittenRow(backend, kPaiementsFournisseurRows, row, row, u"pf"_s);
}

// The transfer rail of a restaurant (seeded in settings.json); without a row the rail is off.
local_http::HttpAnswer capacites(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // A restaurant without settings gets both flags false and a ceiling of "0.00". The ceiling is
    // sent as text with two decimals, so 1500 reads "1500.00".
    const QJsonObject set = backend.store().find(kVirementSettings, call.arg(0)).value_or(QJsonObject());
    return reply::json(QJsonObject{
        {u"rail_actif"_s, set.value("rail_actif"_L1).toBool(false)},
        {u"provider"_s, set.value("provider"_L1)},
        {u"virement_resto_actif"_s, set.value("virement_fournisseur_enabled"_L1).toBool(false)},
        {u"plafond"_s, QString::number(set.value("plafond_virement_psp"_L1).toDouble(0), 'f', 2)}});
}

local_http::HttpAnswer reglerVirements(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QJsonValue enabled = body.value("virement_fournisseur_enabled"_L1);
    const QJsonValue plafond = body.value("plafond_virement_psp"_L1);
    // Errors are collected and not returned one at a time, so a request with both fields wrong
    // gets both messages.
    QList<FieldError> errors;
    if (!enabled.isBool()) {
        errors.append({u"virement_fournisseur_enabled"_s, u"La valeur doit être vrai ou faux."_s});
    }
    // The ceiling must be a JSON number above 0. The text form that capacites sends, such as
    // "1500.00", is refused here.
    if (!plafond.isDouble() || plafond.toDouble() <= 0 || plafond.toDouble() > 99999999.99) {
        errors.append(
            {u"plafond_virement_psp"_s, u"Le plafond doit être compris entre 0 et 99 999 999,99 €."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // A manager can set the transfers but not open the rail: without a settings row, or with the
    // rail off, the answer is 409. The merge below therefore always has a row to work on.
    const auto set = backend.store().find(kVirementSettings, call.arg(0));
    if (!set || !set->value("rail_actif"_L1).toBool()) {
        return reply::error(409, u"Le virement fournisseur n'est pas disponible pour cet établissement."_s,
                            u"RAIL_INACTIF"_s);
    }
    // Passes these two fields alone, so rail_actif and provider cannot be changed through this
    // route, whatever the body contains.
    backend.store().merge(
        kVirementSettings, call.arg(0),
        QJsonObject{{u"virement_fournisseur_enabled"_s, enabled}, {u"plafond_virement_psp"_s, plafond}});
    return reply::noContent();
}

}  // namespace

void addPaiementsFournisseurArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Registers a route for signed-in callers. This helper is used during the set-up only and can
    // hold a reference, whereas the handlers are kept and hold the pointer.
    const auto route = [&backend](const char* method, const QString& pattern, DemoHandler handler) {
        backend.route(method, pattern, Access::Person, std::move(handler));
    };
    route("GET", u"/paiements-fournisseur/by-resto/{}"_s, [b](const DemoCall& c) { return parResto(*b, c); });
    route("GET", u"/paiements-fournisseur/capabilities/{}"_s,
          [b](const DemoCall& c) { return capacites(*b, c); });
    route("PATCH", u"/paiements-fournisseur/psp/settings/{}"_s,
          [b](const DemoCall& c) { return reglerVirements(*b, c); });
    // The same function records both kinds: EXTERNE for a payment already made elsewhere, PLANIFIE
    // for a transfer to come.
    route("POST", u"/paiements-fournisseur/"_s,
          [b](const DemoCall& c) { return enregistrer(*b, c, u"EXTERNE"_s); });
    route("POST", u"/paiements-fournisseur/planifier"_s,
          [b](const DemoCall& c) { return enregistrer(*b, c, u"PLANIFIE"_s); });
    route("POST", u"/paiements-fournisseur/export-pain001"_s, [b](const DemoCall& c) {
        if (auto refused = area::refuseOtherResto(c, c.body().value("id_resto"_L1).toString())) {
            return *refused;
        }
        // Every payment is looked up before the export starts. One unknown id, or one of another
        // restaurant, refuses the whole batch with a 404.
        QList<QJsonObject> paiements;
        for (const QJsonValue& id : c.body().value("paiement_ids"_L1).toArray()) {
            const auto row = b->store().find(kPaiementsFournisseurRows, id.toString());
            if (!row || row->value("id_resto"_L1).toString() != c.who.restoId) {
                return reply::notFound(u"Paiement introuvable."_s);
            }
            paiements.append(*row);
        }
        return exporter(*b, c, paiements);
    });
    // This read can write: it advances an initiated transfer by one check and answers with the
    // result.
    route("GET", u"/paiements-fournisseur/{}"_s, [b](const DemoCall& c) {
        const auto row = paiementDuResto(*b, c);
        return row ? reply::json(paiementAnswer(*b, suivreVirement(*b, *row)))
                   : reply::notFound(u"Paiement introuvable."_s);
    });
    // Confirms by hand a transfer that the bank has made, either from an exported file or while
    // the provider still shows it as initiated.
    route("POST", u"/paiements-fournisseur/{}/confirmer"_s, [b](const DemoCall& c) {
        return changer(
            *b, c, {u"A_CONFIRMER"_s, u"INITIE"_s}, u"EXECUTE"_s,
            {{u"executed_at"_s, area::isoTime(b->now())}, {u"date_paiement"_s, area::isoTime(b->now())}});
    });
    // Cancels a payment that has not been executed. One already made has to be reversed by
    // contre-passer, which asks for a reason.
    route("POST", u"/paiements-fournisseur/{}/annuler"_s, [b](const DemoCall& c) {
        return changer(*b, c, {u"PLANIFIE"_s, u"A_CONFIRMER"_s}, u"ANNULE"_s,
                       {{u"cancelled_at"_s, area::isoTime(b->now())}});
    });
    route("POST", u"/paiements-fournisseur/{}/contre-passer"_s, [b](const DemoCall& c) {
        // The reason is measured after trimming: " ok " counts 2 characters and is refused.
        const QString motif = c.body().value("motif"_L1).toString().trimmed();
        if (motif.size() < 3) {
            return reply::invalid({{u"motif"_s, u"Le motif doit contenir au moins 3 caractères"_s}});
        }
        return changer(*b, c, {u"EXECUTE"_s, u"EXTERNE"_s}, u"ANNULE"_s,
                       {{u"cancelled_at"_s, area::isoTime(b->now())}, {u"motif_annulation"_s, motif}});
    });
    // The status stays PLANIFIE and the date alone moves. Once exported or initiated, a payment
    // can no longer be moved.
    route("PATCH", u"/paiements-fournisseur/{}/replanifier"_s, [b](const DemoCall& c) {
        return changer(*b, c, {u"PLANIFIE"_s}, u"PLANIFIE"_s,
                       {{u"date_prevue"_s, c.body().value("date_prevue"_L1)}});
    });
    route("POST", u"/paiements-fournisseur/{}/export-pain001"_s, [b](const DemoCall& c) {
        const auto row = paiementDuResto(*b, c);
        return row ? exporter(*b, c, {*row}) : reply::notFound(u"Paiement introuvable."_s);
    });
    route("POST", u"/paiements-fournisseur/{}/payer-maintenant"_s,
          [b](const DemoCall& c) { return initier(*b, c); });
    route("POST", u"/paiements-fournisseur/{}/psp/initier"_s,
          [b](const DemoCall& c) { return initier(*b, c); });
    route("POST", u"/paiements-fournisseur/{}/psp/reouvrir"_s,
          [b](const DemoCall& c) { return initier(*b, c); });
    // The bank's consent page stand-in: opening it validates the transfer, as the bank would.
    backend.route(
        "GET", u"/paiements-fournisseur/psp/demo-consent/{}"_s, Access::Public, [b](const DemoCall& c) {
            // The page opens without a signed-in caller, so the payment is found by its id alone,
            // with no restaurant to compare. Opening it a second time finds the payment in EXECUTE
            // and answers 404, which keeps the first execution date.
            std::optional<QJsonObject> row = b->store().find(kPaiementsFournisseurRows, c.arg(0));
            if (!row || row->value("statut"_L1).toString() != u"INITIE"_s) {
                return reply::notFound(u"Virement introuvable."_s);
            }
            row->remove(u"psp_consentement_attendu"_s);
            row->insert(u"statut"_s, u"EXECUTE"_s);
            row->insert(u"psp_statut"_s, u"EXECUTED"_s);
            row->insert(u"executed_at"_s, area::isoTime(b->now()));
            row->insert(u"date_paiement"_s, area::isoTime(b->now()));
            annoncer(*b, area::storeWrittenRow(*b, kPaiementsFournisseurRows, *row, row, u"pf"_s));
            return local_http::HttpAnswer{
                200,
                QStringLiteral("<!doctype html><meta charset=\"utf-8\"><title>Virement validé</title>"
                               "<p>Virement validé auprès de la banque de démonstration. Vous pouvez revenir "
                               "à Tavik.</p>")
                    .toUtf8(),
                {{"Content-Type", "text/html; charset=utf-8"}}};
        });
    // Puts the payment back among the planned ones, ready to be moved, exported, cancelled or
    // initiated again. The ABANDON reason stays on it until the next export or initiation removes
    // it.
    route("POST", u"/paiements-fournisseur/{}/psp/abandonner"_s, [b](const DemoCall& c) {
        return changer(*b, c, {u"INITIE"_s}, u"PLANIFIE"_s, {{u"psp_status_reason"_s, u"ABANDON"_s}});
    });
}

}  // namespace tavik::demo
