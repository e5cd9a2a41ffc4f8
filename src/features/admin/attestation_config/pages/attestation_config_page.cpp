/*
 * Shows and edits the single configuration record in a form generated from a static table of
 * fields. The permission decides between a refusal pane and the form; the loaded configuration
 * then seeds the fields once, and a snapshot of the seeded texts and date is what later edits are
 * compared with to show or hide the save bar. Saving gathers the fields into a JSON body, passes
 * it to the save notifier and seeds the form again from the answer. The signature image is
 * uploaded on its own path, which leaves unsaved edits alone. Errors and busy states come back
 * through the notifier's state.
 */
#include "features/admin/attestation_config/pages/attestation_config_page.h"

#include "core/permissions/current_permissions.h"
#include "features/admin/attestation_config/state/attestation_config_save_notifier.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_text_field.h"
#include "platform/async/launch.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/forms/field_errors.h"
#include "shared/forms/kit_field.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/tap_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kConfigFormMaxWidth = 720;
// 2097152 bytes; a file of exactly this size is still accepted.
constexpr qint64 kSignatureMaxBytes = 2 * 1024 * 1024;

// Looks the value up by JSON key in the record's toJson, so a table row needs only its key to be
// seeded. Null or any value that is not a text gives an empty field. The country alone has a
// default, used both when no configuration exists and when the saved country is blank.
QString configText(const std::optional<EditeurAttestationConfig>& c, const QString& key) {
    if (!c) {
        return key == u"pays" ? u"France"_s : QString();
    }
    // Held in a local because the view below reads from it until the text has been taken out.
    const Json json = c->toJson();
    const JsonView v = JsonView(json)[key.toStdString()];
    QString text = v.isString() ? v.toString() : QString();
    if (key == u"pays" && text.trimmed().isEmpty()) {
        text = u"France"_s;
    }
    return text;
}

// The text a field starts with, read from the loaded configuration.
std::function<QString(const std::optional<EditeurAttestationConfig>&)> configRead(const QString& key) {
    // The key is captured by value: the function is stored in the static field table and outlives
    // this call.
    return [key](const std::optional<EditeurAttestationConfig>& config) { return configText(config, key); };
}

// The country, "France" when left blank.
void writeCountry(Json& body, std::string_view key, const QString& text) {
    // Applies on sending the same default that configText applies on reading, so a country field
    // the user empties is saved as "France".
    const QString trimmed = text.trimmed();
    body.set(key, trimmed.isEmpty() ? u"France"_s : trimmed);
}

