// The list of panel templates: {"Instances": ["panels/main_screen.json", ...]}. Each file is
// one template, read once into the engine's scene of templates; its root carries the panel.
#pragma once
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/object/ref.h"

class UIPanel;

class PanelInstance {
public:
    std::vector<lf::Ref<UIPanel>> Instances;

    static bool LoadAsset(const lf::Json& data, PanelInstance& out, lf::AssetLoad& load, std::string& error);
};
