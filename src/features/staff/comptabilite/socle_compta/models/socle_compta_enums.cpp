/*
 * Translates between the server's codes, the enum values and the French labels shown to users. One
 * table per enum serves both directions: `parCode` searches it by the text of a JSON value, and
 * `entree` finds the row from which `code` and `libelle` read. Account classes are parsed
 * separately, since they arrive as a number or a name and have no `inconnu` value. A new enum
 * value needs a row in its table, and the array's size raised to match.
 */
#include "features/staff/comptabilite/socle_compta/models/socle_compta_enums.h"

#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

template <class E>
struct CodeLibelle {
    E value;
    const char16_t* code;
    const char16_t* libelle;
};

// The `inconnu` row stays last, here and in the next two tables, because `entree` falls back on
// the last row for a value it does not find.
constexpr std::array<CodeLibelle<StatutExercice>, 4> kStatutsExercice{{
    {StatutExercice::ouvert, u"OUVERT", u"Ouvert"},
    {StatutExercice::enCloture, u"EN_CLOTURE", u"En cours de clôture"},
    {StatutExercice::cloture, u"CLOTURE", u"Clôturé"},
    {StatutExercice::inconnu, u"INCONNU", u"Inconnu"},
}};

constexpr std::array<CodeLibelle<StatutEcriture>, 4> kStatutsEcriture{{
    {StatutEcriture::brouillon, u"BROUILLON", u"Brouillon"},
    {StatutEcriture::validee, u"VALIDEE", u"Validée"},
    {StatutEcriture::contrePassee, u"CONTRE_PASSEE", u"Contre-passée"},
    {StatutEcriture::inconnu, u"INCONNU", u"Inconnu"},
}};

constexpr std::array<CodeLibelle<TypeJournalComptable>, 9> kTypesJournal{{
    {TypeJournalComptable::ventes, u"VENTES", u"Ventes"},
    {TypeJournalComptable::achats, u"ACHATS", u"Achats"},
    {TypeJournalComptable::banque, u"BANQUE", u"Banque"},
    {TypeJournalComptable::caisse, u"CAISSE", u"Caisse"},
    {TypeJournalComptable::stripe, u"STRIPE", u"Stripe"},
    {TypeJournalComptable::od, u"OD", u"Opérations diverses"},
    {TypeJournalComptable::aNouveau, u"A_NOUVEAU", u"À-nouveaux"},
    {TypeJournalComptable::cloture, u"CLOTURE", u"Clôture"},
    {TypeJournalComptable::inconnu, u"INCONNU", u"Autre"},
}};

// There is no `inconnu` row: an unreadable class is an empty optional instead. Each enumerator
// needs its row, or `entree` would label it with the last one, "Produits".
constexpr std::array<CodeLibelle<ClasseComptable>, 7> kClasses{{
    {ClasseComptable::capitaux, u"CAPITAUX", u"Capitaux"},
    {ClasseComptable::immobilisations, u"IMMOBILISATIONS", u"Immobilisations"},
    {ClasseComptable::stocks, u"STOCKS", u"Stocks"},
    {ClasseComptable::tiers, u"TIERS", u"Tiers"},
    {ClasseComptable::financiers, u"FINANCIERS", u"Financiers"},
    {ClasseComptable::charges, u"CHARGES", u"Charges"},
    {ClasseComptable::produits, u"PRODUITS", u"Produits"},
}};

// A null or missing value reads as "", which equals no code in the tables, and so ends as
// `inconnu` like any unrecognised code.
template <class E, std::size_t N>
E parCode(const std::array<CodeLibelle<E>, N>& table, JsonView value, E inconnu) {
    const QString text = texteDepuisJson(value);
    for (const CodeLibelle<E>& entry : table) {
        if (text == QStringView(entry.code)) {
            return entry.value;
        }
    }
    return inconnu;
}

// The returned reference stays valid because the tables passed in have static storage.
template <class E, std::size_t N>
const CodeLibelle<E>& entree(const std::array<CodeLibelle<E>, N>& table, E value) {
    for (const CodeLibelle<E>& entry : table) {
        if (entry.value == value) {
            return entry;
        }
    }
    return table.back();
}

// The cast relies on the enumerators running without a gap from `capitaux` = 1 to `produits` = 7,
// so 6 gives `charges`. The range check comes first because the cast itself would accept any
// number.
std::optional<ClasseComptable> classeDuNumero(qint64 number) {
    if (number < 1 || number > 7) {
        return std::nullopt;
    }
    return static_cast<ClasseComptable>(number);
}

}  // namespace

QString texteDepuisJson(JsonView value) {
    if (value.isAbsent()) {
        return {};
    }
    if (value.isString()) {
        return value.toString();
    }
    // Strings have returned by now, as their JSON text would carry the quotes and match no code.
    return QString::fromUtf8(value.toBytes());
}

StatutExercice statutExerciceDepuisJson(JsonView value) {
    return parCode(kStatutsExercice, value, StatutExercice::inconnu);
}
StatutEcriture statutEcritureDepuisJson(JsonView value) {
    return parCode(kStatutsEcriture, value, StatutEcriture::inconnu);
}
TypeJournalComptable typeJournalDepuisJson(JsonView value) {
    return parCode(kTypesJournal, value, TypeJournalComptable::inconnu);
}

QString code(StatutExercice value) {
    return QString::fromUtf16(entree(kStatutsExercice, value).code);
}
QString code(StatutEcriture value) {
    return QString::fromUtf16(entree(kStatutsEcriture, value).code);
}
QString code(TypeJournalComptable value) {
    return QString::fromUtf16(entree(kTypesJournal, value).code);
}
QString libelle(StatutExercice value) {
    return QString::fromUtf16(entree(kStatutsExercice, value).libelle);
}
QString libelle(StatutEcriture value) {
    return QString::fromUtf16(entree(kStatutsEcriture, value).libelle);
}
QString libelle(TypeJournalComptable value) {
    return QString::fromUtf16(entree(kTypesJournal, value).libelle);
}

std::optional<ClasseComptable> classeComptableDepuisJson(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isNumber()) {
        const double number = value.toDouble();
        // Must precede the cast below: converting a NaN, an infinity or a double too large for
        // `qint64` is undefined behaviour. The bound of 1e15 lies well inside that range.
        if (!std::isfinite(number) || std::abs(number) > 1e15) {
            return std::nullopt;
        }
        // Truncation goes toward zero: 6.9 gives class 6, while 0.9 gives 0 and so no class.
        return classeDuNumero(static_cast<qint64>(std::trunc(number)));
    }
    const QString text = texteDepuisJson(value);
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber, 10);
    // Integer text is settled here, so "9" gives no class without being tried as a name. "6.5"
    // does not parse as an integer, goes on to the names and matches none.
    if (isNumber) {
        return classeDuNumero(number);
    }
    // The names in `kClasses` are in upper case, so "Charges" matches once raised. Spaces are not
    // trimmed: " charges" gives no class.
    const QString upper = text.toUpper();
    for (const CodeLibelle<ClasseComptable>& entry : kClasses) {
        if (upper == QStringView(entry.code)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The enumerator's value is the class number itself, so renumbering `ClasseComptable` would change
// what is displayed as well as what is parsed.
int numero(ClasseComptable value) {
    return static_cast<int>(value);
}
QString libelle(ClasseComptable value) {
    return QString::fromUtf16(entree(kClasses, value).libelle);
}
QString libelleAvecNumero(ClasseComptable value) {
    return QString::number(numero(value)) + u" · "_s + libelle(value);
}

}  // namespace tavik::comptabilite
