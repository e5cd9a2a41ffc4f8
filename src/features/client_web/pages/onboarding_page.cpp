/*
 * Builds a welcome card with a greeting and a button to the menu, and keeps its words in step with
 * the session and the language. The constructor lays out the widgets without text, then listens to
 * the session with FireImmediately, so retranslate fills in the words at once and again when the
 * session changes. A language change takes the same path through changeEvent. The session is also
 * read at the tap on the info button, where the payment mode picks the sheet, and resizeEvent fits
 * the card's height to the window.
 */
#include "features/client_web/pages/onboarding_page.h"

#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/client_web_hero_card.h"
#include "features/client_web/widgets/client_web_locale_scope.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/info_fonctionnement_sheets.h"
#include "features/client_web/widgets/session_message_sheets.h"
#include "features/client_web/widgets/tavik_brand_footer.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/tavik_logo.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::client_web {

OnboardingPage::OnboardingPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("OnboardingPage"));
    setProperty(kRetranslatesInPlace, true);
    // A phone held sideways is shorter than the card: the page scrolls, its button in view.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroller = touchScrollArea(this);
    scroller->setObjectName(QStringLiteral("onboardingScroll"));
    outer->addWidget(scroller);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    auto* content = new QWidget;
    scroller->setWidget(content);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    page->setSpacing(space::s16);
    auto* card = new ClientWebHeroCard(150, content);
    card_ = card;
    card->logo()->setObjectName(QStringLiteral("onboardingLogo"));
    page->addWidget(card);

    auto* info = new ClientWebHeaderIconButton(KitIcon::infoCircle, QString(), 20, card);
    info->setObjectName(QStringLiteral("onboardingHowItWorks"));
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(info);
    // Index 0 puts the button's row above whatever the card's column already holds.
    card->column()->insertLayout(0, top);

    const AppColors& c = colors(this);
    title_ = messageText(QString(), textStyles(this).headlineSmall.withColor(c.white).weight(700),
                         Qt::AlignHCenter, QStringLiteral("onboardingWelcome"), card);
    card->column()->addWidget(title_);
    viewMenu_ = new QPushButton(card);
    viewMenu_->setObjectName(QStringLiteral("onboardingViewMenu"));
    TavikButtonStyle pill = TavikButtonStyles::standard();
    // The radius is half the minimum height, 26 of 52, which gives the button fully round ends at
    // that height.
    pill.minimumHeight = 52;
    pill.radius = 26;
    pill.padding = {32, 0, 32, 0};
    pill.applyTo(viewMenu_, ButtonKind::filled);
    viewMenu_->setMinimumWidth(230);
    card->column()->addSpacing(space::s8);
    card->column()->addWidget(viewMenu_, 0, Qt::AlignHCenter);
    // The card's spare height goes below the button, so a shrinking card loses this empty space
    // before its content is touched.
    card->column()->addStretch(1);

    page->addWidget(new TavikBrandFooter(content), 0, Qt::AlignHCenter);
    page->addStretch(1);

    connect(info, &QAbstractButton::clicked, this, [this] { openHowItWorks(); });
    connect(viewMenu_, &QPushButton::clicked, this,
            [this] { pushClientRoute(this, scope_, RouteNames::clientCatalogue); });
    // Comes last because it calls retranslate before the constructor returns, and that writes to
    // title_ and viewMenu_.
    scope_.listen(
        currentClientStateProvider, this, [this](const auto&) { retranslate(); }, FireImmediately);
}

void OnboardingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The card keeps its height where the window has it, and gives up its empty space in a short
    // one, no lower than what it holds.
    const int room = height() - 2 * space::s16;
    // With a room of 300, a content minimum of 260 and a kHeight of 400, say, the card gets 300; a
    // room of 200 gives 260 and the page scrolls.
    card_->setFixedHeight(std::clamp(room, card_->minimumSizeHint().height(), ClientWebHeroCard::kHeight));
}

// False as well while the session has no value or no table, so the counter sheet is the fallback.
bool OnboardingPage::paysAtEnd() const {
    const std::optional<ClientInfosState> session = scope_.read(currentClientStateProvider).valueOrNull();
    return session && session->table && session->table->paymentMode == PaymentMode::payAtEnd;
}

void OnboardingPage::openHowItWorks() {
    // Read once at the tap and copied into the task, so a later session change doesn't switch the
    // sheet.
    const bool restaurant = paysAtEnd();
    launch(this, [this, restaurant]() -> QCoro::Task<> {
        if (restaurant) {
            co_await showInfoFonctionnementRestoTavikSheet(this);
        } else {
            co_await showInfoFonctionnementBarTavikSheet(this);
        }
    });
}

void OnboardingPage::retranslate() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const std::optional<ClientInfosState> session = scope_.read(currentClientStateProvider).valueOrNull();
    // A missing session, a missing restaurant and an empty name all end in the plain welcome.
    const QString name = session && session->resto ? session->resto->nom : QString();
    title_->setText(name.isEmpty() ? l10n.text("clientWebOnboardingWelcome")
                                   : l10n.text("clientWebOnboardingWelcomeNamed", {name}));
    viewMenu_->setText(l10n.text("clientWebOnboardingViewMenu"));
}

void OnboardingPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void OnboardingPage::mousePressEvent(QMouseEvent* event) {
    // Qt passes a press up to the page when the child under it ignores it, so a tap on an empty
    // spot ends here.
    releaseKeyboardFocus(this);
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::client_web
