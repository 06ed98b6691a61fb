/*
 * Binds four component classes to the type names that layout data uses for them, so renaming a
 * string here breaks the layouts that mention it.
 */
#include "game/ui/ui_widget_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_progress_bar.h"
#include "game/ui/ui_tween_player.h"
#include "game/ui/ui_tweener.h"

void RegisterUiWidgetComponents() {
    using lf::ComponentRegistry;
    ComponentRegistry::Register<UITweener>("UITweener");
    ComponentRegistry::Register<UITweenPlayer>("UITweenPlayer");
    ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
    ComponentRegistry::Register<UILoading>("UILoading");
}
