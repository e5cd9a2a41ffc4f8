#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"

#include "features/client_web/widgets/client_web_menu_actions.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_gradients.h"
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

namespace {

// The 40-pixel square in the brand gradient with a white icon.
class LoyaltyBadge : public QWidget {
  public:
    LoyaltyBadge(KitIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(40, 40); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradients(this).primaryGradient.brush());
        painter.drawRoundedRect(rect(), 12, 12);
        paintKitIcon(painter, icon_, QRectF(10, 10, 20, 20), colors(this).white);
    }

  private:
    KitIcon icon_;
};

}  // namespace

LoyaltyField::LoyaltyField(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("loyaltyField"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new QLabel(config_.label, this);
    label_->setObjectName(QStringLiteral("loyaltyFieldLabel"));
    t.labelMedium.withColor(c.textSecondary).weight(600).applyTo(label_);
    column->addWidget(label_);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("loyaltyFieldEdit"));
    edit_->setMinimumHeight(44);
    edit_->setAccessibleName(config_.label);
    if (config_.email) {
        edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    }
    row->addWidget(edit_, 1);
    if (config_.password) {
        eye_ = new IconButton(KitIcon::eyeOff, QString(), this, 40, 20);
        eye_->setObjectName(QStringLiteral("loyaltyFieldEye"));
        row->addWidget(eye_);
        connect(eye_, &QAbstractButton::clicked, this, [this] { setTextHidden(!hidden_); });
        setTextHidden(true);
    }
    column->addLayout(row);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("loyaltyFieldNote"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    column->addWidget(note_);
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (config_.onEdited) {
            config_.onEdited();
        }
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (config_.onSubmit) {
            config_.onSubmit();
        }
    });
    restyle();
}

QString LoyaltyField::text() const {
    return edit_->text();
}

void LoyaltyField::setText(const QString& text) {
    edit_->setText(text);
}

void LoyaltyField::setError(std::optional<QString> error) {
    if (error == error_) {
        return;
    }
    error_ = std::move(error);
    restyle();
}

QString LoyaltyField::shownNote() const {
    return note_->isHidden() ? QString() : note_->text();
}

void LoyaltyField::setGuidance(const QString& guidance) {
    config_.guidance = guidance;
    restyle();
}

void LoyaltyField::setTextHidden(bool hidden) {
    hidden_ = hidden;
    edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    if (eye_) {
        eye_->setIconKind(hidden ? KitIcon::eyeOff : KitIcon::eye);
    }
}

void LoyaltyField::restyle() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QString note = error_.value_or(config_.guidance);
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    (error_ ? t.bodySmall.withColor(c.error) : t.bodySmall.withColor(c.textSecondary)).applyTo(note_);
    edit_->setProperty("invalid", error_.has_value());
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 12px;"
                       " padding: 0 12px; color: %3; }"
                       "QLineEdit:focus { border-color: %4; }")
            .arg(c.surfaceMuted.name(QColor::HexArgb), (error_ ? c.error : c.border).name(QColor::HexArgb),
                 c.textPrimary.name(QColor::HexArgb), (error_ ? c.error : c.primary).name(QColor::HexArgb)));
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
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    box_ = new QCheckBox(this);
    box_->setObjectName(QStringLiteral("loyaltyConsentBox"));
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
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        if (onChanged_) {
            onChanged_(checked);
        }
    });
}

bool LoyaltyConsentTile::isChecked() const {
    return box_->isChecked();
}

void LoyaltyConsentTile::setChecked(bool checked) {
    box_->setChecked(checked);
}

void LoyaltyConsentTile::setError(std::optional<QString> error) {
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
}

void LoyaltyConsentTile::mouseReleaseEvent(QMouseEvent* event) {
    // A tap anywhere on the row flips the box.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const bool next = !box_->isChecked();
        box_->setChecked(next);
        if (onChanged_) {
            onChanged_(next);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void loyaltyGoBack(QWidget* context, Scope scope) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    if (router && router->router().canPop()) {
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
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    return label;
}

QWidget* loyaltyCardHeader(KitIcon icon, const QString& title, const QString& subtitle, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("loyaltyCardHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new LoyaltyBadge(icon, header), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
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
