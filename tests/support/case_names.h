// Readable, stable names for the cases of parameterised suites: each case carries a `name`,
// the test list shows it (Files/BadSceneTest.Fails/not_JSON) and gtest prints a case as its
// name, never as the bytes of the struct (which hold pointers and change from run to run).
#pragma once
#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace lf::test {

// The base of a suite's case struct; the name comes first: `MyCase{"empty list", ...}`.
struct NamedCase {
    const char* name = "";

    friend std::ostream& operator<<(std::ostream& os, const NamedCase& c) { return os << c.name; }
};

// The name as gtest takes it: letters, digits and '_' only, each run of other characters one
// '_', none at either end; "case" when nothing is left.
std::string SanitisedCaseName(std::string_view name);

// The sanitised name of the case at `index` of one instantiation, with "_2", "_3"... added
// when an earlier case of it already took that name. Index 0 starts a new instantiation, so
// the cases must come in order, as gtest registers them.
std::string UniqueCaseName(std::string_view name, size_t index);

// The name generator for INSTANTIATE_TEST_SUITE_P:
//   INSTANTIATE_TEST_SUITE_P(Files, BadSceneTest, ::testing::Values(...), lf::test::CaseName{});
struct CaseName {
    template <std::derived_from<NamedCase> Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return UniqueCaseName(info.param.name, info.index);
    }
};

}  // namespace lf::test
