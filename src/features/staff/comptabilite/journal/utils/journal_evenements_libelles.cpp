/*
 * Turns the codes stored in journal events into the French wording shown to staff, and groups the
 * known event types for a picker. One table of types feeds both the lookups by code and the
 * grouped list, so a type added there reaches both. Codes absent from the tables are not errors:
 * they are reworded from their own letters, so an event of an unknown type still gets a readable
 * label. The functions keep no state beyond constant tables and an index built on first use.
 */
#include "features/staff/comptabilite/journal/utils/journal_evenements_libelles.h"

#include "features/staff/comptabilite/journal/models/journal_auteurs.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

using C = CategorieEvenementJef;

// Each entry gives the code, its category and its label. Codes are matched exactly, case included,
// and should stay unique: with a repeated code the index would keep the last entry while the
// grouped list showed both. The texts are narrow UTF-8 literals, so readers convert them with
// fromUtf8 to keep the accents.
const QList<TypeEvenementJef> kTypesEvenementJef = {
    {"COMMANDE_SUPPRIMEE", C::ventes, "Commande supprimée par un employé"},
    {"COMMANDE_TRANSFEREE", C::ventes, "Commande transférée sur une autre table"},
    {"COMMANDE_PURGEE", C::ventes, "Commande vide fermée automatiquement"},
    {"REMBOURSEMENT_CREATED", C::ventes, "Remboursement enregistré"},
    {"TABLES_LIEES", C::ventes, "Tables rassemblées"},
    {"TABLES_SEPAREES", C::ventes, "Tables séparées"},
    {"TICKET_ADDITION_CREATED", C::ventes, "Ticket d'addition encaissé"},
    {"TICKET_Z_CREATED", C::ventes, "Ticket Z émis"},
    {"CAISSE_SESSION_CLOSED", C::caisse, "Fermeture de la caisse"},
    {"CAISSE_SESSION_CLOTUREE", C::caisse, "Journée de caisse clôturée"},
    {"CAISSE_MOUVEMENT_MANUEL", C::caisse, "Mouvement de caisse saisi à la main"},
    {"CAISSE_SESSION_OPENED", C::caisse, "Ouverture de la caisse"},
    {"CAISSE_DRAWER_OPENED", C::caisse, "Ouverture du tiroir-caisse"},
    {"CAISSE_ECART_DETECTE", C::caisse, "Écart de caisse constaté"},
    {"AVOIR_B2B_EMIS", C::clientsPro, "Avoir émis"},
    {"AVOIR_B2B_BROUILLON_ANNULE", C::clientsPro, "Brouillon d'avoir annulé"},
    {"AVOIR_B2B_BROUILLON_CREATED", C::clientsPro, "Brouillon d'avoir créé"},
    {"FACTURE_B2B_BROUILLON_DELETED", C::clientsPro, "Brouillon de facture supprimé"},
    {"FACTURE_B2B_CREATED", C::clientsPro, "Facture client pro créée"},
    {"FACTURE_B2B_PAYEE", C::clientsPro, "Facture client pro réglée"},
    {"FACTURE_B2B_EMISE", C::clientsPro, "Facture client pro émise"},
    {"FACTURE_B2B_EINVOICE_SUBMITTED", C::clientsPro,
     "Facture déposée sur la plateforme de facturation électronique"},
    {"RELANCE_ENVOYEE", C::clientsPro, "Relance envoyée"},
    {"RELANCES_DESACTIVEES_FACTURE", C::clientsPro, "Relances désactivées sur une facture"},
    {"RELANCES_REACTIVEES_FACTURE", C::clientsPro, "Relances réactivées sur une facture"},
    {"FACTURE_B2B_PAIEMENT_PARTIEL", C::clientsPro, "Règlement partiel reçu"},
    {"PARAMETRES_RELANCES_UPDATED", C::clientsPro, "Réglages des relances modifiés"},
    {"RELANCE_ECHEC_ENVOI", C::clientsPro, "Échec d'envoi d'une relance"},
    {"FACTURE_B2B_EINVOICE_FAILED", C::clientsPro, "Échec du dépôt d'une facture électronique"},
    {"ACHAT_DELETED", C::achats, "Facture d'achat supprimée"},
    {"ACHAT_VALIDATED", C::achats, "Facture d'achat validée"},
    {"PAIEMENT_FOURNISSEUR_CANCELLED", C::achats, "Paiement fournisseur annulé"},
    {"PAIEMENT_FOURNISSEUR_CREATED", C::achats, "Paiement fournisseur préparé"},
    {"PAIEMENT_FOURNISSEUR_EXECUTED", C::achats, "Paiement fournisseur réglé"},
    {"PAIEMENT_FOURNISSEUR_DELETED", C::achats, "Paiement fournisseur supprimé"},
    {"ACHAT_DOUBLON_DISMISSED", C::achats, "Suspicion de doublon écartée"},
    {"PAIEMENT_FOURNISSEUR_PSP_INITIATED", C::achats, "Virement transmis à la banque"},
    {"PAIEMENT_FOURNISSEUR_PSP_FAILED", C::achats, "Échec d'un virement bancaire"},
    {"INCOMING_EINVOICE_ACK_SENT", C::facturesElectroniques, "Accusé de réception envoyé"},
    {"EINVOICE_ENROLLMENT_STATUS_CHANGED", C::facturesElectroniques, "Changement de statut du raccordement"},
    {"EINVOICE_ACHAT_AUTO_CREE", C::facturesElectroniques,
     "Facture d'achat créée automatiquement à la réception"},
    {"INCOMING_EINVOICE_ACHAT_CREE", C::facturesElectroniques,
     "Facture d'achat créée depuis une facture électronique"},
    {"EINVOICE_DETACHEE", C::facturesElectroniques, "Facture électronique détachée d'un achat"},
    {"EINVOICE_RAPPROCHEE", C::facturesElectroniques, "Facture électronique rapprochée d'un achat saisi"},
    {"INCOMING_EINVOICE_REFUSED", C::facturesElectroniques, "Facture électronique refusée"},
    {"INCOMING_EINVOICE_RECEIVED", C::facturesElectroniques, "Facture électronique reçue"},
    {"EINVOICE_SWEEP_RATTRAPAGE", C::facturesElectroniques,
     "Facture électronique récupérée par le rattrapage quotidien"},
    {"EINVOICE_AI_MATCHED", C::facturesElectroniques,
     "Rapprochement proposé par la reconnaissance automatique"},
    {"ATTESTATION_286_CGI_EMISE", C::comptabilite, "Attestation de l'éditeur émise"},
    {"CA3_PDF_EXPORTED", C::comptabilite, "Déclaration de TVA exportée en PDF"},
    {"CA3_FINALIZED", C::comptabilite, "Déclaration de TVA finalisée"},
    {"FEC_EXPORTED", C::comptabilite, "Export comptable (FEC) téléchargé"},
    {"STRIPE_PAYOUT_INCOHERENT", C::comptabilite, "Virement Stripe incohérent"},
    {"OUTBOX_RETRY_EXHAUSTED", C::comptabilite, "Écriture comptable bloquée après plusieurs tentatives"},
    {"ECRITURE_CONTRE_PASSEE", C::comptabilite, "Écriture comptable contre-passée"},
    {"ECRITURE_VALIDATED", C::comptabilite, "Écriture comptable validée"},
    {"RESERVATION_NO_SHOW_MARQUE", C::reservations, "Absence du client constatée"},
    {"RESERVATION_HOLD_LATE_CANCELLED", C::reservations, "Annulation tardive constatée"},
    {"RESERVATION_HOLD_LATE_CANCEL_DESARME", C::reservations, "Débit automatique désarmé"},
    {"RESERVATION_EMPREINTE_REMBOURSEE", C::reservations, "Débit no-show remboursé"},
    {"RESERVATION_EMPREINTE_DEBITEE", C::reservations, "Empreinte bancaire débitée"},
    {"RESERVATION_EMPREINTE_LIBEREE", C::reservations, "Empreinte bancaire libérée"},
    {"RESERVATION_EMPREINTE_POSEE", C::reservations, "Empreinte bancaire posée"},
    {"RESERVATION_LIEN_EMPREINTE_ENVOYE", C::reservations, "Lien d'empreinte envoyé par SMS"},
    {"RESERVATION_LIEN_EMPREINTE_EXPIRE", C::reservations, "Lien d'empreinte expiré"},
    {"RESERVATION_LIEN_EMPREINTE_OUVERT", C::reservations, "Lien d'empreinte ouvert par le client"},
    {"RESERVATION_LIEN_EMPREINTE_RENVOYE", C::reservations, "Lien d'empreinte renvoyé"},
    {"RESERVATION_LIEN_EMPREINTE_REVOQUE", C::reservations, "Lien d'empreinte révoqué"},
    {"RESERVATION_CONFIRMEE_SANS_EMPREINTE", C::reservations, "Réservation confirmée sans empreinte"},
    {"RESERVATION_EXPIREE", C::reservations, "Réservation expirée"},
    {"RESERVATION_PLACEMENT_CONFLIT_EMPREINTE", C::reservations,
     "Table déjà prise au moment de la confirmation"},
    {"RESERVATION_EMPREINTE_DEBIT_ECHOUE", C::reservations, "Échec du débit d'une empreinte"},
    {"PERMISSION_GRANTED", C::comptes, "Autorisation accordée"},
    {"PERMISSION_REVOKED", C::comptes, "Autorisation retirée"},
    {"USER_PIN_LOGIN", C::comptes, "Connexion au code sur un appareil"},
    {"USER_LOGIN_WEB", C::comptes, "Connexion avec mot de passe"},
    {"USER_PROFILE_UPDATED", C::comptes, "Fiche d'un employé modifiée"},
    {"USER_ROLE_CHANGED", C::comptes, "Rôle d'un employé modifié"},
};

