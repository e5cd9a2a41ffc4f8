/*
 * Edits an establishment's identity, logo, guest Wi-Fi and review link as one form with a shared
 * save. Text fields live in form_ under string keys, while a new logo is held apart in
 * pendingPath_ and pendingUrl_ until it is saved; isDirty() and buildDiff() join the two.
 * hydrate() fills the page from a record, edits call syncBar(), and onSave() validates, builds the
 * diff and sends it through the settings controller. Picking a logo uploads it at once, but the
 * establishment's record changes only with the next save. Coroutines check a QPointer after a wait
 * before touching the page.
 */
#include "features/staff/settings/pages/settings_informations_page.h"

#include "core/api/media_base_url_provider.h"
#include "core/api/services/media_api.h"
#include "core/api/services/service_providers.h"
#include "core/models/media_upload.h"
#include "core/utils/etablissement_email.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/widgets/settings_horaires_card.h"
#include "features/staff/settings/widgets/settings_text_field.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/product_image.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// Absolute (a scheme, no fragment) with one of the schemes, compared without regard to case.
bool isWebAddress(const QString& text, const QStringList& schemes) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.hasFragment()) {
        return false;
    }
    return schemes.contains(url.scheme().toLower());
}

}  // namespace

// start() is called from this body, once the base part and this class's members exist. Virtual
// calls made while the base constructor runs would not reach this class.
SettingsInformationsPage::SettingsInformationsPage(Scope scope, QWidget* parent)
    : SettingsRecordPage(scope, u"settingsInformationsPage"_s, parent) {
    start();
}

