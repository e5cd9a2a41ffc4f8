#include "features/client_web/widgets/client_web_locale_scope.h"

#include "core/api/api_providers.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "l10n/app_localizations.h"
#include "l10n/unscoped_language.h"
#include "platform/routing/router_view.h"
#include "shared/components/tavik_modal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Every widget of `root`'s subtree hears that its language changed.
void announceLanguageChange(QWidget* root) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(root, &change);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        QEvent childChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(child, &childChange);
    }
}

}  // namespace

ClientWebLocaleScope::ClientWebLocaleScope(Scope scope, QWidget* navigator, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("ClientWebLocaleScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator, 1);
    scope_.listen(
        localeProvider, this, [this](const QString& language) { apply(language); }, FireImmediately);
}

ClientWebLocaleScope::~ClientWebLocaleScope() {
    releaseUnscopedLanguage(this);
    if (const std::shared_ptr<ApiClient> client = client_.lock()) {
        client->setGuestLanguage({});
    }
    if (window_ && window_ != this) {
        AppLocalizations::clearLanguageScope(window_);
    }
}

bool ClientWebLocaleScope::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        claimWindow();
    }
    return QWidget::event(event);
}

// The sheets open over the window, outside this frame: the window speaks the language too while
// the customer pages show.
void ClientWebLocaleScope::claimWindow() {
    QWidget* top = window();
    if (top == window_ || top == this) {
        return;
    }
    if (window_) {
        AppLocalizations::clearLanguageScope(window_);
    }
    window_ = top;
    AppLocalizations::setLanguageScope(window_, language_.isEmpty() ? QStringLiteral("fr") : language_);
}

void ClientWebLocaleScope::apply(const QString& language) {
    const QString chosen = AppLocalizations::isSupported(language) ? language : QStringLiteral("fr");
    if (chosen == language_) {
        return;
    }
    const bool first = language_.isEmpty();
    language_ = chosen;
    // What the server names of the menu (a cart's lines, a bill's, a ticket's) comes in it too.
    if (const std::shared_ptr<ApiClient> client = scope_.read(apiClientProvider)) {
        client->setGuestLanguage(language_);
        client_ = client;
    }
    AppLocalizations::setLanguageScope(this, language_);
    // Pages and sheets are built before a parent takes them: they take the language from there.
    holdUnscopedLanguage(this, language_);
    if (window_) {
        AppLocalizations::setLanguageScope(window_, language_);
    }
    if (first) {
        return;
    }
    if (window_) {
        for (TavikModalOverlay* modal : TavikModalOverlay::openIn(window_)) {
            announceLanguageChange(modal->content());
        }
    }
    // The pages shown are built again in the new language, from their routes (their state lives
    // in the container), once the change that brought it has returned.
    RouterView* view = nullptr;
    for (QObject* up = parent(); up && !view; up = up->parent()) {
        view = qobject_cast<RouterView*>(up);
    }
    const QWidget* page = view ? view->currentPage() : nullptr;
    if (view && !(page && page->property(kRetranslatesInPlace).toBool())) {
        QTimer::singleShot(0, view, [view = QPointer<RouterView>(view)] {
            if (view) {
                view->rebuildPages();
            }
        });
        return;
    }
    announceLanguageChange(this);
}

}  // namespace tavik::client_web
