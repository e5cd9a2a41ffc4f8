/*
 * Builds a header and zone selector above a host widget that shows one zone view at a time.
 * Choosing a zone destroys the shown view and builds the next, while the drafts and scroll handles
 * belong to the page and are lent to each new chat view. The chat views call back into the page to
 * send: it reads the draft, asks the notifier found through the scope, and empties the draft
 * before the request for the assistant but only after success for support. Both sends may finish
 * after the page is gone, so they test a QPointer before touching members again.
 */
#include "features/staff/help/pages/help_page.h"

#include "core/api/app_exception.h"
#include "features/staff/help/state/help_ai_notifier.h"
#include "features/staff/help/state/help_support_state.h"
#include "features/staff/help/widgets/assistant_zone.h"
#include "features/staff/help/widgets/help_documentation_view.h"
#include "features/staff/help/widgets/help_scroll_handle.h"
#include "features/staff/help/widgets/support_zone.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/page_inset.h"
#include "shared/widgets/chat/help_composer.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavik::help {

using namespace Qt::StringLiterals;

namespace {

QTextDocument* helpComposerDraft(QObject* owner) {
    auto* document = new QTextDocument(owner);
    // QPlainTextEdit accepts only a document whose layout is a QPlainTextDocumentLayout, so it is
    // installed before the document reaches a composer.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    return document;
}

// The page's one sheet: the zones' pieces (the selector, the documentation's contents and
// results, the chats' strip, badges and composer), many of them built again as the data comes.
QString helpPageSheet(const AppColors& c) {
    // The first arg() fills %1 to %6 in one pass, and the second takes the lowest marker left, %7.
    // A further colour therefore has to join the first call as %7, with the radius moving to %8.
    // The [selected="true"] rules read a dynamic property, and Qt applies a change of it only once
    // the widget is polished again.
    return u"#helpZoneSelector { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
           "#helpDocBackBar { border: none; border-bottom: 1px solid %2; }\n"
           "#helpTocRow[selected=\"true\"] { background: %4; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n"
           "QLabel#helpOrderBadge { background: %1; border-radius: " TAVIK_SHEET_RADIUS(field) "; }\n"
           "QLabel#helpOrderBadge[selected=\"true\"] { background: %5; }\n"
           "#helpResult { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"
           "QLabel#helpNoResultsDisc { background: %1; border-radius: " TAVIK_SHEET_RADIUS(hero) "; }\n"
           "QLabel#helpHintDisc { background: %6; border-radius: " TAVIK_SHEET_RADIUS(frame) "; }\n"
           "QLabel#aiQuotaBadge { background: %4; border-radius: %7px; padding: 3px 10px; }\n"
           "#supportStrip { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
               sheetColor(c.surfaceMuted), sheetColor(c.border), sheetColor(c.card),
               sheetColor(c.primaryWash), sheetColor(c.accent),
               sheetColor(withAlpha(c.primaryWash, 255)))
               .arg(pillRadius(pillHeight::badge)) +
           helpComposerRules(c);
}

}  // namespace

HelpPage::HelpPage(Scope scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      assistantDraft_(helpComposerDraft(this)),
      assistantScroll_(new HelpScrollHandle(this)),
      supportDraft_(helpComposerDraft(this)),
      supportScroll_(new HelpScrollHandle(this)) {
    setObjectName(u"HelpPage"_s);
    const AppColors& c = colors(this);
    // Without auto-fill the palette's Window colour would not be painted on this plain widget.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, c.background);
    setPalette(palette);
    setStyleSheet(helpPageSheet(c));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header_);
    auto* title = new ElidedLabel(u"Besoin d'aide ?"_s, 1, header_);
    title->setObjectName(u"pageTitle"_s);
    title->setTextStyle(textStyles(this).titleLarge.weight(600).withColor(c.textPrimary));
    headerRow->addWidget(title, 1);
    column->addWidget(header_);

    auto* selectorMargin = new QWidget(this);
    auto* selectorRow = new QHBoxLayout(selectorMargin);
    selectorRow->setContentsMargins(space::s24, 0, space::s24, space::s12);
    selector_ = new HelpZoneSelector(
        zone_, [this](HelpZone zone) { selectZone(zone); }, selectorMargin);
    selectorRow->addWidget(selector_);
    column->addWidget(selectorMargin);

    zoneHost_ = new QWidget(this);
    auto* host = new QVBoxLayout(zoneHost_);
    host->setContentsMargins(0, 0, 0, 0);
    column->addWidget(zoneHost_, 1);

    widthWatcher_ = new WidthClassWatcher(this, [this](WidthClass) { layOutForWidth(); });
    // Sets the first margins without relying on a width change. header_ and its layout must exist
    // by now.
    layOutForWidth();
    // The view is parented to zoneHost_ and receives the drafts, so it comes after both.
    zoneView_ = buildZone(zone_);
    host->addWidget(zoneView_);
}

