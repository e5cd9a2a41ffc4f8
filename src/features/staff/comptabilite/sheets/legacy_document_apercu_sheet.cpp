/*
 * Previews one archived document in a sheet and offers to open it outside the application. On
 * opening, two tasks start independently: one fetches the download address ahead of a press, the
 * other loads the bytes when the document is an image. Each change of preview state goes through a
 * single method that discards the current zone and builds its replacement. The open button uses
 * the address fetched ahead, or asks for a new one if there is none. After each wait, the
 * coroutines check that the sheet still exists before touching it.
 */
#include "features/staff/comptabilite/sheets/legacy_document_apercu_sheet.h"

#include "core/api/app_exception.h"
#include "core/utils/date_format.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"
#include "features/staff/comptabilite/state/legacy_documents_providers.h"
#include "features/staff/comptabilite/utils/legacy_document_format.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/zoomable_image_view.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

QString sousTitreApercu(const LegacyDocument& d) {
    return libelle(d.type) + u" · "_s + d.filenameOrigine + u" · "_s + formatBytes(d.sizeBytes);
}

// Recognised by the server's code or by the HTTP status 413, as either may be present without the
// other. Kept apart from other failures because trying again would not make the document smaller,
// so its card has no retry button.
bool estTropVolumineux(const AppException& e) {
    return e.code() == u"LEGACY_DOCUMENT_TROP_VOLUMINEUX"_s || e.statusCode() == 413;
}

}  // namespace

// The base class is initialised before the members, so the title and subtitle are read from the
// parameter while it is still whole. It is then moved, and the body must use document_ instead.
LegacyDocumentApercuSheet::LegacyDocumentApercuSheet(Scope scope, LegacyDocument document, QWidget* parent)
    : CoffreSheetCard(u"legacyApercuSheet"_s, kLargeur,
                      {.title = document.titre, .subtitle = sousTitreApercu(document)}, kHauteur, parent),
      scope_(scope),
      document_(std::move(document)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The rule targets the object name that carte gives its box; renaming one without the other
    // would leave the cards without background or border.
    setStyleSheet(
        u"QWidget#legacyApercuCarte { background: %1; border: 1px solid %2; "
        u"border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"_s.arg(sheetColor(c.surfaceMuted),
                                                                sheetColor(c.border)));
    // Set before anything calls showEvenement, which inserts its zones into this layout.
    zoneHote_ = body();

    auto* pied = new QWidget(this);
    auto* ligne = new QHBoxLayout(pied);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(space::s12);
    auto* conservation = new WrapLabel(u"Conservation "_s + QString::number(document_.dureeLegaleAnnees) +
                                           u" ans · supprimable à partir du "_s +
                                           formatDateNumeriqueFr(document_.peutEtreSupprimeLe),
                                       pied);
    conservation->setObjectName(u"legacyApercuConservation"_s);
    conservation->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(conservation);
    ligne->addWidget(conservation, 1);
    ouvrir_ = new KitButton(u"Ouvrir / télécharger"_s, pied);
    ouvrir_->setObjectName(u"legacyApercuOuvrir"_s);
    ouvrir_->setIcon(kitIconForButton(KitIcon::download, 18, c.white, c.white));
    TavikButtonStyles::standard().applyTo(ouvrir_, ButtonKind::filled);
    connect(ouvrir_, &QPushButton::clicked, this, [this] { launch(this, [this] { return ouvrir(); }); });
    ligne->addWidget(ouvrir_, 0, Qt::AlignVCenter);
    footer()->addWidget(pied);

    // Runs beside the preview and does not delay it; whichever finishes first, they write to
    // different members.
    launch(this, [this] { return precharger(); });
    // Lowered first, so Image/PNG matches as image/png does, while application/pdf goes to the
    // other branch.
    if (document_.mimeType.toLower().startsWith(u"image/"_s)) {
        launch(this, [this] { return charger(); });
    } else {
        // Only images are fetched for a preview: a PDF like any other file opens outside.
        showEvenement(EtatApercu::formatNonApercevable);
    }
}

