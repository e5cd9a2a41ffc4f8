/*
 * Builds a help card from fixed French text on which account family an item belongs to, and shows
 * it from a coroutine. The whole content goes to the NoteHelpCard constructor, so the class adds
 * no state of its own, and each call of the show function makes a fresh card.
 */
#include "shared/widgets/help/info_ligne_compte_sheet.h"

namespace tavik {

using namespace Qt::StringLiterals;

// Neighbouring literals join into one string, so only a comma starts a new entry; dropping one
// would merge two paragraphs.
InfoLigneCompteSheet::InfoLigneCompteSheet(QWidget* parent)
    : NoteHelpCard(
          u"Sous compte comptable"_s,
          {
              u"Si vous utilisez la partie comptabilité du logiciel, associer un article ou un produit à un "
              u"sous-compte comptable permet de classer automatiquement les opérations dans la bonne "
              u"catégorie "
              u"pour la comptabilité, la TVA, le bilan et les calculs de marge du système."_s,
              QString(),
              u"Choisissez le compte qui correspond à la nature de l’élément :"_s,
              QString(),
              u"• 706xxx – Prestations de service : produits préparés, assemblés ou transformés par vos soins"_s,
              QString(),
              u"• 707xxx – Ventes de marchandises : produits revendus tels quels, sans transformation"_s,
              QString(),
              u"• 708500 – Frais accessoires : frais refacturés au client"_s,
              QString(),
              u"• 709000 – Rabais et ristournes : réductions commerciales accordées"_s,
              QString(),
              u"• 31x / 32x – Stocks de matières et fournitures : ingrédients, matières premières, "
              u"fournitures "
              u"consommées dans l’activité"_s,
              QString(),
              u"• 37x – Stocks de marchandises : articles stockés puis revendus en l’état"_s,
              QString(),
              u"En cas de doute, rapprochez-vous de votre comptable. Un mauvais classement peut fausser les "
              u"déclarations, la valorisation du stock et les marges calculées par le logiciel."_s,
          },
          parent) {
    setObjectName(u"infoLigneCompteSheet"_s);
}

QCoro::Task<> showInfoLigneCompteSheet(QWidget* context) {
    // The card has no parent here: its ownership moves into the call. The task stays in a local so
    // that it lives in the coroutine frame until the wait ends.
    auto shown = showHelpSheet(context, std::make_unique<InfoLigneCompteSheet>());
    co_await shown;
}

}  // namespace tavik
