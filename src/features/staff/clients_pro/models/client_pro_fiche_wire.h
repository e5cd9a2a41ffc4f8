#pragma once

// The fields an account and its overview share, each declared once as its key and its member, in
// groups in the server's order. Both records read every group with one loop and write the groups
// in their own order with one loop, their own keys between them; a new shared field is one entry
// here (and its member in `ClientProFiche`).

#include "core/utils/json.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/models/client_pro_fiche.h"
#include "features/staff/clients_pro/models/enums/client_pro_enums.h"

#include <QString>

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace tavik::clients_pro {

// A text, an optional text, a number, an optional number, an integer, an optional integer or an
// instant: the member's type says how it reads.
template <class T>
struct FicheField {
    std::string_view key;
    T ClientProFiche::*member;
};

// An enumeration, read and written through its wire table.
template <class E, std::size_t N>
struct FicheEnumField {
    std::string_view key;
    E ClientProFiche::*member;
    const WireName<E> (&wire)[N];
};

template <class T>
constexpr FicheField<T> ficheField(std::string_view key, T ClientProFiche::*member) {
    return {key, member};
}

template <class E, std::size_t N>
constexpr FicheEnumField<E, N> ficheField(std::string_view key, E ClientProFiche::*member,
                                          const WireName<E> (&wire)[N]) {
    return {key, member, wire};
}

// Identity and address, first in both records.
inline constexpr std::tuple kClientProIdentityFields{
    ficheField("id", &ClientProFiche::id),
    ficheField("id_resto", &ClientProFiche::idResto),
    ficheField("code_court", &ClientProFiche::codeCourt),
    ficheField("raison_sociale", &ClientProFiche::raisonSociale),
    ficheField("siret", &ClientProFiche::siret),
    ficheField("siren", &ClientProFiche::siren),
    ficheField("numero_tva_intracommunautaire", &ClientProFiche::numeroTvaIntracommunautaire),
    ficheField("code_naf", &ClientProFiche::codeNaf),
    ficheField("adresse_ligne1", &ClientProFiche::adresseLigne1),
    ficheField("adresse_ligne2", &ClientProFiche::adresseLigne2),
    ficheField("code_postal", &ClientProFiche::codePostal),
    ficheField("ville", &ClientProFiche::ville),
    ficheField("pays", &ClientProFiche::pays),
};

inline constexpr std::tuple kClientProBillingFields{
    ficheField("facturation_adresse_ligne1", &ClientProFiche::facturationAdresseLigne1),
    ficheField("facturation_adresse_ligne2", &ClientProFiche::facturationAdresseLigne2),
    ficheField("facturation_code_postal", &ClientProFiche::facturationCodePostal),
    ficheField("facturation_ville", &ClientProFiche::facturationVille),
    ficheField("facturation_pays", &ClientProFiche::facturationPays),
    ficheField("facturation_email", &ClientProFiche::facturationEmail),
};

inline constexpr std::tuple kClientProContactFields{
    ficheField("contact_nom", &ClientProFiche::contactNom),
    ficheField("contact_email", &ClientProFiche::contactEmail),
    ficheField("contact_telephone", &ClientProFiche::contactTelephone),
};

// The terms come in four groups: the two records place the payment term differently.
inline constexpr std::tuple kClientProStatusFields{
    ficheField("statut", &ClientProFiche::statut, kStatutClientProWire),
    ficheField("encours_max_eur", &ClientProFiche::encoursMaxEur),
};

inline constexpr std::tuple kClientProInvoicingFields{
    ficheField("frequence_facturation", &ClientProFiche::frequenceFacturation, kFrequenceFacturationWire),
    ficheField("jour_facturation", &ClientProFiche::jourFacturation),
};

inline constexpr std::tuple kClientProPaymentTermFields{
    ficheField("delai_paiement_jours", &ClientProFiche::delaiPaiementJours),
};

inline constexpr std::tuple kClientProPaymentMethodFields{
    ficheField("moyen_paiement_prefere", &ClientProFiche::moyenPaiementPrefere, kMoyenPaiementB2BPrefWire),
};

inline constexpr std::tuple kClientProNotesFields{
    ficheField("notes_internes", &ClientProFiche::notesInternes),
};

// Last in both records.
inline constexpr std::tuple kClientProStampFields{
    ficheField("created_at", &ClientProFiche::createdAt),
    ficheField("updated_at", &ClientProFiche::updatedAt),
};

namespace fiche_detail {

template <class A, class B>
constexpr bool sameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>) {
        return a == b;
    } else {
        return false;
    }
}

