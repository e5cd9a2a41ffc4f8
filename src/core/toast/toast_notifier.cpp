/*
 * Defines the provider through which the application reaches its toast queue.
 */
#include "core/toast/toast_notifier.h"

namespace tavik {

const NotifierProvider<ToastNotifier> toastNotifierProvider{"toastNotifierProvider"};

}  // namespace tavik