// Keys are the entity types carried by events, a separate vocabulary from the event types above:
// "TICKET_Z" is an object, "TICKET_Z_CREATED" an event.
const QHash<QString, QString> kObjetsJef = {
    {u"TICKET_ADDITION"_s, u"Ticket d'addition"_s},
    {u"REMBOURSEMENT"_s, u"Remboursement"_s},
    {u"TICKET_Z"_s, u"Ticket Z"_s},
    {u"SESSION_CAISSE"_s, u"Session de caisse"_s},
    {u"MOUVEMENT_CAISSE"_s, u"Mouvement de caisse"_s},
    {u"FACTURE_B2B"_s, u"Facture client pro"_s},
    {u"PAIEMENT_FACTURE_B2B"_s, u"Règlement de facture client pro"_s},
    {u"AVOIR_B2B"_s, u"Avoir client pro"_s},
    {u"RELANCE_FACTURE_B2B"_s, u"Relance de facture"_s},
    {u"PARAMETRES_RELANCES"_s, u"Réglages des relances"_s},
    {u"ECRITURE_JOURNAL"_s, u"Écriture comptable"_s},
    {u"ECRITURE_OUTBOX"_s, u"Écriture comptable en attente d'envoi"_s},
    {u"CA3_DECLARATION"_s, u"Déclaration de TVA (CA3)"_s},
    {u"FEC_EXPORT"_s, u"Export comptable (FEC)"_s},
    {u"ATTESTATION_286_CGI"_s, u"Attestation de l'éditeur"_s},
    {u"STRIPE_PAYOUT"_s, u"Virement Stripe"_s},
    {u"ACHAT"_s, u"Facture d'achat"_s},
    {u"PAIEMENT_FOURNISSEUR"_s, u"Paiement fournisseur"_s},
    {u"INCOMING_EINVOICE"_s, u"Facture électronique reçue"_s},
    {u"RESTO_EINVOICE_ENROLLMENT"_s, u"Raccordement à la facturation électronique"_s},
    {u"PERMISSION"_s, u"Autorisation"_s},
    {u"ROLE_PERMISSION"_s, u"Autorisations d'un rôle"_s},
    {u"USER_PERMISSION"_s, u"Autorisations d'un employé"_s},
    {u"USER"_s, u"Compte employé"_s},
    {u"COMMANDE"_s, u"Commande"_s},
    {u"RESERVATION"_s, u"Réservation"_s},
    {u"TABLE"_s, u"Table"_s},
};

