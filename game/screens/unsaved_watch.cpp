#include "game/screens/unsaved_watch.h"

#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"

void UnsavedWatch::LateUpdate() {
    const lf::PrefStore* store = GetWorld().Get<lf::PrefStore>();
    if (!store) return;
    // A notice that was closed or went with its layer (the panels cleared) is shown again.
    const bool standing = notice_ && notice_->Object().ActiveSelf() && notice_->AcceptsInput();
    if (store->SaveAttempts() == seenAttempts_ && (!shown_ || standing)) return;
    seenAttempts_ = store->SaveAttempts();
    const std::string& reason = store->UnsavedReason();
    if (reason.empty()) {
        if (shown_) NotiUnsaved::HideNotice();
        shown_ = false;
        notice_ = nullptr;
        return;
    }
    if (standing) {
        notice_->SetReason(reason);  // a new failure: its words, without fading in again
        return;
    }
    notice_ = NotiUnsaved::ShowNotice(reason);
    shown_ = static_cast<bool>(notice_);  // a notice that cannot be made is not tried again until the next save
}
