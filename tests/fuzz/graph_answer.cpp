// An answer of the social network's Graph API, read by each of the social layer's readers; the
// ids and cursors it carries are checked before any is used.
#include "game/social/graph_answers.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(graph_answer) {
    const std::string_view raw = lf::fuzz::Text(data, size);
    std::string problem;
    std::vector<lf::Json> list;
    (void)GraphAnswers::ReadList(raw, list, problem);
    GraphAnswers::InvitablePage page;
    if (GraphAnswers::ReadInvitablePage(raw, page, problem)) (void)GraphAnswers::IsPlainCursor(page.after);
    std::vector<GraphAnswers::AppRequest> requests;
    if (GraphAnswers::ReadAppRequests(raw, requests, problem)) {
        for (const auto& request : requests) (void)GraphAnswers::IsPlainId(request.id);
    }
    std::string url;
    (void)GraphAnswers::ReadAvatarUrl(raw, url, problem);
    // The problem never quotes the answer: a long answer's text is not in it.
    if (size > 64) lf::fuzz::Expect(problem.find(raw) == std::string::npos, "a problem quotes the answer");
    return 0;
}
