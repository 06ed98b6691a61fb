/*
 * Turns the raw text of Graph answers into lists, pages, requests and an address. Each reader
 * parses through Root, then picks members by key and checks their type before reading them.
 * Results are handed over only after the last check, so a false return leaves the caller's output
 * as it was and only sets the problem. The two id and cursor checks stand apart and look at
 * characters alone.
 */
#include "game/social/graph_answers.h"

#include "engine/io/json_reader.h"

namespace {

// An empty pointer means the root, which is worded as "the answer". Only the type of the value is
// named, so its content stays out of the problem.
std::string Expected(const std::string& pointer, const char* what, const lf::Json& got) {
    return (pointer.empty() ? std::string("the answer") : pointer) + ": expected " + what + ", got " + got.type_name();
}

// The answer as an object. A parse error keeps its place, not what the parser last read.
bool Root(std::string_view raw, lf::Json& root, std::string& problem) {
    std::string error;
    if (!lf::JsonReader::Parse(raw, root, error)) {
        // Cuts the text at the first ": " after "byte": "not valid JSON at byte 12: xyz" would
        // become "not valid JSON at byte 12". Without "byte" the search finds nothing and the
        // error is kept whole.
        const size_t reason = error.find(": ", error.find("byte"));
        problem = error.rfind("not valid JSON", 0) == 0 && reason != std::string::npos ? error.substr(0, reason) : error;
        return false;
    }
    if (!root.is_object()) {
        problem = Expected("", "an object", root);
        return false;
    }
    return true;
}

// The member `key` of `object` when it is of the kind `is` tells; null when it is missing;
// `wrong` set when it is there but of another kind.
const lf::Json* Member(const lf::Json& object, const char* key, bool (lf::Json::*is)() const noexcept, bool& wrong) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    // Written only when the member exists, so callers start it at false and return as soon as it
    // is true. The pointer returned points into `object` and lives no longer than it.
    wrong = !((*it).*is)();
    return wrong ? nullptr : &*it;
}

bool DataList(const lf::Json& root, const lf::Json*& data, std::string& problem) {
    bool wrong = false;
    data = Member(root, "data", &lf::Json::is_array, wrong);
    // Indexing a const object needs the key to exist, which `wrong` being set proves.
    if (wrong) problem = Expected("/data", "a list", root["data"]);
    return !wrong;
}

}  // namespace

bool GraphAnswers::ReadList(std::string_view raw, std::vector<lf::Json>& out, std::string& problem) {
    lf::Json root;
    const lf::Json* data = nullptr;
    // True with a null `data` means the member is missing, hence the null test below.
    if (!Root(raw, root, problem) || !DataList(root, data, problem)) return false;
    out.clear();
    if (data) out.assign(data->begin(), data->end());
    return true;
}

bool GraphAnswers::ReadInvitablePage(std::string_view raw, InvitablePage& out, std::string& problem) {
    lf::Json root;
    const lf::Json* data = nullptr;
    if (!Root(raw, root, problem) || !DataList(root, data, problem)) return false;
    InvitablePage page;
    if (data) page.friends.assign(data->begin(), data->end());
    bool wrong = false;
    const lf::Json* paging = Member(root, "paging", &lf::Json::is_object, wrong);
    if (wrong) {
        problem = Expected("/paging", "an object", root["paging"]);
        return false;
    }
    if (paging) {
        const lf::Json* next = Member(*paging, "next", &lf::Json::is_string, wrong);
        if (wrong) {
            problem = Expected("/paging/next", "a text", (*paging)["next"]);
            return false;
        }
        const lf::Json* cursors = Member(*paging, "cursors", &lf::Json::is_object, wrong);
        if (wrong) {
            problem = Expected("/paging/cursors", "an object", (*paging)["cursors"]);
            return false;
        }
        // Without cursors `wrong` is still false from the check above.
        const lf::Json* after = cursors ? Member(*cursors, "after", &lf::Json::is_string, wrong) : nullptr;
        if (wrong) {
            problem = Expected("/paging/cursors/after", "a text", (*cursors)["after"]);
            return false;
        }
        // Independent of the cursor: an answer with an "after" but no "next" gives hasNext false
        // and still fills `after`.
        page.hasNext = next && !next->get_ref<const std::string&>().empty();
        if (after) page.after = after->get<std::string>();
    }
    out = std::move(page);
    return true;
}

bool GraphAnswers::ReadAppRequests(std::string_view raw, std::vector<AppRequest>& out, std::string& problem) {
    lf::Json root;
    const lf::Json* data = nullptr;
    if (!Root(raw, root, problem) || !DataList(root, data, problem)) return false;
    std::vector<AppRequest> requests;
    // A missing list ends the loop at once and gives no requests.
    for (size_t i = 0; data && i < data->size(); ++i) {
        const lf::Json& element = (*data)[i];
        const std::string at = "/data/" + std::to_string(i);
        if (!element.is_object()) {
            problem = Expected(at, "an object", element);
            return false;
        }
        auto id = element.find("id");
        if (id == element.end() || !id->is_string()) {
            problem = id == element.end() ? at + ": expected an \"id\"" : Expected(at + "/id", "a text", *id);
            return false;
        }
        auto own = element.find("data");
        // Unlike a bad "id", a "data" of another type is no error; it only leaves this false.
        const bool carriesData = own != element.end() && own->is_string() && !own->get_ref<const std::string&>().empty();
        requests.push_back({element, id->get<std::string>(), carriesData});
    }
    out = std::move(requests);
    return true;
}

bool GraphAnswers::ReadAvatarUrl(std::string_view raw, std::string& url, std::string& problem) {
    lf::Json root;
    if (!Root(raw, root, problem)) return false;
    const lf::Json* at = &root;
    std::string pointer;
    // The pointer grows only once a key is found, so a missing "url" is reported as
    // "/picture/data: expected "url"".
    for (const char* key : {"picture", "data", "url"}) {
        const bool last = std::string_view(key) == "url";
        auto it = at->find(key);
        if (it == at->end()) {
            problem = (pointer.empty() ? std::string("the answer") : pointer) + ": expected \"" + key + "\"";
            return false;
        }
        pointer += std::string("/") + key;
        if (last ? !it->is_string() : !it->is_object()) {
            problem = Expected(pointer, last ? "a text" : "an object", *it);
            return false;
        }
        at = &*it;
    }
    url = at->get<std::string>();
    return true;
}

bool GraphAnswers::IsPlainId(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    // Unsigned, because a signed char would make bytes above 0x7f negative and refuse them as
    // control characters.
    for (unsigned char c : id) {
        if (c <= ' ' || c == 0x7f || c == '/' || c == '?' || c == '&' || c == '#' || c == '%') return false;
    }
    return true;
}

bool GraphAnswers::IsPlainCursor(std::string_view cursor) {
    if (cursor.empty()) return false;
    for (char c : cursor) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '=' || c == '-';
        if (!plain) return false;
    }
    return true;
}
