#include "features/staff/catalogue/widgets/menu_help_sheets.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

InfoMenuSectionsSheet::InfoMenuSectionsSheet(QWidget* parent)
    : GuideHelpCard(
          KitIcon::menuBook, u"Construire un menu"_s,
          u"Un menu regroupe des sections (ex. Entrée, Plat, Boisson). Pour chaque section, fixez le nombre "
          u"de "
          u"choix minimum et maximum offerts au client."_s,
          {
              {u"c'est l'ordre dans lequel le client choisira. Dès que le menu compte deux sections, des "
               u"flèches "
               u"apparaissent sur chacune pour la monter ou la descendre (avec une seule section, il n'y a "
               u"rien à "
               u"ordonner) ; le nouvel ordre est enregistré avec le menu quand vous validez le formulaire."_s,
               u"Ordre des sections"_s},
              {u"un forfait global TTC, réparti automatiquement entre les produits choisis (au prorata de "
               u"leur prix "
               u"catalogue) pour la ventilation de la TVA."_s,
               u"Prix du menu"_s},
              {u"un produit peut coûter un supplément dans une section, qui s'ajoute au forfait (ex. +1,50 € "
               u"si le "
               u"client prend la bière au lieu du soda)."_s,
               u"Prix extra"_s},
              {u"Un même produit ne figure que dans une seule section ; chaque section doit contenir au "
               u"moins "
               u"autant de produits que son minimum de choix."_s},
              {u"Un menu peut inclure un produit personnalisable : le client le compose à l'intérieur du menu."_s},
              {u"un produit réglé sur « Uniquement dans les menus » n'apparaît pas seul sur la carte, mais "
               u"reste "
               u"sélectionnable ici."_s,
               u"Astuce"_s},
          },
          parent) {
    setObjectName(u"infoMenuSectionsSheet"_s);
}

InfoVisibiliteMenuSheet::InfoVisibiliteMenuSheet(QWidget* parent)
    : NoteHelpCard(
          u"Visibilité d'un menu"_s,
          {u"Affiché : le menu apparaît sur la carte côté client et peut être commandé."_s, u""_s,
           u"Ne pas afficher : le menu n’apparaît pas sur la carte (il reste enregistré mais invisible "
           u"pour les clients)."_s},
          parent) {
    setObjectName(u"infoVisibiliteMenuSheet"_s);
}

QCoro::Task<> showInfoMenuSectionsHelp(QWidget* context) {
    auto shown = showHelpSheet(context, std::make_unique<InfoMenuSectionsSheet>());
    co_await shown;
}

QCoro::Task<> showInfoVisibiliteMenuHelp(QWidget* context) {
    auto shown = showHelpSheet(context, std::make_unique<InfoVisibiliteMenuSheet>());
    co_await shown;
}

}  // namespace tavik::catalogue
