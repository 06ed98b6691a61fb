// A float range read from data files, from which a value is drawn each time it is used
// (e.g. a random delay or size).
#pragma once
#include "engine/json/json_record.h"

struct RandomValue {
    float min = 0;
    float max = 0;

    // A float drawn uniformly from [min, max], both ends included, from the run's random
    // stream. Ends given the wrong way round are taken as the same range. Outside a run: min.
    float GetValue() const;

    static void Fields(lf::FieldsOf<RandomValue>& f) {
        f("min", &RandomValue::min);
        f("max", &RandomValue::max);
    }
};
