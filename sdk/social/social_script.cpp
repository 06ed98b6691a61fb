/*
 * Turns the "social" section of the services script into a SocialScript, checking types and
 * refusing member names it does not know. SocialScript::Read takes the section's members in a
 * fixed order and hands their values, with the JSON pointer of each, to a SectionReader, whose
 * methods fill the caller's struct. The first problem ends the read: Fail writes the message into
 * the caller's error string, and its false is passed straight up. The user has to be read before
 * the log-ins, which are checked against it.
 */
#include "sdk/social/social_script.h"

#include <initializer_list>

namespace sdk {
namespace {

// A member name as a JSON pointer writes it.
std::string Escaped(std::string_view name) {
    std::string out;
    for (char c : name) {
        // Escaping one character at a time keeps the "~" of a fresh "~1" from being escaped again:
        // "GET /a~b" becomes "GET ~1a~0b". Unescaped, a slash in a graph key would read as another
        // level of the pointer.
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Reads one value of the section; every problem is "<where>/<pointer>: <what>".
class SectionReader {
public:
    SectionReader(std::string where, std::string& error) : where_(std::move(where)), error_(error) {}

    // Always returns false, so that a check can end with `return Fail(...)`. An empty pointer
    // stands for the section itself.
    bool Fail(const std::string& pointer, const std::string& what) {
        error_ = where_ + pointer + ": " + what;
        return false;
    }

    // Stops at the first member not in `keys`, so a misspelt name is reported instead of being
    // silently ignored. `expected` is only wording for the message and has to be kept in step with
    // `keys` by hand.
    bool OnlyKeys(const lf::Json& object, const std::string& pointer, std::initializer_list<std::string_view> keys,
                  const char* expected) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view k : keys) known = known || k == key;
            if (!known) return Fail(pointer + "/" + Escaped(key), std::string("not read here (expected ") + expected + ")");
        }
        return true;
    }

    bool Text(const lf::Json& value, const std::string& pointer, std::string& out) {
        if (!value.is_string()) return Fail(pointer, "expected a text, got " + std::string(value.type_name()));
        out = value.get<std::string>();
        return true;
    }

    // Only the id is required. Permissions are appended and an absent "loggedIn" leaves the field
    // alone, so `out` should come in default-constructed.
    bool User(const lf::Json& value, const std::string& pointer, SocialScript::User& out) {
        if (!value.is_object()) return Fail(pointer, "expected an object, got " + std::string(value.type_name()));
        if (!OnlyKeys(value, pointer, {"id", "permissions", "loggedIn"}, "id, permissions or loggedIn")) return false;
        auto id = value.find("id");
        if (id == value.end()) return Fail(pointer, "expected an \"id\"");
        if (!Text(*id, pointer + "/id", out.id)) return false;
        if (out.id.empty()) return Fail(pointer + "/id", "expected a text that is not empty");
        if (auto p = value.find("permissions"); p != value.end()) {
            if (!p->is_array()) return Fail(pointer + "/permissions", "expected a list of texts, got " + std::string(p->type_name()));
            for (size_t i = 0; i < p->size(); ++i) {
                std::string permission;
                if (!Text((*p)[i], pointer + "/permissions/" + std::to_string(i), permission)) return false;
                out.permissions.push_back(std::move(permission));
            }
        }
        if (auto l = value.find("loggedIn"); l != value.end()) {
            if (!l->is_boolean()) return Fail(pointer + "/loggedIn", "expected true or false, got " + std::string(l->type_name()));
            out.loggedIn = l->get<bool>();
        }
        return true;
    }

    // A word gives a successful or cancelled log-in; an error needs the object form, so the plain
    // word "error" is refused.
    bool Login(const lf::Json& value, const std::string& pointer, SocialScript::Login& out) {
        static const char* expected = "expected \"success\", \"cancelled\" or {\"error\": TEXT}";
        if (value.is_string()) {
            const std::string word = value.get<std::string>();
            if (word == "success") out.outcome = SocialScript::LoginOutcome::Success;
            else if (word == "cancelled") out.outcome = SocialScript::LoginOutcome::Cancelled;
            else return Fail(pointer, std::string(expected) + ", got \"" + word + "\"");
            return true;
        }
        if (!value.is_object()) return Fail(pointer, std::string(expected) + ", got " + std::string(value.type_name()));
        if (!OnlyKeys(value, pointer, {"error"}, "error")) return false;
        auto e = value.find("error");
        if (e == value.end()) return Fail(pointer, expected);
        if (!Text(*e, pointer + "/error", out.error)) return false;
        if (out.error.empty()) return Fail(pointer + "/error", "expected a text that is not empty");
        // Set last, so an Error outcome always carries a text that is not empty.
        out.outcome = SocialScript::LoginOutcome::Error;
        return true;
    }