// A clickable box showing the chosen date.
class ConfigDateBox : public TapArea {
  public:
    using TapArea::TapArea;

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace

// The table that drives the form: building, seeding, error display and the request body all walk
// it. `spec.key` is at once the JSON key, the widget's object name and its key in `fields_`, while
// `errorKey` is the name under which the save state holds the field's error. Rows of one card must
// stay next to each other, since a change of title opens a new card. The date is added to the card
// of the last row, so a row appended under another title would move it.
const QList<AttestationConfigPage::AttestationField>& AttestationConfigPage::formFields() {
    using In = AttestationField::Input;
    // Built on the first call and shared by all pages, which is why a reference can be returned.
    static const QList<AttestationField> fields{
        {.card = u"Identité juridique"_s,
         .errorKey = u"raisonSociale"_s,
         .spec = {.key = u"raison_sociale"_s,
                  .caption = u"Raison sociale"_s,
                  .input = {.hint = u"Tavik SAS"_s, .maxLength = 255},
                  .read = configRead(u"raison_sociale"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Identité juridique"_s,
         .errorKey = u"formeJuridique"_s,
         .spec = {.key = u"forme_juridique"_s,
                  .caption = u"Forme juridique"_s,
                  .input = {.hint = u"SAS, SARL, …"_s, .maxLength = 50},
                  .read = configRead(u"forme_juridique"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Identité juridique"_s,
         .errorKey = u"siret"_s,
         .spec = {.key = u"siret"_s,
                  .caption = u"SIRET"_s,
                  .input = {.hint = u"14 chiffres"_s, .maxLength = 14},
                  .read = configRead(u"siret"_s),
                  .write = writeTrimmed},
         .accepts = In::digits},
        {.card = u"Identité juridique"_s,
         .errorKey = u"siren"_s,
         .spec = {.key = u"siren"_s,
                  .caption = u"SIREN"_s,
                  .input = {.hint = u"9 chiffres"_s, .maxLength = 9},
                  .read = configRead(u"siren"_s),
                  .write = writeTrimmed},
         .accepts = In::digits},
        {.card = u"Identité juridique"_s,
         .errorKey = u"tvaIntra"_s,
         .spec = {.key = u"tva_intra"_s,
                  .caption = u"TVA intracommunautaire (optionnel)"_s,
                  .input = {.hint = u"FR00000000000"_s, .maxLength = 20},
                  .read = configRead(u"tva_intra"_s),
                  .write = writeTrimmedOrNull},
         .accepts = In::text},
        {.card = u"Identité juridique"_s,
         .errorKey = u"rcs"_s,
         .spec = {.key = u"rcs"_s,
                  .caption = u"RCS (optionnel)"_s,
                  .input = {.hint = u"RCS Paris 000 000 000"_s, .maxLength = 100},
                  .read = configRead(u"rcs"_s),
                  .write = writeTrimmedOrNull},
         .accepts = In::text},
        {.card = u"Identité juridique"_s,
         .errorKey = u"capitalSocial"_s,
         .spec = {.key = u"capital_social"_s,
                  .caption = u"Capital social (optionnel)"_s,
                  .input = {.hint = u"ex. 50000.00"_s},
                  .read = configRead(u"capital_social"_s),
                  .write = writeTrimmedOrNull},
         .accepts = In::decimal},
        {.card = u"Adresse du siège"_s,
         .errorKey = u"adresseLigne1"_s,
         .spec = {.key = u"adresse_ligne1"_s,
                  .caption = u"Adresse (ligne 1)"_s,
                  .input = {.hint = u"12 rue de la Paix"_s, .maxLength = 255},
                  .read = configRead(u"adresse_ligne1"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Adresse du siège"_s,
         .errorKey = u"adresseLigne2"_s,
         .spec = {.key = u"adresse_ligne2"_s,
                  .caption = u"Adresse (ligne 2, optionnel)"_s,
                  .input = {.hint = u"Bâtiment, étage…"_s, .maxLength = 255},
                  .read = configRead(u"adresse_ligne2"_s),
                  .write = writeTrimmedOrNull},
         .accepts = In::text},
        {.card = u"Adresse du siège"_s,
         .errorKey = u"codePostal"_s,
         .spec = {.key = u"code_postal"_s,
                  .caption = u"Code postal"_s,
                  .input = {.hint = u"75002"_s, .maxLength = 10},
                  .read = configRead(u"code_postal"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Adresse du siège"_s,
         .errorKey = u"ville"_s,
         .spec = {.key = u"ville"_s,
                  .caption = u"Ville"_s,
                  .input = {.hint = u"Paris"_s, .maxLength = 100},
                  .read = configRead(u"ville"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Adresse du siège"_s,
         .errorKey = u"pays"_s,
         .spec = {.key = u"pays"_s,
                  .caption = u"Pays"_s,
                  .input = {.hint = u"France"_s, .maxLength = 100},
                  .read = configRead(u"pays"_s),
                  .write = writeCountry},
         .accepts = In::text},
        {.card = u"Représentant légal"_s,
         .errorKey = u"representantLegalCivilite"_s,
         .spec = {.key = u"representant_legal_civilite"_s,
                  .caption = u"Civilité"_s,
                  .input = {.hint = u"M. / Mme"_s, .maxLength = 20},
                  .read = configRead(u"representant_legal_civilite"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Représentant légal"_s,
         .errorKey = u"representantLegalPrenom"_s,
         .spec = {.key = u"representant_legal_prenom"_s,
                  .caption = u"Prénom"_s,
                  .input = {.hint = u"Prénom du représentant"_s, .maxLength = 100},
                  .read = configRead(u"representant_legal_prenom"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Représentant légal"_s,
         .errorKey = u"representantLegalNom"_s,
         .spec = {.key = u"representant_legal_nom"_s,
                  .caption = u"Nom"_s,
                  .input = {.hint = u"Nom du représentant"_s, .maxLength = 100},
                  .read = configRead(u"representant_legal_nom"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Représentant légal"_s,
         .errorKey = u"representantLegalQualite"_s,
         .spec = {.key = u"representant_legal_qualite"_s,
                  .caption = u"Qualité"_s,
                  .input = {.hint = u"Président, Gérant…"_s, .maxLength = 100},
                  .read = configRead(u"representant_legal_qualite"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Logiciel"_s,
         .errorKey = u"logicielNomCommercial"_s,
         .spec = {.key = u"logiciel_nom_commercial"_s,
                  .caption = u"Nom commercial"_s,
                  .input = {.hint = u"Tavik"_s, .maxLength = 100},
                  .read = configRead(u"logiciel_nom_commercial"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Logiciel"_s,
         .errorKey = u"logicielNomComplet"_s,
         .spec = {.key = u"logiciel_nom_complet"_s,
                  .caption = u"Nom complet"_s,
                  .input = {.hint = u"Tavik — logiciel de caisse et de gestion"_s, .maxLength = 255},
                  .read = configRead(u"logiciel_nom_complet"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Versionning juridique"_s,
         .errorKey = u"racineVersionMajeure"_s,
         .spec = {.key = u"racine_version_majeure"_s,
                  .caption = u"Racine de version majeure"_s,
                  .input = {.hint = u"ex. 2"_s, .maxLength = 50},
                  .read = configRead(u"racine_version_majeure"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
        {.card = u"Versionning juridique"_s,
         .errorKey = u"formatVersionsMineures"_s,
         .spec = {.key = u"format_versions_mineures"_s,
                  .caption = u"Format des versions mineures"_s,
                  .input = {.hint = u"ex. 2.x.y"_s, .maxLength = 255},
                  .read = configRead(u"format_versions_mineures"_s),
                  .write = writeTrimmed},
         .accepts = In::text},
    };
    return fields;
}

void ConfigDateBox::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The one-pixel pen is centred on the path, so the half-pixel inset puts the line on whole
    // pixels inside the widget: a box 200 by 40 is outlined from 0.5 to 199.5 and from 0.5 to
    // 39.5.
    addRounded(path, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    // Filled before the outline is drawn, otherwise the fill would cover the inner half of the
    // line.
    painter.fillPath(path, c.card);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

// Lays out header, body and save bar from top to bottom. The body holder and the bar must exist
// before followPermission runs, because it replaces the one and may hide the other.
AttestationConfigPage::AttestationConfigPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"AttestationConfigPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AdminPageHeader(u"Configuration attestation 286"_s, nullptr, this));
    body_.fill(this, layout);
    DirtyBar::Config bar;
    bar.onDiscard = [this] { cancel(); };
    bar.onSave = [this] { save(); };
    dirtyBar_ = new DirtyBar(bar, this);
    dirtyBar_->hide();
    layout->addWidget(dirtyBar_);
    // Errors left by an earlier visit go once the page shows.
    QTimer::singleShot(0, this,
                       [this] { scope_.notifier(attestationConfigSaveNotifierProvider).clearErrors(); });
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { followPermission(); });
    // The listener above reports changes, so the first state is taken by this direct call.
    followPermission();
}

// Chooses the body for the current permission: a refusal pane, or a loading block that showConfig
// later replaces with the form or an error pane.
void AttestationConfigPage::followPermission() {
    const bool allowed = readPermissionOptimistic(scope_, PermissionCode::attestationsConfig);
    // An unchanged permission must not rebuild the body, which would throw away what the user
    // typed. The test on the current body lets the very first call through, whatever value
    // `allowed_` starts with.
    if (allowed == allowed_ && body_.current()) {
        return;
    }
    allowed_ = allowed;
    if (!allowed_) {
        dirtyBar_->hide();
        body_.replace(new EmptyStateWidget(
            KitIcon::lockOutline, u"Accès non autorisé"_s,
            u"Vous n'avez pas l'autorisation d'accéder à la configuration des attestations."_s));
        return;
    }
    // The block has to be in place before the next call, since the configuration listener is tied
    // to the current body and ends with it.
    body_.replace(new AdminLoadingBlock);
    scope_.listen(
        attestationConfigProvider, body_.current(),
        [this](const AsyncValue<std::optional<EditeurAttestationConfig>>& value) { showConfig(value); },
        FireImmediately);
    scope_.listen(attestationConfigSaveNotifierProvider, this,
                  [this](const AttestationConfigSaveState& state) { showSaveState(state); });
}

// Turns the loading state of the configuration into a body: nothing changes while it loads, an
// error gives a pane with a retry, and a value, even "none saved yet", gives the seeded form.
void AttestationConfigPage::showConfig(const AsyncValue<std::optional<EditeurAttestationConfig>>& value) {
    // Once the form is seeded, later values are ignored, so a reload cannot overwrite what is
    // being typed. A reload that still carries an old value or error also leaves the present pane
    // alone.
    if (seeded_ || (value.isLoading() && (value.hasValue() || value.hasError()))) {
        return;
    }
    if (value.isLoading()) {
        return;
    }
    if (value.hasError()) {
        // Retrying only invalidates the provider; the new load then arrives through the listener
        // registered below.
        QWidget* box = adminErrorPane([this] { scope_.invalidate(attestationConfigProvider); });
        // The listener lives with the old body: keep watching from the new one.
        body_.replace(box);
        // Registered without FireImmediately: the present state is still the error, and delivering
        // it at once would build another pane and another listener, again and again.
        scope_.listen(
            attestationConfigProvider, box,
            [this](const AsyncValue<std::optional<EditeurAttestationConfig>>& v) { showConfig(v); });
        return;
    }
    // The form comes first because seeding writes into the widgets it registers in `fields_`.
    buildForm();
    seedFrom(value.value());
    seeded_ = true;
}

// Creates the widgets with empty contents and records the pointers that the refresh methods use.
// Values are set afterwards by seedFrom.
void AttestationConfigPage::buildForm() {
    // `fields_` and `cards_` are emptied before being filled again, so no later loop meets widgets
    // of an earlier form.
    fields_.clear();
    const AppColors& c = colors(this);
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"attestationConfigForm"_s);
    auto* outer = new QWidget(scroll);
    scroll->setWidget(outer);
    auto* outerRow = new QHBoxLayout(outer);
    formOuter_ = outer;
    cards_.clear();
    auto* form = new QWidget(outer);
    form->setMaximumWidth(kConfigFormMaxWidth);
    outerRow->addWidget(form, 1, Qt::AlignTop);
    // Beyond its maximum width the form stops growing and this stretch takes the rest: with 1000
    // pixels available between the margins, the form keeps 720 on the left and 280 stay empty.
    outerRow->addStretch(0);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s24);
    auto* intro = new WrapLabel(
        u"Identité juridique de l'éditeur du logiciel Tavik, utilisée pour générer les "
        "attestations de conformité 286-I-3°bis CGI des restos."_s,
        form);
    intro->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(intro);
    column->addWidget(intro);
    auto* globalError = new WrapLabel(QString(), form);
    globalError->setObjectName(u"attestationConfigGlobalError"_s);
    globalError->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.error).applyTo(globalError);
    globalError->hide();
    column->addWidget(globalError);
    globalError_ = globalError;
    // Registers each card in `cards_`, so that applyMargins can adapt its padding, and puts the
    // title first in its column. refreshSignature relies on that position when it empties a card
    // down to its title.
    const auto newCard = [&](const QString& title) {
        auto* card = new AdminPanelCard(form, 20);
        cards_.append(card);
        card->column()->setSpacing(space::s14);
        auto* t = new WrapLabel(title, card);
        textStyles(this).titleSmall.weight(600).applyTo(t);
        card->column()->addWidget(t);
        column->addWidget(card);
        return card;
    };
    AdminPanelCard* card = nullptr;
    QString cardTitle;
    for (const AttestationField& row : formFields()) {
        const FieldSpec<std::optional<EditeurAttestationConfig>>& spec = row.spec;
        // `cardTitle` starts empty and no row has an empty title, so the first row opens a card
        // and `card` is set before its first use. The table as it stands gives five cards.
        if (row.card != cardTitle) {
            cardTitle = row.card;
            card = newCard(cardTitle);
        }
        // The character counter is shown only where the row sets a limit.
        auto* field = makeKitField(spec, card,
                                   adminFieldConfig(spec.caption, spec.input.hint,
                                                    {.objectName = spec.key,
                                                     .maxLength = spec.input.maxLength,
                                                     .counter = spec.input.maxLength > 0}));
        if (row.accepts == AttestationField::Input::digits) {
            // Restricts the characters, not their number: a SIRET of five digits can be typed, and
            // a shorter text is not refused at this point.
            field->lineEdit()->setValidator(
                new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), field));
        } else if (row.accepts == AttestationField::Input::decimal) {
            field->lineEdit()->setValidator(
                new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]*"_s), field));
        }
        // textChanged also fires for setText, unlike textEdited. The `seeded_` test keeps seeding
        // quiet: otherwise each field filled would clear the errors and be compared with a
        // snapshot not yet taken.
        connect(field->lineEdit(), &QLineEdit::textChanged, this, [this] {
            if (seeded_) {
                scope_.notifier(attestationConfigSaveNotifierProvider).clearErrors();
                recomputeDirty();
            }
        });
        // Enter moves on to the next widget instead of saving.
        field->onSubmitted([this] { focusNextChild(); });
        card->column()->addWidget(field);
        fields_.insert(spec.key, field);
    }
    // The market-release date closes the versioning card.
    auto* dateColumn = new QWidget(card);
    auto* dl = new QVBoxLayout(dateColumn);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(space::s4);
    auto* dateLabel = new QLabel(u"Date de mise sur le marché (optionnel)"_s, dateColumn);
    AppTextStyle labelStyle = textStyles(this).labelMedium.weight(500).withColor(c.textSecondary);
    labelStyle.size = 12;
    labelStyle.applyTo(dateLabel);
    dl->addWidget(dateLabel);
    // The box opens the picker whether or not a date is set; only the small button at its end
    // changes role.
    auto* box = new ConfigDateBox([this] { launch(this, pickDateFromDialog()); }, dateColumn);
    box->setObjectName(u"attestationConfigDate"_s);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(space::s14, space::s8, space::s8, space::s8);
    auto* dateText = new QLabel(box);
    dateText->setObjectName(u"attestationConfigDateText"_s);
    boxRow->addWidget(dateText, 1);
    auto* action = new QPushButton(box);
    action->setObjectName(u"attestationConfigDateAction"_s);
    action->setFlat(true);
    action->setIconSize(QSize(18, 18));
    action->setFixedSize(32, 32);
    // The date is tested at the click, not when the button is built: with a date the button clears
    // it, without one it opens the picker. refreshDate keeps icon and tooltip in step with this.
    connect(action, &QPushButton::clicked, this, [this] {
        if (date_) {
            pickDate(std::nullopt);
        } else {
            launch(this, pickDateFromDialog());
        }
    });
    boxRow->addWidget(action);
    dl->addWidget(box);
    auto* dateError = new QLabel(dateColumn);
    dateError->setObjectName(u"attestationConfigDateError"_s);
    textStyles(this).bodySmall.withColor(c.error).applyTo(dateError);
    dateError->hide();
    dl->addWidget(dateError);
    // Advice rather than an error: the form can be saved without a date. refreshDate shows it as
    // long as none is set.
    auto* warning = new QWidget(dateColumn);
    warning->setObjectName(u"attestationConfigDateWarning"_s);
    auto* wl = new QHBoxLayout(warning);
    wl->setContentsMargins(0, space::s4, 0, 0);
    wl->setSpacing(space::s6);
    auto* wi = new QLabel(warning);
    wi->setPixmap(kitIconPixmap(KitIcon::warningTriangle, 16, c.warning));
    wi->setFixedSize(16, 16);
    wl->addWidget(wi, 0, Qt::AlignTop);
    auto* wt = new WrapLabel(
        u"Requise pour émettre une attestation. Vous pouvez enregistrer sans, mais l'émission "
        "sera bloquée tant qu'elle n'est pas renseignée."_s,
        warning);
    wt->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.warning).applyTo(wt);
    wl->addWidget(wt, 1);
    dl->addWidget(warning);
    card->column()->addWidget(dateColumn);
    // These pointers are set together because refreshDate tests `dateText_` alone before using the
    // button and the warning as well.
    dateText_ = dateText;
    dateAction_ = action;
    dateWarning_ = warning;
    dateError_ = dateError;
    // The signature.
    AdminPanelCard* signature = newCard(u"Signature manuscrite"_s);
    signature->setObjectName(u"attestationSignatureCard"_s);
    // The card holds just its title here; refreshSignature adds the rest, which depends on the
    // saved configuration.
    signatureCard_ = signature;
    column->addStretch(1);
    // The form enters the page only when its widgets and pointers are complete.
    body_.replace(scroll);
    // A new form does not wait for the next resize to get the margins of the current width.
    applyMargins();
    // Watching the configuration moves to the form, whose life it shares.
    scope_.listen(attestationConfigProvider, scroll,
                  [](const AsyncValue<std::optional<EditeurAttestationConfig>>&) {});
}

void AttestationConfigPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyMargins();
}

// Runs on every resize, also while the loading or refusal pane is shown, so the form may not exist
// yet. Card padding is 12 on a phone and 20 elsewhere.
void AttestationConfigPage::applyMargins() {
    const bool phone = isMobile(this);
    if (formOuter_ && formOuter_->layout()) {
        formOuter_->layout()->setContentsMargins(phone ? space::s12 : space::s24, space::s20,
                                                 phone ? space::s12 : space::s24, space::s20);
    }
    // A QPointer turns null when its widget is destroyed, so cards that are gone are skipped.
    for (const QPointer<QWidget>& card : cards_) {
        if (card && card->layout()) {
            const int padding = phone ? 12 : 20;
            card->layout()->setContentsMargins(padding, padding, padding, padding);
        }
    }
}

// Makes a configuration the new reference state of the form, after the first load and after each
// successful save. It fills fields and date, takes the snapshot, hides the bar and redraws what
// depends on the record.
void AttestationConfigPage::seedFrom(const std::optional<EditeurAttestationConfig>& config) {
    const bool wasSeeded = seeded_;
    // Lowered while the texts are set, which silences the textChanged handlers of the fields.
    seeded_ = false;
    for (const AttestationField& row : formFields()) {
        if (KitTextField* field = fields_.value(row.spec.key)) {
            field->setText(row.spec.read(config));
        }
    }
    date_ = config ? config->logicielDateMiseMarche : std::nullopt;
    current_ = config;
    // Read back from the widgets, not from the record: a default such as "France", or a text cut
    // to the field's limit, is then part of the reference and the form does not start out as
    // modified.
    snapshot_ = snapshot();
    snapshotDate_ = date_;
    seeded_ = wasSeeded || true;
    dirty_ = false;
    dirtyBar_->setVisible(false);
    refreshDate();
    refreshSignature();
    // Fields built after the notifier's last change have not seen its state, so it is applied once
    // here.
    showSaveState(scope_.read(attestationConfigSaveNotifierProvider));
}

// Trimmed on both sides of the comparison: typing a space after "Paris" does not count as a
// change.
QMap<QString, QString> AttestationConfigPage::snapshot() const {
    QMap<QString, QString> texts;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        texts.insert(it.key(), it.value()->text().trimmed());
    }
    return texts;
}

// Compares the whole form with the reference at each change, so typing a value back to what it was
// hides the bar again.
void AttestationConfigPage::recomputeDirty() {
    const bool dirty = snapshot() != snapshot_ || date_ != snapshotDate_;
    if (dirty == dirty_) {
        return;
    }
    dirty_ = dirty;
    dirtyBar_->setVisible(dirty_ && allowed_);
}

// Brings the box, its button and the warning in line with `date_`. Whoever changes `date_` has to
// call it, as nothing watches the member. It does nothing before the form is built.
void AttestationConfigPage::refreshDate() {
    if (!dateText_) {
        return;
    }
    const AppColors& c = colors(this);
    if (date_) {
        // Day first for display: 2024-03-01 shows as "01/03/2024", while the request body keeps
        // the ISO form.
        dateText_->setText(date_->toString(u"dd/MM/yyyy"_s));
        textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(dateText_);
        dateAction_->setIcon(kitIconPixmap(KitIcon::close, 18, c.textSecondary));
        dateAction_->setToolTip(u"Effacer la date"_s);
    } else {
        dateText_->setText(u"Choisir une date"_s);
        textStyles(this).bodyMedium.withColor(c.textPlaceholder).applyTo(dateText_);
        dateAction_->setIcon(kitIconPixmap(KitIcon::calendar, 18, c.textSecondary));
        dateAction_->setToolTip(u"Choisir une date"_s);
    }
    dateWarning_->setVisible(!date_);
}

// Rebuilds the card below its title from `current_`: a notice when nothing has been saved yet,
// otherwise the status line, the hint and the upload button.
void AttestationConfigPage::refreshSignature() {
    if (!signatureCard_) {
        return;
    }
    // The cast holds because buildForm, where the pointer is set, stores an AdminPanelCard in it.
    auto* card = static_cast<AdminPanelCard*>(signatureCard_.data());
    // Keeps the title, rebuilds the rest.
    while (card->column()->count() > 1) {
        // Index 1 each time, since the following items move up. takeAt hands over the layout item
        // but leaves its widget a child of the card, so both need deleting. deleteLater waits for
        // the event loop, which lets a widget finish a handler that may still be running.
        QLayoutItem* item = card->column()->takeAt(1);
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    if (!current_) {
        auto* text =
            new WrapLabel(u"Enregistrez d'abord la configuration pour pouvoir ajouter la signature."_s, card);
        text->setObjectName(u"attestationSignatureStatus"_s);
        text->setWordWrap(true);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(text);
        card->column()->addWidget(text);
        // The old button lives on until its deferred deletion; clearing the pointer keeps
        // showSaveState from touching it.
        signatureButton_.clear();
        return;
    }
    auto* status = new QWidget(card);
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(space::s8);
    auto* icon = new QLabel(status);
    icon->setPixmap(current_->hasSignatureImage ? kitIconPixmap(KitIcon::checkCircle, 18, c.success)
                                                : kitIconPixmap(KitIcon::editNote, 18, c.textSecondary));
    icon->setFixedSize(18, 18);
    sl->addWidget(icon, 0, Qt::AlignTop);
    QString text = u"Aucune signature chargée."_s;
    // The upload time is shown in the local zone: 13:05 UTC on 1 March 2024 reads "01/03/2024 à
    // 14:05" in Paris. When the time is missing, the shorter sentence is used.
    if (current_->hasSignatureImage) {
        text = current_->signatureImageUploadedAt
                   ? u"Signature chargée le %1."_s.arg(
                         current_->signatureImageUploadedAt->toLocalTime().toString(u"dd/MM/yyyy à HH:mm"_s))
                   : u"Signature chargée."_s;
    }
    auto* statusText = new WrapLabel(text, status);
    statusText->setObjectName(u"attestationSignatureStatus"_s);
    statusText->setWordWrap(true);
    sl->addWidget(statusText, 1);
    card->column()->addWidget(status);
    auto* hint = new WrapLabel(u"PNG transparent, ~600 px de large, signature centrée (max 2 Mo)."_s, card);
    hint->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(hint);
    card->column()->addWidget(hint);
    auto* button = new KitButton(
        current_->hasSignatureImage ? u"Remplacer la signature"_s : u"Charger la signature (PNG)"_s, card);
    button->setObjectName(u"attestationSignatureUpload"_s);
    TavikButtonStyles::standard().applyTo(button, ButtonKind::outlined);
    button->setIcon(kitIconForButton(KitIcon::upload, 18, c.textPrimary, c.textTertiary));
    button->setSpinnerStyle(16, c.textPrimary);
    connect(button, &QPushButton::clicked, this, [this] { launch(this, pickSignature()); });
    card->column()->addWidget(button, 0, Qt::AlignLeft);
    signatureButton_ = button;
    // The card can be rebuilt while an upload is running, for instance by a save that ends
    // meanwhile, so the new button takes over the busy state at once.
    const bool uploading = scope_.read(attestationConfigSaveNotifierProvider).isUploadingSignature;
    button->setBusy(uploading);
    button->setEnabled(!uploading);
}

// Carries the notifier's state to the widgets: errors by field, the general error, and the two
// busy flags. It is called on each change of that state and at the end of seeding.
void AttestationConfigPage::showSaveState(const AttestationConfigSaveState& state) {
    QList<std::pair<KitTextField*, std::optional<QString>>> shown;
    for (const AttestationField& row : formFields()) {
        // Pairs the widget, found by its JSON key, with the error, found by the row's other name.
        shown.append({fields_.value(row.spec.key), formErrorFor(state.fieldErrors, row.errorKey)});
    }
    showFieldErrors(shown);
    if (dateError_) {
        // The date has no row in the table, so its error is looked up separately; no entry gives
        // an empty text, which hides the label.
        const QString dateError = state.fieldErrors.value(u"logicielDateMiseMarche"_s);
        dateError_->setText(dateError);
        dateError_->setVisible(!dateError.isEmpty());
    }
    if (globalError_) {
        globalError_->setText(state.globalError.value_or(QString()));
        globalError_->setVisible(state.globalError.has_value());
    }
    dirtyBar_->setSaving(state.isSubmitting);
    // There is no button until a configuration has been saved.
    if (signatureButton_) {
        signatureButton_->setBusy(state.isUploadingSignature);
        signatureButton_->setEnabled(!state.isUploadingSignature);
    }
}

// Finds a field by its JSON key, for example "siret"; an unknown key, or a form not yet built,
// gives null.
KitTextField* AttestationConfigPage::field(const char* key) const {
    return fields_.value(QString::fromLatin1(key));
}

// Writes every row of the table, changed or not, because the configuration is saved whole. How a
// blank text goes out is decided by the row's writer. The id, the timestamps and the signature
// data are not part of the body.
Json AttestationConfigPage::buildBody() const {
    Json body = Json::object();
    for (const AttestationField& row : formFields()) {
        const KitTextField* field = fields_.value(row.spec.key);
        row.spec.write(body, row.spec.key.toStdString(), field ? field->text() : QString());
    }
    // Without a date the key is still set, to null, so clearing a saved date reaches the server.
    body.set(u"logiciel_date_mise_marche", dateMiseMarcheToJson(date_));
    return body;
}

// Common path of the picker and the clear button, none meaning cleared. The display and the save
// bar are both brought up to date, since a date change fires no textChanged.
void AttestationConfigPage::pickDate(std::optional<QDate> date) {
    date_ = date;
    refreshDate();
    recomputeDirty();
}

QCoro::Task<> AttestationConfigPage::pickDateFromDialog() {
    // The page can be destroyed while the picker is open; the guard is tested after the wait,
    // before any member is used.
    QPointer<AttestationConfigPage> alive(this);
    // Opens on the chosen date, or on today when there is none, and offers days from 1 January
    // 2000 to 1 January 2100.
    auto picking =
        showDayPicker(this, date_.value_or(QDate::currentDate()), QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    // Closing the picker without a choice keeps the present date.
    if (alive && picked) {
        pickDate(*picked);
    }
}

// Puts the texts and the date back to the snapshot, with no request to the server, and drops the
// errors shown.
void AttestationConfigPage::cancel() {
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        it.value()->setText(snapshot_.value(it.key()));
    }
    date_ = snapshotDate_;
    refreshDate();
    scope_.notifier(attestationConfigSaveNotifierProvider).clearErrors();
    // Set directly, because the field handlers may not have done it: if only the date was changed,
    // the setText calls above change no text, so no comparison runs and the bar would stay
    // visible.
    dirty_ = false;
    dirtyBar_->hide();
}

void AttestationConfigPage::save() {
    launch(this, saveNow());
}

QCoro::Task<> AttestationConfigPage::saveNow() {
    // Ends the editing of the focused field before the texts are read.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QPointer<AttestationConfigPage> alive(this);
    // The body is built before the coroutine first waits, so it holds the texts as they were when
    // saving started.
    auto saving = scope_.notifier(attestationConfigSaveNotifierProvider).submit(buildBody());
    const std::optional<EditeurAttestationConfig> saved = co_await saving;
    // No result means the save failed. The typed texts stay in place, and the errors arrive
    // through showSaveState.
    if (!alive || !saved) {
        co_return;
    }
    // Seeds from the server's answer, not from what was typed, so the fields show what was stored.
    // After a first save this also replaces the notice in the signature card with the upload
    // button.
    seedFrom(saved);
    Toast::success(this, u"Configuration enregistrée"_s, u"La configuration éditeur a été enregistrée."_s);
}

QCoro::Task<> AttestationConfigPage::pickSignature() {
    QPointer<AttestationConfigPage> alive(this);
    auto picking = MediaPicker::pickFile(scope_, {u"png"_s}, this);
    const std::optional<PickedMedia> picked = co_await picking;
    // Nothing picked ends the action silently, without a message.
    if (!alive || !picked) {
        co_return;
    }
    uploadPicked(picked->bytes, picked->filename, picked->mimeType);
}

// Checks type and size before anything is sent, each refusal with its own message.
void AttestationConfigPage::uploadPicked(QByteArray bytes, QString fileName,
                                         std::optional<QString> mimeType) {
    // Either sign is enough: "SIGN.PNG" passes by its name when no MIME type came with it, and
    // "image/png" passes whatever the name.
    const bool png = mimeType == u"image/png"_s || fileName.toLower().endsWith(u".png"_s);
    if (!png) {
        Toast::error(this, u"Format invalide"_s, u"Choisissez un fichier PNG (transparent recommandé)."_s);
        return;
    }
    if (bytes.size() > kSignatureMaxBytes) {
        Toast::error(this, u"Fichier trop volumineux"_s, u"La signature doit faire 2 Mo maximum."_s);
        return;
    }
    launch(this, upload(std::move(bytes), std::move(fileName)));
}

// Bytes and name are taken by value, so the coroutine owns them however long the request lasts.
QCoro::Task<> AttestationConfigPage::upload(QByteArray bytes, QString fileName) {
    QPointer<AttestationConfigPage> alive(this);
    auto sending =
        scope_.notifier(attestationConfigSaveNotifierProvider).uploadSignature(std::move(bytes), fileName);
    const std::optional<EditeurAttestationConfig> updated = co_await sending;
    if (!alive) {
        co_return;
    }
    // A failure gives no record; its reason is then read from the notifier's state, with a general
    // sentence when there is none.
    if (!updated) {
        Toast::error(this, u"Signature"_s,
                     scope_.read(attestationConfigSaveNotifierProvider)
                         .globalError.value_or(u"Échec du chargement de la signature."_s));
        co_return;
    }
    // Only the record and the signature card are refreshed. Calling seedFrom here would replace
    // texts the user has changed but not saved.
    current_ = updated;
    refreshSignature();
    Toast::success(this, u"Signature chargée"_s, u"La signature manuscrite a été enregistrée."_s);
}

}  // namespace tavik::admin
