#pragma once

// Every closed set of values of the publisher's books, declared once. A member has a code name
// (its text form, "EditeurAchatType.facture"), a wire value (UPPER_SNAKE, the only form the
// server sends and takes, in bodies and queries alike) and French labels. Declaration order is
// the order pickers and filters offer. Four sets carry `inconnu` ("__INCONNU__") for a value the
// server knows and this version does not; it is never offered as a choice.
//
// Records read them in one of four modes (editeurEnumRequis...): required, required with
// fallback to `inconnu`, optional, optional with fallback.

#include "core/utils/json_reader.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavik::editeur {

enum class EditeurAchatType { facture, avoir };
enum class EditeurStatutSaisie { brouillon, validee };
enum class EditeurStatutPaiement { nonPaye, partiel, paye };
enum class EditeurNatureAchat { biens, services, immobilisation };
enum class EditeurMecanismeTva {
    achatFrance,
    autoliqServiceEtranger,
    autoliqService259a,
    aicBiens,
    importBiens,
    horsChamp,
    inconnu
};
enum class EditeurRegimeLigneTva { standard, aucune, autoliquidee };
enum class EditeurCategorieService {
    processingPaiement,
    logicielSaas,
    antifraude,
    calculTaxes,
    facturation,
    placeDeMarche,
    identite,
    litige,
    changeDevises,
    payout,
    materiel,
    autre,
    inconnu
};
enum class EditeurMotifExoneration {
    operationsPaiementVirement,
    operationsChangeDevises,
    autreVerificationRequise,
    inconnu
};
enum class EditeurOrigineDecision { automatique, manuelle, confirmeeUtilisateur };
enum class EditeurStatutQualification { qualifiee, verificationRequise };
enum class EditeurMoyenPaiement { virement, prelevement, carteBancaire, cheque, especes, autre };
enum class EditeurSourceTauxChange { bce, saisieManuelle };
enum class EditeurZoneFournisseur { france, ue, horsUe };
enum class EditeurStatutPeriodeTva { brouillon, preparee, deposee, verrouillee };
enum class EditeurFrequenceTva { mensuelle, trimestrielle };
enum class EditeurRegimeTva { reelNormal, inconnu };
enum class EditeurDeadlineSource { calculee, confirmeeEspacePro, corrigee };
enum class EditeurTypeRegularisation {
    omissionTvaDeductible,
    insuffisanceTvaDue,
    excedentConstate,
    reversementTvaDeduite,
    autoliquidationOmise
};
enum class EditeurDocumentFiscalType { accuseReception, recapitulatifCa3, justificatifPaiement, autre };
enum class EditeurFamilleCorrection { qualification, transcription };
enum class EditeurMecanismeVente { venteFrance, autoliqPreneurUe, horsChampTerritorialite, exonere };

// Client-only sets (no wire value).
enum class EditeurUrgenceEcheance { lointaine, approche, imminente, jourJ, retard };
enum class EditeurNaturePieceContributrice { achat, vente, regularisation, horsAchat };
enum class EditeurSuiteCorrection { regulariser, acquitter };

// One member of a wire enumeration: code name, wire value, label.
template <typename E>
struct EditeurMembre {
    E valeur;
    std::string_view code;
    std::string_view wire;
    const char16_t* libelle;
};

// Specialised for every wire enumeration: its name and its members in declaration order.
template <typename E>
struct EditeurEnum;

#define TAVIK_EDITEUR_ENUM(E)                               \
    template <>                                             \
    struct EditeurEnum<E> {                                 \
        static constexpr std::string_view nom = #E;         \
        static std::span<const EditeurMembre<E>> membres(); \
    };