// Builds a message card without placing it: showEvenement inserts the returned widget and later
// removes it. The retry button is added just for failures where a new attempt may succeed.
QWidget* LegacyDocumentApercuSheet::carte(KitIcon icon, const QString& texte, bool reessayer) {
    const AppColors& c = colors(this);
    auto* boite = new QWidget(bodyContent());
    boite->setObjectName(u"legacyApercuCarte"_s);
    // Lets the style sheet paint the background and border on a plain widget.
    boite->setAttribute(Qt::WA_StyledBackground);
    auto* colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(space::s24, space::s32, space::s24, space::s32);
    colonne->setSpacing(space::s12);
    auto* image = new QLabel(boite);
    image->setPixmap(kitIconPixmap(icon, 48, c.textSecondary));
    image->setAlignment(Qt::AlignCenter);
    colonne->addWidget(image);
    auto* label = new WrapLabel(texte, boite);
    label->setObjectName(u"legacyApercuMessage"_s);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(label);
    colonne->addWidget(label);
    if (reessayer) {
        auto* bouton = new QPushButton(u"Réessayer"_s, boite);
        bouton->setObjectName(u"legacyApercuReessayer"_s);
        TavikButtonStyles::small().applyTo(bouton, ButtonKind::text);
        // Starting the load replaces the zone, and with it the very card that holds this button.
        connect(bouton, &QPushButton::clicked, this, [this] { launch(this, [this] { return charger(); }); });
        colonne->addWidget(bouton, 0, Qt::AlignHCenter);
    }
    return boite;
}

// Replaces the whole preview zone by the one for the given state. Each case must leave zone_ set,
// since the lines after the switch use it without a test.
void LegacyDocumentApercuSheet::showEvenement(EtatApercu etat) {
    etat_ = etat;
    if (zone_) {
        zone_->hide();
        // Deleted later and not at once, because the retry button of this zone may still be in its
        // click handler. It is hidden first, so that the old zone does not remain visible beside
        // the new one until the deletion happens.
        zone_->deleteLater();
        zone_ = nullptr;
    }
    switch (etat) {
        case EtatApercu::chargement: {
            auto* hote = new QWidget(bodyContent());
            auto* colonne = new QVBoxLayout(hote);
            colonne->setContentsMargins(0, space::s48, 0, space::s48);
            auto* spinner = new Spinner(24, 2.0, hote);
            colonne->addWidget(spinner, 0, Qt::AlignCenter);
            zone_ = hote;
            break;
        }
        case EtatApercu::image: {
            // Without bytes this decodes an empty array, which gives a null image and so the
            // failure card below.
            QImage image = QImage::fromData(octets_.value_or(QByteArray()));
            if (image.isNull()) {
                // Bytes that do not decode: the failure card, the state unchanged.
                zone_ = carte(KitIcon::brokenImage,
                              u"L'aperçu n'a pas pu être chargé. Réessayez, ou ouvrez le document."_s, true);
                break;
            }
            auto* vue =
                new ZoomableImageView(std::move(image), ZoomableImageView::kDefaultMaxScale, bodyContent());
            vue->setMinimumHeight(360);
            zone_ = vue;
            break;
        }
        case EtatApercu::tropVolumineux:
            zone_ = carte(KitIcon::folderZip,
                          u"Document trop volumineux pour l'aperçu — utilisez « Ouvrir / télécharger »."_s,
                          false);
            break;
        case EtatApercu::formatNonApercevable:
            zone_ = carte(KitIcon::pictureAsPdf, u"Ce format s'ouvre dans votre application par défaut."_s,
                          false);
            break;
        case EtatApercu::echec:
            zone_ = carte(KitIcon::brokenImage,
                          u"L'aperçu n'a pas pu être chargé. Réessayez, ou ouvrez le document."_s, true);
            break;
    }
    // The cards keep their own name, on which their style rule depends; the spinner's host and the
    // image view have none and receive this one.
    zone_->setObjectName(zone_->objectName().isEmpty() ? u"legacyApercuZone"_s : zone_->objectName());
    zoneHote_->addWidget(zone_, 1);
    // A child created after its parent is already on screen stays hidden until it is shown.
    zone_->show();
    updateGeometry();
}

