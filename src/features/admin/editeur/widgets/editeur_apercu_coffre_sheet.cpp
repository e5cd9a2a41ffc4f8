#include "features/admin/editeur/widgets/editeur_apercu_coffre_sheet.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "features/admin/editeur/data/editeur_documents_fiscaux_api.h"
#include "features/admin/editeur/data/editeur_erreurs.h"
#include "features/admin/editeur/state/editeur_coffre_providers.h"
#include "features/admin/editeur/utils/editeur_taille_fichier.h"
#include "features/admin/editeur/widgets/editeur_boutons.h"
#include "features/admin/editeur/widgets/editeur_cadre_sheet.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/zoomable_image_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

constexpr int kLargeurApercuCoffre = 720;
constexpr int kHauteurApercuCoffre = 680;
constexpr int kHauteurCentreApercuCoffre = 420;

// The card of a state without an image: a large faint icon, a centred text, and for a failure
// "Réessayer".
QWidget* carteEtatApercu(KitIcon icone, const QString& texte, std::function<void()> reessayer,
                         QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* carte = new QWidget(parent);
    carte->setObjectName(u"editeurApercuCarte"_s);
    auto* colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(space::s24, space::s32, space::s24, space::s32);
    colonne->setSpacing(space::s12);
    colonne->addStretch(1);
    auto* image = new QLabel(carte);
    image->setPixmap(kitIconPixmap(icone, 56, c.textTertiary));
    image->setAlignment(Qt::AlignCenter);
    colonne->addWidget(image);
    QLabel* message = texteEditeur(texte, EditeurStyleTexte::corps, carte, true);
    message->setAlignment(Qt::AlignCenter);
    message->setObjectName(u"editeurApercuMessage"_s);
    colonne->addWidget(message);
    if (reessayer) {
        colonne->addWidget(boutonEditeur(carte, u"Réessayer"_s, ButtonKind::text, std::nullopt,
                                         u"editeurApercuReessayer"_s, std::move(reessayer)),
                           0, Qt::AlignHCenter);
    }
    colonne->addStretch(1);
    return carte;
}

}  // namespace

