/*
 * Holds the French help texts of the product page, one class per topic. Each constructor passes
 * its wording to a shared card base, which does the layout, and then sets an object name. The
 * bases differ in the shape of what they take: labelled points, a plain list of lines, or two
 * titled lists. These texts describe how prices, visibility, routing and stock behave, so a change
 * in that behaviour calls for a change here too.
 */
#include "features/staff/catalogue/widgets/produit_help_sheets.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

// Each point is a text followed by an optional label, and the labelled texts start in lower case
// because they read on from it: "TVA à emporter", then "optionnelle...". The first point has no
// label and is a full sentence. The formula in the introduction works on the price paid: 11 € TTC
// at a rate of 10 % gives 11 ÷ 1.10 = 10 € HT and 1 € of TVA.
InfoPrixTvaTypeVenteSheet::InfoPrixTvaTypeVenteSheet(QWidget* parent)
    : GuideHelpCard(
          KitIcon::discount, u"Prix, TVA et type de vente"_s,
          u"Le prix se saisit TTC (ce que paie le client). Le HT et la TVA en sont déduits automatiquement "
          u"pour vos documents : HT = TTC ÷ (1 + taux)."_s,
          {{u"Changer la TVA (sur place ou à emporter) ne change jamais le total payé : seule la répartition "
            u"HT / TVA de vos documents change."_s},
           {u"optionnelle. Laissée vide, le produit garde la même TVA dans les deux cas."_s,
            u"TVA à emporter"_s},
           {u"il attribue automatiquement le compte comptable de la vente (706 sur place, 707 ou 706 à "
            u"emporter). Choix : boisson alcoolisée, non alcoolisée, nourriture, marchandise ou autre."_s,
            u"Type de vente"_s},
           {u"n'a pas de compte automatique — à éviter si vous voulez une comptabilité ventilée."_s,
            u"« Autre »"_s}},
          parent) {
    setObjectName(u"infoPrixTvaTypeVenteSheet"_s);
}

// Every entry of the list is one line of the note, and an empty QString() sets paragraphs apart.
// The text separates two settings: availability comes first, since an unavailable product appears
// nowhere, and the three visibility choices only matter for a product that is available. The
// Burger example takes each choice in turn, so adding or renaming one means editing its line here.
InfoVisibiliteProduitSheet::InfoVisibiliteProduitSheet(QWidget* parent)
    : NoteHelpCard(
          u"Disponibilité et Visibilité d'un produit"_s,
          {u"Disponibilité : un produit non disponible n’apparaît nulle part pour les clients et ne peut pas "
           u"être commandé."_s,
           QString(),
           u"Visibilité du produit dans la carte côté client avec l'exemple d'un produit Burger :"_s,
           QString(),
           u"Uniquement dans les menus : le Burger n’apparaît pas seul sur la carte, mais peut être "
           u"sélectionné dans le(s) menu(s) dans le(s)quel(s) il est présent."_s,
           QString(),
           u"Uniquement seul : le Burger apparaît sur la carte, mais ne sera pas affiché dans le(s) menu(s) "
           u"dans le(s)quel(s) il est présent."_s,
           QString(),
           u"Visible seul et dans les menus : le Burger apparaît sur la carte et aussi à l’intérieur de(s) "
           u"menu(s) qui le contient."_s},
          parent) {
    setObjectName(u"infoVisibiliteProduitSheet"_s);
}

// Explains routing by product, not by order: in the example a single order holding a coffee and a
// pizza is split, the coffee going to Bar and the pizza to Cuisine. Someone with access to both
// channels sees both items. The bullets are indented with spaces inside the literals, so their
// alignment is part of the text.
InfoLieuDePrepSheet::InfoLieuDePrepSheet(QWidget* parent)
    : NoteHelpCard(
          u"Lieu de préparation"_s,
          {u"Lieu de préparation : Bar ou Cuisine"_s,
           QString(),
           u"Ce réglage détermine dans quel canal la commande sera envoyée lorsqu’un client commande ce "
           u"produit."_s,
           QString(),
           u"Exemple :"_s,
           u"Un client commande un café configuré sur Bar et une pizza configurée sur Cuisine."_s,
           QString(),
           u"La commande est reçue par notre système, puis chaque produit est automatiquement envoyé dans "
           u"son canal correspondant :"_s,
           QString(),
           u"    • le café dans le canal Bar"_s,
           u"    • la pizza dans le canal Cuisine"_s,
           QString(),
           u"Un employé ayant accès aux deux canaux pourra donc voir arriver le café et la pizza sur le même "
           u"écran."_s,
           QString(),
           u"Cela permet de restreindre l’accès aux commandes selon le rôle de chaque employé et de réduire "
           u"les distractions."_s,
           QString(),
           u"Par exemple, si vous avez une cuisine et un bar bien distincts, vous pouvez empêcher les "
           u"cuisiniers de voir les boissons en leur retirant l’accès au canal Bar."_s,
           u"Ils ne verront alors que les commandes qui les concernent, ce qui peut améliorer la "
           u"concentration et l’efficacité en service."_s,
           QString(),
           u"Pour configurer les canaux accessibles à chaque employé, rendez-vous dans l’onglet « Employés »."_s},
          parent) {
    setObjectName(u"infoLieuDePrepSheet"_s);
}

