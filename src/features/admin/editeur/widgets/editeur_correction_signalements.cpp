#include "features/admin/editeur/widgets/editeur_correction_signalements.h"

#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

EditeurCorrectionSignalements::EditeurCorrectionSignalements(const QList<EditeurAvertissement>& signalements,
                                                             const QString& titre, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurCorrectionSignalements"_s);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(space::s8);
    if (signalements.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const AppColors& c = colors(this);
    QLabel* entete = texteEditeur(titre, EditeurStyleTexte::petit, this, true);
    QFont gras = entete->font();
    gras.setBold(true);
    entete->setFont(gras);
    colonne->addWidget(entete);
    for (const EditeurAvertissement& a : signalements) {
        const bool critique = a.severite == u"CRITIQUE";
        const bool info = a.severite == u"INFO";
        const EditeurTon ton = critique ? EditeurTon::erreur
                               : info   ? EditeurTon::info
                                        : EditeurTon::avertissement;
        auto* carte =
            new EditeurEncadre(ton, critique ? KitIcon::errorCircle : KitIcon::infoCircle,
                               titreBandeauAvertissementEditeur(a.code).value_or(a.code), a.message, this);
        carte->setObjectName(critique ? u"editeurSignalementCritique"_s
                             : info   ? u"editeurSignalementInfo"_s
                                      : u"editeurSignalementAvertissement"_s);
        if (critique) {
            carte->addTitleEnd(new admin::AdminStatusChip(u"Critique"_s, c.danger, carte));
        }
        colonne->addWidget(carte);
    }
}

EditeurCorrectionSignalementsModal::EditeurCorrectionSignalementsModal(
    const QString& titre, const QString& message, const QList<EditeurAvertissement>& signalements,
    QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"editeurCorrectionSignalementsModal"_s);
    setMaximumWidth(kLargeurMax);
    const AppColors& c = colors(this);
    QWidget* corps = nullptr;
    QVBoxLayout* colonne = colonneFeuilleDefilante(this, corps);
    auto* externe = static_cast<QVBoxLayout*>(layout());
    externe->setSpacing(0);
    colonne->setContentsMargins(space::s20, space::s20, space::s20, space::s12);
    bool critique = false;
    for (const EditeurAvertissement& a : signalements) {
        critique = critique || a.severite == u"CRITIQUE";
    }
    auto* tete = new QHBoxLayout;
    auto* icone = new QLabel(corps);
    icone->setObjectName(critique ? u"editeurSignalementsIconeCritique"_s
                                  : u"editeurSignalementsIconeInfo"_s);
    icone->setPixmap(kitIconPixmap(critique ? KitIcon::errorCircle : KitIcon::infoCircle, 22,
                                   critique ? c.danger : c.warning));
    tete->addWidget(icone, 0, Qt::AlignTop);
    tete->addWidget(texteEditeur(titre, EditeurStyleTexte::titre, corps), 1);
    colonne->addLayout(tete);
    colonne->addWidget(texteEditeur(message, EditeurStyleTexte::corps, corps, true));
    colonne->addWidget(
        new EditeurCorrectionSignalements(signalements, u"Ce que le serveur signale"_s, corps));
    colonne->addWidget(texteEditeur(
        u"Aucune déclaration déposée n’est concernée par cette correction : aucune régularisation n’est "
        "proposée. Ces signalements ne sont pas des refus — ils disent ce qui reste à faire, et c’est vous "
        "qui "
        "décidez."_s,
        EditeurStyleTexte::petit, corps, true));
    colonne->addStretch(1);
    footer_ = piedFeuilleEditeur(
        this, u"J’ai lu"_s, KitIcon::check, [this] { closeTavikModal(this); }, u"Fermer"_s);
    externe->addWidget(footer_);
}

void EditeurCorrectionSignalementsModal::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
