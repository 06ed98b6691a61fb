#include "game/screens/unsaved_watch.h"

#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"

void UnsavedWatch::LateUpdate() {
    const lf::PrefStore* store = GetWorld().Get<lf::PrefStore>();
    if (!store) return;
    // A notice shown that went with its layer (the panels cleared) is shown again.
    if (store->SaveAttempts() == seenAttempts_ && (!shown_ || notice_)) return;
    seenAttempts_ = store->SaveAttempts();
    const std::string& reason = store->UnsavedReason();
    if (reason.empty()) {
        if (shown_) NotiUnsaved::HideNotice();
        shown_ = false;
        notice_ = nullptr;
        return;
    }
    notice_ = NotiUnsaved::ShowNotice(reason);
    shown_ = static_cast<bool>(notice_);  // a notice that cannot be made is not tried again until the next save

}
