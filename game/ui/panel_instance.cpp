/*
 * Reads the list of template file names, has each template built in the load's world and keeps a
 * reference to the panel component on its root. Entries are taken in order, and the first that
 * fails ends the load with its reason in error.
 */
#include "game/ui/panel_instance.h"

#include "engine/data/tree_builder.h"
#include "game/ui/ui_panel.h"

bool PanelInstance::LoadAsset(const lf::Json& data, PanelInstance& out, lf::AssetLoad& load, std::string& error) {
    if (!data.is_object() || !data.contains("Instances") || !data["Instances"].is_array()) {
        error = "Instances: expected a list of panel template files";
        return false;
    }
    if (!load.world) {
        error = "panel templates need a world to be built in";
        return false;
    }
    const lf::Json& list = data["Instances"];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            error = "Instances[" + std::to_string(i) + "]: expected a template file, got " + lf::JsonGot(list[i]);
            return false;
        }
        std::string file = list[i].get<std::string>();
        lf::GameObject* root = lf::TreeBuilder::LoadTemplateFile(*load.world, load.assets, file, error);
        // The loader receives error and gives the reason itself, so none is set here.
        if (!root) return false;
        UIPanel* panel = root->GetComponent<UIPanel>();
        if (!panel) {
            error = file + ": the template's root has no panel component";
            return false;
        }
        // Entries before a failing one stay in out: when the second of three files fails, one
        // reference remains.
        out.Instances.emplace_back(panel);
    }
    return true;
}
