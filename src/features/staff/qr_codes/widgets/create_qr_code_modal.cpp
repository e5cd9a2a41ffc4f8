#include "features/staff/qr_codes/widgets/create_qr_code_modal.h"

#include "features/staff/qr_codes/state/create_qr_code_form_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMaxCount = 500;

// Why a typed count is refused, or nothing when it is accepted.
std::optional<QString> countProblem(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return u"Nombre requis"_s;
    }
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    if (!ok) {
        return u"Nombre invalide"_s;
    }
    if (count < 1 || count > kMaxCount) {
        return u"Entre 1 et 500"_s;
    }
    return std::nullopt;
}

std::optional<qint64> wholeNumber(const QString& typed) {
    bool ok = false;
    const qint64 value = typed.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

CreateQrCodeModal::CreateQrCodeModal(Scope scope, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent), scope_(scope) {
    setObjectName(u"createQrCodeModal"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The modal's one rule: the grey box of the labels' example.
    setStyleSheet(u"#qrExample { background: %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"_s.arg(
        sheetColor(c.neutralFill)));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s22, space::s24, space::s20);
    column->setSpacing(space::s6);

    auto* title = new QLabel(u"Créer de nouveaux QR Codes"_s);
    t.titleLarge.withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* subtitle = new QLabel(u"Un seul ou plusieurs à la fois."_s);
    subtitle->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    subtitle->setMaximumHeight(int(t.bodyMedium.lineHeightPixels() * 2.2));
    column->addWidget(subtitle);
    column->addSpacing(space::s14);

    const auto digitsOnly = [this] {
        return new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), this);
    };
    const auto labelled = [&](QBoxLayout* into, const QString& caption, const QString& name,
                              const QString& text, const QString& hint, bool digits, int stretch) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(space::s6);
        auto* label = new QLabel(caption);
        t.labelMedium.weight(700).withColor(c.textSecondary).applyTo(label);
        cell->addWidget(label);
        auto* editField =
            new KitTextField({.objectName = name, .look = KitTextField::Look::standard, .bareEdit = true});
        auto* edit = editField->lineEdit();
        // Named by the caption above it, which stands beside other fields' in the row.
        edit->setAccessibleName(caption);
        edit->setText(text);
        edit->setPlaceholderText(hint);
        edit->setMinimumHeight(40);
        t.bodyMedium.withColor(c.textPrimary).applyTo(edit);
        if (digits) {
            edit->setValidator(digitsOnly());
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        cell->addWidget(editField);
        into->addLayout(cell, stretch);
        return std::pair{edit, cell};
    };

    QVBoxLayout* countCell = nullptr;
    std::tie(count_, countCell) =
        labelled(column, u"NOMBRE DE QR À CRÉER (1 à 500)"_s, u"qrCount"_s, QString(), u"Ex: 1"_s, true, 0);
    countError_ = new QLabel;
    countError_->setObjectName(u"qrCountError"_s);
    t.bodySmall.withColor(c.error).applyTo(countError_);
    countError_->setContentsMargins(space::s2, space::s2, 0, 0);
    countError_->hide();
    countCell->addWidget(countError_);
    column->addSpacing(space::s10);

    auto* row = new QHBoxLayout;
    row->setSpacing(space::s12);
    prefix_ = labelled(row, u"PRÉFIXE DU LABEL"_s, u"qrPrefix"_s, u"Table-"_s, QString(), false, 2).first;
    start_ = labelled(row, u"NUMÉRO DE DÉPART"_s, u"qrStart"_s, u"1"_s, u"Ex: 1"_s, true, 1).first;
    column->addLayout(row);
    column->addSpacing(space::s14);

    // A fixed example: the server composes the real labels.
    auto* example = new QFrame;
    example->setObjectName(u"qrExample"_s);
    auto* exampleRow = new QHBoxLayout(example);
    exampleRow->setContentsMargins(space::s14, space::s10, space::s14, space::s10);
    auto* exampleText = new QLabel;
    exampleText->setObjectName(u"qrExampleText"_s);
    t.bodySmall.withColor(c.textSecondary).applyTo(exampleText);
    const QString full = u"Aperçu de l'exemple : Table-0001, Table-0002, Table-0003..."_s;
    exampleText->setText(full);
    exampleText->setToolTip(full);
    exampleText->setWordWrap(true);  // two lines on a phone rather than a cut text
    exampleRow->addWidget(exampleText);
    column->addWidget(example);
    column->addSpacing(space::s18);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Créer"_s,
                                    .onPrimary = [this] { create(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    column->addWidget(footer_);
    setContent(body);

    connect(count_, &QLineEdit::returnPressed, this, [this] { create(); });
    scope_.listen(
        createQrCodeFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

void CreateQrCodeModal::render() {
    const bool submitting = scope_.read(createQrCodeFormNotifierProvider).isSubmitting;
    footer_->setSubmitting(submitting);
    if (TavikModalOverlay* overlay = TavikModalOverlay::of(this)) {
        overlay->setBarrierDismissible(!submitting);
    }
}

void CreateQrCodeModal::create() {
    if (scope_.read(createQrCodeFormNotifierProvider).isSubmitting) {
        return;
    }
    const std::optional<QString> problem = countProblem(count_->text());
    countError_->setText(problem.value_or(QString()));
    countError_->setVisible(problem.has_value());
    if (problem) {
        return;
    }
    const qint64 count = count_->text().trimmed().toLongLong();
    const QString prefix = prefix_->text();
    const std::optional<qint64> start = wholeNumber(start_->text());
    launch(this, [this, count, prefix, start]() -> QCoro::Task<> {
        QPointer<CreateQrCodeModal> guard(this);
        const Scope scope = scope_;
        auto submitting = scope.notifier(createQrCodeFormNotifierProvider).submit(count, prefix, start);
        const bool created = co_await submitting;
        if (!guard) {
            co_return;
        }
        if (created) {
            Toast::success(this, u"QR codes créés"_s, u"Les QR codes ont été générés avec succès."_s);
            closeTavikModal(this);
            co_return;
        }
        const std::optional<QString> error = scope.read(createQrCodeFormNotifierProvider).globalError;
        Toast::error(this, u"Erreur"_s, error.value_or(u"Une erreur est survenue, réessayez"_s));
    });
}

}  // namespace tavik::qr_codes
