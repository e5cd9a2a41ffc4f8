/*
 * Lays a message box out on one row: the icon or leading widget, the text, then the controls. The
 * text sits directly on the row until a title or a block needs a column, and `textColumn` then
 * puts one in its place. With `actionsBelow` the column exists from the start and its last line
 * takes the controls. `colorsOf` supplies the tones of the labels, the text buttons and the
 * painted box, so that they agree.
 */
#include "shared/components/kit_notice.h"

#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast_overlay.h"
#include "shared/components/wrap_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

KitNotice::Colors KitNotice::colorsOf(Kind kind, const QWidget* context) {
    const AppColors& c = colors(context);
    switch (kind) {
        case Kind::positive:
            return {c.successSurface, c.successBorder, c.successText, c.success};
        case Kind::warning:
            return {c.warningSurface, c.warningBorder, c.warningText, c.warning};
        case Kind::error:
            return {c.errorSurface, c.errorBorder, c.errorText, c.danger};
        // Leaves the switch for the neutral colours below, where only the signal colour is
        // particular to information.
        case Kind::information:
            break;
    }
    return {c.surfaceMuted, c.border, c.textPrimary, c.info};
}

// The parameter is moved into `config_`, so the body reads `config_` alone: `config` no longer
// holds its strings.
KitNotice::KitNotice(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    setObjectName(config_.objectName);
    const Colors tones = colorsOf(config_.kind, this);
    const AppTextStyles& t = textStyles(this);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(config_.margins);
    row_->setSpacing(config_.spacing);
    if (config_.icon) {
        auto* icon = new QLabel(this);
        icon->setPixmap(
            kitIconPixmap(*config_.icon, config_.iconSize, config_.signalIcon ? tones.signal : tones.text));
        icon->setFixedSize(config_.iconSize, config_.iconSize);
        row_->addWidget(icon, 0, Qt::AlignTop);
        icon_ = icon;
    }
    text_ = new WrapLabel(config_.text, this);
    text_->setObjectName(config_.objectName + u"Texte"_s);
    text_->setWordWrap(true);
    (config_.textSize == TextSize::medium ? t.bodyMedium : t.bodySmall).withColor(tones.text).applyTo(text_);
    if (config_.actionsBelow) {
        texts_ = new QVBoxLayout;
        texts_->setSpacing(space::s4);
        texts_->addWidget(text_);
        actions_ = new QHBoxLayout;
        actions_->setSpacing(space::s8);
        // The stretch comes first and takes the free width, which pushes each control added after
        // it to the right.
        actions_->addStretch(1);
        texts_->addLayout(actions_);
        row_->addLayout(texts_, 1);
    } else {
        // The text alone stretches, so controls added later to the row end up at its right edge.
        row_->addWidget(text_, 1);
    }
    // Comes last because `setTitle` may call `textColumn`, which looks for the text on the row.
    if (!config_.title.isEmpty()) {
        setTitle(config_.title);
    }
}

// The label is made at the first call and reused afterwards. An empty title given later clears the
// text but keeps the label.
void KitNotice::setTitle(const QString& title) {
    if (title_) {
        if (title_->text() != title) {
            title_->setText(title);
        }
        return;
    }
    title_ = new WrapLabel(title, this);
    title_->setObjectName(config_.objectName + u"Titre"_s);
    title_->setWordWrap(true);
    textStyles(this).bodyMedium.weight(600).withColor(colorsOf(config_.kind, this).text).applyTo(title_);
    textColumn()->insertWidget(0, title_);
}

// With an icon the text is at index 1: the column goes in at 1 too, and controls already at 2 and
// beyond stay at its right. The index has to be read before the text leaves the row.
QVBoxLayout* KitNotice::textColumn() {
    if (!texts_) {
        // The text moves into a column, in its place on the row.
        const int at = row_->indexOf(text_);
        row_->removeWidget(text_);
        texts_ = new QVBoxLayout;
        texts_->setSpacing(space::s4);
        texts_->addWidget(text_);
        row_->insertLayout(at, texts_, 1);
    }
    return texts_;
}

// With a title, a text and the actions' line the count is 3, so the block goes in at 2. Successive
// blocks keep the order of their calls.
void KitNotice::addContent(QWidget* content) {
    content->setParent(this);
    QVBoxLayout* column = textColumn();
    // Before the actions' line, which stays last.
    column->insertWidget(actions_ ? column->count() - 1 : column->count(), content);
}

void KitNotice::setLeading(QWidget* leading) {
    leading->setParent(this);
    if (icon_) {
        // `replaceWidget` hands back the old layout item, which is the caller's to delete; the
        // widget it held is not deleted with it.
        delete row_->replaceWidget(icon_, leading);
        // Hidden at once, since `deleteLater` leaves it alive until the event loop runs. A leading
        // widget set by an earlier call is disposed of the same way.
        icon_->hide();
        icon_->deleteLater();
    } else {
        row_->insertWidget(0, leading, 0, Qt::AlignTop);
    }
    icon_ = leading;
}

QString KitNotice::title() const {
    return title_ ? title_->text() : QString();
}

void KitNotice::setText(const QString& text) {
    if (text_->text() != text) {
        text_->setText(text);
    }
}

QString KitNotice::text() const {
    return text_->text();
}

QPushButton* KitNotice::textButton(const QString& label, std::function<void()> onTap) {
    auto* button = new QPushButton(label, this);
    TavikButtonStyle style = TavikButtonStyles::small();
    style.foreground = colorsOf(config_.kind, this).text;
    style.applyTo(button, ButtonKind::text);
    connect(button, &QPushButton::clicked, this, std::move(onTap));
    addControl(button);
    return button;
}

// A later call returns the first button unchanged and ignores its own label and callback.
QPushButton* KitNotice::setAction(const QString& label, std::function<void()> onTap) {
    if (!action_) {
        action_ = textButton(label, std::move(onTap));
        keepToastsClearOf(this);
    }
    return action_;
}

// The first button added becomes the notice's action, with the toast handling that goes with it;
// later ones are plain text buttons.
QPushButton* KitNotice::addAction(const QString& label, std::function<void()> onTap) {
    if (!action_) {
        return setAction(label, std::move(onTap));
    }
    return textButton(label, std::move(onTap));
}

void KitNotice::addControl(QWidget* control) {
    control->setParent(this);
    (actions_ ? actions_ : row_)->addWidget(control, 0, Qt::AlignVCenter);
}

void KitNotice::paintEvent(QPaintEvent*) {
    const Colors tones = colorsOf(config_.kind, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A one-pixel pen is centred on its path: inset by half a pixel, the border of a box 100 wide
    // runs from 0 to 100 and is not clipped at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), config_.radius, config_.radius);
    painter.fillPath(shape, tones.fill);
    painter.setPen(QPen(tones.border, 1));
    painter.drawPath(shape);
}

}  // namespace tavik
