/*
 * Holds the table that ties each field of the product form to its check, to the text read from the
 * state and to the notifier call a change makes. The table is built once and keeps no form data:
 * its functions receive the state or the notifier as an argument, so the same rows serve any form.
 * checkProduitFields picks the rows that apply to a given state, reads their texts and runs their
 * checks, while produitFieldSpecs hands out the rows unfiltered.
 */
#include "features/staff/catalogue/state/produit_form_fields.h"

#include "features/staff/catalogue/state/catalogue_form_messages.h"
#include "features/staff/catalogue/state/produit_form_notifier.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;
namespace said = catalogue_form_messages;

namespace {

// A price above 0, as typed with a comma or a point; `unread` when it is not a number.
FieldValidator positivePrice(QString unread, QString notAbove0) {
    // Both messages are moved into the returned function because it outlives this call. No value
    // means the text passes: 18,50 passes, 0 gives notAbove0 and abc gives unread.
    return [unread = std::move(unread),
            notAbove0 = std::move(notAbove0)](const QString& text) -> std::optional<QString> {
        const std::optional<double> value = readPrice(text);
        if (!value) {
            return unread;
        }
        return *value > 0 ? std::nullopt : std::optional<QString>(notAbove0);
    };
}

// A picker's id, none or empty while nothing is chosen.
FieldValidator chosen(QString message) {
    // Works on the empty text that the pickers' read functions give in place of an absent id, so
    // none and empty lead to the same message.
    return [message = std::move(message)](const QString& id) -> std::optional<QString> {
        return id.isEmpty() ? std::optional<QString>(message) : std::nullopt;
    };
}

// Rows without a check set no rule of their own, as for the description and the two times. Rows
// without a set function are the pickers, whose values reach the state through other calls of the
// notifier.
QList<ProduitField> declareProduitFields() {
    namespace key = produit_keys;
    return {
        {.spec = {.key = key::nom,
                  .caption = u"Nom"_s,
                  .check = [](const QString& text) -> std::optional<QString> {
                      // Trimming serves the test only: a name made of spaces is refused, but an
                      // accepted one stays as typed.
                      return text.trimmed().isEmpty() ? std::optional(said::kNomRequis) : std::nullopt;
                  },
                  .read = [](const ProduitFormState& s) { return s.nom; }},
         .set = [](ProduitFormNotifier& f, const QString& text) { f.setNom(text); }},
        {.spec = {.key = key::description,
                  .caption = u"Description"_s,
                  .input = {.maxLines = 6},
                  .read = [](const ProduitFormState& s) { return s.description; }},
         .set = [](ProduitFormNotifier& f, const QString& text) { f.setDescription(text); }},
        {.spec = {.key = key::prix,
                  .caption = u"Prix TTC"_s,
                  .check = positivePrice(said::kPrixInvalide, u"Le prix doit être supérieur à 0"_s),
                  .input = {.hints = Qt::ImhFormattedNumbersOnly},
                  .read = [](const ProduitFormState& s) { return s.prix; }},
         .set = [](ProduitFormNotifier& f, const QString& text) { f.setPrix(text); }},
        {.spec = {.key = key::idTva,
                  .check = chosen(u"Sélectionnez une TVA"_s),
                  .read =
                      [](const ProduitFormState& s) {
                          // When a saved product is opened, the rate is filled in only once
                          // resolveTvaFromId has found it in the list. Until then this reads as
                          // empty and the check asks for a rate.
                          return s.tvaSelected ? s.tvaSelected->id : QString();
                      }}},
        {.spec = {.key = key::idCategorie,
                  .check = chosen(said::kCategorieRequise),
                  .read = [](const ProduitFormState& s) { return s.categorieId.value_or(QString()); }}},
        {.spec = {.key = key::idLigneCompte,
                  .check = chosen(u"Sélectionnez une ligne de compte"_s),
                  .read = [](const ProduitFormState& s) { return s.ligneCompteId.value_or(QString()); }}},
        {.spec = {.key = key::hhPrix,
                  .caption = u"Prix TTC Happy hour"_s,
                  .check = positivePrice(u"Le prix Happy Hour est obligatoire"_s,
                                         u"Le prix Happy Hour est obligatoire"_s),
                  .input = {.hints = Qt::ImhFormattedNumbersOnly},
                  .read = [](const ProduitFormState& s) { return s.hhPrix; }},
         .set = [](ProduitFormNotifier& f, const QString& text) { f.setHhPrix(text); },
         .leftOut = [](const ProduitFormState& s) { return !s.isHappyHour; }},
        // Seconds: what does not read as a whole number is kept as no time.
        {.spec = {.key = key::tempsPreparation,
                  .caption = u"Temps de préparation (s)"_s,
                  .input = {.hints = Qt::ImhDigitsOnly},
                  .read = [](const ProduitFormState& s) { return s.tempsPreparation; }},
         .set = [](ProduitFormNotifier& f, const QString& text) { f.setTempsPreparation(intOrNull(text)); }},
        {.spec = {.key = key::tempsCuisson,
                  .caption = u"Temps sans intervention / cuisson (s)"_s,
                  .input = {.hints = Qt::ImhDigitsOnly},
                  .read = [](const ProduitFormState& s) { return s.tempsCuisson; }},
         .set = [](ProduitFormNotifier& f, const QString& text) { f.setTempsCuisson(intOrNull(text)); }},
    };
}

}  // namespace

// The list is made at the first call and lives until the program ends, so the returned reference
// can be kept.
const QList<ProduitField>& produitFields() {
    static const QList<ProduitField> fields = declareProduitFields();
    return fields;
}

// Includes the happy-hour price whatever the state, unlike checkProduitFields.
QList<FieldSpec<ProduitFormState>> produitFieldSpecs() {
    QList<FieldSpec<ProduitFormState>> specs;
    for (const ProduitField& field : produitFields()) {
        specs.append(field.spec);
    }
    return specs;
}

ProduitFieldErrors checkProduitFields(const ProduitFormState& state) {
    QList<FieldSpec<ProduitFormState>> checked;
    for (const ProduitField& field : produitFields()) {
        // The presence of leftOut is tested first because calling an empty std::function throws.
        // With happy hour off, the empty happy-hour price is skipped here and cannot block the
        // form; rows without the function are always checked.
        if (!field.leftOut || !field.leftOut(state)) {
            checked.append(field.spec);
        }
    }
    // The same filtered list is used for reading and for checking, so the texts and the rules
    // cover the same fields.
    return ProduitFieldErrors(checkFields(checked, readFields(checked, state)));
}

}  // namespace tavik::catalogue