// Keys must be lower case, because each part of a context key is lower-cased before the lookup.
// Values are inserted as written, which keeps acronyms in capitals.
const QHash<QString, QString> kMotsCleContexteJef = {
    {u"ttc"_s, u"TTC"_s},
    {u"ht"_s, u"HT"_s},
    {u"tva"_s, u"TVA"_s},
    {u"ca3"_s, u"CA3"_s},
    {u"fec"_s, u"FEC"_s},
    {u"iban"_s, u"IBAN"_s},
    {u"sms"_s, u"SMS"_s},
    {u"pdp"_s, u"PDP"_s},
    {u"pi"_s, u"PI"_s},
    {u"qr"_s, u"QR"_s},
    {u"eur"_s, u"EUR"_s},
    {u"id"_s, u"identifiant"_s},
    {u"ids"_s, u"identifiants"_s},
    {u"uuid"_s, u"identifiant"_s},
};

// Finds a type by its code, or gives null when the table lacks it. The index is built once, on the
// first call, and points into the table's own elements, so the table must be filled before that
// call and never change afterwards.
const TypeEvenementJef* typeJef(const QString& code) {
    static const QHash<QString, const TypeEvenementJef*> index = [] {
        QHash<QString, const TypeEvenementJef*> byCode;
        for (const TypeEvenementJef& type : kTypesEvenementJef) {
            byCode.insert(QString::fromUtf8(type.code), &type);
        }
        return byCode;
    }();
    return index.value(code, nullptr);
}

