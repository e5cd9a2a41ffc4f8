#pragma once

// The body of an establishment detail page: a spinner while its record first loads, the error
// view with "Réessayer" when it fails, then the page's own content, which the page adds (once, at
// the first data) and shows. A reload keeps what is shown until its answer.

#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/state/async_value.h"

#include <QStackedWidget>
#include <QString>

#include <functional>

namespace tavik::etablissement {

class EtablissementDetailStack : public QStackedWidget {
    Q_OBJECT
  public:
    EtablissementDetailStack(const QString& errorMessage, std::function<void()> retry, int spinnerSize,
                             double spinnerStroke, QWidget* parent = nullptr);

    EtablissementErrorState* errorState() const { return failed_; }

    // Shows the spinner or the error for `value`, or keeps what is shown; true when the page is
    // to show the value's data.
    template <class T>
    bool showsData(const AsyncValue<T>& value) {
        switch (asyncShown(value)) {
            case AsyncShown::loading:
                setCurrentWidget(loading_);
                return false;
            case AsyncShown::keep:
                return false;
            case AsyncShown::error:
                setCurrentWidget(failed_);
                return false;
            case AsyncShown::data:
                return true;
        }
        return false;
    }

  private:
    QWidget* loading_;
    EtablissementErrorState* failed_;
};

}  // namespace tavik::etablissement
