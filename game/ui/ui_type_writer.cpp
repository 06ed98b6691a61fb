/*
 * Reveals Content through a repeating AddCharacter call, which StartEffect sets up and
 * FinishEffect cancels, with the progress held in Words, wordIndex and curStr. Init only stores
 * its values, so it has to come before StartEffect.
 */
#include "game/ui/ui_type_writer.h"

void UITypeWriter::Init(const std::string& content, float duration) {
    Content = content;
    Duration = duration;
}

void UITypeWriter::Start() {
    if (AutoStart) StartEffect();
}

void UITypeWriter::StartEffect() {
    if (Duration <= 0) {
        FinishEffect();
        return;
    }
    Words.clear();
    size_t begin = 0;
    for (;;) {  // split at every space: two in a row give an empty word
        size_t space = Content.find(' ', begin);
        Words.push_back(Content.substr(begin, space == std::string::npos ? std::string::npos : space - begin));
        if (space == std::string::npos) break;
        begin = space + 1;
    }
    IsFinished = false;
    wordIndex = 0;
    curStr.clear();
    CancelInvoke("AddCharacter");
    // Four words over 3 seconds give steps 0.5 s apart; the first is immediate, so the whole text
    // stands after 1.5 s.
    double rate = Duration / (1.5 * static_cast<double>(Words.size()));
    AddCharacter();  // the first step at once
    // Content with no space, even empty, makes one entry and finishes in that first step, leaving
    // nothing to repeat.
    if (!IsFinished) InvokeRepeating("AddCharacter", rate, rate, [this] { AddCharacter(); });
}

void UITypeWriter::AddCharacter() {
    if (wordIndex >= static_cast<int>(Words.size()) - 1) {
        FinishEffect();
        return;
    }
    curStr += " " + Words[static_cast<size_t>(wordIndex)];
    ++wordIndex;
    if (Label) Label->text(curStr);
}

void UITypeWriter::FinishEffect() {
    IsFinished = true;
    if (Label) Label->text(Content);
    wordIndex = 0;
    curStr.clear();
    CancelInvoke("AddCharacter");
}
