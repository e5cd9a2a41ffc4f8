/*
 * Derives what a screen can show, offer or explain about supplier payments from their status text,
 * dates and amounts. Lists are merged, filtered and sorted into new lists, leaving the ones passed
 * in unchanged. Refusals from the server become French sentences by going from the precise to the
 * general: the error's code first, then its HTTP status, then a text for the unexpected. The
 * functions for the different actions share these fallbacks but word the same code or status
 * differently, so a change to a shared helper reaches several of them. Nothing is kept between
 * calls except constant texts and tables.
 */
#include "features/staff/achats/factures/utils/paiement_regles.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/utils/decimal_text.h"
#include "core/utils/money.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

const QString kMessageAvoir =
    u"Un avoir est un remboursement que vous ATTENDEZ : aucun virement ne peut être programmé ni "
    u"déclenché dessus. Utilisez « Enregistrer un remboursement » quand le fournisseur vous aura "
    u"remboursé, ou « Marquer comme imputé » s’il le déduit de votre prochaine livraison."_s;
const QString kMessageImputation =
    u"L'imputation est réservée aux avoirs : sur une facture, choisissez le moyen de règlement "
    u"réellement utilisé."_s;
const QString kNonAutorisee = u"Action non autorisée."_s;
const QString kPaiementIntrouvable = u"Paiement introuvable."_s;
const QString kDejaExecute = u"Action impossible : le paiement a déjà été exécuté ou annulé."_s;
const QString kChangeEtat = u"Action impossible : le paiement a changé d'état. Rechargez la page."_s;
const QString kEnCoursBanque =
    u"Le virement a été confirmé à votre banque : vérifiez votre relevé puis confirmez-le."_s;
const QString kLienInvalide =
    u"La page de paiement a expiré. Abandonnez l'initiation puis relancez le virement."_s;
const QString kDonneesInvalides = u"Données invalides."_s;
const QString kDepasse = u"Le montant dépasse ce qu'il reste à engager sur cette facture."_s;
const QString kIbanFournisseurManquant = u"IBAN du fournisseur manquant : complétez la fiche fournisseur."_s;
const QString kIbanFournisseurInvalide = u"IBAN du fournisseur invalide : corrigez la fiche fournisseur."_s;

// An error without a code reads as an empty string, which equals none of the codes tested below,
// so it moves on to the status.
QString code(const AppException& error) {
    return error.code().value_or(QString());
}

// An error without a status reads as 0, which matches no case and ends in the text for the
// unexpected.
int statut(const AppException& error) {
    return error.statusCode().value_or(0);
}

// The refusals of a transfer taken up again, explained alike wherever it is taken up.
std::optional<QString> texteRepriseRefusee(const AppException& e) {
    const QString c = code(e);
    if (c == u"VIREMENT_EN_COURS_BANQUE"_s) {
        return kEnCoursBanque;
    }
    if (c == u"LINK_INVALIDE"_s) {
        return kLienInvalide;
    }
    if (c == u"PAIEMENT_STATUT_INVALIDE"_s) {
        return kChangeEtat;
    }
    return std::nullopt;
}

// The text of the error's code in `textes`; else that of a refused right, of a payment not found,
// or of the unexpected.
QString texteRefusPaiement(const AppException& e, const QHash<QString, QString>& textes = {}) {
    // The code is looked up before the status, so a 403 or 404 carrying a code of the table gets
    // the table's more precise sentence.
    if (const auto it = textes.constFind(code(e)); it != textes.constEnd()) {
        return *it;
    }
    if (statut(e) == 403) {
        return kNonAutorisee;
    }
    if (statut(e) == 404) {
        return kPaiementIntrouvable;
    }
    // A 409 whose code is not in the table ends here, whereas frActionErrorEcheancier takes a 409
    // to mean a payment already executed or cancelled.
    return unexpectedFailureMessage();
}

// Takes an amount sent either as a JSON number or as decimal text. Anything else, a missing key
// included, counts as 0 and does not fail the reading.
double montantJson(const QJsonValue& value) {
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isString()) {
        return parseDecimalText(value.toString().trimmed()).value_or(0.0);
    }
    return 0.0;
}