void HelpPage::layOutForWidth() {
    // Narrow screens leave room on the left for the shell's menu button.
    header_->layout()->setContentsMargins(pageTitleInset(this), space::s16, space::s24, space::s12);
}

void HelpPage::selectZone(HelpZone zone) {
    // Set even when the zone is already shown, so a call from code and a click leave the selector
    // in the same state.
    selector_->setSelected(zone);
    if (zone == zone_ && zoneView_) {
        return;
    }
    zone_ = zone;
    if (zoneView_) {
        // deleteLater() acts only once control is back in the event loop, which lets a handler of
        // the old view that is still on the stack finish. Until then both views sit in the host's
        // layout, and hiding the old one keeps it from taking space.
        zoneView_->hide();
        zoneView_->deleteLater();
    }
    zoneView_ = buildZone(zone);
    zoneHost_->layout()->addWidget(zoneView_);
}

// The new view is owned by zoneHost_, but the draft and the scroll handle passed to it stay the
// page's, so destroying the view leaves them intact.
QWidget* HelpPage::buildZone(HelpZone zone) {
    switch (zone) {
        case HelpZone::documentation:
            return new HelpDocumentationView(scope_, zoneHost_);
        case HelpZone::assistant:
            return new AssistantZone(
                scope_, assistantDraft_, assistantScroll_, [this] { launch(this, sendAiMessage()); },
                zoneHost_);
        case HelpZone::support:
            break;
    }
    // Support is handled after the switch, so that every path returns a view.
    return new SupportZone(
        scope_, supportDraft_, supportScroll_, [this] { launch(this, sendSupportMessage()); }, zoneHost_);
}

QCoro::Task<> HelpPage::sendSupportMessage() {
    const QString text = supportDraft_->toPlainText().trimmed();
    if (text.isEmpty()) {
        co_return;
    }
    HelpSupportSendNotifier& sender = scope_.notifier(helpSupportSendNotifierProvider);
    // The draft stays filled until the server accepts it, so without this test a second press
    // during the wait would send the same text twice.
    if (sender.state().isSending) {
        co_return;
    }
    // The notifier's provider is AutoDispose and the user may change zone during the wait, yet
    // `sender` is still read after it. The hold covers both.
    const std::shared_ptr<void> holdSender = sender.hold();
    const QPointer<HelpPage> alive(this);
    bool sent = false;
    std::optional<QString> failure;
    try {
        sent = co_await sender.send(text);
        failure = sender.lastErrorMessage();
    } catch (const UnauthorizedException&) {
        // The session handling signs the user out; the typed text stays.
        co_return;
    }
    if (!alive) {
        co_return;
    }
    // Only an accepted message empties the draft; after a failure the text is still there to send
    // again.
    if (sent) {
        supportDraft_->clear();
        supportScroll_->scrollToBottom();
        co_return;
    }
    Toast::error(this, u"Échec de l'envoi"_s, failure.value_or(u"Réessayez dans un instant."_s));
}

QCoro::Task<> HelpPage::sendAiMessage() {
    const QString question = assistantDraft_->toPlainText().trimmed();
    if (question.isEmpty()) {
        co_return;
    }
    HelpAiNotifier& assistant = scope_.notifier(helpAiNotifierProvider);
    if (assistant.state().isSubmitting) {
        co_return;
    }
    // Emptied before the request because ask() puts the question into the conversation at once,
    // where it stays even if the answer fails.
    assistantDraft_->clear();
    assistantScroll_->scrollToBottom();
    // No hold is needed here, unlike for support: ask() retains its own notifier and nothing of
    // `assistant` is read after the wait.
    const QPointer<HelpPage> alive(this);
    try {
        co_await assistant.ask(question);
    } catch (const UnauthorizedException&) {
        // The session handling signs the user out.
        co_return;
    }
    // ask() turns other request failures into state, so this also scrolls down after a failed
    // question.
    if (alive) {
        assistantScroll_->scrollToBottom();
    }
}

}  // namespace tavik::help
