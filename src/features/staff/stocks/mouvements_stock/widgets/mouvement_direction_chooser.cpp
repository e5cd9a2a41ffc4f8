/*
 * Asks for the direction of a manual movement in a small dialog, then opens the sheet for that
 * direction. The two buttons share no state with the caller: a click closes the modal with an enum
 * value, and the coroutine waiting in choisirMouvementManuel resumes with it. The first dialog has
 * ended before a sheet opens, and the coroutine finishes once that sheet has finished too.
 */
#include "features/staff/stocks/mouvements_stock/widgets/mouvement_direction_chooser.h"

#include "features/staff/stocks/sheets/manual_movement_sheets.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_card.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

enum class MouvementDirection { entree, sortie };

QWidget* directionChooserBody() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* title = new QLabel(u"Nouveau mouvement"_s, body);
    textStyles(body).titleLarge.weight(700).withColor(colors(body).textPrimary).applyTo(title);
    column->addWidget(title);
    const auto choice = [&](const QString& text, KitIcon icon, const QString& name,
                            MouvementDirection direction) {
        auto* button = new QPushButton(text, body);
        button->setObjectName(name);
        button->setIcon(kitIconForButton(icon, 18, colors(body).primary, colors(body).textTertiary));
        TavikButtonStyle style = TavikButtonStyles::standard();
        style.minimumHeight = 48;
        style.applyTo(button, ButtonKind::outlined);
        // Button and direction are captured by value, because the connection outlives this call of
        // the lambda and its parameters.
        QObject::connect(button, &QPushButton::clicked, button,
                         [button, direction] { closeTavikModal(button, direction); });
        column->addWidget(button);
    };
    choice(u"Entrée de stock"_s, KitIcon::inbox, u"chooserEntree"_s, MouvementDirection::entree);
    choice(u"Sortie de stock"_s, KitIcon::upload, u"chooserSortie"_s, MouvementDirection::sortie);
    return body;
}

}  // namespace

QCoro::Task<> choisirMouvementManuel(QWidget* context, Scope scope) {
    // The page can be destroyed while the dialog waits. This guard is taken before the first
    // co_await and turns null in that case, whereas the raw pointer would dangle.
    QPointer<QWidget> alive(context);
    auto card = std::make_unique<KitCard>(directionChooserBody(), KitCard::Fill::card, 400);
    card->setObjectName(u"mouvementDirectionChooser"_s);
    auto choosing = showTavikModal<MouvementDirection>(context, std::move(card),
                                                       {.variant = TavikModalVariant::centeredDialog});
    const std::optional<MouvementDirection> direction = co_await choosing;
    // No direction means the dialog was closed without a choice, so no sheet opens.
    if (!alive || !direction) {
        co_return;
    }
    if (*direction == MouvementDirection::sortie) {
        auto opening = showSortieManuelleSheet(context, scope);
        co_await opening;
    } else {
        auto opening = showEntreeManuelleSheet(context, scope);
        co_await opening;
    }
}

}  // namespace tavik::stocks