void SettingsInformationsPage::buildForm(QVBoxLayout* cards, QWidget* column) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Creates a field and registers it in form_, so key "nom" gives the object name "info_nom" and
    // the entry that invalidField() and onSave() look up. Renaming a key here means renaming it
    // there. A field made without this helper would neither refresh the bar nor count in the form.
    const auto field = [&](QWidget* into, QBoxLayout* layout, const QString& key,
                           SettingsInputDecoration decoration, Qt::InputMethodHints hints = Qt::ImhNone) {
        auto* made = new KitTextField(
            settingsFieldConfig(std::move(decoration), {.objectName = u"info_"_s + key, .hints = hints}),
            into);
        made->onChanged([this](const QString&) { syncBar(); });
        form_.add(key, made);
        layout->addWidget(made);
        return made;
    };

    auto* identity =
        new SettingsFormCard(u"Identité"_s, u"Coordonnées de votre établissement."_s, {}, column);
    identity->setObjectName(u"informationsIdentityCard"_s);
    identity->body()->setSpacing(space::s16);
    cards->addWidget(identity);
    QVBoxLayout* body = identity->body();

    auto* logoRow = new QWidget(identity);
    auto* logoLine = new QHBoxLayout(logoRow);
    logoLine->setContentsMargins(0, 0, 0, 0);
    logoLine->setSpacing(space::s16);
    logo_ = new ProductImage(14, logoRow);
    logo_->setObjectName(u"informationsLogo"_s);
    logo_->setFixedSize(72, 72);
    logoLine->addWidget(logo_, 0, Qt::AlignTop);
    auto* logoTexts = new QVBoxLayout;
    logoTexts->setSpacing(space::s4);
    auto* logoTitle = new WrapLabel(u"Logo"_s, logoRow);
    logoTitle->setWordWrap(true);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(logoTitle);
    logoTexts->addWidget(logoTitle);
    auto* logoHelp = new WrapLabel(u"Image carrée recommandée (PNG ou JPG)."_s, logoRow);
    logoHelp->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(logoHelp);
    logoTexts->addWidget(logoHelp);
    logoButton_ = new KitButton(u"Changer le logo"_s, logoRow);
    logoButton_->setObjectName(u"informationsChangeLogo"_s);
    TavikButtonStyles::small().applyTo(logoButton_, ButtonKind::outlined);
    logoButton_->setIcon(kitIconForButton(KitIcon::upload, 16, c.primary, c.textTertiary));
    connect(logoButton_, &QPushButton::clicked, this, [this] { onPickLogo(); });
    logoTexts->addWidget(logoButton_, 0, Qt::AlignLeft);
    logoLine->addLayout(logoTexts, 1);
    body->addWidget(logoRow);

    field(identity, body, u"nom"_s, settingsInputDecoration(u"Nom de l'établissement *"_s));
    field(identity, body, u"adresse"_s, settingsInputDecoration(u"Adresse *"_s));
    auto* townRow = new QHBoxLayout;
    townRow->setSpacing(space::s12);
    // The input hint guides on-screen keyboards and does not filter what is typed or pasted; the
    // five-digit rule is enforced in invalidField().
    field(identity, townRow, u"code_postal"_s, settingsInputDecoration(u"Code postal"_s, u"5 chiffres"_s),
          Qt::ImhDigitsOnly);
    field(identity, townRow, u"ville"_s, settingsInputDecoration(u"Ville"_s));
    // The stretches go by position, 0 for the postcode and 1 for the town, so a field inserted
    // before them would shift the ratio. In a row 512 wide, 12 go to the spacing and the other 500
    // split into 200 and 300.
    townRow->setStretch(0, 2);
    townRow->setStretch(1, 3);
    // The postcode's help line makes it taller: both fields start at the top, labels in line.
    for (int i = 0; i < townRow->count(); ++i) {
        townRow->itemAt(i)->setAlignment(Qt::AlignTop);
    }
    body->addLayout(townRow);
    field(identity, body, u"telephone"_s, settingsInputDecoration(u"Téléphone"_s),
          Qt::ImhDialableCharactersOnly);
    field(identity, body, u"email"_s,
          settingsInputDecoration(
              u"Adresse e-mail de votre établissement"_s,
              u"Vos clients la verront : elle figure dans vos conditions de vente, et sur les "
              u"bons de commande que vous envoyez à vos fournisseurs. Ce n'est pas l'adresse "
              u"avec laquelle vous vous connectez à Tavik — mais vous pouvez mettre la même si "
              u"vous n'en avez pas d'autre."_s,
              u"contact@monrestaurant.fr"_s),
          Qt::ImhEmailCharactersOnly);
    field(identity, body, u"site_web"_s,
          settingsInputDecoration(u"Site web"_s,
                                  u"Affiché sur vos bons de commande. Laissez vide si vous n'en avez pas."_s,
                                  u"https://www.monrestaurant.fr"_s),
          Qt::ImhUrlCharactersOnly);

    auto* wifi = new SettingsFormCard(
        u"Wi-Fi client"_s, u"Ces informations sont affichées publiquement à vos clients."_s, {}, column);
    wifi->setObjectName(u"informationsWifiCard"_s);
    wifi->body()->setSpacing(space::s16);
    cards->addWidget(wifi);
    field(wifi, wifi->body(), u"wifi_name"_s, settingsInputDecoration(u"Nom du réseau (SSID)"_s));
    KitTextField* password =
        field(wifi, wifi->body(), u"wifi_password"_s, settingsInputDecoration(u"Mot de passe Wi-Fi"_s));
    password->lineEdit()->setEchoMode(QLineEdit::Password);
    eye_ = new QToolButton(password);
    eye_->setObjectName(u"informationsWifiEye"_s);
    eye_->setAutoRaise(true);
    eye_->setIconSize({20, 20});
    // Derives the echo mode, icon, tooltip and accessible name from passwordMasked_ so that they
    // cannot disagree. The icon and text name what a click will do: a masked password shows the
    // eye and "Afficher".
    const auto showEye = [this, password] {
        const AppColors& colours = colors(this);
        password->lineEdit()->setEchoMode(passwordMasked_ ? QLineEdit::Password : QLineEdit::Normal);
        eye_->setIcon(kitIconForButton(passwordMasked_ ? KitIcon::eye : KitIcon::eyeOff, 20,
                                       colours.textSecondary, colours.textTertiary));
        eye_->setToolTip(passwordMasked_ ? u"Afficher"_s : u"Masquer"_s);
        eye_->setAccessibleName(eye_->toolTip());
    };
    // Called once before any click, since the button has no icon or accessible name until then.
    showEye();
    connect(eye_, &QToolButton::clicked, this, [this, showEye] {
        passwordMasked_ = !passwordMasked_;
        showEye();
    });
    password->addTrailing(eye_);

    auto* review = new SettingsFormCard(
        u"Avis Google"_s, u"Invitez vos clients à laisser un avis après leur visite."_s, {}, column);
    review->setObjectName(u"informationsReviewCard"_s);
    cards->addWidget(review);
    field(review, review->body(), u"google_review_url"_s,
          settingsInputDecoration(
              u"Lien avis Google"_s,
              u"Le lien vers votre fiche d'avis Google. Laissez vide pour ne rien proposer aux "
              u"clients."_s,
              u"https://g.page/r/votre-fiche/review"_s),
          Qt::ImhUrlCharactersOnly);

    // The opening hours card gets the scope and is not registered in form_, so isDirty(),
    // invalidField() and buildDiff() here take no account of it.
    cards->addWidget(new SettingsHorairesCard(scope_, column));
}

