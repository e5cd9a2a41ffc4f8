/*
 * Holds the texts of three stock help sheets and opens each as a modal dialog. Each sheet's
 * constructor passes an icon, a title and a freshly built bullet list to HelpSheet, and the public
 * show functions all go through one template that makes the sheet and waits for the modal. Two
 * lists are handed over as they are; the list on stock valuation is rich text, so its plain
 * sentences are escaped first.
 */
#include "shared/widgets/help/stock_help_sheets.h"

#include "shared/components/tavik_modal.h"
#include "theme/context_extensions.h"

#include <QStringList>

namespace tavik {

namespace {

// Keeps the order and count of the texts. A character that HTML reserves becomes an entity, so "a
// < b" turns into "a &lt; b" and shows as typed instead of being read as markup.
QStringList escaped(const QStringList& texts) {
    QStringList html;
    html.reserve(texts.size());
    for (const QString& text : texts) {
        html << text.toHtmlEscaped();
    }
    return html;
}

QStringList desactivationAutoBullets() {
    return {
        QStringLiteral("Activé : dès qu'un ingrédient atteint 0 en stock, il est désactivé automatiquement."),
        QStringLiteral(
            "Un ingrédient désactivé retire de la carte tous les produits simples qui l'utilisent."),
        QStringLiteral(
            "Pour un produit personnalisable, le produit reste affiché mais cet ingrédient disparaît "
            "des choix proposés."),
        QStringLiteral("À la vente, le stock ne descend jamais sous 0 (pas de stock négatif)."),
        QStringLiteral(
            "Réservé au patron. Vous pouvez réactiver un article manuellement dans sa fiche à tout "
            "moment."),
    };
}

// Rich text: the third bullet leads with its label in semi-bold and the primary text colour, on
// the same wrapped paragraph as the rest.
QStringList descenteCumpBullets() {
    // The list is built in three steps because its order is the order shown: two escaped
    // sentences, the styled one, then two more escaped ones. Only the middle one may carry tags.
    QStringList html = escaped({
        QStringLiteral(
            "À la vente, Tavik décompte automatiquement les ingrédients de la recette du produit (ou "
            "les choix du client pour un produit personnalisable)."),
        QStringLiteral("Le décompte a lieu à l'envoi en préparation ou à l'encaissement au comptoir — pas au "
                       "simple ajout au panier."),
    });
    // The arguments are escaped one by one and the span is left alone; escaping the finished
    // string would show the tags as text. The colour is written into the string as #RRGGBB when
    // the sheet is built, so a later theme change does not reach it. This runs while the base
    // class's arguments are evaluated, before there is a widget to ask for its colours.
    html << QStringLiteral("<span style=\"font-weight:600; color:%1\">%2</span>%3")
                .arg(colors().textPrimary.name(QColor::HexRgb),
                     QStringLiteral("Coût moyen (CUMP) : ").toHtmlEscaped(),
                     QStringLiteral(
                         "se recalcule à chaque réception avec prix ; il valorise vos sorties et vos "
                         "pertes et n'est pas modifiable à la main.")
                         .toHtmlEscaped());
    html << escaped({
        QStringLiteral("Respectez l'unité de l'ingrédient : une recette en cL sur un stock en litres "
                       "décompterait 100× trop."),
        QStringLiteral("Les sorties manuelles (casse, périmé, offert…) peuvent rendre le stock négatif ; la "
                       "vente, non."),
    });
    return html;
}

QStringList inventaireBullets() {
    return {
        QStringLiteral("L'inventaire crée une ligne par article actif, avec le stock théorique calculé par "
                       "Tavik."),
        QStringLiteral(
            "Saisissez la quantité réellement comptée : Tavik affiche l'écart (réel − théorique)."),
        QStringLiteral("Toutes les lignes doivent être comptées avant de pouvoir valider."),
        QStringLiteral(
            "À la validation, les écarts sont appliqués au stock (mouvement d'ajustement) — action "
            "irréversible."),
        QStringLiteral("Un article désactivé n'apparaît pas dans le comptage."),
    };
}

// Sheet must be constructible without arguments, since it is made with no parent and handed over
// by unique_ptr.
template <class Sheet>
QCoro::Task<> showStockHelp(QWidget* context) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // Named rather than awaited in place, which keeps the task in this coroutine's frame for the
    // whole wait.
    auto shown = showTavikModal(context, std::make_unique<Sheet>(), options);
    co_await shown;
}

}  // namespace

InfoDesactivationAutoSheet::InfoDesactivationAutoSheet(QWidget* parent)
    : HelpSheet(KitIcon::removeShoppingCart, QStringLiteral("Désactivation automatique des produits épuisés"),
                desactivationAutoBullets(), parent) {
    setObjectName(QStringLiteral("infoDesactivationAutoSheet"));
}

// Qt::RichText covers the whole list, so each bullet must be valid HTML, including those without
// styling.
InfoDescenteCumpSheet::InfoDescenteCumpSheet(QWidget* parent)
    : HelpSheet(KitIcon::calculator, QStringLiteral("Décompte et valorisation du stock"),
                descenteCumpBullets(), parent, Qt::RichText) {
    setObjectName(QStringLiteral("infoDescenteCumpSheet"));
}

InfoInventaireSheet::InfoInventaireSheet(QWidget* parent)
    : HelpSheet(KitIcon::documentCheck, QStringLiteral("Réaliser un inventaire"), inventaireBullets(),
                parent) {
    setObjectName(QStringLiteral("infoInventaireSheet"));
}

// Not a coroutine itself: it passes on the template's task, as do the two functions like it below.
QCoro::Task<> showInfoDesactivationAutoHelp(QWidget* context) {
    return showStockHelp<InfoDesactivationAutoSheet>(context);
}

QCoro::Task<> showInfoDescenteCumpHelp(QWidget* context) {
    return showStockHelp<InfoDescenteCumpSheet>(context);
}

QCoro::Task<> showInfoInventaireHelp(QWidget* context) {
    return showStockHelp<InfoInventaireSheet>(context);
}

}  // namespace tavik
