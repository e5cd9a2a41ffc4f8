#pragma once

// The body of an establishment detail page: a spinner while its record first loads, the error
// view with "Réessayer" when it fails, then the page's own content, which the page adds (once, at
// the first data) and shows. A reload keeps what is shown until its answer.

#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/state/async_value.h"
#include "shared/components/bare_retry_state.h"
#include "shared/widgets/kit_page_states.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavik::etablissement {

class EtablissementDetailStack : public KitPageStates {
    Q_OBJECT
  public:
    EtablissementDetailStack(const QString& errorMessage, std::function<void()> retry, int spinnerSize,
                             double spinnerStroke, QWidget* parent = nullptr);

    BareRetryState* errorState() const { return failed_; }

    // Shows the spinner or the error for `value`, or keeps what is shown; true when the page is
    // to show the value's data.
    template <class T>
    bool showsData(const AsyncValue<T>& value) {
        switch (asyncShown(value)) {
            case AsyncShown::loading:
                showLoading();
                return false;
            case AsyncShown::keep:
                return false;
            case AsyncShown::error:
                showError();
                return false;
            case AsyncShown::data:
                return true;
        }
        return false;
    }

    // Shows `value`: at its data, keeps the record in `kept`, has `build` make the page's content
    // the first time only (the stack takes it), has `fill` update it, and shows it.
    template <class T, class Build, class Fill>
    void showRecord(const AsyncValue<T>& value, std::optional<T>& kept, Build build, Fill fill) {
        if (!showsData(value)) {
            return;
        }
        kept = value.value();
        if (!content()) {
            setContent(build(*kept));
        }
        fill(*kept);
        showContent();
    }

  private:
    BareRetryState* failed_;
};

}  // namespace tavik::etablissement
