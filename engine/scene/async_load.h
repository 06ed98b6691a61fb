// A scene load in progress: its progress (0 to 0.9 while the objects are built, 0.9 while the
// switch is held, 1 when done), whether the switch is allowed, and whether it is done.
#pragma once
#include <memory>
#include <string>

namespace lf {

class TreeBuilder;

class AsyncLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // How many objects are built per frame: 0 is the lowest priority (the fewest per frame).
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority < 0 ? 0 : priority; }
    int BuildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    bool additive_ = false;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    int priority_ = 2;
    int scene_ = -1;
    std::string error_;
    std::unique_ptr<TreeBuilder> builder_;
};

}  // namespace lf
