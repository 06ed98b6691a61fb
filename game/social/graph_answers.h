// The Graph answers the social layer reads, each through the guarded JSON reader: false, with
// the problem and its place as a JSON pointer ("/data: expected a list, got object"), for an
// answer that cannot be parsed or has the wrong types; the problem never quotes the answer.
// A missing "data" is an empty list, a missing cursor an empty one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_record.h"

class GraphAnswers {
public:
    // The "data" list of an answer (friends, likes).
    static bool ReadList(std::string_view raw, std::vector<lf::Json>& out, std::string& problem);

    struct InvitablePage {
        std::vector<lf::Json> friends;
        bool hasNext = false;  // "paging" -> "next" is a text that is not empty
        std::string after;     // "paging" -> "cursors" -> "after"
    };
    static bool ReadInvitablePage(std::string_view raw, InvitablePage& out, std::string& problem);

    struct AppRequest {
        lf::Json request;
        std::string id;
        bool carriesData = false;  // its own "data" is a text that is not empty
    };
    // Every element of "data" is an object with a text "id".
    static bool ReadAppRequests(std::string_view raw, std::vector<AppRequest>& out, std::string& problem);

    // "picture" -> "data" -> "url", a text.
    static bool ReadAvatarUrl(std::string_view raw, std::string& url, std::string& problem);

    // An id that can stand alone as a Graph path: not empty, not "." or "..", and without '/',
    // '?', '&', '#', '%', white space or other control characters.
    static bool IsPlainId(std::string_view id);
    // A paging cursor as the network gives them: [A-Za-z0-9_=-]+.
    static bool IsPlainCursor(std::string_view cursor);
};
