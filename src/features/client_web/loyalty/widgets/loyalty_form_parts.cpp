/*
 * Supplies the building blocks shared by the loyalty forms: a configured text field, a consent
 * row, headings and the way back. The field and the consent row report edits through optional
 * callbacks and show errors that their owner sets; they validate nothing themselves. The headings
 * are plain widgets styled from their parent's theme. Going back uses the router's history when
 * there is some, and a fixed page otherwise.
 */
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"

#include "features/client_web/widgets/client_web_menu_actions.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/kit_icon_tile.h"
#include "shared/components/kit_text_field.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::client_web {

// The config is taken by value so that its callbacks can be moved into the field. Callbacks left
// empty are simply not connected.
KitTextField* newLoyaltyField(const QString& objectName, LoyaltyFieldConfig config, QWidget* parent) {
    auto* field = new KitTextField(
        {.label = config.label,
         .objectName = objectName,
         .hints = config.email ? Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase : Qt::ImhNone,
         .help = config.guidance,
         .errorHidesHelp = true,
         .look = KitTextField::Look::muted,
         .spacing = 4,
         .trailingSpacing = 4},
        parent);
    if (config.onEdited) {
        // The edited text is dropped: the owner is only told that something changed and reads the
        // field when it needs the value.
        field->onChanged([onEdited = std::move(config.onEdited)](const QString&) { onEdited(); });
    }
    if (config.onSubmit) {
        field->onSubmitted(std::move(config.onSubmit));
    }
    if (config.password) {
        auto* eye = new IconButton(KitIcon::eyeOff, QString(), field, 40, 20);
        eye->setObjectName(QStringLiteral("loyaltyFieldEye"));
        field->addTrailing(eye);
        // A password starts hidden, matching the eyeOff icon given to the button above.
        field->setMasked(true);
        QObject::connect(eye, &QAbstractButton::clicked, field, [field, eye] {
            // The icon is chosen from the field's state after the switch, so eyeOff stands for a
            // hidden password and eye for a visible one.
            field->setMasked(!field->isMasked());
            eye->setIconKind(field->isMasked() ? KitIcon::eyeOff : KitIcon::eye);
        });
    }
    return field;
}

LoyaltyConsentTile::LoyaltyConsentTile(const QString& label, std::function<void(bool)> onChanged,
                                       QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("loyaltyConsentTile"));
    setCursor(Qt::PointingHandCursor);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s4);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s10);
    box_ = new QCheckBox(this);
    box_->setObjectName(QStringLiteral("loyaltyConsentBox"));
    // Aligned to the top so that the box stays beside the first line when a long label wraps.
    row->addWidget(box_, 0, Qt::AlignTop);
    label_ = new QLabel(label, this);
    label_->setObjectName(QStringLiteral("loyaltyConsentLabel"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    t.bodySmall.withColor(c.textPrimary).applyTo(label_);
    row->addWidget(label_, 1);
    column->addLayout(row);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("loyaltyConsentError"));
    error_->setWordWrap(true);
    t.bodySmall.withColor(c.error).applyTo(error_);
    error_->hide();
    column->addWidget(error_);
    // Uses clicked and not toggled, because setChecked does not emit clicked. Changes made from
    // code therefore stay silent, and a tap on the row does not report twice.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        if (onChanged_) {
            onChanged_(checked);
        }
    });
}

bool LoyaltyConsentTile::isChecked() const {
    return box_->isChecked();
}

// Does not call onChanged_, so an owner can restore a state without triggering its own handler.
void LoyaltyConsentTile::setChecked(bool checked) {
    box_->setChecked(checked);
}

// Nullopt hides the line, so it takes no space. An empty string that is set would still show a
// blank line.
void LoyaltyConsentTile::setError(std::optional<QString> error) {
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
}

void LoyaltyConsentTile::mouseReleaseEvent(QMouseEvent* event) {
    // A tap anywhere on the row flips the box.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const bool next = !box_->isChecked();
        // Setting the box from code emits no clicked signal, so the callback is called by hand.
        // With the box unchecked, a tap on the label gives next = true, checks the box and calls
        // onChanged_(true) once. Clicks on the box itself are handled by QCheckBox.
        box_->setChecked(next);
        if (onChanged_) {
            onChanged_(next);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// Without a router, or with no earlier page to pop, for instance after opening the page directly,
// the guest is sent to the catalogue.
void loyaltyGoBack(QWidget* context, Scope scope) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (router && router->router().canPop()) {
        // The lambda holds its own shared_ptr, so the router is not released while the pop is
        // under way.
        launch(context, [router]() -> QCoro::Task<> {
            auto popping = router->router().pop();
            co_await popping;
        });
    } else {
        goClientLocation(context, scope, QStringLiteral("/client/catalogue"));
    }
}

QLabel* loyaltySectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("loyaltySectionTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    textStyles(parent).labelMedium.withColor(colors(parent).textSecondary).weight(700).applyTo(label);
    // Starts from the font that applyTo has just put on the label, so it must come after it; only
    // the spacing between letters is changed.
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    return label;
}

// The returned widget belongs to parent. Both texts wrap, and the icon stays at the top beside the
// title when they do.
QWidget* loyaltyCardHeader(KitIcon icon, const QString& title, const QString& subtitle, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("loyaltyCardHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s12);
    row->addWidget(new KitIconTile(icon, {}, header), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* titleLabel = new QLabel(title, header);
    titleLabel->setObjectName(QStringLiteral("loyaltyCardTitle"));
    titleLabel->setWordWrap(true);
    t.titleMedium.withColor(c.textPrimary).weight(800).applyTo(titleLabel);
    texts->addWidget(titleLabel);
    auto* subtitleLabel = new QLabel(subtitle, header);
    subtitleLabel->setObjectName(QStringLiteral("loyaltyCardSubtitle"));
    subtitleLabel->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(subtitleLabel);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    return header;
}

}  // namespace tavik::client_web