// The planned date wins over the payment date. It is the sort key of fusionnerPaiements only;
// ordreEcheancier picks its dates by whether the payment is open.
std::optional<PreciseDateTime> datePlanifiee(const PaiementFournisseur& p) {
    return p.datePrevue ? p.datePrevue : p.datePaiement;
}

// The three statuses of a payment not yet settled or cancelled, the same ones that statutsDuFiltre
// gives for aVenir. The two lists must change together, or the filter and the order of the
// schedule would disagree.
bool ouvert(const PaiementFournisseur& p) {
    return p.statut == u"PLANIFIE"_s || p.statut == u"A_CONFIRMER"_s || p.statut == u"INITIE"_s;
}

// A missing moment reads as the epoch, which would sort as a real date from 1970; both comparisons
// that use this test for missing dates beforehand.
qint64 instant(const std::optional<PreciseDateTime>& moment) {
    return moment ? moment->microsecondsSinceEpoch() : 0;
}

// The date that closed the payment: when it was paid, else when it was cancelled, else when it was
// created. A payment cancelled before it was paid therefore sorts by its cancellation.
std::optional<PreciseDateTime> dateReglement(const PaiementFournisseur& p) {
    if (p.datePaiement) {
        return p.datePaiement;
    }
    if (p.cancelledAt) {
        return p.cancelledAt;
    }
    return p.createdAt;
}

// The latest first, undated last (two undated are equal).
bool plusRecentDabord(const std::optional<PreciseDateTime>& a, const std::optional<PreciseDateTime>& b) {
    // When a date is missing, only the dated side can come first. Two undated payments give false
    // both ways, which std::stable_sort needs from its comparison.
    if (!a || !b) {
        return a.has_value() && !b.has_value();
    }
    return instant(a) > instant(b);
}

}  // namespace

// Unreadable text counts as 0, so a comparison or a sum goes on without it; a caller can't tell it
// from a real zero.
double montantLu(const QString& text) {
    return parseDecimalText(text.trimmed()).value_or(0.0);
}

std::optional<double> montantSaisi(const QString& text) {
    return parseTypedDecimal(text);
}

QString montantDeuxDecimales(double montant) {
    // Into an amount field, as a French user types it: 375,85.
    return formatPriceFr(montant);
}

// Gives a copy of the first INITIE payment in the invoice's own order, or none. PLANIFIE and
// A_CONFIRMER payments are left to paiementReprisable, so an invoice can have a result from both.
std::optional<PaiementFournisseur> paiementEnVol(const Facture& facture) {
    for (const PaiementFournisseur& p : facture.paiements) {
        if (p.statut == u"INITIE"_s) {
            return p;
        }
    }
    return std::nullopt;
}

// Neither status has priority over the other: with an A_CONFIRMER payment listed before a PLANIFIE
// one, the A_CONFIRMER one is returned.
std::optional<PaiementFournisseur> paiementReprisable(const Facture& facture) {
    for (const PaiementFournisseur& p : facture.paiements) {
        if (p.statut == u"PLANIFIE"_s || p.statut == u"A_CONFIRMER"_s) {
            return p;
        }
    }
    return std::nullopt;
}

bool aUnPaiementReprisable(const Facture& facture) {
    return paiementReprisable(facture).has_value();
}

// Proposes the amount for a new payment. With "30" left to commit it gives 30. With "0" left and
// "50" committed it gives 0, even if "50" is still unpaid, because that remainder is already
// covered by a payment under way.
double montantEngageablePourSaisie(const Facture& facture) {
    const double aEngager = montantLu(facture.montantRestantAEngager);
    if (aEngager > 0) {
        return aEngager;
    }
    // montantLu gives 0 for a real zero and for unreadable text alike, so the committed amount
    // settles which it is. With nothing committed either, the unpaid remainder is used instead.
    if (montantLu(facture.montantEngage) > 0) {
        return 0.0;
    }
    return montantLu(facture.montantRestant);
}

