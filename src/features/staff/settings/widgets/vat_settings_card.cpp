/*
 * Gives the cards a fixed frame with three alternating bodies: a spinner, an error with a retry
 * button, and a content column. Spinner and error are built once and then shown or hidden, whereas
 * refresh discards the content and rebuilds it through the subclass's fill. It runs from the
 * subscription opened by start and from setSaving, and reads the provider's current value itself.
 * The option and locked boxes are VatOptionBox widgets, which paint their own border and run their
 * tap on a left release.
 */
#include "features/staff/settings/widgets/vat_settings_card.h"

#include "features/staff/settings/state/parametres_fiscaux_controller.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/settings_form_card.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

VatSettingsCard::VatSettingsCard(Scope scope, const QString& objectName, const QString& title,
                                 const QString& subtitle, const QString& errorText, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(objectName);
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    card_ = new SettingsFormCard(title, subtitle, {}, this);
    card_->body()->setSpacing(space::s12);
    outer->addWidget(card_);

    loading_ = new QWidget(card_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->setContentsMargins(0, space::s24, 0, space::s24);
    loadingColumn->addWidget(new Spinner(24, 2.5, loading_), 0, Qt::AlignCenter);
    card_->body()->addWidget(loading_);

    error_ = new QWidget(card_);
    auto* errorColumn = new QVBoxLayout(error_);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorColumn->setSpacing(space::s8);
    auto* errorLabel = new WrapLabel(errorText, error_);
    errorLabel->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.error).applyTo(errorLabel);
    errorColumn->addWidget(errorLabel);
    auto* retry = new QPushButton(u"Réessayer"_s, error_);
    retry->setObjectName(objectName + u"Retry"_s);
    TavikButtonStyles::small().applyTo(retry, ButtonKind::outlined);
    retry->setIcon(kitIconForButton(KitIcon::refresh, 16, c.primary, c.textTertiary));
    errorColumn->addWidget(retry, 0, Qt::AlignLeft);
    card_->body()->addWidget(error_);
    // Nothing is updated here directly: the provider's next state arrives through the
    // subscription, and refresh then swaps the error out.
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(parametresFiscauxControllerProvider); });
}

void VatSettingsCard::start() {
    // The immediate first call gives the spinner and the error their initial visibility. It can
    // also reach the pure virtual fill, which is why the base constructor does not subscribe
    // itself.
    scope_.listen(
        parametresFiscauxControllerProvider, this, [this](const auto&) { refresh(); }, FireImmediately);
}

void VatSettingsCard::setSaving(bool saving) {
    // The flag is set before the rebuild because a subclass's fill can read isSaving() to decide
    // what to show.
    saving_ = saving;
    refresh();
}

void VatSettingsCard::refresh() {
    const AsyncValue<ParametresFiscaux> value = scope_.read(parametresFiscauxControllerProvider);
    // A value held during a reload or beside an error does not count as data, so at most one of
    // spinner, error and content is up.
    const bool showData = value.hasValue() && !value.isLoading() && !value.hasError();
    loading_->setVisible(value.isLoading());
    error_->setVisible(!value.isLoading() && value.hasError());
    if (content_) {
        // A tap can lead here from inside the mouse handler of a box in this very content.
        // Deleting at once would destroy that box while its handler runs, so deleteLater leaves it
        // to the event loop, and hiding takes the old content off the card meanwhile.
        content_->hide();
        content_->deleteLater();
        // Cleared even when no new content follows, so that a later refresh does not reach the
        // widget already due for deletion.
        content_ = nullptr;
    }
    if (!showData) {
        return;
    }
    content_ = new QWidget(card_);
    content_->setObjectName(objectName() + u"Content"_s);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    // Passing content_ as parent ties the widgets built by fill to it, so the next rebuild
    // disposes of them together.
    fill(column, content_, value.value());
    card_->body()->addWidget(content_);
}