// Opened from the help button beside the composition editor's switch. Its examples cover the cases
// of the two bounds: a minimum of 0 makes a section optional (Crudités), a minimum of 1 with a
// maximum of 2 leaves a choice (Viandes), and equal bounds of 1 and 1 require exactly one
// (Sauces).
InfoPersonnalisableSheet::InfoPersonnalisableSheet(QWidget* parent)
    : NoteHelpCard(
          u"Personnalisable par le client"_s,
          {u"En activant cette option, vos clients pourront composer eux-mêmes leur produit."_s, QString(),
           u"Créez des sections (ex : Viandes, Crudités, Sauces) et définissez pour chacune un nombre "
           u"de choix minimum et maximum."_s,
           QString(), u"Exemple pour un sandwich :"_s, QString(),
           u"• Viandes → min 1, max 2 (au moins une viande, deux maximum)"_s,
           u"• Crudités → min 0, max 4 (facultatives et jusqu'à 4 max)"_s,
           u"• Sauces → min 1, max 1 (une seule sauce obligatoire)"_s},
          parent) {
    setObjectName(u"infoPersonnalisableSheet"_s);
}

// Adjacent literals are joined without any separator, so each piece must carry its own spaces: "«
// Passe ", "». " and "Il s'affichera" become "« Passe ». Il s'affichera". Commas, by contrast,
// start a new line of the note, and a missing one would silently merge two lines. The last line
// sets this filter apart from the Bar or Cuisine channel, which it leaves unchanged.
InfoPostePreparationSheet::InfoPostePreparationSheet(QWidget* parent)
    : NoteHelpCard(
          u"Poste de préparation"_s,
          {u"Un poste de préparation sert uniquement à filtrer les écrans de la page Préparation."_s,
           QString(), u"Exemple :"_s,
           u"Vous avez un écran au grill. Créez le poste « Grill », puis associez-lui vos steaks, vos "
           u"burgers…"_s,
           QString(),
           u"Sur cet écran, réglé sur « Grill », le cuisinier ne verra plus que ces produits : il n'est plus "
           u"distrait par les desserts ni par les boissons."_s,
           QString(),
           u"Un produit peut appartenir à PLUSIEURS postes : un steak peut être au « Grill » ET au « Passe "
           u"». "
           u"Il s'affichera alors sur les deux écrans."_s,
           QString(), u"Un produit sans aucun poste reste visible dans la vue « Tout »."_s, QString(),
           u"Ce réglage ne change RIEN au canal de la commande (Bar ou Cuisine) : c'est uniquement un filtre "
           u"d'affichage."_s},
          parent) {
    setObjectName(u"infoPostePreparationSheet"_s);
}

// std::nullopt in place of the title makes this a note without a heading. The two durations are
// kept apart on purpose in the wording: preparation time, cooking included, feeds the waiting
// estimate, while cooking time only starts the timers. A product with 10 minutes of preparation, 6
// of them cooking, therefore adds 10 to the estimate, not 16.
InfoTempsPrepCuissonSheet::InfoTempsPrepCuissonSheet(QWidget* parent)
    : NoteHelpCard(
          std::nullopt,
          {u"Le temps de préparation correspond à la durée moyenne nécessaire pour réaliser le produit du "
           u"début à la fin (cuisson incluse). Tavik l'utilise pour estimer le temps d'attente d'un client "
           u"en "
           u"cumulant les temps de préparation de toutes les commandes qui précèdent la sienne."_s,
           QString(),
           u"Le temps de cuisson, lui, n'intervient pas dans cette estimation. Il sert uniquement à lancer "
           u"automatiquement les chronomètres sur les écrans de préparation."_s},
          parent) {
    setObjectName(u"infoTempsPrepCuissonSheet"_s);
}

InfoCompositionProduitSheet::InfoCompositionProduitSheet(QWidget* parent)
    : TwoPartHelpCard(
          u"Produit non personnalisable"_s,
          {u"Utilisez cette option pour les produits simples qui n’ont pas besoin de choix de la part du "
           u"client."_s,
           u"👉 Exemple : une bière, un café, une bouteille d’eau."_s, QString(),
           u"• Indiquez la composition du produit (les ingrédients ou composants nécessaires)."_s, QString(),
           u"• Précisez la quantité utilisée pour le stock."_s,
           u"⚠\uFE0F Attention à bien respecter l’unité configurée dans vos stocks :"_s, QString(),
           u"• Si vous configurez une bière à 50 cL mais que votre stock est en litres, alors chaque bière "
           u"commandée décomptera 50 L au lieu de 0,5 L."_s},
          u"Produit personnalisable"_s,
          {u"Utilisez cette option si le produit doit être composé par le client."_s,
           u"👉 Exemple : une pizza à personnaliser, un sandwich à composer, un poke bowl, etc."_s, QString(),
           u"1. Ajoutez des sections"_s, u"(ex. : Sauces, Viandes, Crudités)."_s, QString(),
           u"2. Ajoutez des composants dans chaque section"_s,
           u"(ex. pour la section Viandes : jambon, poulet, bacon…)."_s, QString(),
           u"3. Définissez les règles de sélection"_s,
           u"• Nombre minimum et maximum de composants que le client peut choisir."_s,
           u"• Exemple : jusqu’à 2 sauces maximum (cela peut être 2 fois la même sauce ou 2 différentes)."_s,
           QString(), u"4. Configurez chaque composant"_s, QString(),
           u"• Quantité à décompter du stock pour chaque sélection."_s,
           u"• Prix supplémentaire si vous voulez facturer un extra."_s,
           u"👉 Exemple : une tranche de bacon = +2 € par tranche."_s},
          parent) {
    setObjectName(u"infoCompositionProduitSheet"_s);
}

// Opens the price card directly, for callers that have a widget but no help button. The unique_ptr
// passes ownership of the new sheet to showHelpSheet(), and this task ends when that one does,
// without a result.
QCoro::Task<> showInfoPrixTvaTypeVenteHelp(QWidget* context) {
    auto shown = showHelpSheet(context, std::make_unique<InfoPrixTvaTypeVenteSheet>());
    co_await shown;
}

}  // namespace tavik::catalogue
