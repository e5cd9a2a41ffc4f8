/*
 * Builds the widgets that the catalogue's sheets are made of, each laying out its children once,
 * in its constructor, with colours and text styles looked up from a widget. What changes later is
 * the note under a drop-down: the help and the error are stored separately, and the note is
 * redrawn from both each time one changes. The sheet and the loading field also paint their own
 * rounded outline. Children belong to their Qt parent, which destroys them with itself.
 */
#include "features/admin/banque/widgets/banque_composants.h"

#include "shared/components/kit_text_field.h"
#include "shared/components/spinner.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::banque {

using namespace Qt::StringLiterals;

namespace {

QLabel* banqueFieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    textStyles(parent).labelMedium.weight(600).withColor(colors(parent).textPrimary).applyTo(label);
    return label;
}

// Starts hidden, so that an empty note takes no room in the layout until showBanqueNote has
// something to show. With plain text, markup in a message appears as written instead of being
// rendered.
QLabel* banqueNote(QWidget* parent) {
    auto* note = new WrapLabel(parent);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    note->hide();
    return note;
}

// The error wins over the help when both are present. With neither, the previous text stays in the
// label, which is simply hidden. The style is applied again at each call because the same label
// passes from one colour to the other.
void showBanqueNote(QLabel* note, const std::optional<QString>& help, const std::optional<QString>& error) {
    const AppColors& c = colors(note);
    if (error) {
        textStyles(note).bodySmall.withColor(c.danger).applyTo(note);
        note->setText(*error);
    } else if (help) {
        textStyles(note).bodySmall.withColor(c.textSecondary).applyTo(note);
        note->setText(*help);
    }
    note->setVisible(error || help);
}

}  // namespace

BanqueSheetSurface::BanqueSheetSurface(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"banqueSheetSurface"_s);
    // A maximum, not a fixed width: the sheet can be narrower, and its title and subtitle then
    // wrap.
    setMaximumWidth(kMaxWidth);
    const AppColors& c = colors(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = verticalScrollArea(this);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    contentWidget_ = new QWidget(scroll);
    contentWidget_->setAutoFillBackground(false);
    scroll->setWidget(contentWidget_);
    auto* column = new QVBoxLayout(contentWidget_);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    // The spacing is zero here and in content_, so the gaps are those added explicitly; a sheet
    // that fills content() has to add its own.
    column->setSpacing(0);
    auto* heading = new WrapLabel(title, contentWidget_);
    heading->setObjectName(u"banqueSheetTitle"_s);
    heading->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(heading);
    column->addWidget(heading);
    column->addSpacing(space::s4);
    auto* sub = new WrapLabel(subtitle, contentWidget_);
    sub->setObjectName(u"banqueSheetSubtitle"_s);
    sub->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(sub);
    column->addWidget(sub);
    column->addSpacing(space::s20);
    // Created without a parent: addLayout below places it in the column, which then owns it. Rows
    // added later through content() therefore stay between the subtitle and the final stretch.
    content_ = new QVBoxLayout;
    content_->setSpacing(0);
    column->addLayout(content_);
    // The stretch comes last and takes the spare height, which keeps a short sheet's content at
    // the top.
    column->addStretch(1);
}

void BanqueSheetSurface::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surface);
    // Half a pixel inside each edge, a pen 1 wide covers whole pixels and is not cut by the
    // widget's border: at 640 wide, the outline runs from x = 0.5 to x = 639.5.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
}

KitTextField* newBanqueField(const QString& label, const QString& objectName, BanqueChampOptions options,
                             QWidget* parent) {
    // C++ requires these designated initialisers to follow the order in which the options struct
    // declares its members. An absent help is passed as an empty string.
    auto* field = new KitTextField({.label = label,
                                    .objectName = objectName,
                                    .maxLines = options.lines,
                                    .maxLength = options.maxLength,
                                    .counter = KitTextField::Counter::hidden,
                                    .hints = options.digitsOnly ? Qt::ImhDigitsOnly : Qt::ImhNone,
                                    .help = options.help.value_or(QString()),
                                    .errorHidesHelp = true,
                                    .look = KitTextField::Look::standard,
                                    .caption = KitTextField::Caption::primary,
                                    // A multi-line one shows all its lines, however few it holds.
                                    .fixedLinesMargin = 20},
                                   parent);
    // The input hint only guides on-screen keyboards; the validator is what refuses other
    // characters, typed or pasted. Its pattern also accepts an empty text, so the field can be
    // cleared. The line edit is its parent, and the two are destroyed together.
    if (options.digitsOnly) {
        field->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), field->lineEdit()));
    }
    return field;
}

