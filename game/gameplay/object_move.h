// One released note. It falls down its lane by the stage clock's advance and settles its own
// outcome: a player's note touching the catcher is caught (perfect at or above the catcher's
// height, good below it), one falling past the miss line is a miss; an opponent's note is
// invisible and makes the opponent sing as it crosses the target line; a caught hold note
// scores +30 every tenth of a second while the catcher stays under it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"


class ObjectMove : public lf::Component {
public:
    static constexpr float kReleaseY = 4.0f;
    static constexpr float kTargetY = -3.5f;
    static constexpr float kMissY = -4.5f;

    std::vector<const lf::Sprite*> spr;  // the arrow of each lane
    lf::Ref<lf::SpriteRenderer> img;
    float speedMoveDefault = 3.75f;
    lf::Ref<lf::BoxCollider2D> box;
    lf::Ref<lf::GameObject> transTrail;          // its local y scale is the hold's length in beats
    std::vector<lf::Ref<lf::GameObject>> effectArrow;  // the catch effect of each lane

    float speedReal = 0;
    lf::Transform* tf = nullptr;
    int32_t type = 0;
    bool ishit = false;
    bool active = false;
    bool isBonusScore = false;
    float y = 0;
    float time = 0;
    lf::Ref<lf::GameObject> transTarget;

    template <class S>
    static void Settings(S& s) {
        s("spr", &ObjectMove::spr);
        s("img", &ObjectMove::img);
        s("speedMoveDefault", &ObjectMove::speedMoveDefault);
        s("box", &ObjectMove::box);
        s("transTrail", &ObjectMove::transTrail);
        s("effectArrow", &ObjectMove::effectArrow);
    }

    // Prepares a note just taken from the pool: its lane, hold length in beats (0: a tap), the
    // chart's speed factor and whether it is the player's.
    void SetActive(int32_t typ, float scale, float speed, bool isHit);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(lf::BoxCollider2D& collision) override;

private:
    // This frame's advance of the song clock, by which every note falls.
    float Advance() const;
    void Retire();
};
