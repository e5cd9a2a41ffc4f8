#pragma once

// The bookkeeping vocabulary: states of fiscal years and entries, kinds of journals, classes of
// accounts. Codes the server adds later read as `inconnu` (or no class) rather than failing.

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik::comptabilite {

enum class StatutExercice { ouvert, enCloture, cloture, inconnu };
enum class StatutEcriture { brouillon, validee, contrePassee, inconnu };
enum class TypeJournalComptable { ventes, achats, banque, caisse, stripe, od, aNouveau, cloture, inconnu };
enum class ClasseComptable { capitaux = 1, immobilisations, stocks, tiers, financiers, charges, produits };

// A JSON value as text: null or missing gives "", a string itself, any other value its JSON text
// (the number 12.5 gives "12.5").
QString texteDepuisJson(JsonView value);

// The value whose code equals the text of `value` exactly (case counts); `inconnu` otherwise.
StatutExercice statutExerciceDepuisJson(JsonView value);
StatutEcriture statutEcritureDepuisJson(JsonView value);
TypeJournalComptable typeJournalDepuisJson(JsonView value);

QString code(StatutExercice value);
QString code(StatutEcriture value);
QString code(TypeJournalComptable value);
QString libelle(StatutExercice value);
QString libelle(StatutEcriture value);
QString libelle(TypeJournalComptable value);

// A class number (a JSON number truncated, or a decimal integer as text) or an upper-case-insensitive
// class name ("charges"); none for null, an unknown name or a number outside 1 to 7.
std::optional<ClasseComptable> classeComptableDepuisJson(JsonView value);
int numero(ClasseComptable value);
QString libelle(ClasseComptable value);
// "6 · Charges".
QString libelleAvecNumero(ClasseComptable value);

}  // namespace tavik::comptabilite