TAVIK_EDITEUR_ENUM(EditeurAchatType)
TAVIK_EDITEUR_ENUM(EditeurStatutSaisie)
TAVIK_EDITEUR_ENUM(EditeurStatutPaiement)
TAVIK_EDITEUR_ENUM(EditeurNatureAchat)
TAVIK_EDITEUR_ENUM(EditeurMecanismeTva)
TAVIK_EDITEUR_ENUM(EditeurRegimeLigneTva)
TAVIK_EDITEUR_ENUM(EditeurCategorieService)
TAVIK_EDITEUR_ENUM(EditeurMotifExoneration)
TAVIK_EDITEUR_ENUM(EditeurOrigineDecision)
TAVIK_EDITEUR_ENUM(EditeurStatutQualification)
TAVIK_EDITEUR_ENUM(EditeurMoyenPaiement)
TAVIK_EDITEUR_ENUM(EditeurSourceTauxChange)
TAVIK_EDITEUR_ENUM(EditeurZoneFournisseur)
TAVIK_EDITEUR_ENUM(EditeurStatutPeriodeTva)
TAVIK_EDITEUR_ENUM(EditeurFrequenceTva)
TAVIK_EDITEUR_ENUM(EditeurRegimeTva)
TAVIK_EDITEUR_ENUM(EditeurDeadlineSource)
TAVIK_EDITEUR_ENUM(EditeurTypeRegularisation)
TAVIK_EDITEUR_ENUM(EditeurDocumentFiscalType)
TAVIK_EDITEUR_ENUM(EditeurFamilleCorrection)
TAVIK_EDITEUR_ENUM(EditeurMecanismeVente)

#undef TAVIK_EDITEUR_ENUM

// The members in declaration order (pickers and filters offer them so).
template <typename E>
QList<E> editeurMembres() {
    QList<E> r;
    for (const EditeurMembre<E>& m : EditeurEnum<E>::membres()) {
        r.append(m.valeur);
    }
    return r;
}

template <typename E>
const EditeurMembre<E>& editeurMembre(E valeur) {
    for (const EditeurMembre<E>& m : EditeurEnum<E>::membres()) {
        if (m.valeur == valeur) {
            return m;
        }
    }
    return EditeurEnum<E>::membres().front();
}

// "FACTURE", "__INCONNU__".
template <typename E>
QString editeurWire(E valeur) {
    const std::string_view w = editeurMembre(valeur).wire;
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

// The member of exactly that wire value, or none.
template <typename E>
std::optional<E> editeurDepuisWire(QStringView wire) {
    for (const EditeurMembre<E>& m : EditeurEnum<E>::membres()) {
        if (QLatin1StringView(m.wire.data(), static_cast<qsizetype>(m.wire.size())) == wire) {
            return m.valeur;
        }
    }
    return std::nullopt;
}

// A picker's value (the wire value, or an invalid QVariant for none) and back.
template <typename E>
QVariant editeurValeurChoix(const std::optional<E>& valeur) {
    return valeur ? QVariant(editeurWire(*valeur)) : QVariant();
}

template <typename E>
std::optional<E> editeurDepuisChoix(const QVariant& valeur) {
    return valeur.isValid() ? editeurDepuisWire<E>(valeur.toString()) : std::nullopt;
}

// The main French label ("Facture"; the short one where a set has two).
template <typename E>
QString editeurLibelle(E valeur) {
    return QString::fromUtf16(editeurMembre(valeur).libelle);
}

// "EditeurAchatType.facture".
template <typename E>
QString editeurTexte(E valeur) {
    const std::string_view n = EditeurEnum<E>::nom;
    const std::string_view c = editeurMembre(valeur).code;
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())) + u'.' +
           QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
}

namespace lecture_enum {
[[noreturn]] void echecEnumEditeur(std::string_view key, std::string reason);
std::optional<QString> texteEnumEditeur(const JsonReader& reader, std::string_view key);
}  // namespace lecture_enum

// Mode 1: missing, null or unknown fails.
template <typename E>
E editeurEnumRequis(const JsonReader& reader, std::string_view key) {
    const std::optional<QString> wire = lecture_enum::texteEnumEditeur(reader, key);
    if (!wire) {
        lecture_enum::echecEnumEditeur(key, "required value is missing or null");
    }
    if (const auto v = editeurDepuisWire<E>(*wire)) {
        return *v;
    }
    lecture_enum::echecEnumEditeur(key, "unknown value \"" + wire->toStdString() + "\"");
}