// Only the first character changes, so "montant TTC" becomes "Montant TTC" with its acronym
// intact. The check for empty text is needed because text[0] requires at least one character.
QString premiereLettreMajuscule(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

QString libelleCategorieEvenementJef(CategorieEvenementJef categorie) {
    // There is no default branch, which lets a compiler warn about an enumerator without a label.
    // The last category and any value outside the enumeration share the final return.
    switch (categorie) {
        case C::ventes:
            return u"Ventes et service"_s;
        case C::caisse:
            return u"Caisse"_s;
        case C::clientsPro:
            return u"Clients pro et factures de vente"_s;
        case C::achats:
            return u"Achats et fournisseurs"_s;
        case C::facturesElectroniques:
            return u"Factures électroniques reçues"_s;
        case C::comptabilite:
            return u"Comptabilité et fiscalité"_s;
        case C::reservations:
            return u"Réservations"_s;
        case C::comptes:
            return u"Comptes et autorisations"_s;
        case C::autre:
            break;
    }
    return u"Autres évènements"_s;
}

const QList<TypeEvenementJef>& typesEvenementJef() {
    return kTypesEvenementJef;
}

// An unknown code gives no category rather than the "other" one, so the caller decides where such
// an event belongs.
std::optional<CategorieEvenementJef> categorieEvenementJef(const QString& code) {
    const TypeEvenementJef* type = typeJef(code);
    return type ? std::optional(type->categorie) : std::nullopt;
}

const QList<std::pair<QString, QString>>& niveauxJef() {
    // Built once and returned by reference. The order here is the order callers iterate in, and
    // the level labels below are read from the same list.
    static const QList<std::pair<QString, QString>> niveaux = {
        {u"INFO"_s, u"Information"_s}, {u"NOTICE"_s, u"Point de vigilance"_s}, {u"WARNING"_s, u"Anomalie"_s}};
    return niveaux;
}

// A known code takes its table label: "TICKET_Z_CREATED" gives "Ticket Z émis". An unknown one
// such as "STOCK_CORRIGE" is reworded as "Stock corrige", without accents since the code has none.
QString libelleTypeEvenementJef(const QString& code) {
    const TypeEvenementJef* type = typeJef(code);
    return type ? QString::fromUtf8(type->libelle) : humaniseCodeJef(code);
}

QString libelleNiveauJef(const QString& code) {
    for (const auto& [niveau, libelle] : niveauxJef()) {
        if (niveau == code) {
            return libelle;
        }
    }
    // A level outside the list is reworded from its code, so "CRITICAL" reads "Critical".
    return humaniseCodeJef(code);
}

QString libelleObjetJef(const std::optional<QString>& entityType) {
    // A missing or empty type is answered here because the general fallback would speak of an
    // event, not of an object.
    if (!entityType || entityType->isEmpty()) {
        return u"Objet non précisé"_s;
    }
    const auto found = kObjetsJef.constFind(*entityType);
    return found != kObjetsJef.cend() ? *found : humaniseCodeJef(entityType);
}

// Rewords a code as a sentence: "_ACHAT_BLOQUE" becomes " achat bloque", then "achat bloque", then
// "Achat bloque". The second trim removes the spaces left by underscores at either end.
QString humaniseCodeJef(const std::optional<QString>& code) {
    const QString trimmed = code.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) {
        return u"Évènement non précisé"_s;
    }
    const QString words = QString(trimmed).replace(u'_', u' ').toLower().trimmed();
    // A code made only of underscores has no words left, so it is shown as it came: "__" stays
    // "__".
    if (words.isEmpty()) {
        return trimmed;
    }
    return premiereLettreMajuscule(words);
}

