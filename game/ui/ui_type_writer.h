// Shows a text word by word: each step adds the next word, and the last step shows the whole
// content. For N words the steps come Duration / (1.5 N) seconds apart.
#pragma once
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "game/ui/ui_label.h"

class UITypeWriter : public lf::Component {
public:
    bool AutoStart = false;
    std::string Content;
    float Duration = 0;
    bool IsFinished = true;
    lf::Ref<UILabel> Label;
    std::vector<std::string> Words;
    int wordIndex = 0;
    std::string curStr;

    template <class S>
    static void Settings(S& s) {
        s("AutoStart", &UITypeWriter::AutoStart);
        s("Content", &UITypeWriter::Content);
        s("Duration", &UITypeWriter::Duration);
        s("Label", &UITypeWriter::Label);
    }

    void Init(const std::string& content, float duration);
    void StartEffect();
    void FinishEffect();

protected:
    void Start() override;

private:
    void AddCharacter();
};