    // The members are independent of each other: {} is accepted and leaves a fresh `out` with no
    // error, not cancelled and an empty raw text.
    bool Answer(const lf::Json& value, const std::string& pointer, SocialResult& out) {
        if (!value.is_object()) return Fail(pointer, "expected an answer {\"error\", \"cancelled\", \"raw\"}, got " + std::string(value.type_name()));
        if (!OnlyKeys(value, pointer, {"error", "cancelled", "raw"}, "error, cancelled or raw")) return false;
        if (auto e = value.find("error"); e != value.end() && !Text(*e, pointer + "/error", out.error)) return false;
        if (auto c = value.find("cancelled"); c != value.end()) {
            if (!c->is_boolean()) return Fail(pointer + "/cancelled", "expected true or false, got " + std::string(c->type_name()));
            out.cancelled = c->get<bool>();
        }
        // A text is taken as it is, without quotes; other JSON is serialised, so {"data": []} is
        // kept as the text {"data":[]}.
        if (auto r = value.find("raw"); r != value.end()) out.raw = r->is_string() ? r->get<std::string>() : r->dump();
        return true;
    }

    // One answer, or a list of at least one.
    bool Answers(const lf::Json& value, const std::string& pointer, SocialScript::Answers& out) {
        // A lone answer is stored as a list of one, but its pointer has no index, as there is none
        // in the script.
        if (!value.is_array()) {
            out.emplace_back();
            return Answer(value, pointer, out.back());
        }
        if (value.empty()) return Fail(pointer, "expected at least one answer");
        for (size_t i = 0; i < value.size(); ++i) {
            out.emplace_back();
            if (!Answer(value[i], pointer + "/" + std::to_string(i), out.back())) return false;
        }
        return true;
    }

private:
    std::string where_;
    std::string& error_;
};

}  // namespace

// `out` is reset first, so nothing of an earlier read survives; after a failure it holds whatever
// was read up to the problem. A missing section is a success with the defaults. `error` is written
// only on failure.
bool SocialScript::Read(const ServicesScript& script, SocialScript& out, std::string& error) {
    out = SocialScript{};
    const lf::Json* section = script.Section("social");
    if (!section) return true;
    SectionReader r(script.Where("social"), error);
    if (!section->is_object()) return r.Fail("", "expected an object, got " + std::string(section->type_name()));
    if (!r.OnlyKeys(*section, "", {"user", "login", "appLink", "dialogs", "graph"},
                    "user, login, appLink, dialogs or graph"))
        return false;

    if (auto u = section->find("user"); u != section->end()) {
        out.user = SocialScript::User{};  // not emplace(): clang cannot tell yet that the nested User is default-constructible
        if (!r.User(*u, "/user", *out.user)) return false;
    }
    if (auto l = section->find("login"); l != section->end()) {
        // A single outcome goes through the same loop as a list, with a count of 1; only the
        // pointer differs, "/login" against "/login/1" for the second of a list.
        const bool list = l->is_array();
        if (list && l->empty()) return r.Fail("/login", "expected at least one outcome");
        const size_t count = list ? l->size() : 1;
        for (size_t i = 0; i < count; ++i) {
            const std::string pointer = list ? "/login/" + std::to_string(i) : "/login";
            out.login.emplace_back();
            if (!r.Login(list ? (*l)[i] : *l, pointer, out.login.back())) return false;
            // The user was read above, whatever the order of the members in the script, so its
            // absence is certain here.
            if (out.login.back().outcome == LoginOutcome::Success && !out.user)
                return r.Fail(pointer, "a successful log-in needs a user (/user)");
        }
    }
    if (auto a = section->find("appLink"); a != section->end()) {
        if (a->is_string()) {
            out.appLink.url = a->get<std::string>();
        } else if (a->is_object()) {
            if (!r.OnlyKeys(*a, "/appLink", {"url", "error"}, "url or error")) return false;
            if (auto u = a->find("url"); u != a->end() && !r.Text(*u, "/appLink/url", out.appLink.url)) return false;
            if (auto e = a->find("error"); e != a->end() && !r.Text(*e, "/appLink/error", out.appLink.error)) return false;
        } else {
            return r.Fail("/appLink", "expected an address or {\"url\", \"error\"}, got " + std::string(a->type_name()));
        }
    }
    if (auto d = section->find("dialogs"); d != section->end()) {
        if (!d->is_object()) return r.Fail("/dialogs", "expected an object, got " + std::string(d->type_name()));
        if (!r.OnlyKeys(*d, "/dialogs", {"appRequest", "share"}, "appRequest or share")) return false;
        if (auto a = d->find("appRequest"); a != d->end() && !r.Answers(*a, "/dialogs/appRequest", out.appRequest))
            return false;
        if (auto s = d->find("share"); s != d->end() && !r.Answers(*s, "/dialogs/share", out.share)) return false;
    }
    if (auto g = section->find("graph"); g != section->end()) {
        if (!g->is_object()) return r.Fail("/graph", "expected an object of answers by \"METHOD path\", got " + std::string(g->type_name()));
        for (const auto& [key, value] : g->items()) {
            const std::string pointer = "/graph/" + Escaped(key);
            // `rfind(prefix, 0) == 0` looks for the prefix at the start only. The size check
            // demands at least one character after the space: "GET " has 4 and is refused, "GET
            // /me" has 7 and passes. Case matters, and the form of the path is not checked.
            const bool get = key.rfind("GET ", 0) == 0 && key.size() > 4;
            const bool del = key.rfind("DELETE ", 0) == 0 && key.size() > 7;
            if (!get && !del) return r.Fail(pointer, "expected \"GET path\" or \"DELETE path\"");
            // Stored under the key as written, since the escaped form is only for messages.
            // Indexing creates the empty list that Answers fills.
            if (!r.Answers(value, pointer, out.graph[key])) return false;
        }
    }
    return true;
}

}  // namespace sdk
