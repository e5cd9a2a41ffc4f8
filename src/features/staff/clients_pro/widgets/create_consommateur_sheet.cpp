/*
 * Builds the form that creates a consumer, and the function that opens it as a centred dialog and
 * awaits the outcome. A submit stores the messages of the local checks in the members, redraws,
 * and sends only when these checks pass. The form notifier's state carries the submitting flag and
 * the server's errors; the sheet listens to it, and render() merges it with the local messages. A
 * creation closes the dialog with true, while a refusal leaves it open so the entries can be
 * corrected.
 */
#include "features/staff/clients_pro/widgets/create_consommateur_sheet.h"

#include "core/utils/validators.h"
#include "features/staff/clients_pro/state/create_consommateur_form_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

namespace {

// One field of the form: the kit's field with a plain frame, its caption strong, and under it either
// this form's own message (with the error outline) or the server's (a line of text alone).
KitTextField* newConsommateurField(const QString& label, const QString& objectName,
                                   Qt::InputMethodHints hints, QWidget* parent) {
    return new KitTextField({.label = label,
                             .objectName = objectName,
                             .hints = hints,
                             .look = KitTextField::Look::framed,
                             .caption = KitTextField::Caption::strong,
                             .spacing = 4},
                            parent);
}

// The local message wins when both exist, so a server refusal of the e-mail shows only once the
// local check has passed. The flag is true for a local message alone, which is what sets the
// outline apart from the plain text.
void showMessages(KitTextField* field, const std::optional<QString>& local,
                  const std::optional<QString>& server) {
    field->setError(local ? local : server, local.has_value());
}

}  // namespace

// The company name is used for the subtitle alone and is not kept; the customer's id is what the
// creation is sent with.
CreateConsommateurSheet::CreateConsommateurSheet(Scope scope, QString clientProId, QString raisonSociale,
                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"createConsommateurSheet"_s);
    // The sheet itself takes the focus on opening, not its first field.
    setFocusPolicy(Qt::ClickFocus);
    // A QWidget subclass does not paint a style sheet's background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(500);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(
        u"#createConsommateurSheet { background: %1; border: 1px solid %2; "
        u"border-radius: " TAVIK_SHEET_RADIUS(block) "; }"_s.arg(sheetColor(c.surfaceRaised),
                                                                 sheetColor(c.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column->setSpacing(space::s12);
    auto* title = new QLabel(u"Nouveau consommateur"_s);
    title->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* subtitle = new QLabel(u"Sera rattaché à "_s + raisonSociale);
    subtitle->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    column->addWidget(subtitle);
    prenom_ = newConsommateurField(u"Prénom"_s, u"consommateurPrenom"_s, Qt::ImhNone, this);
    nom_ = newConsommateurField(u"Nom"_s, u"consommateurNom"_s, Qt::ImhNone, this);
    email_ = newConsommateurField(u"E-mail"_s, u"consommateurEmail"_s, Qt::ImhEmailCharactersOnly, this);
    telephone_ =
        newConsommateurField(u"Téléphone"_s, u"consommateurTelephone"_s, Qt::ImhDialableCharactersOnly, this);
    for (KitTextField* field : {prenom_, nom_, email_, telephone_}) {
        column->addWidget(field);
    }
    footer_ = new TavikSheetFooter({.primaryLabel = u"Créer consommateur"_s,
                                    .onPrimary = [this] { onSubmit(); },
                                    .cancelLabel = u"Annuler"_s,
                                    .onCancel = [this] { closeTavikModal(this, false); }});
    column->addWidget(footer_);
    // FireImmediately runs render() before the constructor returns, so the four fields and the
    // footer must already be assigned here.
    scope_.listen(
        createConsommateurFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

// Called by the listener and also directly by onSubmit(), because the local messages live in
// members and changing them alone notifies nobody.
void CreateConsommateurSheet::render() {
    const CreateConsommateurFormState& s = scope_.notifier(createConsommateurFormNotifierProvider).state();
    footer_->setSubmitting(s.isSubmitting);
    // Clicking outside must not close the dialog while a creation is under way. The overlay is
    // looked up and tested each time, since the first call comes from the constructor, before the
    // sheet is shown.
    if (auto* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!s.isSubmitting);
    }
    const auto server = [&](const QString& key) -> std::optional<QString> {
        const auto it = s.fieldErrors.constFind(key);
        return it == s.fieldErrors.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    // The first name has no local check: it may be sent empty, and only the server can object to
    // it.
    showMessages(prenom_, std::nullopt, server(u"prenom"_s));
    showMessages(nom_, nomError_, server(u"nom"_s));
    showMessages(email_, emailError_, server(u"email"_s));
    showMessages(telephone_, telephoneError_, server(u"telephone"_s));
}

void CreateConsommateurSheet::onSubmit() {
    CreateConsommateurFormNotifier& form = scope_.notifier(createConsommateurFormNotifierProvider);
    // The checks see the text trimmed, exactly as it is sent further down, so a name made of
    // spaces is judged as an empty one.
    nomError_ = Validators::requis(u"Nom"_s)(nom_->text().trimmed());
    emailError_ = Validators::email()(email_->text().trimmed());
    telephoneError_ = Validators::telephone()(telephone_->text().trimmed());
    // Done before the early return, so the server's messages from the last attempt do not linger
    // beside new local ones. The render() after it is still needed to show the members just set.
    form.clearErrors();
    render();
    if (nomError_ || emailError_ || telephoneError_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        // The sheet can be destroyed while the request is pending, so self is tested after the
        // wait before any member is touched.
        QPointer<CreateConsommateurSheet> self(this);
        auto sending = scope_.notifier(createConsommateurFormNotifierProvider)
                           .submit(clientProId_, email_->text().trimmed(), nom_->text().trimmed(),
                                   prenom_->text().trimmed(), telephone_->text().trimmed());
        const bool created = co_await sending;
        if (!self) {
            co_return;
        }
        if (created) {
            Toast::success(this, u"Consommateur créé"_s);
            closeTavikModal(this, true);
            co_return;
        }
        // Read after the wait, to get the state the submission left. Errors tied to a field are
        // already shown by render(); only a general one needs a toast.
        const CreateConsommateurFormState& s =
            scope_.notifier(createConsommateurFormNotifierProvider).state();
        if (s.globalError) {
            Toast::error(this, u"Erreur"_s, *s.globalError);
        }
    });
}

QCoro::Task<std::optional<bool>> showCreateConsommateurSheet(QWidget* context, Scope scope,
                                                             QString clientProId, QString raisonSociale) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto sheet =
        std::make_unique<CreateConsommateurSheet>(scope, std::move(clientProId), std::move(raisonSociale));
    // The type given here must match the value passed to closeTavikModal(), a bool on both the
    // creation and the "Annuler" paths.
    auto shown = showTavikModal<bool>(context, std::move(sheet), options);
    co_return co_await shown;
}

}  // namespace tavik::clients_pro