// Replaces what the page holds with the record, including a logo uploaded but not yet saved. The
// pending values must be cleared before showLogo(), which would otherwise prefer the old upload,
// and syncBar() comes last so that it sees the final state.
void SettingsInformationsPage::hydrate(const Resto& resto) {
    form_.hydrate(resto);
    savedLogoPath_ = resto.pathImage;
    pendingPath_.reset();
    pendingUrl_.reset();
    showLogo();
    syncBar();
}

// Shows the uploaded logo when there is one, otherwise the saved one. If neither resolves, the
// image receives an empty address.
void SettingsInformationsPage::showLogo() {
    const QString base = scope_.read(mediaBaseUrlProvider);
    std::optional<QString> address = resolveMediaUrl(pendingUrl_, base);
    if (!address) {
        address = resolveMediaUrl(savedLogoPath_, base);
    }
    logo_->setAddress(address);
}

// An uploaded logo counts as a change by its mere presence; its path is not compared with the
// saved one.
bool SettingsInformationsPage::isDirty() const {
    return pendingPath_.has_value() || form_.isDirty();
}

// Returns the key and message of the first field that fails, in the order of the tests, so one
// problem is reported at a time. Name and address are required; the postcode, review link and
// website are checked only when not blank. The key must be one registered in form_, because
// onSave() uses it to find the field to mark.
std::optional<std::pair<QString, QString>> SettingsInformationsPage::invalidField() const {
    if (form_.text(u"nom"_s).trimmed().isEmpty()) {
        return std::pair{u"nom"_s, u"Le nom de l'établissement est obligatoire."_s};
    }
    if (form_.text(u"adresse"_s).trimmed().isEmpty()) {
        return std::pair{u"adresse"_s, u"L'adresse est obligatoire."_s};
    }
    static const QRegularExpression kCinqChiffres(u"^[0-9]{5}$"_s);
    const QString postcode = form_.text(u"code_postal"_s).trimmed();
    // The text is trimmed first, so " 75001 " passes and "7500" fails, while an empty postcode is
    // accepted.
    if (!postcode.isEmpty() && !kCinqChiffres.match(postcode).hasMatch()) {
        return std::pair{u"code_postal"_s, u"Le code postal doit contenir 5 chiffres."_s};
    }
    if (const std::optional<QString> email = validerEmailEtablissement(form_.text(u"email"_s), false)) {
        return std::pair{u"email"_s, *email};
    }
    const QString review = form_.text(u"google_review_url"_s).trimmed();
    // The review link must be https, whereas the website below may also be plain http.
    if (!review.isEmpty() && !isWebAddress(review, {u"https"_s})) {
        return std::pair{u"google_review_url"_s, u"Le lien avis Google doit être une URL https valide."_s};
    }
    const QString site = form_.text(u"site_web"_s).trimmed();
    if (!site.isEmpty() && !isWebAddress(site, {u"https"_s, u"http"_s})) {
        return std::pair{u"site_web"_s,
                         u"Le site web doit être une URL commençant par http:// ou https://."_s};
    }
    return std::nullopt;
}

std::optional<QString> SettingsInformationsPage::validate() const {
    if (const auto invalid = invalidField()) {
        return invalid->second;
    }
    return std::nullopt;
}

// Adds the new logo's path to the form's own changes. If the logo is the sole change, the diff
// holds just "path_image", which is enough for onSave() to go ahead. The pending URL is left out,
// as it serves the preview.
Json SettingsInformationsPage::buildDiff() const {
    Json diff = form_.buildDiff();
    if (pendingPath_) {
        diff.set("path_image", *pendingPath_);
    }
    return diff;
}

// Goes back to the last baseline. Clearing the pending logo before showLogo() brings the saved
// image back.
void SettingsInformationsPage::onCancel() {
    form_.restore();
    pendingPath_.reset();
    pendingUrl_.reset();
    showLogo();
    syncBar();
}

