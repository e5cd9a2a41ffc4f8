/*
 * Builds two centred cards by hand and shows each through the shared modal. The question card is
 * awaited: each button closes the modal with its own choice, and that value becomes the result of
 * the coroutine. The waiting card is launched without being awaited, and its caller gets a
 * callback that closes it. Both bodies are wrapped in a KitCard, which is then moved into the
 * modal.
 */
#include "features/staff/stocks/entree_stock/widgets/ai_matching_cost_sheet.h"

#include "core/utils/date_format.h"
#include "platform/async/launch.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/kit_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

// `analyseExistante` selects the title, the text and the buttons, while `preview` fills in the
// figures or the date. The caller passes the answer to suiteApresChoixIa(), where no answer has
// the same effect as `annuler`.
QCoro::Task<std::optional<AiMatchingChoix>> showAiMatchingCostSheet(QWidget* context, bool analyseExistante,
                                                                    achats::AiMatchingCostPreview preview) {
    auto* body = new QWidget;
    body->setObjectName(u"aiMatchingCostSheet"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s20, space::s22, space::s18);
    column->setSpacing(space::s10);
    auto* eyebrow = new QLabel(u"PRÉ-REMPLISSAGE AUTOMATIQUE"_s, body);
    textStyles(body).labelSmall.weight(700).withColor(colors(body).accent).applyTo(eyebrow);
    column->addWidget(eyebrow);
    auto* title = new WrapLabel(
        analyseExistante ? u"Analyse déjà effectuée"_s : u"Relier les lignes automatiquement ?"_s, body);
    title->setWordWrap(true);
    textStyles(body).titleLarge.weight(700).withColor(colors(body).textPrimary).applyTo(title);
    column->addWidget(title);
    QString text;
    // With 12 invoice lines and 340 candidates the text starts "12 ligne(s) de facture seront
    // comparées à 340 article(s)". The counts are used in this branch alone; an earlier analysis
    // shows its date when there is one.
    if (!analyseExistante) {
        text = QString::number(preview.invoiceLinesCount) + u" ligne(s) de facture seront comparées à "_s +
               QString::number(preview.candidatesCount) +
               u" article(s) de votre catalogue pour pré-remplir les articles et les quantités."_s;
    } else if (preview.analyseExistanteAt) {
        text = u"Cette facture a été analysée le "_s +
               formatFRDateHourMin(preview.analyseExistanteAt->moment().toUTC().toString(Qt::ISODateWithMs)) +
               u". "_s;
    } else {
        text = u"Cette facture a déjà été analysée. "_s;
    }
    // The two texts about an earlier analysis end with a space, which trimmed() takes off.
    auto* explanation = new WrapLabel(text.trimmed(), body);
    explanation->setObjectName(u"aiMatchingTexte"_s);
    explanation->setWordWrap(true);
    textStyles(body).bodyMedium.withColor(colors(body).textSecondary).applyTo(explanation);
    column->addWidget(explanation);
    auto* divider = new QWidget(body);
    divider->setFixedHeight(1);
    // A plain QWidget does not fill its own background by default; with this flag it is painted in
    // the palette's Window colour, which makes the one-pixel rule visible.
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, colors(body).border);
    divider->setPalette(palette);
    column->addWidget(divider);

    // Adds one full-width button under the previous ones, so the order of the calls is the order
    // on the card. `style` is a copy, so widening it leaves the caller's style as it was. The
    // click handler copies `body` and `choix`, because it runs long after this helper has
    // returned.
    const auto button = [&](const QString& label, AiMatchingChoix choix, ButtonKind kind,
                            TavikButtonStyle style, const QString& name) {
        auto* b = new QPushButton(label, body);
        b->setObjectName(name);
        style.fullWidth = true;
        style.applyTo(b, kind);
        QObject::connect(b, &QPushButton::clicked, body, [body, choix] { closeTavikModal(body, choix); });
        column->addWidget(b);
    };
    if (analyseExistante) {
        button(u"Réutiliser le résultat"_s, AiMatchingChoix::reutiliser, ButtonKind::filled,
               TavikButtonStyles::sheetConfirm(body), u"aiReutiliser"_s);
        // Running again sends the same `lancer` as a first run; suiteApresChoixIa() tells them
        // apart by `analyseExistante` and asks for a confirmation here.
        button(u"Relancer une analyse"_s, AiMatchingChoix::lancer, ButtonKind::outlined,
               TavikButtonStyles::sheetCancel(body), u"aiRelancer"_s);
    } else {
        button(u"Lancer l'analyse automatique"_s, AiMatchingChoix::lancer, ButtonKind::filled,
               TavikButtonStyles::sheetConfirm(body), u"aiLancer"_s);
        button(u"Continuer sans analyse"_s, AiMatchingChoix::sansIa, ButtonKind::outlined,
               TavikButtonStyles::sheetCancel(body), u"aiSansAnalyse"_s);
    }
    TavikButtonStyle annuler = TavikButtonStyles::standard();
    annuler.minimumHeight = 48;
    button(u"Annuler"_s, AiMatchingChoix::annuler, ButtonKind::text, annuler, u"aiAnnuler"_s);

    auto card = std::make_unique<KitCard>(body, KitCard::Fill::card, 560);
    card->setObjectName(u"aiMatchingCostCard"_s);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    // The type given here has to match the value the buttons pass to closeTavikModal(), an
    // AiMatchingChoix.
    auto asking = showTavikModal<AiMatchingChoix>(context, std::move(card), options);
    co_return co_await asking;
}

std::function<void()> ouvrirOverlayChargement(QWidget* context, const QString& message) {
    auto* body = new QWidget;
    body->setObjectName(u"chargementCard"_s);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(space::s20, space::s18, space::s20, space::s18);
    row->setSpacing(space::s12);
    row->addWidget(new Spinner(20, 2.0, body), 0, Qt::AlignVCenter);
    auto* text = new WrapLabel(message, body);
    text->setWordWrap(true);
    textStyles(body).bodyMedium.weight(600).withColor(colors(body).textPrimary).applyTo(text);
    row->addWidget(text, 1);
    auto card = std::make_unique<KitCard>(body, KitCard::Fill::card, 320);
    card->setObjectName(u"chargementOverlay"_s);
    // The callback may outlive the card, for example when the page goes away first. The QPointer
    // turns null once the body is destroyed, and the callback then has nothing to close.
    QPointer<QWidget> shown(body);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = false;
    // Not awaited: the card goes only through the callback below.
    launch(context, showTavikModalAny(context, std::move(card), options));
    return [shown] {
        if (shown) {
            closeTavikModal(shown);
        }
    };
}

}  // namespace tavik::stocks
