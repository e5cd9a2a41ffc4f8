/*
 * Shows a sentence with a link to the restaurant's terms, and only once those terms are known to
 * exist. setRestaurant stores the id and name and listens to the terms; each change then leads to
 * refresh, which decides from the stored fields and the provider whether to show. The link and
 * openTerms share one path to the sheet.
 */
#include "features/client_web/conditions/widgets/conditions_accept_notice.h"

#include "core/conditions/conditions_api.h"
#include "features/client_web/conditions/widgets/conditions_content.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/wrap_label.h"
#include "theme/app_colors.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QVBoxLayout>

namespace tavik::client_web {

ConditionsAcceptNotice::ConditionsAcceptNotice(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("conditions-accept-notice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text_ = new WrapLabel(QString(), this);
    text_->setObjectName(QStringLiteral("conditionsAcceptText"));
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignHCenter);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Keeps the link inside the application: linkActivated is emitted, and the slot opens the
    // sheet whatever the href says.
    text_->setOpenExternalLinks(false);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(text_);
    connect(text_, &QLabel::linkActivated, this, [this] { openTerms(); });
    layout->addWidget(text_);
    hide();
}

void ConditionsAcceptNotice::setRestaurant(const QString& restoId, const QString& restoNom) {
    restoId_ = restoId;
    restoNom_ = restoNom;
    // Setting the same restaurant again, for a new name say, adds no second listener.
    if (!restoId_.isEmpty() && restoId_ != listenedId_) {
        listenedId_ = restoId_;
        scope_.listen(
            activeConditionsProvider(restoId_), this, [this](const auto&) { refresh(); }, FireImmediately);
    }
    // Still needed after the listener's immediate call, which does not happen for an empty or
    // unchanged id.
    refresh();
}

void ConditionsAcceptNotice::refresh() {
    bool shows = !restoId_.isEmpty() && !restoNom_.isEmpty();
    // The provider is asked only when id and name are both present, so no terms are requested for
    // an empty id.
    if (shows) {
        const AsyncValue<std::optional<ConditionsVersion>> terms =
            scope_.read(activeConditionsProvider(restoId_));
        shows = terms.isData() && terms.value().has_value();
    }
    if (!shows) {
        text_->clear();
        hide();
        return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString link = sheetColor(colors(this).primary);
    // The name is escaped because the label reads HTML: "A & <B>" must show as typed. All three
    // values go through one arg call, so a "%2" inside a name is not taken for a placeholder.
    text_->setText(
        QStringLiteral("<span style=\"line-height:135%\">%1 <a href=\"#conditions\" style=\"color:%2;"
                       "text-decoration:underline\">%3</a></span>")
            .arg(l10n.text("conditionsAcceptSentence", {restoNom_}).toHtmlEscaped(), link,
                 l10n.text("conditionsAcceptLink").toHtmlEscaped()));
    show();
}

QString ConditionsAcceptNotice::shownText() const {
    // isHidden reflects the notice's own hide and show, so the text is also returned while a
    // parent is not yet on screen.
    if (isHidden()) {
        return {};
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    return l10n.text("conditionsAcceptSentence", {restoNom_}) + QLatin1Char(' ') +
           l10n.text("conditionsAcceptLink");
}

void ConditionsAcceptNotice::openTerms() {
    // Copied so that a later setRestaurant does not change which terms this opening shows.
    const QString restoId = restoId_;
    launch(this, [this, restoId]() -> QCoro::Task<> {
        auto showing = showConditionsSheet(this, scope_, restoId);
        co_await showing;
    });
}

}  // namespace tavik::client_web
