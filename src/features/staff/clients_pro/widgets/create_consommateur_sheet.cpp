#include "features/staff/clients_pro/widgets/create_consommateur_sheet.h"

#include "core/utils/validators.h"
#include "features/staff/clients_pro/state/create_consommateur_form_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

// One field of the form: its label, the edit, and under it either this form's own message (with
// the error outline) or the server's (a line of text alone).
class ConsommateurField : public QWidget {
  public:
    ConsommateurField(const QString& label, const QString& objectName, Qt::InputMethodHints hints,
                      QWidget* parent)
        : QWidget(parent) {
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* caption = new QLabel(label);
        t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(caption);
        column->addWidget(caption);
        edit_ = new QLineEdit;
        edit_->setObjectName(objectName);
        edit_->setMinimumHeight(40);
        edit_->setInputMethodHints(hints);
        column->addWidget(edit_);
        message_ = new QLabel;
        message_->setObjectName(objectName + u"Error"_s);
        message_->setWordWrap(true);
        t.bodySmall.withColor(c.error).applyTo(message_);
        message_->hide();
        column->addWidget(message_);
        showMessages(std::nullopt, std::nullopt);
    }

    QString trimmed() const { return edit_->text().trimmed(); }

    void showMessages(const std::optional<QString>& local, const std::optional<QString>& server) {
        const AppColors& c = colors(this);
        const std::optional<QString> message = local ? local : server;
        message_->setText(message.value_or(QString()));
        message_->setVisible(message.has_value());
        edit_->setStyleSheet(
            u"QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 10px; }"_s.arg(
                (local ? c.error : c.border).name(QColor::HexArgb)));
    }

  private:
    QLineEdit* edit_;
    QLabel* message_;
};

CreateConsommateurSheet::CreateConsommateurSheet(Scope scope, QString clientProId, QString raisonSociale,
                                                 QWidget* parent)
    : QWidget(parent), scope_(scope), clientProId_(std::move(clientProId)) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setObjectName(u"createConsommateurSheet"_s);
    // The sheet itself takes the focus on opening, not its first field.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(500);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(
        u"#createConsommateurSheet { background: %1; border: 1px solid %2; border-radius: 20px; }"_s.arg(
            c.surfaceRaised.name(QColor::HexArgb), c.border.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto* title = new QLabel(u"Nouveau consommateur"_s);
    title->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* subtitle = new QLabel(u"Sera rattaché à "_s + raisonSociale);
    subtitle->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    column->addWidget(subtitle);
    prenom_ = new ConsommateurField(u"Prénom"_s, u"consommateurPrenom"_s, Qt::ImhNone, this);
    nom_ = new ConsommateurField(u"Nom"_s, u"consommateurNom"_s, Qt::ImhNone, this);
    email_ = new ConsommateurField(u"E-mail"_s, u"consommateurEmail"_s, Qt::ImhEmailCharactersOnly, this);
    telephone_ = new ConsommateurField(u"Téléphone"_s, u"consommateurTelephone"_s,
                                       Qt::ImhDialableCharactersOnly, this);
    for (ConsommateurField* field : {prenom_, nom_, email_, telephone_}) {
        column->addWidget(field);
    }
    footer_ = new TavikSheetFooter({.primaryLabel = u"Créer consommateur"_s,
                                    .onPrimary = [this] { onSubmit(); },
                                    .cancelLabel = u"Annuler"_s,
                                    .onCancel = [this] { closeTavikModal(this, false); }});
    column->addWidget(footer_);
    scope_.listen(
        createConsommateurFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

void CreateConsommateurSheet::render() {
    const CreateConsommateurFormState& s = scope_.notifier(createConsommateurFormNotifierProvider).state();
    footer_->setSubmitting(s.isSubmitting);
    if (auto* modal = TavikModalOverlay::of(this)) {
        modal->setBarrierDismissible(!s.isSubmitting);
    }
    const auto server = [&](const QString& key) -> std::optional<QString> {
        const auto it = s.fieldErrors.constFind(key);
        return it == s.fieldErrors.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    prenom_->showMessages(std::nullopt, server(u"prenom"_s));
    nom_->showMessages(nomError_, server(u"nom"_s));
    email_->showMessages(emailError_, server(u"email"_s));
    telephone_->showMessages(telephoneError_, server(u"telephone"_s));
}

void CreateConsommateurSheet::onSubmit() {
    CreateConsommateurFormNotifier& form = scope_.notifier(createConsommateurFormNotifierProvider);
    nomError_ = Validators::requis(u"Nom"_s)(nom_->trimmed());
    emailError_ = Validators::email()(email_->trimmed());
    telephoneError_ = Validators::telephone()(telephone_->trimmed());
    form.clearErrors();
    render();
    if (nomError_ || emailError_ || telephoneError_) {
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<CreateConsommateurSheet> self(this);
        auto sending = scope_.notifier(createConsommateurFormNotifierProvider)
                           .submit(clientProId_, email_->trimmed(), nom_->trimmed(), prenom_->trimmed(),
                                   telephone_->trimmed());
        const bool created = co_await sending;
        if (!self) {
            co_return;
        }
        if (created) {
            Toast::success(this, u"Consommateur créé"_s);
            closeTavikModal(this, true);
            co_return;
        }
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
    auto shown = showTavikModal<bool>(context, std::move(sheet), options);
    co_return co_await shown;
}

}  // namespace tavik::clients_pro
