#include "features/client_web/pages/redirection_page.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/data/client_web_public_api.h"
#include "features/client_web/state/client_web_api_providers.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_animations.h"
#include "features/client_web/widgets/client_web_hero_card.h"
#include "features/client_web/widgets/client_web_locale_scope.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "platform/net/path_segment.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/lottie_view.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/tavik_logo.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Replaces the current location with a customer route (the entry page is not kept behind it).
QCoro::Task<> goToRoute(Scope scope, Route route) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (!router) {
        co_return;
    }
    auto going = router->router().goNamed(route.name);
    co_await going;
}

}  // namespace

RedirectionPage::RedirectionPage(Scope scope, bool isClickAndCollect, std::optional<QString> restoId,
                                 std::optional<QString> token, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      isClickAndCollect_(isClickAndCollect),
      restoId_(std::move(restoId)),
      token_(std::move(token)) {
    setObjectName(QStringLiteral("RedirectionPage"));
    setProperty(kRetranslatesInPlace, true);
    // What the route gave, as the route table reads it back.
    setProperty("isClickAndCollect", isClickAndCollect_ ? QStringLiteral("true") : QStringLiteral("false"));
    setProperty("restoId", restoId_.value_or(QStringLiteral("null")));
    setProperty("tableToken", token_.value_or(QStringLiteral("null")));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    auto* card = new ClientWebHeroCard(250, this);
    card->logo()->setObjectName(QStringLiteral("redirectionLogo"));
    page->addWidget(card);
    page->addStretch(1);

    views_ = new KitPageStates(card);
    views_->setAttribute(Qt::WA_TranslucentBackground);
    auto* loading = new QWidget(views_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    auto* animation = new LottieView(QString::fromLatin1(animations::kLoading), QSize(200, 120), loading);
    animation->setObjectName(QStringLiteral("redirectionLoading"));
    loadingColumn->addWidget(animation, 0, Qt::AlignHCenter);
    views_->setLoading(loading);

    card->column()->addWidget(views_);
    card->column()->addStretch(1);
}

void RedirectionPage::buildErrorView() {
    // Built at the first failure: a guest whose link resolves never sees it, and measuring its
    // texts and polishing its button was a good part of the first frame of the web program.
    // Its button takes its looks from the style sheet, which the web program reads only once
    // this page has shown: a failure before that reads it now.
    releaseAppStyleSheet();
    auto* failed = new QWidget(views_);
    auto* errorColumn = new QVBoxLayout(failed);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorColumn->setSpacing(0);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    errorTitle_ = messageText(QString(), t.titleMedium.withColor(c.white), Qt::AlignHCenter,
                              QStringLiteral("redirectionErrorTitle"), failed);
    errorBody_ = messageText(QString(), t.bodyMedium.withColor(c.white), Qt::AlignHCenter,
                             QStringLiteral("redirectionErrorBody"), failed);
    retryButton_ =
        messagePillButton(QString(), ButtonKind::filled, QStringLiteral("redirectionRetry"), failed);
    errorColumn->addWidget(errorTitle_);
    errorColumn->addSpacing(space::s8);
    errorColumn->addWidget(errorBody_);
    errorColumn->addSpacing(space::s24);
    errorColumn->addWidget(retryButton_, 0, Qt::AlignHCenter);
    views_->setError(failed);
    connect(retryButton_, &QPushButton::clicked, this, [this] { retry(); });
}

void RedirectionPage::readAheadWhileResolving() {
    // A request the welcome waits on is on its way: meanwhile, what the welcome needs and this
    // page does not (the guest's texts, and the style sheet the web program reads once this page
    // has shown) is read rather than once the answers have come. The network sends the request
    // once control is back in the event loop: read before that, it would hold the request back
    // as long.
    QTimer::singleShot(0, this, [this] { readWhatTheWelcomeNeeds(); });
}

void RedirectionPage::readWhatTheWelcomeNeeds() {
    AppLocalizations::of(this).prepare();
    releaseAppStyleSheet();
}

bool RedirectionPage::isClickAndCollectMode() const {
    return isClickAndCollect_ && restoId_ && !restoId_->isEmpty();
}

void RedirectionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    QTimer::singleShot(0, this, [this] { launch(this, [this]() -> QCoro::Task<> { co_await runChain(); }); });
}

void RedirectionPage::hideEvent(QHideEvent* event) {
    // The page the guest goes to takes its looks from the style sheet, whichever way this one is left.
    readWhatTheWelcomeNeeds();
    QWidget::hideEvent(event);
}

void RedirectionPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void RedirectionPage::retranslate() {
    if (!errorTitle_) {
        return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    errorTitle_->setText(l10n.text("clientWebRedirectErrorTitle"));
    errorBody_->setText(
        l10n.text(errorKey_ ? errorKey_->toLatin1().constData() : "clientWebRedirectErrorBody"));
    retryButton_->setText(l10n.text("clientWebRedirectRetry"));
}

void RedirectionPage::retry() {
    error_ = false;
    errorKey_.reset();
    views_->showLoading();
    retranslate();
    launch(this, [this]() -> QCoro::Task<> { co_await runChain(); });
}

void RedirectionPage::showError(std::optional<QString> messageKey) {
    error_ = true;
    errorKey_ = std::move(messageKey);
    if (!errorTitle_) {
        buildErrorView();
    }
    retranslate();
    views_->showError();
}

QCoro::Task<> RedirectionPage::runChain() {
    QPointer<RedirectionPage> self(this);
    const Scope scope = scope_;
    const bool clickAndCollect = isClickAndCollectMode();
    const std::shared_ptr<ClientWebPublicApi> api = scope.read(clientWebPublicApiProvider);
    CurrentClientStateNotifier& state = scope.notifier(currentClientStateProvider);
    std::exception_ptr failedUnexpectedly;
    try {
        QrCodePublicResp scan;
        if (clickAndCollect) {
            auto asking = api->getClickAndCollectPublicConfig(*restoId_);
            readAheadWhileResolving();
            const ClickAndCollectPublicConfig config = co_await asking;
            if (!self) {
                co_return;
            }
            if (!config.isOpen || !config.orderingEnabled) {
                showError(QStringLiteral("clientWebCcClosedRetryWindow"));
                co_return;
            }
            scan = QrCodePublicResp{.idResto = *restoId_,
                                    .idTable = config.tableId,
                                    .tableNumero = config.tableNumero,
                                    .paymentMode = config.paymentMode,
                                    .isTableService = config.isTableService,
                                    .orderingEnabled = config.orderingEnabled};
        } else {
            trimmedToken_ = token_.value_or(QString()).trimmed();
            if (trimmedToken_.isEmpty()) {
                showError(std::nullopt);
                co_return;
            }
            // The page asked for the table as it arrived: its answer is most often here already, and
            // the welcome waits on the restaurant's, asked once it has come.
            auto asking = api->resolveQrCodesPublic(trimmedToken_);
            scan = co_await asking;
            if (!self) {
                co_return;
            }
        }
        scan_ = scan;

        auto loading = scope.future(currentClientStateProvider);
        const ClientInfosState stored = co_await loading;
        if (!self) {
            co_return;
        }
        if (stored.idClient && !stored.idClient->isEmpty()) {
            auto checking = api->checkSession(*stored.idClient, scan.idTable);
            readAheadWhileResolving();
            const CheckClientSessionResp check = co_await checking;
            if (!self) {
                co_return;
            }
            check_ = check;
            if (!check.canSwitch) {
                state.setBlockedCommande();
                readWhatTheWelcomeNeeds();
                auto telling = showMauvaiseTableInfoSheet(this);
                co_await telling;
                if (!self) {
                    co_return;
                }
                auto going = goToRoute(scope, RouteNames::clientAddition);
                co_await going;
                co_return;
            }
            if (clickAndCollect || !check.sameSession) {
                state.reset();
            }
        }

        auto fetching = api->getPublicRestos(scan.idResto);
        readAheadWhileResolving();
        const RestoPublicResp resto = co_await fetching;
        if (!self) {
            co_return;
        }
        resto_ = resto;
        // Read already unless the answer came first.
        readWhatTheWelcomeNeeds();
        state.applyResolved(clickAndCollect, scan, resto);
        auto going = goToRoute(scope, RouteNames::clientOnboarding);
        co_await going;
    } catch (const AppException& error) {
        ErrorReporter::log(QStringLiteral("RedirectionPage: echec chaine redirection"), log_names::kTavik,
                           std::current_exception());
        if (!self) {
            co_return;
        }
        const bool notOffered = clickAndCollect && dynamic_cast<const NotFoundException*>(&error) &&
                                error.code() == u"CLICK_COLLECT_NOT_FOUND";
        showError(notOffered ? std::optional<QString>(QStringLiteral("clientWebCcNotOffered"))
                             : std::nullopt);
    } catch (const JsonError&) {
        // A malformed answer, or a token that cannot stand in a path (".", ".."): a failed entry
        // the guest may try again.
        failedUnexpectedly = std::current_exception();
    } catch (const InvalidPathSegment&) {
        failedUnexpectedly = std::current_exception();
    }
    if (failedUnexpectedly) {
        ErrorReporter::log(QStringLiteral("RedirectionPage: echec chaine redirection"), log_names::kTavik,
                           failedUnexpectedly);
        if (self) {
            showError(std::nullopt);
        }
    }
}

}  // namespace tavik::client_web
