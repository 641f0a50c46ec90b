/*
 * Takes animation, particle, cutscene and sound content from JSON files on disk through to live
 * nodes. The fixture writes a small content tree into a temporary folder and points the asset and
 * template libraries at it; a test may add files of its own, then instantiates a template and
 * steps frames. At sixty frames to the second, the frame counts map straight onto the times
 * written in the JSON. Failures are checked by the text of the ContentError.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/anim/anim_components.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"
#include "tone_wav.hpp"

namespace {

/// Motion and sound from content files, through templates, as the game will use them.
class AnimContent : public test::EngineTest {
protected:
    // The component types are registered before a template is instantiated, since templates name
    // their components by a type string.
    AnimContent() {
        eng::registerAnimComponents();
        write("animations/popup_show.json",
              R"({"tracks": [{"property": "scale", "keys": [[0, 0], [0.2, 1]]}],
                  "events": [{"time": 0.2, "name": "OnShowAnimationFinished"}]})");
        write("animations/popup.json", R"({"parameters": {"hide": "trigger"}, "default": "show",
              "states": {"show": {"clip": "popup_show"}, "hidden": {}},
              "transitions": [{"from": "any", "to": "hidden", "trigger": "hide"}]})");
        write("animations/particles/sparkle.json", R"({"burst": 12, "lifetime": 0.5, "speed": [1, 2]})");
        // The activation clip ends at 0.3 s but the sound runs from 0 to 0.5 s, so the cutscene
        // lasts 0.5 s. The binding is the name of a child in the template below, which starts
        // inactive so that the change can be seen.
        write("cutscenes/intro.json",
              R"({"tracks": [{"type": "activation", "binding": "Flash", "clips": [{"start": 0.1, "end": 0.3}]},
                             {"type": "audio", "clips": [{"start": 0, "duration": 0.5, "sound": "sounds/pop"}]}]})");
        write("templates/fx.json", R"({"name": "fx", "components": [
                {"type": "Animator", "controller": "popup"},
                {"type": "ParticleSystem", "preset": "sparkle", "burst": 20},
                {"type": "TimelinePlayer", "cutscene": "intro", "playOnEnable": true},
                {"type": "AudioSource", "clip": "sounds/pop", "loop": true, "playOnEnable": true}],
              "children": [{"name": "Flash", "active": false}]})");
        test::writeTone(dir / "sounds/pop.wav", 0.5);
        eng::assets().setContentRoot(dir.path);
        eng::templates().setContentRoot(dir.path);
    }
    // Creates the parent folders first because an ofstream makes none. The stream is a temporary,
    // so the file is flushed and closed when the statement ends and can be read straight away.
    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    test::TempFolder dir;
};

TEST_F(AnimContent, TemplatesPlayClipsParticlesCutscenesAndSounds) {
    auto& fx = eng::templates().instantiate("fx", root());
    auto& animator = *fx.component<eng::Animator>();
    EXPECT_EQ(animator.currentState(), "show");
    EXPECT_FLOAT_EQ(animator.clipLength("show"), 0.2f);
    EXPECT_EQ(fx.component<eng::ParticleSystem>()->particleCount(), 20);  // the template's burst wins
    EXPECT_TRUE(fx.component<eng::AudioSource>()->playing());
    auto* flash = fx.find("Flash");
    // 12 frames are 0.2 s: inside the activation window of 0.1 to 0.3 s, and at the last scale
    // key.
    frames(12);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_FLOAT_EQ(fx.scale().x, 1);
    animator.setTrigger("hide");
    // Now 0.4 s in and past the window, so the cutscene has switched the child off again.
    frames(12);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(animator.currentState(), "hidden");
    // 34 frames in all are about 0.57 s.
    frames(10);  // past the cutscene's end, which its audio clip sets
    EXPECT_FALSE(fx.component<eng::TimelinePlayer>()->playing());
}

TEST_F(AnimContent, ParticlePresetsFirstReadOneAfterAnotherEachReachTheirSystems) {
    write("animations/particles/dust.json", R"({"burst": 3, "lifetime": 2})");
    write("templates/dusty.json", R"({"name": "dusty", "components": [{"type": "ParticleSystem", "preset": "dust"}]})");
    // A braced list is evaluated left to right, so the order is fx, dusty, then fx again after a
    // second preset has been read. The 20 is the template's own burst, while the 3 comes from the
    // dust preset itself.
    const int counts[] = {
        eng::templates().instantiate("fx", root()).component<eng::ParticleSystem>()->particleCount(),
        eng::templates().instantiate("dusty", root()).component<eng::ParticleSystem>()->particleCount(),
        eng::templates().instantiate("fx", root()).component<eng::ParticleSystem>()->particleCount()};
    EXPECT_EQ(counts[0], 20);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], 20);
}

TEST_F(AnimContent, AMissingFileIsAnErrorNamingIt) {
    write("templates/broken.json",
          R"({"name": "broken", "components": [{"type": "Animator", "controller": "nowhere"}]})");
    try {
        eng::templates().instantiate("broken", root());
        // FAIL() records the failure and returns from the test without throwing, so the handler
        // below can't swallow it.
        FAIL();
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("animations/nowhere.json"), std::string::npos) << e.what();
    }
    // A controller's clips are resolved as it is loaded, so the error has to carry both ends: the
    // file and key that hold the reference, and the clip file that was not found.
    write("animations/halfway.json", R"({"states": {"a": {"clip": "gone"}}})");
    try {
        eng::animations().controller("halfway");
        FAIL();
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("animations/halfway.json: key 'states.a.clip'"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("animations/gone.json"), std::string::npos) << e.what();
    }
}

}  // namespace
