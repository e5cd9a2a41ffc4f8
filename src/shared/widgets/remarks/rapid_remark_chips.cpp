/*
 * Gives ready-made remark chips and a clear button to a text field, whichever of three Qt editor
 * types it is. RemarkField hides the type, and the chips and the button derive what they show from
 * the field's text. A click rewrites that text, and the field's change signal leads to refresh(),
 * which sets the check marks and the button's visibility just as it does when the user types.
 */
#include "shared/widgets/remarks/rapid_remark_chips.h"

#include "shared/utils/mnemonic_text.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include "shared/layouts/flow_layout.h"
#include "shared/widgets/remarks/rapid_remark.h"
#include "theme/context_extensions.h"

namespace tavik {

// ---- field ----

RemarkField::RemarkField(QLineEdit* field) : widget_(field) {}
RemarkField::RemarkField(QPlainTextEdit* field) : widget_(field) {}
RemarkField::RemarkField(QTextEdit* field) : widget_(field) {}

// A widget of none of the three types reads as an empty text.
QString RemarkField::text() const {
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        return line->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) {
        return plain->toPlainText();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget_)) {
        return rich->toPlainText();
    }
    return {};
}

void RemarkField::setText(const QString& text) const {
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        line->setText(text);
        // The cursor goes to the end so that typing continues after the new text.
        line->setCursorPosition(int(text.size()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) {
        plain->setPlainText(text);
        plain->moveCursor(QTextCursor::End);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget_)) {
        rich->setPlainText(text);
        rich->moveCursor(QTextCursor::End);
    }
}

// The connection ends with the context object, so a callback that captures it is not called once
// it is destroyed. QLineEdit's signal carries the text, which Qt lets a callback without
// parameters ignore.
void RemarkField::onTextChanged(QObject* context, std::function<void()> onChange) const {
    if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
        QObject::connect(line, &QLineEdit::textChanged, context, onChange);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) {
        QObject::connect(plain, &QPlainTextEdit::textChanged, context, onChange);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget_)) {
        QObject::connect(rich, &QTextEdit::textChanged, context, onChange);
    }
}

// ---- chip ----

RapidRemarkChip::RapidRemarkChip(const QString& remark, QWidget* parent)
    : QAbstractButton(parent), remark_(remark) {
    // Escaped so that an ampersand in a remark does not become a keyboard shortcut; painting and
    // measuring use the raw remark_.
    setText(escapeMnemonic(remark));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(remark);
}

QSize RapidRemarkChip::sizeHint() const {
    const QFontMetrics metrics(textStyles(this).bodySmall.weight(500).font());
    // Measured with the font paintEvent draws with, plus 16 on each side; the two fonts must
    // change together.
    return {metrics.horizontalAdvance(remark_) + 32, 38};
}

void RapidRemarkChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const bool dark = themeOf(this).brightness() == Brightness::dark;
    const bool selected = isChecked();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, selected ? withOpacity(c.primary, 0.125) : c.surfaceRaised);
    if (!selected && underMouse()) {
        painter.fillPath(shape, c.primaryWash);
    }
    painter.setPen(
        QPen(selected ? withOpacity(c.primary, dark ? 0.525 : 0.40) : c.border, hasFocus() ? 1.5 : 1));
    painter.drawPath(shape);
    painter.setFont(textStyles(this).bodySmall.weight(500).font());
    painter.setPen(selected ? c.accent : c.textPrimary);
    painter.drawText(rect(), Qt::AlignCenter, remark_);
}

// ---- chips ----

RapidRemarkChips::RapidRemarkChips(RemarkField field, QStringList remarks, QWidget* parent)
    : QWidget(parent), field_(field), remarks_(std::move(remarks)) {
    setObjectName(QStringLiteral("rapidRemarkChips"));
    auto* flow = new FlowLayout(this, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& remark : remarks_) {
        auto* chip = new RapidRemarkChip(remark, this);
        chips_.append(chip);
        flow->addWidget(chip);
        // The chip's own toggling is replaced by the text's: it shows what the text holds.
        connect(chip, &QAbstractButton::clicked, this, [this, remark] {
            // With "bien cuit" on the chip, "sans sel" becomes "sans sel, bien cuit", and a second
            // click gives "sans sel" back. The click has already flipped the check mark by now, so
            // refresh() sets it from the text, and changed goes out last, when field and chips are
            // up to date.
            const QString next = toggleRapidRemark(field_.text(), remark);
            field_.setText(next);
            refresh();
            Q_EMIT changed(next);
        });
    }
    field_.onTextChanged(this, [this] { refresh(); });
    refresh();
}

void RapidRemarkChips::refresh() {
    const QStringList present = rapidRemarkParts(field_.text());
    for (RapidRemarkChip* chip : chips_) {
        // setChecked() does not emit clicked, so this does not rewrite the text in turn. While the
        // user edits inside a remark, its part no longer matches and the chip goes off.
        chip->setChecked(present.contains(chip->remark()));
    }
}

// ---- clear button ----

RemarkClearButton::RemarkClearButton(RemarkField field, QWidget* parent)
    : IconButton(KitIcon::close, QStringLiteral("Effacer le texte"), parent, 36, 18), field_(field) {
    setObjectName(QStringLiteral("remarkClear"));
    connect(this, &QToolButton::clicked, this, [this] {
        field_.clear();
        Q_EMIT cleared();
    });
    field_.onTextChanged(this, [this] { refresh(); });
    refresh();
}

void RemarkClearButton::refresh() {
    // Shown only once placed: a widget shown without a parent would open a window of its own.
    const bool wanted = !field_.text().isEmpty();
    if (parentWidget() || !wanted) {
        setVisible(wanted);
    }
}

void RemarkClearButton::changeEvent(QEvent* event) {
    // Makes up for the showing that refresh() held back while there was no parent; Qt also hides a
    // widget when it is given a new one.
    if (event->type() == QEvent::ParentChange) {
        refresh();
    }
    IconButton::changeEvent(event);
}

}  // namespace tavik
