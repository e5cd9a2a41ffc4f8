/*
 * Reads a bank product's full record and converts its two kinds between enum, wire string, French
 * label and debug name. Each kind has one table that serves all these conversions, through two
 * shared lookups that fall back to the table's last row. Reading is strict about the shape of the
 * nested objects but turns an unknown kind into "autre", so a kind added on the server does not
 * make the record fail.
 */
#include "features/staff/stocks/models/banque_produit_fiche.h"

#include "core/utils/json_lenient_values.h"
#include "core/utils/json_reader.h"

namespace tavik::stocks {

namespace {

// One row per enum value: value is the key, wire the JSON text, label the text for people, and
// name the identifier toString prints.
struct BanqueTypeInfo {
    BanqueTypeProduit value;
    const char* wire;
    const char* label;
    const char* name;
};

// The "autre" row must stay last, because both lookups return the last row when nothing matches. A
// new enum value needs its row above it, or it would be written and labelled as "autre".
const BanqueTypeInfo kBanqueTypes[] = {
    {BanqueTypeProduit::boissonAlcoolisee, "BOISSON_ALCOOLISEE", "Boisson alcoolisée", "boissonAlcoolisee"},
    {BanqueTypeProduit::boissonNonAlcoolisee, "BOISSON_NON_ALCOOLISEE", "Boisson sans alcool",
     "boissonNonAlcoolisee"},
    {BanqueTypeProduit::alimentationSalee, "ALIMENTATION_SALEE", "Alimentation salée", "alimentationSalee"},
    {BanqueTypeProduit::alimentationSucree, "ALIMENTATION_SUCREE", "Alimentation sucrée",
     "alimentationSucree"},
    {BanqueTypeProduit::marchandise, "MARCHANDISE", "Marchandise", "marchandise"},
    {BanqueTypeProduit::fournitureStockable, "FOURNITURE_STOCKABLE", "Fourniture stockable",
     "fournitureStockable"},
    {BanqueTypeProduit::autre, "AUTRE", "Autre (à classer)", "autre"},
};

struct BanqueCategorieInfo {
    BanqueCategorieFiscale value;
    const char* wire;
    const char* label;
    const char* name;
};

// The same rule holds here: "autre" closes the table.
const BanqueCategorieInfo kBanqueCategories[] = {
    {BanqueCategorieFiscale::boissonNonAlcoolisee, "BOISSON_NON_ALCOOLISEE", "Boisson sans alcool",
     "boissonNonAlcoolisee"},
    {BanqueCategorieFiscale::boissonAlcoolisee, "BOISSON_ALCOOLISEE", "Boisson alcoolisée",
     "boissonAlcoolisee"},
    {BanqueCategorieFiscale::alimentSolide, "ALIMENT_SOLIDE", "Aliment solide", "alimentSolide"},
    {BanqueCategorieFiscale::consommableNonMarchandise, "CONSOMMABLE_NON_MARCHANDISE",
     "Consommable (non revendu)", "consommableNonMarchandise"},
    {BanqueCategorieFiscale::autre, "AUTRE", "Autre (à classer)", "autre"},
};

// Returns a reference into the table, which is valid for good since the tables are static. N is
// deduced from the array, so rows can be added without touching this.
template <typename Info, std::size_t N>
const Info& infoOf(const Info (&table)[N], decltype(Info::value) value) {
    for (const Info& info : table) {
        if (info.value == value) {
            return info;
        }
    }
    return table[N - 1];
}

template <typename Info, std::size_t N>
decltype(Info::value) fromWire(const Info (&table)[N], const std::optional<QString>& wire) {
    if (wire) {
        // The match is exact: "MARCHANDISE" gives marchandise, while "Marchandise" falls through
        // to the last row.
        for (const Info& info : table) {
            if (*wire == QLatin1StringView(info.wire)) {
                return info.value;
            }
        }
    }
    return table[N - 1].value;  // autre
}

// An optional nested object: absent or null gives an empty view; another type fails.
JsonView optObject(const JsonReader& r, std::string_view key) {
    const JsonView value = r[key];
    // The empty view is not an object, so fromJson skips the fields that depend on it.
    if (value.isAbsent()) {
        return {};
    }
    return r.object(key);
}

}  // namespace

BanqueTypeProduit banqueTypeProduitDepuisJson(const std::optional<QString>& wire) {
    return fromWire(kBanqueTypes, wire);
}

BanqueCategorieFiscale banqueCategorieFiscaleDepuisJson(const std::optional<QString>& wire) {
    return fromWire(kBanqueCategories, wire);
}

QString wireOf(BanqueTypeProduit value) {
    // An unknown kind does not survive a round trip: it was read as "autre" and is written as
    // "AUTRE".
    return QString::fromLatin1(infoOf(kBanqueTypes, value).wire);
}

QString wireOf(BanqueCategorieFiscale value) {
    return QString::fromLatin1(infoOf(kBanqueCategories, value).wire);
}

QString labelOf(BanqueTypeProduit value) {
    // Labels hold accented letters, so they are decoded as UTF-8; read as Latin-1, the "é" of
    // "salée" would become two characters. The wire strings are plain ASCII.
    return QString::fromUtf8(infoOf(kBanqueTypes, value).label);
}

QString labelOf(BanqueCategorieFiscale value) {
    return QString::fromUtf8(infoOf(kBanqueCategories, value).label);
}

QString toString(BanqueTypeProduit value) {
    return QStringLiteral("BanqueTypeProduit.") + QLatin1StringView(infoOf(kBanqueTypes, value).name);
}

QString toString(BanqueCategorieFiscale value) {
    return QStringLiteral("BanqueCategorieFiscale.") +
           QLatin1StringView(infoOf(kBanqueCategories, value).name);
}

BanqueProduitFiche BanqueProduitFiche::fromJson(JsonView json) {
    const JsonReader r(json);
    // Both nested objects are fetched first, so one of the wrong type stops the reading before the
    // record is built.
    const JsonView tva = optObject(r, "tva_achat");
    const JsonView ligne = optObject(r, "ligne_compte_achat");
    // A product without "actif" counts as active, and a missing or unknown kind becomes "autre".
    BanqueProduitFiche fiche{
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .unite = r.stringOr("unite"),
        .type = banqueTypeProduitDepuisJson(r.optString("type")),
        .categorieFiscale = banqueCategorieFiscaleDepuisJson(r.optString("categorie_fiscale")),
        .actif = r.boolOr("actif", true),
        .marque = r.optString("marque"),
        .codeEan = r.optString("code_ean"),
        .description = r.optString("description"),
        .idTvaAchatSuggere = r.optString("id_tva_achat_suggere"),
        .idLigneCompteAchatSuggere = r.optString("id_ligne_compte_achat_suggere"),
        .createdAt = versDate(r["created_at"]),
        .seed = seedDepuisMetadata(r["metadata_extra"]),
    };
    // Without a "tva_achat" object the rate stays null, which differs from a rate of 0; the
    // suggested id above is kept either way.
    if (tva.isObject()) {
        const JsonReader t(tva);
        fiche.tvaAchatTaux = versDouble(t["taux"]);
        (void)t.optString("libelle");  // read only to refuse another type
    }
    // Only the number and the label are taken from the nested account line; its id, if sent, is
    // not read here.
    if (ligne.isObject()) {
        const JsonReader l(ligne);
        fiche.ligneCompteAchatNumero = l.optString("numero");
        fiche.ligneCompteAchatLibelle = l.optString("libelle");
    }
    return fiche;
}

}  // namespace tavik::stocks
