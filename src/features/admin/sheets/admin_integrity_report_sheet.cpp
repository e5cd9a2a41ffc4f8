#include "features/admin/sheets/admin_integrity_report_sheet.h"

#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWidgetItem>

#include <algorithm>
#include <memory>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kReportSheetWidth = 560;
constexpr int kReportMargin = space::s24;
// At most this share of the window's height; the chains scroll inside.
constexpr double kReportHeightShare = 0.85;
// A chain's block: its margin above and below, and the spacing between its lines.
constexpr int kChainMargin = space::s10;
constexpr int kChainSpacing = space::tight;
// A scroll area asks for the height of its content up to 24 lines of its font: the lines built
// with the sheet cover that much, at least, at the sheet's width.
constexpr int kScrollHintLines = 24;
// The warning sign before each anomaly.
constexpr int kWarningSide = 14;

// The warning sign before an anomaly, drawn as a label draws its picture: a label on each line
// would be set up and polished as one for a picture that never changes.
class WarningSign : public QWidget {
  public:
    WarningSign(const QPixmap& pixmap, QWidget* parent) : QWidget(parent), pixmap_(pixmap) {
        setFixedSize(kWarningSide, kWarningSide);
    }

    QSize sizeHint() const override { return {kWarningSide, kWarningSide}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPixmap pixmap = pixmap_;
        if (!isEnabled()) {
            QStyleOption option;
            option.initFrom(this);
            pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        QPainter painter(this);
        style()->drawItemPixmap(&painter, rect(),
                                QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
                                pixmap);
    }

  private:
    QPixmap pixmap_;
};

// The report's lines in order: each chain's head, its anomalies, then a divider. Shared by the
// lines not built yet, each of which knows only its place.
struct ReportLines {
    // A line's chain, and its place in the chain: -1 for the head, an anomaly's index, or the
    // number of anomalies for the divider.
    struct At {
        int chain = 0;
        qsizetype line = 0;
    };

    QList<AdminChainReport> chains;
    // A chain's warning sign, drawn once for all its anomalies: a chain may hold hundreds.
    QList<QPixmap> warnings;
    QList<At> order;

    QWidget* build(qsizetype index, QWidget* parent) const {
        const At at = order.at(index);
        const AdminChainReport& chain = chains.at(at.chain);
        if (at.line < 0) {
            return new AdminChainReportRow(chain, parent);
        }
        if (at.line < chain.anomalies.size()) {
            return new AdminAnomalyLine(chain.anomalies.at(at.line), warnings.at(at.chain),
                                        at.line + 1 == chain.anomalies.size(), parent);
        }
        auto* divider = new QFrame(parent);
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        return divider;
    }
};

}  // namespace

std::pair<std::optional<QColor>, QString> integrityStatutDisplay(IntegrityStatut statut,
                                                                 const QWidget* context) {
    const AppColors& c = colors(context);
    switch (statut) {
        case IntegrityStatut::ok:
            return {c.success, displayText(statut)};
        case IntegrityStatut::anomalie:
            return {c.danger, displayText(statut)};
        case IntegrityStatut::erreurSysteme:
            return {c.warning, displayText(statut)};
        case IntegrityStatut::unknown:
            break;
    }
    return {std::nullopt, displayText(statut)};
}

AdminChainReportRow::AdminChainReportRow(const AdminChainReport& chain, QWidget* parent) : QWidget(parent) {
    setObjectName(u"adminChainReportRow"_s);
    const AppColors& c = colors(this);
    const AppTextStyle body = textStyles(this).bodyMedium.withColor(c.textPrimary);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kChainMargin, 0, chain.anomalies.isEmpty() ? kChainMargin : 0);
    column->setSpacing(kChainSpacing);
    auto* head = new QHBoxLayout;
    head->addWidget(kitLabel(displayText(chain.chainName), body.weight(600), this), 1);
    const auto [color, text] = integrityStatutDisplay(chain.statut, this);
    head->addWidget(new AdminStatusChip(text, color, this), 0, Qt::AlignTop);
    column->addLayout(head);
    QString counts = u"%1 enregistrement(s) vérifié(s)"_s.arg(chain.nbRecordsChecked);
    if (chain.nbAnomalies >= 1) {
        counts += u" · %1 anomalie(s)"_s.arg(chain.nbAnomalies);
    }
    column->addWidget(kitLabel(counts, body.withColor(c.textSecondary), this));
    if (chain.errorMessage) {
        column->addWidget(kitLabel(*chain.errorMessage, body.withColor(c.danger), this));
    }
}

