/*
 * Holds the texts of two help dialogs and the shared coroutine that shows them. Each public
 * function only picks an icon, a title and a list of paragraphs, and returns the task of that
 * coroutine, so waiting for it means waiting for the dialog.
 */
#include "features/staff/ventes/sheets/sales_help_sheet.h"

#include "shared/components/help_sheet.h"
#include "shared/components/tavik_modal.h"

namespace tavik::ventes {

namespace {

// One entry is one paragraph. Adjacent literals inside a QStringLiteral are joined by the
// compiler, so a line break in the source is not one on screen, and each fragment must keep its
// trailing space. A comma between two entries starts a new paragraph.
const QStringList kTicketZHelp{
    QStringLiteral(
        "Un ticket Z récapitule tout ce qui a été enregistré sur une caisse depuis sa clôture précédente "
        "jusqu'à la fermeture de la session."),
    QStringLiteral(
        "Le total d'un Z = somme des tickets encaissés sur cette caisse, ventilé par taux de TVA et par "
        "moyen de paiement."),
    QStringLiteral(
        "Les paiements en ligne non rattachés à une caisse sont rapportés à la caisse principale."),
    QStringLiteral(
        "Pour le chiffre d'affaires global de l'établissement, consultez les états comptables (Balance, "
        "Compte de résultat, FEC) — pas un Z isolé."),
    QStringLiteral("La fermeture est refusée s'il reste des espèces non déposées : faites d'abord le dépôt."),
};

// Built like the list above, with six paragraphs. The wording states rules of the till, so it has
// to change along with them.
const QStringList kSessionsCaisseHelp{
    QStringLiteral(
        "Une session, c'est un tiroir-caisse entre son ouverture et sa fermeture : qui l'a ouvert, avec "
        "quel fond, qui l'a fermé, et quel écart a été constaté."),
    QStringLiteral(
        "« En cours » : la caisse est ouverte, l'argent bouge encore. L'écart n'existe pas tant que le "
        "tiroir n'a pas été compté."),
    QStringLiteral(
        "« Sans ticket Z » : la caisse a été fermée mais le ticket Z de la journée n'a pas pu être émis. "
        "Il se rattrape depuis la page Tickets Z."),
    QStringLiteral(
        "Ouvrez une session pour voir chaque mouvement du tiroir, un par un, avec son motif et son "
        "auteur."),
    QStringLiteral(
        "La période se compte en jours civils (de minuit à minuit) et porte sur l'OUVERTURE : une caisse "
        "ouverte le 12 au soir et fermée le 13 au matin se cherche au 12. Son ticket Z, lui, est daté du "
        "13."),
    QStringLiteral(
        "La fermeture est refusée tant qu'il reste des espèces non déposées dans l'établissement — y "
        "compris celles encaissées sur le téléphone d'un serveur. Faites le dépôt avant de fermer."),
};

}  // namespace

namespace {

// Title and paragraphs are taken by value because a coroutine keeps its parameters in its own
// frame; references could dangle once it suspends. Copying the list is cheap, as Qt containers
// share their data.
QCoro::Task<> showSalesHelp(QWidget* context, KitIcon icon, QString title, QStringList paragraphs) {
    // Ownership of the new sheet passes to the modal; nothing here keeps a pointer to it.
    auto showing = showTavikModal(context, std::make_unique<HelpSheet>(icon, title, paragraphs),
                                  {.variant = TavikModalVariant::centeredDialog});
    co_await showing;
}

}  // namespace

// Not a coroutine itself: it forwards the task. A QCoro task starts at the call, so the dialog is
// requested even before the caller awaits.
QCoro::Task<> showInfoTicketZHelp(QWidget* context) {
    return showSalesHelp(context, KitIcon::receipt, QStringLiteral("Le ticket Z (clôture de caisse)"),
                         kTicketZHelp);
}

QCoro::Task<> showInfoSessionsCaisseHelp(QWidget* context) {
    return showSalesHelp(context, KitIcon::till, QStringLiteral("Les sessions de caisse"),
                         kSessionsCaisseHelp);
}

}  // namespace tavik::ventes
