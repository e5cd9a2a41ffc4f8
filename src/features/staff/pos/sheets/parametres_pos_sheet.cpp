/*
 * Edits the settings of the order page's product grid, writing them to their provider as they
 * change. The drop-down is stored at once, while a number waits for 2 s without typing, is parsed,
 * and is then either stored or refused with a message under its field. There is no listener on the
 * provider, so the fields are filled by showSettings() on opening and again after a reset. Pending
 * waits are cancelled whenever the sheet closes, hides or is destroyed.
 */
#include "features/staff/pos/sheets/parametres_pos_sheet.h"

#include "core/utils/number_format.h"
#include "features/staff/pos/state/comptoir_settings_notifier.h"
#include "features/staff/pos/utils/pos_grid_rules.h"
#include "platform/time/clock_provider.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/keyed_debouncer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

using namespace std::chrono_literals;

}  // namespace

ParametresPosSheet::ParametresPosSheet(Scope scope, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent), scope_(scope) {
    setObjectName(QStringLiteral("parametresPosSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Created before the fields are connected, as their callbacks use it, and made a child of the
    // sheet so that it goes with it.
    debouncer_ = new KeyedDebouncer(scope_.read(clockProvider), this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s16, space::s20, space::s20);
    column->setSpacing(space::s10);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(
        kitLabel(QStringLiteral("Paramètres"), t.titleMedium.withColor(c.textPrimary).weight(700), body));
    titles->addWidget(kitLabel(QStringLiteral("Choisissez les options de la page \"Commande\""),
                               t.bodySmall.withColor(c.textSecondary), body));
    header->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body);
    close->setObjectName(QStringLiteral("parametresClose"));
    connect(close, &QToolButton::clicked, this, [this] { closeSheet(); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(new KitDivider(body));

    const AppTextStyle sectionStyle = t.labelMedium.withColor(c.textSecondary).weight(700);
    // Each number field under its section caption, its message under it while the text is refused.
    const auto numberField = [&](const QString& caption, const QString& name, Qt::InputMethodHints hints) {
        auto* field = new KitTextField({.label = caption,
                                        .objectName = name,
                                        .hints = hints,
                                        .look = KitTextField::Look::standard,
                                        .spacing = column->spacing(),
                                        .captionStyle = sectionStyle,
                                        .editWidth = 150},
                                       body);
        column->addWidget(field);
        return field;
    };
    nb_ = numberField(QStringLiteral("PRODUITS PAR LIGNE"), QStringLiteral("parametresNbField"),
                      Qt::ImhDigitsOnly);

    column->addWidget(kitLabel(QStringLiteral("DIRECTION DU SCROLL"), sectionStyle, body));
    scroll_ = new KitDropDown(body);
    scroll_->setObjectName(QStringLiteral("parametresScrollField"));
    // These labels are also the stored values: the chosen text goes to setScrollDirection() as it
    // is, and showSettings() looks the stored text up among them. Changing or translating a label
    // would break the match with settings already saved.
    scroll_->addItems({QStringLiteral("Verticale"), QStringLiteral("Horizontale")});
    scroll_->setFixedSize(150, 40);
    column->addWidget(scroll_);

    ratio_ = numberField(QStringLiteral("RATIO DES IMAGES DES PRODUITS (Ex: 1 = carré)"),
                         QStringLiteral("parametresRatioField"), Qt::ImhFormattedNumbersOnly);

    TavikSheetFooter::Config config;
    config.primaryLabel = QStringLiteral("Confirmer");
    config.cancelLabel = QStringLiteral("Réinitialiser");
    // Confirming only closes the sheet, because accepted values have already been stored by then.
    config.onPrimary = [this] { closeSheet(); };
    // The footer's cancel button serves as the reset here and leaves the sheet open.
    config.onCancel = [this] { reinitialiser(); };
    footer_ = new TavikSheetFooter(config, body);
    column->addWidget(footer_);
    setContent(body);

    showSettings();
    // Each keystroke starts the 2 s again, so typing "1" and then "2" quickly is judged once, as
    // 12, and the lone 1 brings up no message. The two fields have separate keys, otherwise an
    // edit of one would cancel the wait of the other.
    connect(nb_->lineEdit(), &QLineEdit::textChanged, this,
            [this] { debouncer_->debounce(kNbDebounce, 2s, [this] { applyNb(); }); });
    connect(ratio_->lineEdit(), &QLineEdit::textChanged, this,
            [this] { debouncer_->debounce(kRatioDebounce, 2s, [this] { applyRatio(); }); });
    // This signal is sent for a choice made by the user and not for setCurrentIndex(), so
    // showSettings() does not write the setting back.
    connect(scroll_, &KitDropDown::activated, this,
            [this] { scope_.notifier(comptoirSettingsProvider).setScrollDirection(scroll_->currentText()); });
}

// The waiting callbacks capture this sheet, so none may be left to fire once it is being
// destroyed.
ParametresPosSheet::~ParametresPosSheet() {
    dropPending();
}

QLineEdit* ParametresPosSheet::nbField() const {
    return nb_->lineEdit();
}

QLineEdit* ParametresPosSheet::ratioField() const {
    return ratio_->lineEdit();
}

std::optional<QString> ParametresPosSheet::nbError() const {
    return nb_->error();
}

std::optional<QString> ParametresPosSheet::ratioError() const {
    return ratio_->error();
}

void ParametresPosSheet::dropPending() {
    debouncer_->cancel(kNbDebounce);
    debouncer_->cancel(kRatioDebounce);
}

void ParametresPosSheet::closeSheet() {
    // A value typed less than 2 s before closing is not taken.
    dropPending();
    closeTavikModal(this);
}

// Covers a sheet that disappears without passing through closeSheet(). Cancelling twice is
// harmless, as nothing is pending the second time.
void ParametresPosSheet::hideEvent(QHideEvent* event) {
    dropPending();
    KitCard::hideEvent(event);
}

// Asks for the full width plus room for the shadow on both sides, whatever the content would need,
// and leaves the height to the card.
QSize ParametresPosSheet::sizeHint() const {
    return {kMaxWidth + 2 * kShadowRoom, KitCard::sizeHint().height()};
}

// Copies the stored settings into the fields. A direction that matches no label gives index -1 and
// falls back to the first entry, "Verticale".
void ParametresPosSheet::showSettings() {
    const ComptoirSettings settings = scope_.read(comptoirSettingsProvider);
    // Without the two blockers, setText() would look like typing and start a wait that ends by
    // storing the value just read. They lift by themselves at the end of the method.
    const QSignalBlocker blockNb(nb_->lineEdit());
    const QSignalBlocker blockRatio(ratio_->lineEdit());
    nb_->setText(QString::number(settings.nbProduitsParLigne));
    ratio_->setText(shortestDecimalText(settings.ratioItem));
    const int index = scroll_->findText(settings.scrollDirection);
    scroll_->setCurrentIndex(index >= 0 ? index : 0);
}

// A modal that is closing can still be visible, so visibility alone is not enough. Outside a modal
// there is no overlay to ask, and visibility decides.
bool ParametresPosSheet::isShownOpen() const {
    const TavikModalOverlay* modal = TavikModalOverlay::of(this);
    return isVisible() && (!modal || !modal->isClosing());
}

// Reads the text when the wait ends, not the one that started it. A refused entry, such as 30
// against the range of 2 to 24 in the message, shows the error and leaves the stored number as it
// was; an accepted one clears the error and is stored.
void ParametresPosSheet::applyNb() {
    if (!isShownOpen()) {
        return;
    }
    const std::optional<qint64> value = parseNbProduitsParLigne(nb_->text());
    nb_->setError(value ? std::nullopt
                        : std::optional<QString>(QStringLiteral("Saisir un nombre entre 2 et 24")));
    if (value) {
        scope_.notifier(comptoirSettingsProvider).setNbProduitsParLigne(*value);
    }
}

// Works as applyNb() does, with a decimal value. Both bounds in the message are exclusive: 0 and
// 15 are outside the range, while 1 gives square images.
void ParametresPosSheet::applyRatio() {
    if (!isShownOpen()) {
        return;
    }
    const std::optional<double> value = parseRatioItem(ratio_->text());
    ratio_->setError(value ? std::nullopt
                           : std::optional<QString>(QStringLiteral("Saisir entre > 0 et < 15")));
    if (value) {
        scope_.notifier(comptoirSettingsProvider).setRatioItem(*value);
    }
}

// The reset comes first because showSettings() reads the provider again. A wait still running from
// earlier typing then finds the restored text in the field, not what had been typed.
void ParametresPosSheet::reinitialiser() {
    scope_.notifier(comptoirSettingsProvider).reset();
    showSettings();
}

// Passes the new sheet to the modal, which owns it from then on, and asks for a centred dialog.
QCoro::Task<> showParametresPosSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    co_await showTavikModalAny(context, std::make_unique<ParametresPosSheet>(scope), options);
}

}  // namespace tavik::pos