// `onChoose` must hold a function: it is called without a test, and an empty std::function throws
// when called.
BanqueSelecteur::BanqueSelecteur(const QString& label, const QList<QPair<QString, QVariant>>& choices,
                                 const QVariant& current, std::function<void(const QVariant&)> onChoose,
                                 const std::optional<QString>& help, QWidget* parent)
    : QWidget(parent), help_(help) {
    setObjectName(u"banqueSelecteur"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    column->addWidget(banqueFieldLabel(label, this));
    combo_ = new KitDropDown(this);
    combo_->setAccessibleName(label);
    combo_->setMaxVisibleItems(10);
    // An account's long name must not widen the sheet past its window: the field takes the
    // column's width and cuts what does not fit; its list shows every name.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(12);
    for (const auto& choice : choices) {
        combo_->addItem(choice.first, choice.second);
        // The test follows addItem, so count() - 1 is the index of the item just added. If several
        // values equal `current`, the last one is selected.
        if (choice.second == current) {
            combo_->setCurrentIndex(combo_->count() - 1);
        }
    }
    textStyles(this).bodyMedium.withColor(colors(this).textPrimary).applyTo(combo_);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so code that sets
    // the selection does not call onChoose. The value is read back from the combo box because
    // `choices` is not kept. The callback is moved into the lambda, which lives as long as the
    // connection.
    connect(combo_, &KitDropDown::activated, this,
            [this, onChoose = std::move(onChoose)](int index) { onChoose(combo_->itemData(index)); });
    column->addWidget(combo_);
    note_ = banqueNote(this);
    column->addWidget(note_);
    // Has to come after note_ is created. It shows the help received at construction, as there is
    // no error yet.
    refreshNote();
}

// While an error is shown, the new help is only stored; it appears once setError receives no
// value.
void BanqueSelecteur::setHelp(const std::optional<QString>& help) {
    help_ = help;
    refreshNote();
}

// The error stays until the next call, whatever the user chooses meanwhile. Passing no value
// brings the help back, or hides the note if there is none.
void BanqueSelecteur::setError(const std::optional<QString>& error) {
    error_ = error;
    refreshNote();
}

void BanqueSelecteur::refreshNote() {
    showBanqueNote(note_, help_, error_);
}

BanqueChargementChamp::BanqueChargementChamp(const QString& label, QWidget* parent) : QWidget(parent) {
    setObjectName(u"banqueChargementChamp"_s);
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s14, 0, space::s14, 0);
    row->setSpacing(space::s12);
    row->addWidget(new Spinner(16, 2.0, this));
    auto* text = new QLabel(label, this);
    textStyles(this).bodyMedium.withColor(colors(this).textSecondary).applyTo(text);
    row->addWidget(text, 1);
}

void BanqueChargementChamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors(this).border, 1));
    // Without a brush only the outline is drawn, and what lies behind the box stays visible.
    painter.setBrush(Qt::NoBrush);
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
}

BanqueBandeau::BanqueBandeau(Kind kind, KitIcon icon, const QString& title, const QString& text,
                             QWidget* parent)
    : KitNotice({.kind = kind,
                 .icon = icon,
                 .text = text,
                 .title = title,
                 .signalIcon = true,
                 .radius = 14,
                 .margins = {14, 14, 14, 14},
                 .objectName = u"banqueBandeau"_s},
                parent) {
    // The label belongs to the base class and exists only once its constructor has run, hence a
    // call in the body.
    textLabel()->setTextFormat(Qt::PlainText);
}

BanqueBandeau* banqueBandeauLectureSeule(QWidget* parent) {
    return new BanqueBandeau(
        KitNotice::Kind::information, KitIcon::lockOutline, u"Fiche en lecture seule"_s,
        u"Le serveur n’offre aucune route de modification sur la banque : on ne peut aujourd’hui "
        "que créer une fiche ou la supprimer. Corriger un libellé ou poser une TVA d’achat "
        "suggérée demande une évolution du serveur."_s,
        parent);
}

BanqueLigneInfo::BanqueLigneInfo(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"banqueLigneInfo"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::rowInset, 0, space::rowInset);
    row->setSpacing(space::s12);
    auto* name = new WrapLabel(label, this);
    name->setWordWrap(true);
    // Chosen once, from the parent's width at construction: 479 gives 120, while 480 or no parent
    // gives 180. A later resize of the parent does not change it.
    name->setFixedWidth(parent && parent->width() < 480 ? 120 : 180);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(name);
    row->addWidget(name, 0, Qt::AlignTop);
    auto* shown = new WrapLabel(value, this);
    shown->setObjectName(u"banqueLigneValeur"_s);
    shown->setWordWrap(true);
    shown->setTextFormat(Qt::PlainText);
    // Lets the user select the value with the mouse, to copy it.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textStyles(this).bodyMedium.weight(600).withColor(colors(this).textPrimary).applyTo(shown);
    row->addWidget(shown, 1);
}

}  // namespace tavik::banque