// Loads the image bytes and turns the outcome into a preview state. It serves the first load and
// each retry, so it starts by dropping the earlier bytes and showing the spinner.
QCoro::Task<> LegacyDocumentApercuSheet::charger() {
    QPointer<LegacyDocumentApercuSheet> encore(this);
    octets_.reset();
    showEvenement(EtatApercu::chargement);
    try {
        auto lecture = scope_.read(legacyDocumentsApiProvider)->contentBytes(document_.id);
        QByteArray octets = co_await lecture;
        if (!encore) {
            co_return;
        }
        // Noted before the move, after which the local array's content can no longer be relied on.
        // An empty answer counts as a failure, not as an image.
        const bool vide = octets.isEmpty();
        octets_ = std::move(octets);
        showEvenement(vide ? EtatApercu::echec : EtatApercu::image);
    } catch (const AppException& e) {
        if (encore) {
            // Too large gives the card without retry, any other API error the card with it.
            showEvenement(estTropVolumineux(e) ? EtatApercu::tropVolumineux : EtatApercu::echec);
        }
    } catch (const std::exception&) {
        // Whatever failed, the zone says so and offers to try again.
        if (encore) {
            showEvenement(EtatApercu::echec);
        }
    }
}

QCoro::Task<> LegacyDocumentApercuSheet::precharger() {
    QPointer<LegacyDocumentApercuSheet> encore(this);
    try {
        auto lecture = scope_.read(legacyDocumentsApiProvider)->downloadUrl(document_.id);
        const QString adresse = co_await lecture;
        // An empty address is not kept, so a press finds none and asks the server again.
        if (encore && !adresse.isEmpty()) {
            adresse_ = adresse;
        }
    } catch (const std::exception&) {
        // A press asks again: nothing to say yet.
    }
}

// Opens the document with an address fetched ahead, or with one requested for this press. The flag
// stops a second press from starting another opening while the first one waits.
QCoro::Task<> LegacyDocumentApercuSheet::ouvrir() {
    if (ouverture_) {
        co_return;
    }
    QPointer<LegacyDocumentApercuSheet> encore(this);
    // Copied at the press: an address that precharger stores during the wait below does not change
    // this opening, but the next press will use it.
    const std::optional<QString> prechargee = adresse_;
    ouverture_ = true;
    ouvrir_->setEnabled(false);
    // Restores the button and the flag together, and does nothing if the sheet has gone, as both
    // belong to it.
    const auto finish = [this, &encore] {
        if (encore) {
            ouverture_ = false;
            ouvrir_->setEnabled(true);
        }
    };
    std::optional<QString> adresse = prechargee;
    if (!adresse) {
        // This address serves this press only.
        auto lecture = attemptAction(
            this, scope_.read(legacyDocumentsApiProvider)->downloadUrl(document_.id),
            {.title = u"Ouverture impossible"_s,
             .codes = {{u"LEGACY_DISCLAIMER_NOT_ACCEPTED"_s,
                        u"Vous devez accepter les conditions d'utilisation du coffre d'archives."_s}},
             .other = u"Le lien du document n'a pas pu être généré. Réessayez plus tard."_s});
        adresse = co_await lecture;
    }
    if (!encore) {
        co_return;
    }
    // Without an address the request has failed and attemptAction was given the texts for it, so
    // this toast is limited to an address that could not be opened.
    if (adresse && !FileOpener::openFromUrl(scope_, *adresse)) {
        Toast::error(this, u"Ouverture impossible"_s, u"Aucune application n'a pu ouvrir ce document."_s);
    }
    // Reached after a success as well as after a failure, so the button can be pressed again in
    // both cases.
    finish();
}

// Takes the document by value and moves it into the sheet, which then no longer depends on the
// caller's copy. The coroutine ends when the sheet closes.
QCoro::Task<> showLegacyDocumentApercuSheet(Scope scope, QWidget* context, LegacyDocument document) {
    auto ouverture =
        showTavikModal(context, std::make_unique<LegacyDocumentApercuSheet>(scope, std::move(document)),
                       {.barrierDismissible = true,
                        .isScrollControlled = true,
                        .variant = TavikModalVariant::centeredDialog});
    co_await ouverture;
}

}  // namespace tavik::comptabilite