EditeurApercuCoffreSheet::EditeurApercuCoffreSheet(Scope scope, EditeurDocumentFiscal document,
                                                   std::function<void()> repliTelechargement, QWidget* parent)
    : QWidget(parent), scope_(scope), document_(std::move(document)), repli_(std::move(repliTelechargement)) {
    // Before its content: every button of it takes its look from this one sheet.
    setObjectName(u"editeurApercuCoffreSheet"_s);
    setMaximumSize(kLargeurApercuCoffre, kHauteurApercuCoffre);
    const AppColors& c = colors(this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    colonne->setSpacing(space::s14);

    auto* tete = new QHBoxLayout;
    tete->setSpacing(space::s12);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(space::s2);
    textes->addWidget(texteEditeur(document_.titre, EditeurStyleTexte::grasCorps, this));
    QLabel* details = texteEditeur(editeurLibelle(document_.type) + u" · "_s + document_.nomOrigine +
                                       u" · "_s + formaterTailleFichier(document_.tailleOctets),
                                   EditeurStyleTexte::petit, this, true);
    details->setObjectName(u"editeurApercuDetails"_s);
    textes->addWidget(details);
    tete->addLayout(textes, 1);
    auto* fermer = new IconButton(KitIcon::close, u"Fermer"_s, this);
    fermer->setObjectName(u"editeurApercuFermer"_s);
    connect(fermer, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    tete->addWidget(fermer, 0, Qt::AlignTop);
    colonne->addLayout(tete);

    centre_ = new QVBoxLayout;
    centre_->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(centre_, 1);

    auto* pied = new QHBoxLayout;
    pied->setSpacing(space::s12);
    QString conservation = u"Conservation "_s + QString::number(document_.dureeLegaleAnnees) + u" ans"_s;
    if (document_.peutEtreSupprimeLe) {
        conservation +=
            u" · supprimable à partir du "_s + formatDateNumeriqueFr(*document_.peutEtreSupprimeLe);
    }
    QLabel* retention = texteEditeur(conservation, EditeurStyleTexte::petit, this, true);
    retention->setObjectName(u"editeurApercuConservation"_s);
    pied->addWidget(retention, 1);
    ouvrir_ = boutonEditeur(this, u"Ouvrir / télécharger"_s, ButtonKind::filled, KitIcon::download,
                            u"editeurApercuOuvrir"_s, [this] { openDocument(); });
    pied->addWidget(ouvrir_, 0, Qt::AlignVCenter);
    colonne->addLayout(pied);
    Q_UNUSED(c);

    prechargerUrl();
    if (document_.estImage()) {
        startLoading();
    } else {
        setEtat(EtatApercuCoffre::formatNonApercevable);
    }
}

void EditeurApercuCoffreSheet::prechargerUrl() {
    launch(this, [this]() -> QCoro::Task<> {
        const QPointer<EditeurApercuCoffreSheet> vivant(this);
        try {
            auto demande = scope_.read(editeurDocumentsFiscauxApiProvider)->urlTelechargement(document_.id);
            const std::optional<QString> lien = co_await demande;
            if (vivant && lien && !lien->isEmpty()) {
                lien_ = lien;
            }
        } catch (const std::exception&) {
            // Without a preloaded link the button falls back on the page's download.
        }
    });
}

void EditeurApercuCoffreSheet::startLoading() {
    octets_.clear();
    setEtat(EtatApercuCoffre::chargement);
    const int generation = ++generation_;
    launch(this, [this, generation]() -> QCoro::Task<> {
        const QPointer<EditeurApercuCoffreSheet> vivant(this);
        try {
            auto demande = scope_.read(editeurDocumentsFiscauxApiProvider)->contenuOctets(document_.id);
            const QByteArray octets = co_await demande;
            if (!vivant || generation != generation_) {
                co_return;
            }
            octets_ = octets;
            setEtat(octets.isEmpty() ? EtatApercuCoffre::echec : EtatApercuCoffre::image);
        } catch (const AppException& erreur) {
            // a refused preview shows in the sheet, too large or failed
            if (!vivant || generation != generation_) {
                co_return;
            }
            const bool tropGros = erreur.statusCode() == 413 ||
                                  erreur.code() == u"EDITEUR_DOCUMENT_TROP_VOLUMINEUX_POUR_APERCU"_s;
            setEtat(tropGros ? EtatApercuCoffre::tropVolumineux : EtatApercuCoffre::echec);
        } catch (const std::exception& erreur) {
            // not one of ours: logged, the preview shows as failed
            qCWarning(lcTavik).noquote() << "Échec de l’aperçu d’un document fiscal :" << erreur.what();
            if (vivant && generation == generation_) {
                setEtat(EtatApercuCoffre::echec);
            }
        }
    });
}

void EditeurApercuCoffreSheet::setEtat(EtatApercuCoffre etat) {
    etat_ = etat;
    showCentre();
}

void EditeurApercuCoffreSheet::showCentre() {
    if (vueCentre_) {
        vueCentre_->hide();
        vueCentre_->deleteLater();
    }
    QWidget* vue = nullptr;
    switch (etat_) {
        case EtatApercuCoffre::chargement: {
            vue = new QWidget(this);
            auto* disposition = new QVBoxLayout(vue);
            auto* roue = new Spinner(24, 2.5, vue);
            roue->setObjectName(u"editeurApercuChargement"_s);
            disposition->addWidget(roue, 0, Qt::AlignCenter);
            break;
        }
        case EtatApercuCoffre::image: {
            QImage image;
            if (!octets_.isEmpty() && image.loadFromData(octets_) && !image.isNull()) {
                auto* zoom = new ZoomableImageView(image, 6.0, this);
                zoom->setObjectName(u"editeurApercuImage"_s);
                vue = zoom;
            }
            break;
        }
        case EtatApercuCoffre::formatNonApercevable:
            vue = carteEtatApercu(KitIcon::pictureAsPdf,
                                  u"Ce format s’ouvre dans votre application par défaut."_s, {}, this);
            break;
        case EtatApercuCoffre::tropVolumineux:
            vue = carteEtatApercu(
                KitIcon::folderZip,
                u"Document trop volumineux pour l’aperçu — utilisez « Ouvrir / télécharger »."_s, {}, this);
            break;
        case EtatApercuCoffre::echec:
            break;
    }
    if (!vue) {
        // A failure, or bytes that are not an image.
        vue = carteEtatApercu(
            KitIcon::brokenImage, u"L’aperçu n’a pas pu être chargé. Réessayez, ou ouvrez le document."_s,
            [this] { startLoading(); }, this);
    }
    vue->setMinimumHeight(etat_ == EtatApercuCoffre::image ? kHauteurCentreApercuCoffre : 160);
    centre_->addWidget(vue, 1);
    vue->show();
    vueCentre_ = vue;
}

void EditeurApercuCoffreSheet::openDocument() {
    if (ouverture_) {
        return;
    }
    if (!lien_) {
        // The link is still on its way, or was refused: the page asks for a fresh one.
        const std::function<void()> repli = repli_;
        closeTavikModal(this);
        if (repli) {
            repli();
        }
        return;
    }
    ouverture_ = true;
    ouvrir_->setEnabled(false);
    try {
        if (!FileOpener::openFromUrl(scope_, *lien_)) {
            Toast::error(this, u"Ouverture impossible"_s, u"Aucune application n’a pu ouvrir ce document."_s);
        }
    } catch (const std::exception& erreur) {
        // logged, then the open button on again after the toast
        qCWarning(lcTavik).noquote() << "Échec de l’ouverture d’un document fiscal :" << erreur.what();
        Toast::error(
            this, u"Ouverture impossible"_s,
            messageErreurEditeur(erreur, u"Ce document n’a pas pu être ouvert. Réessayez plus tard."_s));
    }
    ouverture_ = false;
    ouvrir_->setEnabled(true);
}

QSize EditeurApercuCoffreSheet::sizeHint() const {
    return {kLargeurApercuCoffre, QWidget::sizeHint().height()};
}

void EditeurApercuCoffreSheet::paintEvent(QPaintEvent*) {
    paintSheetCard(this);
}

}  // namespace tavik::editeur
