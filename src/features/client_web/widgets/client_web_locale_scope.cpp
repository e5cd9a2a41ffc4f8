#include "features/client_web/widgets/client_web_locale_scope.h"

#include "features/client_web/state/client_locale_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/tavik_modal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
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
    AppLocalizations::setLanguageScope(this, language_);
    if (window_) {
        AppLocalizations::setLanguageScope(window_, language_);
    }
    if (first) {
        return;
    }
    announceLanguageChange(this);
    if (window_) {
        for (TavikModalOverlay* modal : TavikModalOverlay::openIn(window_)) {
            announceLanguageChange(modal->content());
        }
    }
}

}  // namespace tavik::client_web