// Mode 2: missing or null fails, unknown gives `inconnu`.
template <typename E>
E editeurEnumRequisOuInconnu(const JsonReader& reader, std::string_view key) {
    const std::optional<QString> wire = lecture_enum::texteEnumEditeur(reader, key);
    if (!wire) {
        lecture_enum::echecEnumEditeur(key, "required value is missing or null");
    }
    return editeurDepuisWire<E>(*wire).value_or(E::inconnu);
}

// Mode 3: missing or null gives none, unknown fails.
template <typename E>
std::optional<E> editeurEnumOptionnel(const JsonReader& reader, std::string_view key) {
    const std::optional<QString> wire = lecture_enum::texteEnumEditeur(reader, key);
    if (!wire) {
        return std::nullopt;
    }
    if (const auto v = editeurDepuisWire<E>(*wire)) {
        return v;
    }
    lecture_enum::echecEnumEditeur(key, "unknown value \"" + wire->toStdString() + "\"");
}

// Mode 4: missing or null gives none, unknown gives `repli` (`inconnu`, or none where the reader
// says so).
template <typename E>
std::optional<E> editeurEnumOptionnelOuRepli(const JsonReader& reader, std::string_view key,
                                             std::optional<E> repli) {
    const std::optional<QString> wire = lecture_enum::texteEnumEditeur(reader, key);
    if (!wire) {
        return std::nullopt;
    }
    if (const auto v = editeurDepuisWire<E>(*wire)) {
        return v;
    }
    return repli;
}

// The wire value, or null for none.
template <typename E>
Json editeurWireOuNull(const std::optional<E>& valeur) {
    return valeur ? Json(editeurWire(*valeur)) : Json();
}

// A list of wire values, every element required (mode 1); missing or null gives an empty list.
template <typename E>
QList<E> editeurEnumListe(const JsonReader& reader, std::string_view key) {
    QList<E> r;
    const QStringList textes = reader.stringListOrEmpty(key);
    for (qsizetype i = 0; i < textes.size(); ++i) {
        const auto v = editeurDepuisWire<E>(textes[i]);
        if (!v) {
            lecture_enum::echecEnumEditeur(std::string(key) + "[" + std::to_string(i) + "]",
                                           "unknown value \"" + textes[i].toStdString() + "\"");
        }
        r.append(*v);
    }
    return r;
}

// A motive arriving as plain text (the referential's options): the known member of that wire
// value, `inconnu` for anything else, none and "__INCONNU__" included.
EditeurMotifExoneration editeurMotifExonerationDepuisJson(const std::optional<QString>& texte);

// The four reverse-charge mechanisms, in this order.
QList<EditeurMecanismeTva> editeurMecanismesAutoliquides();
bool estMecanismeAutoliquide(EditeurMecanismeTva mecanisme);

// Second labels and descriptions, where a set has them.
QString editeurDescription(EditeurMecanismeTva valeur);
QString editeurLibelleLong(EditeurOrigineDecision valeur);
QString editeurDescription(EditeurOrigineDecision valeur);
QString editeurLibelleLong(EditeurZoneFournisseur valeur);
QString editeurDescription(EditeurStatutPeriodeTva valeur);
QString editeurDescription(EditeurTypeRegularisation valeur);
QString editeurDescription(EditeurMecanismeVente valeur);

// Client-only sets.
QString editeurTexte(EditeurUrgenceEcheance valeur);
QString editeurTexte(EditeurNaturePieceContributrice valeur);
QString editeurTexte(EditeurSuiteCorrection valeur);
// How close a deadline `jours` whole days away is.
EditeurUrgenceEcheance urgenceEcheance(int jours);
// The kind of an element feeding a CA3 line, from its nature ("ACHAT", "VENTE", "REGULARISATION";
// none for a bare identifier, whose kind depends on whether it could be loaded as a purchase).
EditeurNaturePieceContributrice naturePieceContributrice(const std::optional<QString>& nature,
                                                         bool chargeableCommeAchat = false);
QString editeurLibelle(EditeurNaturePieceContributrice valeur);

}  // namespace tavik::editeur