// The key of `member` in a group, empty when the group does not hold it.
template <class M, class... Fields>
constexpr std::string_view keyIn(M member, const std::tuple<Fields...>& group) {
    return std::apply(
        [member](const auto&... field) {
            std::string_view key;
            ((key = key.empty() && sameMember(field.member, member) ? field.key : key), ...);
            return key;
        },
        group);
}

template <class M>
constexpr std::string_view keyOf(M member) {
    for (const std::string_view key :
         {keyIn(member, kClientProIdentityFields), keyIn(member, kClientProBillingFields),
          keyIn(member, kClientProContactFields), keyIn(member, kClientProStatusFields),
          keyIn(member, kClientProInvoicingFields), keyIn(member, kClientProPaymentTermFields),
          keyIn(member, kClientProPaymentMethodFields), keyIn(member, kClientProNotesFields),
          keyIn(member, kClientProStampFields)}) {
        if (!key.empty()) {
            return key;
        }
    }
    return {};
}

inline void readValue(const JsonReader& r, std::string_view key, QString& out) {
    out = r.string(key);
}
inline void readValue(const JsonReader& r, std::string_view key, std::optional<QString>& out) {
    out = r.optString(key);
}
inline void readValue(const JsonReader& r, std::string_view key, double& out) {
    out = r.number(key);
}
inline void readValue(const JsonReader& r, std::string_view key, std::optional<double>& out) {
    out = r.optNumber(key);
}
inline void readValue(const JsonReader& r, std::string_view key, qint64& out) {
    out = r.integer(key);
}
inline void readValue(const JsonReader& r, std::string_view key, std::optional<qint64>& out) {
    out = r.optInteger(key);
}
inline void readValue(const JsonReader& r, std::string_view key, QDateTime& out) {
    out = r.dateTime(key);
}

template <class T>
void readField(const JsonReader& r, ClientProFiche& out, const FicheField<T>& field) {
    readValue(r, field.key, out.*field.member);
}
template <class E, std::size_t N>
void readField(const JsonReader& r, ClientProFiche& out, const FicheEnumField<E, N>& field) {
    out.*field.member = r.enumValue(field.key, field.wire);
}

template <class T>
void writeField(Json& json, const ClientProFiche& c, const FicheField<T>& field) {
    json.set(field.key, c.*field.member);
}
template <class E, std::size_t N>
void writeField(Json& json, const ClientProFiche& c, const FicheEnumField<E, N>& field) {
    json.set(field.key, enumWireText(field.wire, c.*field.member));
}

}  // namespace fiche_detail

// The wire key of a member of the record, as its groups above declare it: a form's field of the
// account is named by its member, so that its key is written once, here (a member no group holds
// does not compile).
//
//   form.field(ficheKey<&ClientProFiche::codeNaf>())   // "code_naf"
template <auto Member>
QString ficheKey() {
    constexpr std::string_view key = fiche_detail::keyOf(Member);
    static_assert(!key.empty(), "a member of ClientProFiche that no group of its wire keys holds");
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}

// Every shared field, one group after the other; the first missing or unreadable one fails with
// JsonReadError.
inline void readClientProFields(const JsonReader& r, ClientProFiche& out) {
    const auto every =
        std::tuple_cat(kClientProIdentityFields, kClientProBillingFields, kClientProContactFields,
                       kClientProStatusFields, kClientProInvoicingFields, kClientProPaymentTermFields,
                       kClientProPaymentMethodFields, kClientProNotesFields, kClientProStampFields);
    std::apply([&](const auto&... field) { (fiche_detail::readField(r, out, field), ...); }, every);
}

// Appends the groups' keys to `json` in the order given, absent values as null.
template <class... Groups>
void writeClientProFields(Json& json, const ClientProFiche& c, const Groups&... groups) {
    std::apply([&](const auto&... field) { (fiche_detail::writeField(json, c, field), ...); },
               std::tuple_cat(groups...));
}

}  // namespace tavik::clients_pro