// Rewords a context key part by part: "montant_ttc" splits into "montant" and "ttc", the second
// becomes "TTC", and the result is "Montant TTC". Repeated or outer underscores add no blank
// words, since empty parts are skipped.
QString libelleCleContexteJef(const QString& cle) {
    const QString trimmed = cle.trimmed();
    const QStringList parts = trimmed.split(u'_', Qt::SkipEmptyParts);
    // Without any part, words[0] below would not exist. The fallback keeps "__" as it is and gives
    // an empty key the unspecified wording.
    if (parts.isEmpty()) {
        return humaniseCodeJef(trimmed);
    }
    QStringList words;
    for (const QString& part : parts) {
        const QString lower = part.toLower();
        // The part itself is the default value, so a word missing from the table passes through in
        // lower case.
        words << kMotsCleContexteJef.value(lower, lower);
    }
    // Capitalised after the substitution, so "id_table" gives "Identifiant table", while a leading
    // acronym such as "TVA" is unchanged.
    words[0] = premiereLettreMajuscule(words[0]);
    return words.join(u' ');
}

// An event without a user id, or with a blank one, is attributed to the system rather than to an
// unknown account.
QString libelleAuteurJournal(const std::optional<QString>& idUser, const JournalAuteurs& auteurs) {
    const QString id = idUser.value_or(QString()).trimmed();
    if (id.isEmpty()) {
        return u"Système"_s;
    }
    // An empty name means the id is unknown, which is also the case for every id when the names
    // could not be read.
    const QString nom = auteurs.nomDe(id);
    if (!nom.isEmpty()) {
        return nom;
    }
    // The first eight characters are enough to tell accounts apart at a glance: "3f2a9c71-04bd"
    // gives "Compte n° 3f2a9c71". A shorter id is shown whole.
    return u"Compte n° "_s + id.left(8);
}

// Builds one section per category that has types, in the order of the enumeration, with the codes
// inside each sorted by label.
QList<SectionTypesJef> typesEvenementJefParCategorie() {
    QList<SectionTypesJef> sections;
    // The loop relies on the enumerators being numbered from 0 without gaps and on C::autre being
    // the last: a category declared after it would be left out.
    for (int c = 0; c <= static_cast<int>(C::autre); ++c) {
        const auto categorie = static_cast<C>(c);
        // The label is lower-cased for comparison only, so capitals do not affect the order; the
        // section returned carries just the codes.
        QList<std::pair<QString, QString>> types;  // lower-cased label, code
        for (const TypeEvenementJef& type : kTypesEvenementJef) {
            if (type.categorie == categorie) {
                types.append({QString::fromUtf8(type.libelle).toLower(), QString::fromUtf8(type.code)});
            }
        }
        // A category without types gets no section, so a caller never has to draw a heading with
        // nothing under it. No table entry uses C::autre, so it is skipped here.
        if (types.isEmpty()) {
            continue;
        }
        // QString's operator< compares UTF-16 code units: "é" (U+00E9) sorts after "z".
        std::stable_sort(types.begin(), types.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Among purchases, "virement transmis à la banque" precedes "échec d'un virement
        // bancaire", so PAIEMENT_FOURNISSEUR_PSP_INITIATED comes before
        // PAIEMENT_FOURNISSEUR_PSP_FAILED. Types with equal labels would keep their table order,
        // because the sort is stable.
        QList<QString> codes;
        for (const auto& type : types) {
            codes << type.second;
        }
        sections.append({categorie, codes});
    }
    return sections;
}

}  // namespace tavik::comptabilite
