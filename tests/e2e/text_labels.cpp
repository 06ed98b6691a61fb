// A few labels in the real window (sizes 24 to 96, regular and bold, a rich text with colour
// and bold tags, lines wrapped and centred in a box), saved as the cropped part of a screenshot
// (--save) or compared with a stored picture of them (--compare): how texts look is checked
// against what they looked like when the picture was made.
//   text_labels --save PICTURE.png
//   text_labels --compare PICTURE.png --out DIR   (DIR gets the new picture and the differences)
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/driver.h"
#include "engine/app/driver_script.h"
#include "engine/app/engine.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/e2e/picture_diff.h"

namespace {

namespace fs = std::filesystem;

// The part of the 1080x1920 view the labels are in, in screen pixels (y down).
constexpr SDL_Rect kCrop{40, 40, 1000, 840};

class NoGameHooks : public lf::DriverHooks {
public:
    void Snapshot(lf::Json& /*out*/) override {}
    bool StartupDone() override { return true; }
    bool FindButton(std::string_view /*path*/, lf::ButtonSpot& /*spot*/, std::string& error) override {
        error = "no buttons here";
        return false;
    }
    lf::Vec2 TouchPoint(float worldX, std::optional<float> worldY) override { return {worldX, worldY.value_or(0)}; }
    bool SetAutoplay(bool /*on*/, std::string& error) override {
        error = "no play here";
        return false;
    }
    bool StartPlay(const std::string& song, const std::string&, std::string& error) override {
        error = "no song \"" + song + "\" here";
        return false;
    }
};

// An element whose rectangle has its top-left corner at `topLeft`, screen pixels (y down).
lf::GameObject* Element(lf::World& world, lf::Transform& parent, const char* name, SDL_Point topLeft, lf::Vec2 size) {
    lf::GameObject* o = world.CreateObject(name, &parent);
    auto* rect = o->AddComponent<lf::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({static_cast<float>(topLeft.x) + size.x / 2,
                               1920.0f - static_cast<float>(topLeft.y) - size.y / 2});
    return o;
}

template <class T>
T* Label(lf::World& world, lf::Transform& parent, SDL_Point topLeft, lf::Vec2 size, const char* text, float fontSize,
         bool bold, lf::TextAnchor alignment = lf::TextAnchor::UpperLeft) {
    auto* t = Element(world, parent, "Label", topLeft, size)->AddComponent<T>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetBold(bold);
    t->SetAlignment(alignment);
    return t;
}

void BuildLabels(lf::World& world) {
    lf::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<lf::RectTransform>();
    canvas->AddComponent<lf::Canvas>()->SetRoot(true);
    lf::Transform& root = canvas->GetTransform();

    Element(world, root, "Backdrop", {kCrop.x, kCrop.y}, {static_cast<float>(kCrop.w), static_cast<float>(kCrop.h)})
        ->AddComponent<lf::Image>()
        ->color = {0.10f, 0.08f, 0.18f, 1};
    Label<lf::Text>(world, root, {60, 60}, {960, 40}, "24 px: The quick brown fox jumps over the lazy dog.", 24, false);
    Label<lf::Text>(world, root, {60, 110}, {960, 50}, "36 bold: Score 12,345 \xC2\xB7 Caf\xC3\xA9", 36, true);
    Label<lf::Text>(world, root, {60, 175}, {960, 60}, "48: AVATAR Ty., jf WAVE", 48, false);
    Label<lf::Text>(world, root, {60, 245}, {960, 80}, "64 BOLD Wave", 64, true);
    Label<lf::Text>(world, root, {60, 335}, {960, 120}, "96 Gold 990", 96, false);
    Label<lf::RichText>(world, root, {60, 470}, {960, 50},
                        "<color=#FFCC00>Gold</color> 990 and <b>bold</b> <color=#FF4080>pink</color> again", 40, false);
    Label<lf::Text>(world, root, {60, 535}, {960, 40}, "Tinted at 30 px, half seen", 30, false)
        ->SetColor({0.4f, 0.8f, 1.0f, 0.5f});

    Element(world, root, "Box", {280, 600}, {520, 250})->AddComponent<lf::Image>()->color = {0.2f, 0.18f, 0.32f, 1};
    Label<lf::Text>(world, root, {280, 600}, {520, 250},
                    "A line long enough to wrap, centred in its box over three lines", 36, false,
                    lf::TextAnchor::MiddleCenter);
}

// Runs the labels in the window and saves the whole view to `shot`, the way the driver does.
bool Shoot(const fs::path& shot) {
    std::string error;
    std::unique_ptr<lf::SdlBackend> backend = lf::SdlBackend::Create(error);
    if (!backend) {
        std::cerr << "text_labels: " << error << "\n";
        return false;
    }
    lf::Engine engine(std::move(backend), lf::EngineOptions{});
    BuildLabels(engine.GetWorld());
    std::vector<lf::DriverStep> steps;
    const lf::Json script = lf::Json::array({{{"frames", 3}}, {{"screenshot", shot.string()}}});
    if (!lf::DriverScript::ParseJson(script, steps, error)) {
        std::cerr << "text_labels: " << error << "\n";
        return false;
    }
    NoGameHooks hooks;
    std::ostringstream out;
    lf::Driver driver(engine, hooks, out, std::cerr);
    return driver.Run(steps) == 0;
}

// The labels' part of a saved view, as 24-bit RGB; null with the reason on standard error.
SDL_Surface* Cropped(const fs::path& shot) {
    SDL_Surface* view = IMG_Load(shot.c_str());
    if (view == nullptr) {
        std::cerr << "text_labels: cannot read " << shot << ": " << IMG_GetError() << "\n";
        return nullptr;
    }
    SDL_Surface* crop = SDL_CreateRGBSurfaceWithFormat(0, kCrop.w, kCrop.h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Rect from = kCrop;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(view, &from, crop, nullptr);
    SDL_FreeSurface(view);
    return crop;
}

int Usage() {
    std::cerr << "usage: text_labels --save PICTURE.png\n"
                 "       text_labels --compare PICTURE.png --out DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool save = args.size() == 2 && args[0] == "--save";
    const bool compare = args.size() == 4 && args[0] == "--compare" && args[2] == "--out";
    if (!save && !compare) return Usage();
    const fs::path picture = args[1];
    const fs::path work = compare ? fs::path(args[3]) : fs::temp_directory_path();
    std::error_code ec;
    fs::create_directories(work, ec);
    const fs::path shot = work / "text_labels_view.png";

    if (!Shoot(shot)) return 1;
    SDL_Surface* labels = Cropped(shot);
    if (labels == nullptr) return 1;
    int status = 0;
    if (save) {
        if (IMG_SavePNG(labels, picture.c_str()) != 0) {
            std::cerr << "text_labels: cannot write " << picture << ": " << IMG_GetError() << "\n";
            status = 1;
        }
        fs::remove(shot, ec);
    } else {
        status = lf::test::PictureDiff::CompareWithFile(labels, picture, work, std::cout, std::cerr) ? 0 : 1;
    }
    SDL_FreeSurface(labels);
    return status;
}