// Gives details only for the code SUR_PAIEMENT with a response whose body is a JSON object. Any
// other error gives none, so the caller needs a sentence of its own for that case.
std::optional<SurPaiementDetails> surPaiementDetails(const AppException& error) {
    if (code(error) != u"SUR_PAIEMENT"_s) {
        return std::nullopt;
    }
    const HttpFailure* cause = error.cause();
    if (cause == nullptr || !cause->hasResponse()) {
        return std::nullopt;
    }
    // Malformed JSON does not throw: it gives a null document, which the next test turns away.
    const QJsonDocument document = QJsonDocument::fromJson(cause->body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject body = document.object();
    return SurPaiementDetails{.montantDejaEngage = montantJson(body.value("montant_deja_engage"_L1)),
                              .montantDejaRegle = montantJson(body.value("montant_deja_regle"_L1)),
                              .montantDemande = montantJson(body.value("montant_demande"_L1)),
                              .montantEngageable = montantJson(body.value("montant_engageable"_L1)),
                              .montantTtc = montantJson(body.value("montant_ttc"_L1))};
}

// With 100 TTC, 30 settled and 20 committed, the sentence announces 50 left and spells out the
// subtraction. The four figures are printed as received and the 50 is not recomputed here, so the
// sentence adds up only if they do.
QString surPaiementMessageFr(const SurPaiementDetails& d) {
    const auto prix = [](double v) { return formatPriceDoubleToFrench(v); };
    // The part about committed payments appears only above 0, which avoids a "− 0" that would
    // explain nothing.
    if (d.montantDejaEngage > 0) {
        return u"Il reste "_s + prix(d.montantEngageable) + u" à engager sur cette facture ("_s +
               prix(d.montantTtc) + u" TTC − "_s + prix(d.montantDejaRegle) + u" déjà réglé − "_s +
               prix(d.montantDejaEngage) + u" déjà engagé sur un paiement en cours)."_s;
    }
    return u"Il reste "_s + prix(d.montantEngageable) + u" à payer sur cette facture ("_s +
           prix(d.montantTtc) + u" TTC − "_s + prix(d.montantDejaRegle) + u" déjà réglé)."_s;
}

QString pspStatusReasonFr(const std::optional<QString>& raison) {
    if (!raison || raison->isEmpty()) {
        return u"Virement non abouti"_s;
    }
    // Built on the first call and reused after. Keys match exactly, upper case included, so "ac04"
    // would be treated as an unknown code.
    static const QHash<QString, QString> textes{
        {u"AC01"_s, u"IBAN du bénéficiaire invalide ou compte inexistant"_s},
        {u"AC04"_s, u"Compte du bénéficiaire clôturé"_s},
        {u"AC06"_s, u"Compte du bénéficiaire bloqué"_s},
        {u"AG01"_s, u"Opération non autorisée sur ce compte"_s},
        {u"AM04"_s, u"Provision insuffisante sur votre compte"_s},
        {u"AM18"_s, u"Nombre d'opérations autorisées dépassé"_s},
        {u"CH03"_s, u"Date d'exécution trop éloignée"_s},
        {u"CUST"_s, u"Rejeté par votre banque"_s},
        {u"DS02"_s, u"Ordre annulé par votre banque"_s},
        {u"FF01"_s, u"Format de l'ordre refusé par la banque"_s},
        {u"FRAD"_s, u"Suspicion de fraude — contactez votre banque"_s},
        {u"MS03"_s, u"Motif non communiqué par la banque"_s},
        {u"NOAS"_s, u"Authentification non aboutie (abandon ou délai dépassé)"_s},
        {u"RR01"_s, u"Informations bénéficiaire insuffisantes"_s},
        {u"RR03"_s, u"Informations bénéficiaire insuffisantes"_s},
        {u"PDNG_TIMEOUT"_s, u"Votre banque ne confirme pas l'exécution — vérifiez votre relevé"_s},
        {u"LINK_EXPIRE"_s, u"La page de paiement a expiré sans virement"_s},
        {u"ABANDON"_s, u"Initiation abandonnée"_s},
        {u"EXERCICE_CLOS"_s, u"Virement exécuté mais exercice comptable clôturé — confirmez manuellement"_s},
    };
    const auto it = textes.constFind(*raison);
    if (it != textes.constEnd()) {
        return *it;
    }
    // An unknown code stays visible in the text, so that it can still be looked up or passed on.
    return u"Virement non abouti (code "_s + *raison + u")"_s;
}

PaiementStatutAffichage paiementStatutAffichage(const QString& statut) {
    if (statut == u"PLANIFIE"_s) {
        return {u"Programmé"_s, PaiementTon::primaire};
    }
    if (statut == u"INITIE"_s) {
        return {u"Virement en cours"_s, PaiementTon::violet};
    }
    if (statut == u"A_CONFIRMER"_s) {
        return {u"À confirmer"_s, PaiementTon::avertissement};
    }
    if (statut == u"EXECUTE"_s) {
        return {u"Exécuté"_s, PaiementTon::succes};
    }
    if (statut == u"ANNULE"_s) {
        return {u"Annulé"_s, PaiementTon::erreur};
    }
    // EXTERNE has no test of its own: it lands here together with any status this function does
    // not know.
    return {u"Externe"_s, PaiementTon::neutre};
}

// The order of the entries is the order of the menu, and the last field is true on those that
// cancel, abandon or reverse. Without either right, or for ANNULE or an unknown status, the list
// is empty.
QList<EntreeMenuPaiement> entreesMenuPaiement(const QString& statut, bool manage, bool execute) {
    QList<EntreeMenuPaiement> entrees;
    if (statut == u"PLANIFIE"_s) {
        if (manage) {
            entrees.append({u"replanifier"_s, u"Replanifier"_s, false});
        }
        if (execute) {
            entrees.append({u"export"_s, u"Générer le virement SEPA"_s, false});
        }
        // The right to manage is tested a second time so that the export falls between the two
        // managing entries. For a PLANIFIE payment, managing alone gives "replanifier" and
        // "annuler", executing alone gives "export".
        if (manage) {
            entrees.append({u"annuler"_s, u"Annuler"_s, true});
        }
    } else if (statut == u"A_CONFIRMER"_s) {
        if (execute) {
            entrees.append({u"confirmer"_s, u"Confirmer le virement"_s, false});
            entrees.append({u"export"_s, u"Retélécharger le SEPA"_s, false});
        }
        if (manage) {
            entrees.append({u"annuler"_s, u"Annuler"_s, true});
        }
    } else if (statut == u"INITIE"_s) {
        // Both actions on an initiated transfer need the right to execute; the right to manage
        // alone opens nothing here, unlike for PLANIFIE and A_CONFIRMER.
        if (execute) {
            entrees.append({u"psp-reouvrir"_s, u"Rouvrir la page de paiement"_s, false});
            entrees.append({u"psp-abandonner"_s, u"Abandonner l'initiation"_s, true});
        }
    } else if (statut == u"EXECUTE"_s || statut == u"EXTERNE"_s) {
        if (execute) {
            entrees.append({u"contre-passer"_s, u"Annuler (contre-passation)"_s, true});
        }
    }
    return entrees;
}

QList<EcheancierStatutFiltre> echeancierFiltres() {
    return {EcheancierStatutFiltre::aVenir, EcheancierStatutFiltre::aConfirmer,
            EcheancierStatutFiltre::executes, EcheancierStatutFiltre::annules, EcheancierStatutFiltre::tous};
}

QString libelleFiltre(EcheancierStatutFiltre filtre) {
    switch (filtre) {
        case EcheancierStatutFiltre::aVenir:
            return u"À venir"_s;
        case EcheancierStatutFiltre::aConfirmer:
            return u"À confirmer"_s;
        case EcheancierStatutFiltre::executes:
            return u"Exécutés"_s;
        case EcheancierStatutFiltre::annules:
            return u"Annulés"_s;
        // Leaves the switch for the final return. Without a default case, a compiler can warn when
        // a new filter is added and has no label.
        case EcheancierStatutFiltre::tous:
            break;
    }
    return u"Tous"_s;
}

// The filters overlap: an A_CONFIRMER payment belongs to both aVenir and aConfirmer, so counts per
// filter do not add up to the total. For tous the empty list means no restriction, not that no
// status fits.
QStringList statutsDuFiltre(EcheancierStatutFiltre filtre) {
    switch (filtre) {
        case EcheancierStatutFiltre::aVenir:
            return {u"PLANIFIE"_s, u"A_CONFIRMER"_s, u"INITIE"_s};
        case EcheancierStatutFiltre::aConfirmer:
            return {u"A_CONFIRMER"_s};
        case EcheancierStatutFiltre::executes:
            return {u"EXECUTE"_s, u"EXTERNE"_s};
        case EcheancierStatutFiltre::annules:
            return {u"ANNULE"_s};
        case EcheancierStatutFiltre::tous:
            break;
    }
    return {};
}

QList<PaiementFournisseur> filterPaiements(const QList<PaiementFournisseur>& paiements,
                                           EcheancierStatutFiltre filtre) {
    // Must come before the lookup: statutsDuFiltre gives an empty list for tous, and the loop
    // below would then keep no payment at all.
    if (filtre == EcheancierStatutFiltre::tous) {
        return paiements;
    }
    const QStringList gardes = statutsDuFiltre(filtre);
    QList<PaiementFournisseur> out;
    for (const PaiementFournisseur& p : paiements) {
        if (gardes.contains(p.statut)) {
            out.append(p);
        }
    }
    return out;
}

// Keeps one payment per id. When both lists hold the same id, the copy in `premiers` wins whatever
// its status, so the list to be believed goes first.
QList<PaiementFournisseur> fusionnerPaiements(const QList<PaiementFournisseur>& premiers,
                                              const QList<PaiementFournisseur>& seconds) {
    QList<PaiementFournisseur> out;
    QSet<QString> vus;
    for (const QList<PaiementFournisseur>* liste : {&premiers, &seconds}) {
        for (const PaiementFournisseur& p : *liste) {
            if (!vus.contains(p.id)) {
                vus.insert(p.id);
                out.append(p);
            }
        }
    }
    // The stable sort keeps payments with equal dates, and undated ones, in the order they were
    // gathered: `premiers`, then `seconds`.
    std::stable_sort(out.begin(), out.end(), [](const PaiementFournisseur& a, const PaiementFournisseur& b) {
        return plusRecentDabord(datePlanifiee(a), datePlanifiee(b));
    });
    return out;
}

// Open payments come first, the nearest planned date on top; the others follow, the latest on top.
// Open on the 12th, executed on the 3rd, open on the 5th and cancelled on the 8th become 5, 12, 8,
// 3.
QList<PaiementFournisseur> ordreEcheancier(const QList<PaiementFournisseur>& paiements) {
    QList<PaiementFournisseur> out = paiements;
    std::stable_sort(out.begin(), out.end(), [](const PaiementFournisseur& a, const PaiementFournisseur& b) {
        const bool ouvertA = ouvert(a);
        const bool ouvertB = ouvert(b);
        // The groups are separated before any date is read. From here on both payments are on the
        // same side, so the two opposite date orders never mix within one comparison.
        if (ouvertA != ouvertB) {
            return ouvertA;
        }
        if (ouvertA) {
            // Only the planned date counts for an open payment, with no fallback to another date;
            // those without one end the open group in their former order.
            if (!a.datePrevue || !b.datePrevue) {
                return a.datePrevue.has_value() && !b.datePrevue.has_value();
            }
            return instant(a.datePrevue) < instant(b.datePrevue);
        }
        return plusRecentDabord(dateReglement(a), dateReglement(b));
    });
    return out;
}

// The calendar day as seen on this machine. A moment already in local time keeps its date; any
// other is converted first, so 23:30 UTC on 31 January is 1 February in Paris.
QDate jourLocal(const PreciseDateTime& moment) {
    const QDateTime& m = moment.moment();
    return m.timeSpec() == Qt::LocalTime ? m.date() : m.toLocalTime().date();
}

QString dateCourteFr(const PreciseDateTime& moment) {
    return jourLocal(moment).toString(u"dd/MM/yyyy"_s);
}

// A payment due today is not late yet, and one in A_CONFIRMER or INITIE is not reported late
// however old its date. The presence of the date is tested before it is read.
bool estEnRetard(const PaiementFournisseur& p, const QDate& aujourdhui) {
    return p.statut == u"PLANIFIE"_s && p.datePrevue && jourLocal(*p.datePrevue) < aujourdhui;
}

bool estAVenir7j(const PaiementFournisseur& p, const QDate& aujourdhui) {
    if (p.statut != u"PLANIFIE"_s || !p.datePrevue) {
        return false;
    }
    // Whole days between the two local midnights, truncated toward zero.
    const QDateTime debut(aujourdhui, QTime(0, 0));
    const QDateTime fin(jourLocal(*p.datePrevue), QTime(0, 0));
    const qint64 jours = debut.msecsTo(fin) / 86'400'000;
    // Today gives 0 and counts; with days of 24 hours, the seventh day ahead still counts and the
    // eighth does not.
    return jours >= 0 && jours <= 7;
}

// These are the two statuses for which entreesMenuPaiement offers the SEPA export. The supplier's
// IBAN must be known to be valid as well, since a transfer order is built on it.
bool estSelectionnable(const PaiementFournisseur& p) {
    return (p.statut == u"PLANIFIE"_s || p.statut == u"A_CONFIRMER"_s) && p.fournisseurIbanValide == true;
}

// An amount that can't be read adds 0 to the sum, and the result is not rounded here.
double sommePaiements(const QList<PaiementFournisseur>& paiements) {
    double somme = 0;
    for (const PaiementFournisseur& p : paiements) {
        somme += montantLu(p.montant);
    }
    return somme;
}

// The time goes down to the second: 5 February 2026 at 14:03:09 gives
// "pain001-20260205140309.xml". Two names made within the same second are equal.
QString nomFichierPain001(const QDateTime& maintenantLocal) {
    return u"pain001-"_s + maintenantLocal.toString(u"yyyyMMddHHmmss"_s) + u".xml"_s;
}

QString nomFichierSepa(const std::optional<QString>& numero, const QString& repli) {
    QString base = numero ? *numero : repli;
    // Whatever is not an unaccented letter, a digit, "_" or "-" becomes a dash, which keeps
    // slashes and spaces out of the file name: "FA 2026/001" gives
    // "virement-sepa-FA-2026-001.xml". Different numbers can share a name, as "A/1" and "A 1" do.
    for (QChar& ch : base) {
        const char16_t u = ch.unicode();
        const bool garde = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           u == '_' || u == '-';
        if (!garde) {
            ch = u'-';
        }
    }
    return u"virement-sepa-"_s + base + u".xml"_s;
}

// Spaces already present are dropped before grouping, so "fr763000 600001" gives "FR76 3000 6000
// 01". The last group may be shorter than four, and nothing is checked about the IBAN itself.
QString formatIban(const QString& iban) {
    QString compact;
    for (const QChar ch : iban) {
        if (!ch.isSpace()) {
            compact.append(ch.toUpper());
        }
    }
    QStringList groupes;
    for (qsizetype i = 0; i < compact.size(); i += 4) {
        groupes.append(compact.mid(i, 4));
    }
    return groupes.join(u' ');
}

// The functions that use this call it before reading the HTTP status, whose general sentence would
// otherwise hide the explanation about credit notes. No code, or another one, gives none and lets
// them carry on.
std::optional<QString> messageConflitAvoirFr(const std::optional<QString>& c) {
    if (c == u"AVOIR_NON_PAYABLE_PAR_VIREMENT"_s) {
        return kMessageAvoir;
    }
    if (c == u"IMPUTATION_RESERVEE_AVOIR"_s) {
        return kMessageImputation;
    }
    return std::nullopt;
}

// Reads the status only. Functions that know precise codes must test them before falling back on
// this one, as a 409 always reads here as a payment already executed or cancelled.
QString frActionErrorEcheancier(const AppException& e) {
    switch (statut(e)) {
        case 403:
            return kNonAutorisee;
        case 404:
            return kPaiementIntrouvable;
        case 409:
            return kDejaExecute;
        default:
            return unexpectedFailureMessage();
    }
}

// The codes of a resumed transfer go first: a 409 with LINK_INVALIDE says that the payment page
// has expired, while a 409 without a code says that the payment was already executed or cancelled.
QString frPspErrorEcheancier(const AppException& e) {
    if (const std::optional<QString> texte = texteRepriseRefusee(e)) {
        return *texte;
    }
    return frActionErrorEcheancier(e);
}

// These sentences speak of a selection of payments; frExportErrorPiece handles the same codes for
// a single one, so a new export code needs a text in both.
QString frExportErrorEcheancier(const AppException& e) {
    static const QHash<QString, QString> textes{
        {u"RESTO_IBAN_MANQUANT"_s,
         u"L'IBAN de votre établissement n'est pas renseigné. Complétez-le dans les informations légales."_s},
        {u"RESTO_IBAN_INVALIDE"_s,
         u"L'IBAN de votre établissement est invalide. Corrigez-le dans les informations légales."_s},
        {u"PAIEMENT_STATUT_INVALIDE"_s,
         u"Un des paiements sélectionnés n'est plus exportable (déjà exécuté ou "
         u"annulé). Actualisez la page."_s},
        {u"FOURNISSEUR_IBAN_MANQUANT"_s,
         u"L'IBAN d'un fournisseur sélectionné est manquant. Complétez la fiche fournisseur."_s},
        {u"FOURNISSEUR_IBAN_INVALIDE"_s,
         u"L'IBAN d'un fournisseur sélectionné est invalide. Corrigez la fiche fournisseur."_s},
    };
    if (const auto it = textes.constFind(code(e)); it != textes.constEnd()) {
        return *it;
    }
    return frActionErrorEcheancier(e);
}

QString frPaiementError(const AppException& e) {
    const QString c = code(e);
    if (c == u"FACTURE_NON_VALIDEE"_s) {
        return u"Validez cette facture pour pouvoir la payer."_s;
    }
    if (const auto avoir = messageConflitAvoirFr(e.code())) {
        return *avoir;
    }
    // Tested here because frActionErrorEcheancier has no case for 422 and would call it
    // unexpected.
    if (statut(e) == 422) {
        return kDonneesInvalides;
    }
    return frActionErrorEcheancier(e);
}

QString frPspErrorDetail(const AppException& e) {
    const QString c = code(e);
    if (c == u"FACTURE_NON_VALIDEE"_s) {
        return u"Validez cette facture pour pouvoir la payer."_s;
    }
    if (const auto avoir = messageConflitAvoirFr(e.code())) {
        return *avoir;
    }
    if (c == u"VIREMENT_RAIL_INDISPONIBLE"_s) {
        return u"Le service de virement est momentanément indisponible. Réessayez ou utilisez l'export SEPA."_s;
    }
    // What remains is explained as for a reopened page: the three codes of a resumed transfer,
    // then 403 and 404, then the unexpected.
    return frPspReouvrirError(e);
}

QString frExportErrorPiece(const AppException& e) {
    static const QHash<QString, QString> textes{
        {u"RESTO_IBAN_MANQUANT"_s,
         u"IBAN de l'établissement manquant : renseignez-le dans les informations "
         u"légales de l'établissement."_s},
        {u"RESTO_IBAN_INVALIDE"_s,
         u"IBAN de l'établissement invalide : corrigez-le dans les informations "
         u"légales de l'établissement."_s},
        {u"FOURNISSEUR_IBAN_MANQUANT"_s, kIbanFournisseurManquant},
        {u"FOURNISSEUR_IBAN_INVALIDE"_s, kIbanFournisseurInvalide},
        {u"PAIEMENT_STATUT_INVALIDE"_s, u"Ce paiement ne peut plus être exporté (déjà réglé ou annulé)."_s},
    };
    // An unlisted code falls back on the status, but only for 403 and 404; frExportErrorEcheancier
    // also has a sentence for 409.
    return texteRefusPaiement(e, textes);
}

QString frPlanifierError(const AppException& e) {
    if (const auto avoir = messageConflitAvoirFr(e.code())) {
        return *avoir;
    }
    const QString c = code(e);
    // The codes are tested before the status because the 409 below blames an invoice that is not
    // validated, which would mislead if the cause were a closed year or too high an amount.
    if (c == u"EXERCICE_CLOS"_s) {
        return u"L'exercice comptable de cette date est clôturé : le paiement ne peut plus y être "
               u"enregistré. "
               u"Choisissez une date sur l'exercice courant."_s;
    }
    if (c == u"SUR_PAIEMENT"_s) {
        return kDepasse;
    }
    if (c == u"VIREMENT_RAIL_INDISPONIBLE"_s) {
        return u"Le service de virement est momentanément indisponible. Utilisez l'export SEPA ou « Marquer "
               u"comme payée »."_s;
    }
    switch (statut(e)) {
        case 403:
            return kNonAutorisee;
        case 404:
            return u"Facture introuvable."_s;
        case 409:
            return u"Impossible de payer : la facture doit être validée."_s;
        case 422:
            return kDonneesInvalides;
        default:
            return unexpectedFailureMessage();
    }
}

// The credit note texts come first, then the table, then the status through texteRefusPaiement.
// PAIEMENT_STATUT_INVALIDE shares its sentence with a resumed transfer, so both ask the user to
// reload.
QString frPspInitierError(const AppException& e) {
    if (const auto avoir = messageConflitAvoirFr(e.code())) {
        return *avoir;
    }
    static const QHash<QString, QString> textes{
        {u"VIREMENT_NON_ACTIVE"_s,
         u"Le virement bancaire n'est pas activé pour cet établissement. Activez-le "
         u"dans Réglages → Virements fournisseurs."_s},
        {u"PLAFOND_DEPASSE"_s,
         u"Montant supérieur au plafond de virement in-app. Utilisez l'export SEPA ou "
         u"ajustez le plafond dans les réglages."_s},
        {u"VIREMENT_RAIL_INDISPONIBLE"_s,
         u"Le service de virement est momentanément indisponible. Réessayez ou utilisez l'export SEPA."_s},
        {u"FOURNISSEUR_IBAN_MANQUANT"_s, kIbanFournisseurManquant},
        {u"FOURNISSEUR_IBAN_INVALIDE"_s, kIbanFournisseurInvalide},
        {u"PAIEMENT_STATUT_INVALIDE"_s, kChangeEtat},
        {u"VIREMENT_DEJA_EXECUTE"_s,
         u"Ce virement a déjà été exécuté par la banque : confirmez-le manuellement "
         u"depuis la ligne de paiement."_s},
    };
    return texteRefusPaiement(e, textes);
}

// Passes no table, so apart from the three codes of a resumed transfer only 403 and 404 get a
// sentence of their own.
QString frPspReouvrirError(const AppException& e) {
    if (const std::optional<QString> texte = texteRepriseRefusee(e)) {
        return *texte;
    }
    return texteRefusPaiement(e);
}

// Follows the same order as frPlanifierError, but the closed year and the 409 speak of scheduling,
// and an unavailable transfer service has no sentence here: that code is read by its status.
QString frProgrammerError(const AppException& e) {
    if (const auto avoir = messageConflitAvoirFr(e.code())) {
        return *avoir;
    }
    const QString c = code(e);
    if (c == u"EXERCICE_CLOS"_s) {
        return u"L'exercice comptable de cette date est clôturé : le paiement ne peut pas y être programmé. "
               u"Choisissez une date sur l'exercice courant."_s;
    }
    if (c == u"SUR_PAIEMENT"_s) {
        return kDepasse;
    }
    switch (statut(e)) {
        case 403:
            return kNonAutorisee;
        case 404:
            return u"Facture introuvable."_s;
        case 409:
            return u"Impossible de programmer : la facture doit être validée."_s;
        case 422:
            return kDonneesInvalides;
        default:
            return unexpectedFailureMessage();
    }
}

// `avoir` only changes the wording of the amount exceeded, the 404 and the 409, since money is
// then received and not paid. The credit note conflicts are looked up first, whatever its value.
QString frRecordError(const AppException& e, bool avoir) {
    if (const auto texte = messageConflitAvoirFr(e.code())) {
        return *texte;
    }
    const QString c = code(e);
    if (c == u"EXERCICE_CLOS"_s) {
        return u"L'exercice comptable de cette date est clôturé : le règlement ne peut plus y être "
               u"enregistré. "
               u"Choisissez une date sur l'exercice courant."_s;
    }
    if (c == u"SUR_PAIEMENT"_s) {
        // For a credit note the limit is what is left to receive; for an invoice it is what is
        // left to commit, in the same words as when paying or scheduling.
        return avoir ? u"Le montant dépasse ce qu'il reste à recevoir sur cet avoir."_s : kDepasse;
    }
    switch (statut(e)) {
        case 400:
            return u"Montant ou établissement invalide."_s;
        case 404:
            return avoir ? u"Avoir introuvable."_s : u"Facture introuvable."_s;
        case 409:
            return avoir ? u"Impossible d'enregistrer : l'avoir doit être validé."_s
                         : u"Impossible de payer : la facture doit être validée."_s;
        case 422:
            return kDonneesInvalides;
        default:
            return unexpectedFailureMessage();
    }
}

}  // namespace tavik::achats
