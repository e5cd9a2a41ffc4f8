/*
 * Lets the user pick one article of a supplier from a searchable dialog. A listener on the
 * supplier's provider keeps the latest list, and one fill step rebuilds the rows from it, both
 * when a list arrives and at each change of the query. A click on a row closes the dialog with
 * that article, which the awaiting coroutine returns. The rows paint their own text instead of
 * holding labels.
 */
#include "features/staff/stocks/entree_stock/widgets/entree_stock_article_picker.h"

#include "features/staff/stocks/entree_stock/state/entree_stock_providers.h"
#include "features/staff/stocks/entree_stock/widgets/entree_stock_picker_frame.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/kit_card.h"
#include "theme/context_extensions.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// One article: its label (two lines at most) and its unit at the right, a line under it.
class ArticleRow : public QWidget {
  public:
    ArticleRow(InventoryItem item, QWidget* parent) : QWidget(parent), item_(std::move(item)) {
        setObjectName(u"articlePickerRow"_s);
        setAccessibleName(item_.libelle);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        // Layouts ask for heightForWidth() only when the size policy has this flag set, so both it
        // and the override are needed for rows that grow with their label.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // The texts are painted, so no child label holds them; the property makes them readable
        // from outside the row.
        setProperty("shownTexts", QStringList{item_.libelle, item_.unite});
    }
    bool hasHeightForWidth() const override { return true; }
    // The label is measured in a very tall box so that wrapping alone sets its height, then cut to
    // two lines, and 20 is added for the 10 pixels that paintEvent() leaves above and below. With
    // a line spacing of 16, one line gives 36, raised to 48; two lines give 52, and so do three.
    int heightForWidth(int w) const override {
        const QFontMetrics m(font());
        const QRect r =
            m.boundingRect(QRect(0, 0, std::max(1, labelWidth(w)), 10000), Qt::TextWordWrap, item_.libelle);
        return std::max(48, std::min(r.height(), 2 * m.lineSpacing()) + 20);
    }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics m(font());
        p.setPen(colors(this).textSecondary);
        const int unitWidth = m.horizontalAdvance(item_.unite);
        p.drawText(QRect(width() - unitWidth - 8, 0, unitWidth + 4, height()),
                   Qt::AlignVCenter | Qt::AlignRight, item_.unite);
        p.setPen(colors(this).textPrimary);
        p.drawText(QRect(8, 10, labelWidth(width()), height() - 20), Qt::TextWordWrap | Qt::AlignVCenter,
                   item_.libelle);
        p.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    }
    // The release must still be inside the row, so a press that slides off it picks nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            closeTavikModal(this, item_);
        }
    }

  private:
    // heightForWidth() and paintEvent() share this width, so the text wraps when painted as it did
    // when measured. For a row of 400 and a unit 20 wide it is 348: the label runs from 8 to 356
    // and the unit's box starts at 372.
    int labelWidth(int w) const { return w - 24 - QFontMetrics(font()).horizontalAdvance(item_.unite) - 8; }
    InventoryItem item_;
};

}  // namespace

QCoro::Task<std::optional<InventoryItem>> showEntreeStockArticlePicker(QWidget* context, Scope scope,
                                                                       QString fournisseurId) {
    auto* frame =
        new EntreeStockPickerFrame(std::nullopt, u"Choisir l'article"_s, u"Rechercher un article"_s, 640);
    frame->setObjectName(u"entreeStockArticlePicker"_s);
    // Shared by the query callback and the listener, so typing filters the list received last. The
    // optional tells "nothing received yet" from a supplier without articles.
    auto latest = std::make_shared<std::optional<QList<InventoryItem>>>();
    const auto fill = [frame, latest] {
        if (!*latest) {
            return;
        }
        const QString query = frame->query();
        QWidget* parent = nullptr;
        for (const InventoryItem& item : **latest) {
            if (!query.isEmpty() && !item.libelle.toLower().contains(query)) {
                continue;
            }
            // The list is begun at the first match, so a null `parent` after the loop means that
            // nothing matched.
            if (!parent) {
                parent = frame->beginList(0);
            }
            frame->addTile(new ArticleRow(item, parent));
        }
        if (!parent) {
            frame->showEmpty(KitIcon::searchOff, u"Aucun article ne correspond."_s, std::nullopt);
            return;
        }
        frame->showList();
    };
    frame->setOnQuery(fill);
    const auto& provider = articlesParFournisseurProvider(fournisseurId);
    // FireImmediately hands over the current state at once, so the frame shows its progress or a
    // list without waiting for a change.
    scope.listen(
        provider, frame,
        [frame, scope, latest, fill, &provider](const AsyncValue<QList<InventoryItem>>& value) {
            // A reload keeps the present page on screen; the progress is for a load with neither a
            // value nor an error before it.
            if (value.isLoading()) {
                if (!value.hasValue() && !value.hasError()) {
                    frame->showLoading();
                }
                return;
            }
            if (value.hasError()) {
                frame->showError(u"Impossible de charger les articles du fournisseur."_s,
                                 [scope, &provider] { scope.invalidate(provider); });
                return;
            }
            *latest = value.value();
            fill();
        },
        FireImmediately);
    auto card = std::make_unique<KitCard>(frame, KitCard::Fill::card, 560);
    card->setObjectName(u"entreeStockArticlePickerCard"_s);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto choosing = showTavikModal<InventoryItem>(context, std::move(card), options);
    co_return co_await choosing;
}

}  // namespace tavik::stocks
