#pragma once

// The frame of the establishment's creation sheets: a title and subtitle with a close icon, a
// scrolling body, and the footer with "Annuler" and the primary action.

#include "platform/state/scope.h"
#include "theme/app_metrics.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::etablissement {

class EtablissementSheet : public QWidget {
    Q_OBJECT
  public:
    // `sheetRules` ends the sheet's one style sheet (the rules of the widgets the subclass adds).
    EtablissementSheet(Scope scope, const QString& title, const QString& subtitle,
                       const QString& primaryLabel, int maxWidth, const QString& sheetRules = {},
                       QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    TavikSheetFooter* footer() const { return footer_; }
    const Scope& scope() const { return scope_; }
    void setSubmitting(bool submitting);
    // False once the sheet is gone or its modal closes: a late answer is then dropped.
    static bool stillShown(const QPointer<EtablissementSheet>& sheet);

    QSize sizeHint() const override;

  protected:
    static constexpr qreal kSurfaceRadius = radius::block;

    virtual void onPrimary() = 0;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Scope scope_;
    int maxWidth_;
    QScrollArea* scroll_;
    QVBoxLayout* body_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::etablissement
