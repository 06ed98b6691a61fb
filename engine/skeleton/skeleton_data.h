// The data set of an animated figure: its name and the animations it can play by name.
#pragma once
#include <string>
#include <vector>

#include "engine/json/json_record.h"

namespace lf {

struct SkeletonData {
    std::string name;
    std::vector<std::string> animations;

    static void Fields(FieldsOf<SkeletonData>& f) {
        f("name", &SkeletonData::name);
        f("animations", &SkeletonData::animations);
    }
};

}  // namespace lf
