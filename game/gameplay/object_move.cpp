/*
 * Carries a pooled note through states held in two flags. SetActive arms it, Update moves it and
 * tests its height, and OnTriggerEnter2D disarms it on a catch. A caught hold keeps isBonusScore
 * set and moves on to the scoring branch of Update, while a caught tap only waits for its delayed
 * return to the pool. Results go to PlayScreen, which is looked up at each event and skipped when
 * absent.
 */
#include "game/gameplay/object_move.h"

#include "engine/time/game_clock.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/gameplay/object_target.h"
#include "game/gameplay/play_screen.h"
#include "game/gameplay/stage_clock.h"
#include "game/util/simple_pool.h"

void ObjectMove::SetActive(int32_t typ, float scale, float speed, bool isHit) {
    ishit = isHit;
    type = typ;
    isBonusScore = scale != 0 && isHit;
    lf::SpriteRenderer* renderer = img.Get();
    lf::GameObject* trail = transTrail.Get();
    if (isHit) {
        if (box) box->SetEnabled(true);
        if (renderer) {
            renderer->sprite = type >= 0 && static_cast<size_t>(type) < spr.size() ? spr[static_cast<size_t>(type)] : nullptr;
            renderer->SetEnabled(true);
        }
        if (trail) trail->GetTransform().SetLocalScale({1, scale, 0});
        // The height at which a caught hold ends: two units of fall per unit of scale below the
        // target line, so a scale of 2 gives -3.5 - 4 = -7.5.
        y = kTargetY - 2 * scale;
    } else {
        if (box) box->SetEnabled(false);
        // No picture at all: a renderer without a sprite would draw a plain rectangle.
        if (renderer) {
            renderer->sprite = nullptr;
            renderer->SetEnabled(false);
        }
        if (trail) trail->GetTransform().SetLocalScale({0, 0, 0});
    }
    active = true;
    speedReal = speedMoveDefault * speed;
}

void ObjectMove::SetClockSource(StageClock* clock) { clock_ = clock; }

void ObjectMove::OnEnable() {
    if (!tf) tf = &GetTransform();
}

float ObjectMove::Advance() const {
    if (StageClock* c = clock_.Get()) return c->StageAdvance();
    return Clock().DeltaTime();
}

void ObjectMove::Retire() { SimplePool::Despawn(&Object()); }

void ObjectMove::Update() {
    if (!Context::Current().isPlaying) return;
    const float step = Advance();
    lf::Vec3 p = tf->Position();
    p.y -= speedReal * step;
    tf->SetPosition(p);

    // A player's note between -3.5 and -4.5 stays active, so it can still be caught late; an
    // opponent's note is settled as soon as it is below -3.5.
    if (p.y < kTargetY && active) {
        if (ishit) {
            if (p.y < kMissY) {
                active = false;
                isBonusScore = false;
                if (PlayScreen* screen = PlayScreen::Instance()) screen->OnMiss();
                Retire();
                return;
            }
        } else {
            active = false;
            if (PlayScreen* screen = PlayScreen::Instance()) screen->OnEnemyHit(type);
            Retire();
            return;
        }
    }

    // Holds only after a catch, since a miss clears both flags. The hold ends once the catcher is
    // more than half a unit aside or the note is below y.
    if (isBonusScore && !active) {
        lf::GameObject* catcher = transTarget.Get();
        const float x = p.x;
        // A catcher that is gone counts as one unit aside, which fails the test below and ends the
        // hold.
        const float catcherX = catcher ? catcher->GetTransform().Position().x : x + 1;
        if (catcherX > x + 0.5f || catcherX < x - 0.5f || p.y < y) {
            isBonusScore = false;
            Retire();
            if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnEndEffectBonus.Dispatch();
            return;
        }
        time += step;
        if (time > 0.1f) {
            time = 0;
            if (PlayScreen* screen = PlayScreen::Instance()) screen->OnAddScore(30);
        }
    }
}

void ObjectMove::OnTriggerEnter2D(lf::BoxCollider2D& collision) {
    if (!active) return;
    // Only the catcher catches: another note's area overlapping this one is nothing to it.
    if (!collision.Object().GetComponent<ObjectTarget>()) return;
    // Cleared before anything is reported, so that a further contact cannot score again and Update
    // cannot count a miss.
    active = false;
    PlayScreen* screen = PlayScreen::Instance();
    if (screen) screen->OnAddMove(type);
    const lf::Vec3 p = GetTransform().Position();
    const bool perfect = p.y >= collision.GetTransform().Position().y;
    if (screen) screen->OnAddScore(perfect ? 500 : 250);
    if (isBonusScore) {
        if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnStartEffectBonus.Dispatch(type);
        time = 0;
        transTarget = &collision.Object();
    } else {
        // The tap keeps falling for this tenth of a second, but being inactive it has no further
        // outcome.
        StartTask(Context::IECallback(0.1f, [this] { Retire(); }));
    }
    if (type >= 0 && static_cast<size_t>(type) < effectArrow.size()) {
        if (lf::GameObject* effect = effectArrow[static_cast<size_t>(type)].Get())
            SimplePool::Spawn(effect, p, lf::Quat::Identity(), true);
    }
}