// Stops early while a save is running, when a field is invalid or when nothing changed, and only
// then marks the page as saving. The diff is taken before the coroutine starts, so edits made
// during the request are not part of it.
void SettingsInformationsPage::onSave() {
    if (isSaving()) {
        return;
    }
    // The field at fault says so under it, as well as the toast; the user's edit clears it.
    if (const auto invalid = invalidField()) {
        if (KitTextField* field = form_.field(invalid->first)) {
            field->setError(invalid->second);
        }
        Toast::error(this, u"Champs invalides"_s, invalid->second);
        return;
    }
    Json diff = buildDiff();
    if (diff.size() == 0) {
        return;
    }
    setSaving(true);
    // Remembers which logo this save carries, to tell it apart from one uploaded while the request
    // runs.
    const std::optional<QString> sentLogo = pendingPath_;
    // The lambda is mutable because the diff is moved out of its capture into the request; in a
    // const lambda that move would not be possible.
    launch(this, [this, sentLogo, diff = std::move(diff)]() mutable -> QCoro::Task<> {
        QPointer<SettingsInformationsPage> guard(this);
        const Scope scope = scope_;
        FailureText failure = settingsFailure(u"Erreur"_s, u"save identite"_s);
        failure.titles = {{FailureKind::validation, u"Champs invalides"_s}};
        auto saving =
            attemptAction(this, scope.notifier(restoSettingsControllerProvider).saveIdentite(std::move(diff)),
                          std::move(failure));
        const bool saved = co_await saving;
        if (!guard) {
            co_return;
        }
        if (saved) {
            // A logo uploaded while the save ran was not part of it: it stays to be saved.
            const std::optional<QString> laterPath = pendingPath_ != sentLogo ? pendingPath_ : std::nullopt;
            // Path and URL are kept as a pair. If logo A was sent and B was uploaded meanwhile,
            // the path differs from sentLogo and B's pair is kept; if A is still pending, both
            // values are empty. They are copied before the refill because hydrate() clears the
            // pending logo.
            const std::optional<QString> laterUrl = laterPath ? pendingUrl_ : std::nullopt;
            if (heldRecord()) {
                refillFromServer();
            } else {
                form_.captureBaseline();
            }
            // Puts the later upload back over the refreshed record, which makes the page dirty
            // again, so the logo can be saved next.
            if (laterPath) {
                pendingPath_ = laterPath;
                pendingUrl_ = laterUrl;
                showLogo();
            }
            syncBar();
            Toast::success(this, u"Enregistré"_s, u"Les informations ont été mises à jour."_s);
        }
        // Reached on success and on failure alike, so a refused save can be tried again with the
        // edits still in the form.
        setSaving(false);
    });
}

// Uploads the chosen image straight away and keeps the result as pending. A click during an upload
// is ignored, so two uploads cannot compete for the pending values.
void SettingsInformationsPage::onPickLogo() {
    if (uploading_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<SettingsInformationsPage> guard(this);
        auto picking = MediaPicker::pickImageNative(this);
        const std::optional<PickedMedia> picked = co_await picking;
        // A closed picker or an empty file ends here without a message. uploading_ is set after
        // this test, so these exits leave nothing to undo.
        if (!guard || !picked || picked->bytes.isEmpty()) {
            co_return;
        }
        uploading_ = true;
        logoButton_->setBusy(true);
        const Scope scope = scope_;
        auto uploading = attemptAction(
            this,
            scope.read(mediaApiProvider)->uploadImage(picked->bytes, picked->filename, picked->mimeType),
            settingsFailure(u"Import impossible"_s, u"upload logo"_s));
        const std::optional<MediaUpload> upload = co_await uploading;
        if (!guard) {
            co_return;
        }
        if (upload) {
            // The path is what buildDiff() sends and the URL is what showLogo() displays, so both
            // must come from the same upload. A failed upload skips this block and keeps any
            // earlier pending logo.
            pendingPath_ = upload->path;
            pendingUrl_ = upload->url;
            showLogo();
            syncBar();
            Toast::success(this, u"Logo importé"_s, u"Enregistrez pour appliquer le changement."_s);
        }
        // Frees the button whether or not the upload worked. The return above can skip this
        // because the page and its button no longer exist there.
        uploading_ = false;
        logoButton_->setBusy(false);
    });
}

}  // namespace tavik::settings
