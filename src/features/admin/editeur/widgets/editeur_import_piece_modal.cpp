#include "features/admin/editeur/widgets/editeur_import_piece_modal.h"

#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/state/editeur_achats_providers.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "platform/async/launch.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

// The framed area that starts the choice: dashed border, tinted while usable.
class ZoneChoixPiece : public TapArea {
  public:
    using TapArea::TapArea;

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        addRounded(forme, QRectF(rect()).adjusted(1, 1, -1, -1), radius::control);
        painter.fillPath(forme, isEnabled() ? c.surfaceMuted : c.surface);
        QPen trait(c.borderStrong, 1.5, Qt::DashLine);
        painter.setPen(trait);
        painter.drawPath(forme);
    }
};

}  // namespace

QString messageTailleRefusee(qint64 octets) {
    return u"Ce fichier pèse "_s + QString::number(static_cast<double>(octets) / 1048576.0, 'f', 1) +
           u" Mo : la limite est de 10 Mo. Envoyez le PDF d’origine, ou photographiez la pièce en qualité "
           "normale."_s;
}

EditeurImportPieceModal::EditeurImportPieceModal(Scope scope, EditeurAchatType type, QWidget* parent)
    : QWidget(parent), scope_(scope), type_(type) {
    setObjectName(u"editeurImportPieceModal"_s);
    setMaximumWidth(kLargeurMax);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    colonne->setSpacing(space::s14);

    auto* entete = new QHBoxLayout;
    auto* titre = new WrapLabel(type == EditeurAchatType::avoir ? u"Importer un avoir fournisseur"_s
                                                                : u"Importer une facture d’achat"_s,
                                this);
    titre->setWordWrap(true);
    t.titleMedium.weight(600).withColor(c.textPrimary).applyTo(titre);
    entete->addWidget(titre, 1);
    fermer_ = new IconButton(KitIcon::close, u"Fermer"_s, this);
    fermer_->setObjectName(u"editeurImportFermer"_s);
    connect(fermer_, &QToolButton::clicked, this, [this] {
        if (!envoi_) {
            closeTavikModal(this);
        }
    });
    entete->addWidget(fermer_, 0, Qt::AlignTop);
    colonne->addLayout(entete);

    auto* intro = new WrapLabel(
        u"Le justificatif est obligatoire pour valider la pièce, et il restera affiché à côté du formulaire "
        "pendant toute la saisie."_s,
        this);
    intro->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(intro);
    colonne->addWidget(intro);

    zone_ = new ZoneChoixPiece([this] { chooseAndSend(); }, this);
    zone_->setObjectName(u"editeurImportZone"_s);
    zone_->setCursor(Qt::PointingHandCursor);
    auto* pile = new QVBoxLayout(zone_);
    pile->setContentsMargins(space::s16, space::s24, space::s16, space::s24);
    zoneRepos_ = new QWidget(zone_);
    auto* repos = new QVBoxLayout(zoneRepos_);
    repos->setContentsMargins(0, 0, 0, 0);
    repos->setSpacing(space::s6);
    auto* icone = new QLabel(zoneRepos_);
    icone->setPixmap(kitIconPixmap(KitIcon::upload, 32, c.primary));
    repos->addWidget(icone, 0, Qt::AlignHCenter);
    auto* choisir = new WrapLabel(u"Cliquez pour choisir un fichier"_s, zoneRepos_);
    choisir->setAlignment(Qt::AlignCenter);
    choisir->setWordWrap(true);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(choisir);
    repos->addWidget(choisir);
    auto* formats = new WrapLabel(u"PDF, PNG ou JPG — 10 Mo maximum"_s, zoneRepos_);
    formats->setAlignment(Qt::AlignCenter);
    formats->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(formats);
    repos->addWidget(formats);
    pile->addWidget(zoneRepos_);
    zoneEnvoi_ = new QWidget(zone_);
    auto* envoi = new QVBoxLayout(zoneEnvoi_);
    envoi->setContentsMargins(0, 0, 0, 0);
    envoi->setSpacing(space::s8);
    auto* roue = new Spinner(28, 3, zoneEnvoi_);
    roue->setColor(c.primary);
    envoi->addWidget(roue, 0, Qt::AlignHCenter);
    auto* envoiTexte = new WrapLabel(u"Envoi du justificatif…"_s, zoneEnvoi_);
    envoiTexte->setAlignment(Qt::AlignCenter);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(envoiTexte);
    envoi->addWidget(envoiTexte);
    zoneEnvoi_->hide();
    pile->addWidget(zoneEnvoi_);
    colonne->addWidget(zone_);

    bandeau_ = new EditeurBandeauErreur(this);
    bandeau_->hide();
    colonne->addWidget(bandeau_);

    TavikSheetFooter::Config pied;
    pied.primaryLabel = u"Choisir un fichier"_s;
    pied.onPrimary = [this] { chooseAndSend(); };
    pied.cancelLabel = u"Annuler"_s;
    pied.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(pied, this);
    colonne->addWidget(footer_);
}

void EditeurImportPieceModal::setEnvoi(bool envoi) {
    envoi_ = envoi;
    fermer_->setEnabled(!envoi);
    zone_->setEnabled(!envoi);
    zoneRepos_->setVisible(!envoi);
    zoneEnvoi_->setVisible(envoi);
    footer_->setPrimaryLabel(envoi ? u"Envoi…"_s : u"Choisir un fichier"_s);
    footer_->setSubmitting(envoi);
    if (TavikModalOverlay* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!envoi);
    }
}

void EditeurImportPieceModal::setErreur(const std::optional<QString>& message) {
    bandeau_->setVisible(message.has_value());
    if (message) {
        bandeau_->setMessage(*message);
    }
}

void EditeurImportPieceModal::chooseAndSend() {
    if (envoi_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurImportPieceModal> vivant(this);
        auto choix = MediaPicker::pickDocumentNative(this);
        const PickedDocumentResult resultat = co_await choix;
        if (!vivant || envoi_) {
            co_return;
        }
        if (resultat.refus == PickedMediaRefus::tailleDepassee) {
            setErreur(messageTailleRefusee(resultat.tailleOctets.value_or(0)));
            co_return;
        }
        if (resultat.refus == PickedMediaRefus::typeRefuse) {
            setErreur(u"Format non accepté. Choisissez un PDF, un PNG ou un JPG."_s);
            co_return;
        }
        if (!resultat.media) {
            co_return;
        }
        const PickedMedia fichier = *resultat.media;
        setEnvoi(true);
        setErreur(std::nullopt);
        try {
            auto envoi =
                scope_.read(editeurAchatsApiProvider)->importerPiece(fichier.bytes, fichier.filename, type_);
            EditeurPieceImportee importee = co_await envoi;
            if (vivant) {
                // The sending state stays until the modal is gone.
                closeTavikModal(this, std::move(importee));
            }
        } catch (const std::exception& erreur) {
            // the failure shows in the modal, which stays for another try
            if (vivant) {
                setEnvoi(false);
                setErreur(messageErreurEditeur(erreur, u"L’envoi du justificatif a échoué. Réessayez."_s));
            }
        }
    });
}

void EditeurImportPieceModal::paintEvent(QPaintEvent*) {
    paintSheetSurface(this);
}

}  // namespace tavik::editeur
