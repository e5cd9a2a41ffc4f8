/*
 * Opens the pickers of the article form. For account lines and VAT rates, a ChoiceListSheet is
 * built, bound to its provider by `follow`, then handed to `showPicker`, which opens it in a modal
 * and awaits the choice. Each row carries its whole record, so the form gets the record itself and
 * has nothing to look up. The supplier picker relies on the purchasing feature's own sheet
 * instead.
 */
#include "features/staff/stocks/widgets/article_form_pickers.h"

#include "features/staff/achats/fournisseurs/widgets/fournisseurs_liste_sheet.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/stocks/utils/article_form_text.h"
#include "features/staff/stocks/widgets/choice_list_sheet.h"
#include "shared/components/tavik_modal.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Fills `sheet` from an asynchronous list, one row per record.
template <class R, class P, class F>
void follow(ChoiceListSheet* sheet, Scope scope, const P& provider, F rowOf) {
    // FireImmediately runs the callback at once with the current value, so a list that is already
    // loaded shows without waiting for a change.
    scope.listen(
        provider, sheet,
        [sheet, scope, &provider, rowOf](const AsyncValue<QList<R>>& value) {
            // An error counts only when no load is running. During a reload the value may still
            // hold the old error or the old rows, and the ring replaces both.
            if (value.hasError() && !value.isLoading()) {
                // Retrying only invalidates the provider; the new states come back through this
                // same listener and redraw the sheet.
                sheet->showError([scope, &provider] { scope.invalidate(provider); });
            } else if (!value.hasValue() || value.isLoading()) {
                sheet->showLoading();
            } else {
                QList<ChoiceListSheet::Row> rows;
                for (const R& record : value.value()) {
                    rows << rowOf(record);
                }
                sheet->showRows(rows);
            }
        },
        FireImmediately);
}

// The sheet comes by value, so the coroutine owns it until it is moved into showTavikModal.
template <class R>
QCoro::Task<std::optional<R>> showPicker(QWidget* context, std::unique_ptr<QWidget> sheet) {
    TavikModalOptions options;
    options.enableDrag = false;
    options.isScrollControlled = true;
    auto shown = showTavikModal<R>(context, std::move(sheet), options);
    std::optional<R> chosen = co_await shown;
    co_return chosen;
}

}  // namespace

QCoro::Task<std::optional<catalogue::LigneCompte>> pickLigneCompte(QWidget* context, Scope scope,
                                                                   int numero) {
    auto sheet = std::make_unique<ChoiceListSheet>(u"Lignes comptes comptables"_s, u"Choisissez une ligne"_s,
                                                   u"Aucune ligne comptable."_s);
    // Bound before the move below: once the sheet has gone to showPicker, `sheet` is null and
    // `sheet.get()` gives no widget to fill.
    follow<catalogue::LigneCompte>(sheet.get(), scope, catalogue::lignesComptesByNumberProvider(numero),
                                   [](const catalogue::LigneCompte& ligne) {
                                       return ChoiceListSheet::Row{ligne.numero, ligne.libelle, ligne};
                                   });
    return showPicker<catalogue::LigneCompte>(context, std::move(sheet));
}

QCoro::Task<std::optional<catalogue::Tva>> pickTva(QWidget* context, Scope scope) {
    auto sheet =
        std::make_unique<ChoiceListSheet>(u"TVA"_s, u"Choisissez un taux de tva"_s, u"Aucun taux de TVA."_s);
    follow<catalogue::Tva>(sheet.get(), scope, catalogue::tvaListProvider, [](const catalogue::Tva& tva) {
        // tvaPickerLabel returns nothing only for an absent rate, and one is always given here, so
        // the empty title is never used.
        return ChoiceListSheet::Row{tvaPickerLabel(tva).value_or(QString()),
                                    tva.description.value_or(QString()), tva};
    });
    return showPicker<catalogue::Tva>(context, std::move(sheet));
}

QCoro::Task<std::optional<achats::Fournisseur>> pickFournisseur(QWidget* context, Scope scope) {
    return achats::showFournisseursListeSheet(context, scope);
}

}  // namespace tavik::stocks
