// The hint shown while no finger is on the screen ("drag to catch"): fades in a second after the
// finger lifts, fades out at once when it lands.
#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/text_graphic.h"

class TextTut : public lf::Component {
public:
    lf::Ref<lf::TextGraphic> txt;

    template <class S>
    static void Settings(S& s) {
        s("txt", &TextTut::txt);
    }

    void SetActive(bool active);
};
