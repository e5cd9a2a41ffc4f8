/*
 * Fills a sheet card with a short help on the accounting exports: an icon, then one bulleted line
 * per entry of a constant table, then a confirm button in the footer. The card's base class
 * receives the title, and the constructor adds its rows to the body in table order. Closing
 * returns no value; the coroutine at the end just waits for it.
 */
#include "features/staff/comptabilite/sheets/info_exports_compta_sheet.h"

#include "features/staff/comptabilite/widgets/etats_vues.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

// A heading and its explanation, as pointers to literals that live as long as the program. The
// constructor turns them into strings, so adding a row here is enough to add a bullet.
const struct {
    const char16_t* titre;
    const char16_t* texte;
} kPointsExports[] = {
    {u"FEC (.txt)",
     u"le Fichier des Écritures Comptables au format DGFiP. Choisissez l'exercice puis « Tout l'exercice » "
     u"pour "
     u"le fichier à remettre à l'administration ; un mois donne un extrait pour votre comptable (nom terminé "
     u"par _01, _02…)."},
    {u"Journaux et récap TVA (.csv)",
     u"journal des ventes, journal des achats et récapitulatif de TVA, pour votre suivi ou votre comptable."},
    {u"CA3 pré-remplie (.pdf)",
     u"aide au remplissage de la déclaration de TVA — partielle, à compléter, sur un mois ou trimestre civil "
     u"complet uniquement."},
    {u"Écritures validées",
     u"les exports ne prennent que les écritures validées de la période choisie ; un export vide signifie "
     u"« aucune écriture validée », pas une erreur."},
    {u"Périmètre",
     u"Tavik ne calcule que sur les opérations saisies dans l'application : ajoutez vous-même loyer, "
     u"abonnements, honoraires, etc."},
};

}  // namespace

InfoExportsComptaSheet::InfoExportsComptaSheet(QWidget* parent)
    : CoffreSheetCard(u"infoExportsComptaSheet"_s, kLargeur, {.title = u"Exports comptables"_s}, 0, parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QWidget* contenu = bodyContent();
    auto* icone = new QLabel(contenu);
    icone->setPixmap(kitIconPixmap(KitIcon::download, 22, c.accent));
    body()->addWidget(icone);
    for (const auto& point : kPointsExports) {
        auto* ligne = new QHBoxLayout;
        ligne->setSpacing(space::s10);
        auto* puce = new QLabel(u"•"_s, contenu);
        t.bodyMedium.weight(700).withColor(c.accent).applyTo(puce);
        ligne->addWidget(puce, 0, Qt::AlignTop);
        // The heading and the text are escaped separately and the bold tags are added around the
        // heading afterwards. An ampersand or an angle bracket in the table therefore shows as
        // typed, and the tags written here are the sole markup.
        QLabel* texte = etatsTexte(u"<b>"_s + QString::fromUtf16(point.titre).toHtmlEscaped() + u"</b> : "_s +
                                       QString::fromUtf16(point.texte).toHtmlEscaped(),
                                   contenu);
        // Set explicitly so that the bold tags are read as markup and not left to the label's
        // current format.
        texte->setTextFormat(Qt::RichText);
        t.bodyMedium.withColor(c.textSecondary).applyTo(texte);
        // The stretch gives the text the width that the bullet leaves, so wrapped lines stay
        // indented beside it.
        ligne->addWidget(texte, 1);
        body()->addLayout(ligne);
    }
    auto* compris = new QPushButton(u"J'ai compris"_s, this);
    compris->setObjectName(u"infoExportsCompris"_s);
    TavikButtonStyles::sheetConfirm(this).applyTo(compris, ButtonKind::filled);
    connect(compris, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    // In the footer and not in the body, so the button is not one more row after the points.
    footer()->addWidget(compris);
}

// The options name just the variant and leave the others at their defaults. The modal owns the
// sheet through the unique pointer, and the coroutine ends when it closes.
QCoro::Task<> showInfoExportsComptaHelp(QWidget* context) {
    auto ouverture = showTavikModal(context, std::make_unique<InfoExportsComptaSheet>(),
                                    {.variant = TavikModalVariant::centeredDialog});
    co_await ouverture;
}

}  // namespace tavik::comptabilite