namespace {

// The box of an option or of a locked value: its mark, an optional caption, the value in bold and
// an optional description.
VatOptionBox* vatChoiceBox(QWidget* parent, const QPixmap& mark, const QString& caption, const QString& value,
                           const std::optional<QString>& description, bool selected,
                           std::function<void()> onTap) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* box = new VatOptionBox(selected, std::move(onTap), parent);
    // The box itself holds no text, only child labels, so the value is set as the name for
    // assistive tools.
    box->setAccessibleName(value);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(space::s14, space::s12, space::s14, space::s12);
    row->setSpacing(space::s12);
    auto* icon = new QLabel(box);
    icon->setPixmap(mark);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    const auto line = [&](const QString& text, const AppTextStyle& style) {
        auto* label = new WrapLabel(text, box);
        label->setWordWrap(true);
        style.applyTo(label);
        texts->addWidget(label);
    };
    // A missing caption or description adds no label at all, which avoids an empty row and its
    // spacing.
    if (!caption.isEmpty()) {
        line(caption, t.caption.withColor(c.textSecondary));
    }
    line(value, t.bodyMedium.weight(700).withColor(c.textPrimary));
    if (description) {
        line(*description, t.bodySmall.withColor(c.textSecondary));
    }
    row->addLayout(texts, 1);
    return box;
}

}  // namespace

QWidget* VatSettingsCard::option(QWidget* parent, const QString& name, const QString& label,
                                 const std::optional<QString>& description, bool selected,
                                 std::function<void()> onTap) {
    const AppColors& c = colors(this);
    const QPixmap mark = kitIconPixmap(selected ? KitIcon::checkCircleFilled : KitIcon::emptyCircle, 20,
                                       selected ? c.accent : c.textSecondary);
    VatOptionBox* box = vatChoiceBox(parent, mark, {}, label, description, selected, std::move(onTap));
    box->setObjectName(name);
    return box;
}

QWidget* VatSettingsCard::readOnly(QWidget* parent, const QString& caption, const QString& value,
                                   const std::optional<QString>& description) {
    const QPixmap lock = kitIconPixmap(KitIcon::lockOutline, 20, colors(this).textSecondary);
    // The empty callback makes the box inert: it gets no hand cursor and a release on it does
    // nothing.
    VatOptionBox* box = vatChoiceBox(parent, lock, caption, value, description, false, {});
    // The name derives from the card's own: "tauxTvaAcompteCard" gives
    // "tauxTvaAcompteCardReadOnly". The content, retry button and saving row follow the same
    // scheme.
    box->setObjectName(objectName() + u"ReadOnly"_s);
    return box;
}

QWidget* VatSettingsCard::note(QWidget* parent, const QString& text) {
    const AppColors& c = colors(this);
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s8);
    auto* icon = new QLabel(row);
    icon->setPixmap(kitIconPixmap(KitIcon::infoCircle, 16, c.textSecondary));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new WrapLabel(text, row);
    label->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(label);
    line->addWidget(label, 1);
    return row;
}

QWidget* VatSettingsCard::savingRow(QWidget* parent, const QString& text) {
    auto* row = new QWidget(parent);
    row->setObjectName(objectName() + u"Saving"_s);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(space::s8);
    line->addWidget(new Spinner(16, 2.0, row));
    auto* label = new WrapLabel(text, row);
    label->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(label);
    line->addWidget(label, 1);
    return row;
}

VatOptionBox::VatOptionBox(bool selected, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), selected_(selected), onTap_(std::move(onTap)) {
    if (onTap_) {
        setCursor(Qt::PointingHandCursor);
    }
}

void VatOptionBox::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = selected_ ? 2.0 : 1.0;
    painter.setPen(QPen(selected_ ? c.accent : c.border, width));
    painter.setBrush(selected_ ? c.accentSoft : c.surface);
    // A pen is centred on its path, so the rectangle shrinks by half the pen width on each side: 1
    // for the selected width of 2, 0.5 for the width of 1. Without this the outer half of the
    // border would be clipped at the widget's edge.
    drawRounded(painter, QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), radius::card);
}

void VatOptionBox::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press even when the pointer has left it.
    // The position test lets a user cancel a tap by dragging off the box.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        // The tap can set off a rebuild that schedules this box for deletion. Running a local copy
        // keeps the callback and its captures alive until it returns, whatever happens to the
        // member.
        const auto tap = onTap_;
        tap();
    }
    QFrame::mouseReleaseEvent(event);
}

}  // namespace tavik::settings
