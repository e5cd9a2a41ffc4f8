/*
 * Declares how each menu field is checked and filled, and formats the price for its field. Checks
 * work on the text as typed and return a message or nothing; reads take the edited menu, or none
 * for a new one. The price check shares parseMenuPrix with the submission, so both read a text
 * alike.
 */
#include "features/staff/catalogue/state/menu_form_fields.h"

#include "core/utils/money.h"
#include "features/staff/catalogue/state/menu_form_notifier.h"

#include <cmath>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;
namespace msg = menu_form_messages;

QList<FieldSpec<std::optional<MenuDetail>>> menuFieldSpecs() {
    using Menu = std::optional<MenuDetail>;
    return {
        {.key = menu_keys::nom,
         .caption = u"Nom"_s,
         .check = [](const QString& text) -> std::optional<QString> {
             return text.trimmed().isEmpty() ? std::optional(msg::kNomRequis) : std::nullopt;
         },
         .read = [](const Menu& menu) { return menu ? menu->nom : QString(); }},
        {.key = menu_keys::description,
         .caption = u"Description"_s,
         .input = {.maxLines = 6},
         .read = [](const Menu& menu) { return menu ? menu->description.value_or(QString()) : QString(); }},
        {.key = menu_keys::prix,
         .caption = u"Prix TTC"_s,
         .check = [](const QString& text) -> std::optional<QString> {
             // A blank or unreadable text is told apart from a negative number: "abc" gives
             // kPrixInvalide, "-1" gives kPrixNegatif, and "0" passes.
             const std::optional<double> value = parseMenuPrix(text);
             if (!value) {
                 return msg::kPrixInvalide;
             }
             return *value < 0 ? std::optional(msg::kPrixNegatif) : std::nullopt;
         },
         .input = {.hints = Qt::ImhFormattedNumbersOnly},
         .read = [](const Menu& menu) { return menu ? menuPrixText(menu->prix) : QString(); }},
        {.key = menu_keys::idCategorie},
    };
}

QString menuPrixText(double prix) {
    // 12.0 gives "12" and 12.5 goes on to formatPriceFr. The finite test comes first so that NaN
    // and infinities skip the whole-number branch, as do magnitudes from 1e15 up.
    if (std::isfinite(prix) && prix == std::trunc(prix) && std::abs(prix) < 1e15) {
        return toFixedHalfAwayFromZero(prix, 0);
    }
    return formatPriceFr(prix);
}

}  // namespace tavik::catalogue