AdminAnomalyLine::AdminAnomalyLine(const AdminIntegrityAnomaly& anomaly, const QPixmap& warning,
                                   bool lastOfChain, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"adminAnomalyLine"_s);
    auto* line = new QHBoxLayout(this);
    // The chain's spacing above each line, and its margin below the last.
    line->setContentsMargins(0, kChainSpacing, 0, lastOfChain ? kChainMargin : 0);
    line->setSpacing(space::s6);
    line->addWidget(new WarningSign(warning, this), 0, Qt::AlignTop);
    line->addWidget(kitLabel(displayText(anomaly.type) + u" \u2014 "_s + anomaly.message,
                             textStyles(this).bodySmall, this),
                    1);
}

AdminIntegrityReportSheet::AdminIntegrityReportSheet(const AdminIntegrityReport& report,
                                                     const QString& restoNom, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"adminIntegrityReportSheet"_s);
    // As wide as the window allows up to 560: the whole width of a phone's, and it follows the
    // window across that width while it is open.
    setMaximumWidth(kReportSheetWidth);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const AppColors& c = colors(this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, c.card);
    setPalette(palette);
    const AppTextStyle body = textStyles(this).bodyMedium.withColor(c.textPrimary);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kReportMargin, kReportMargin, kReportMargin, kReportMargin);
    column->setSpacing(space::s8);
    auto* head = new QHBoxLayout;
    auto* title = kitLabel(u"Rapport d'intégrité"_s, textStyles(this).titleMedium.weight(700), this);
    head->addWidget(title, 1);
    const auto [color, text] = integrityStatutDisplay(report.statutGlobal, this);
    auto* chip = new AdminStatusChip(text, color, this);
    chip->setObjectName(u"adminIntegrityGlobalStatus"_s);
    head->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(head);
    column->addWidget(kitLabel(restoNom, body.withColor(c.textSecondary), this));
    auto* summary = kitLabel(
        u"%1 chaîne(s) vérifiée(s) · %2 avec anomalie(s) · %3 en erreur"_s.arg(report.nbChainsVerified)
            .arg(report.nbChainsWithAnomalies)
            .arg(report.nbChainsWithErrors),
        body.withColor(c.textSecondary), this);
    summary->setObjectName(u"adminIntegritySummary"_s);
    column->addWidget(summary);
    auto* scroll = verticalScrollArea(this);
    auto* rows = new QWidget(scroll);
    scroll->setWidget(rows);
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    auto lines = std::make_shared<ReportLines>();
    lines->chains = report.chains;
    for (int i = 0; i < lines->chains.size(); ++i) {
        const qsizetype anomalies = lines->chains.at(i).anomalies.size();
        lines->warnings.append(
            anomalies == 0 ? QPixmap() : kitIconPixmap(KitIcon::warningTriangle, kWarningSide, c.danger));
        for (qsizetype line = -1; line <= anomalies; ++line) {
            lines->order.append({.chain = i, .line = line});
        }
    }
    // Built with the sheet until they fill what the scroll area asks for: its height, and so the
    // sheet's, is that of real lines. A narrower sheet (a phone's) only makes them taller.
    const int wanted = kScrollHintLines * scroll->fontMetrics().height();
    const int partsWidth = kReportSheetWidth - 2 * kReportMargin;
    const qsizetype count = lines->order.size();
    int builtHeight = 0;
    qsizetype next = 0;
    for (; next < count && builtHeight <= wanted; ++next) {
        QWidget* part = lines->build(next, rows);
        rowsColumn->addWidget(part);
        part->ensurePolished();
        const QWidgetItem item(part);
        builtHeight += item.hasHeightForWidth() ? item.heightForWidth(partsWidth) : item.sizeHint().height();
    }
    if (next < count) {
        auto* rest = new LazyColumn(rows);
        rest->setObjectName(u"adminIntegrityMoreLines"_s);
        rest->setRowHeights(nullptr, std::max(1, builtHeight / int(next)));
        QList<LazyColumn::Entry> entries;
        entries.reserve(count - next);
        for (; next < count; ++next) {
            entries.append({.key = QString::number(next),
                            .build = [lines, next](QWidget* parent) { return lines->build(next, parent); }});
        }
        rest->setEntries(std::move(entries));
        rowsColumn->addWidget(rest);
    }
    rowsColumn->addStretch(1);
    column->addWidget(scroll, 1);
    auto* close = new QPushButton(u"Fermer"_s, this);
    close->setObjectName(u"adminIntegrityClose"_s);
    TavikButtonStyles::standard().applyTo(close, ButtonKind::filled);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(close, 0, Qt::AlignRight);
}

int AdminIntegrityReportSheet::heightForWidth(int width) const {
    return std::min(QWidget::heightForWidth(width), windowHeightShare(this, kReportHeightShare));
}

QSize AdminIntegrityReportSheet::sizeHint() const {
    const QSize own = QWidget::sizeHint();
    return {own.width(), std::min(own.height(), windowHeightShare(this, kReportHeightShare))};
}

}  // namespace tavik::admin
