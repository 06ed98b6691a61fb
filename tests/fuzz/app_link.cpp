// The address the app was opened with (an invitation's app link), its query parameters read as
// the social layer reads them.
#include "game/social/app_link_params.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(app_link) {
    const std::string_view uri = lf::fuzz::Text(data, size);
    AppLinkParams::Params params;
    if (!AppLinkParams::Read(uri, params)) return 0;
    for (const auto& [name, value] : params) {
        lf::fuzz::Expect(!name.empty(), "a parameter without a name");
        lf::fuzz::Expect(name.size() <= uri.size() && value.size() <= uri.size(), "a parameter longer than the address");
    }
    // Unescaping never makes text longer.
    lf::fuzz::Expect(AppLinkParams::Unescaped(uri).size() <= uri.size(), "unescaped text longer than the text");
    return 0;
}
